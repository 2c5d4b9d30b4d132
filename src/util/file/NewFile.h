#pragma once

#include <functional>
#include <string>
#include <string_view>

// Files of the plug-in's own, under names that no file has: a file that a user keeps is never touched.
namespace qo::util::file {

// The user's temporary folder, with its closing backslash. Throws Exception when the system names none.
std::wstring GetTempFolder();

// Makes a file in the folder under a new name, "QO" and a number in hexadecimal, followed by `extension`.
// `make` is given one name after another until it makes the file, and answers whether it did; when it could
// not, GetLastError must tell ERROR_FILE_EXISTS from any other cause. Answers the path that it made. Throws
// Exception for another cause, or when every name is taken.
std::wstring MakeNewFile(const wchar_t* folder, std::wstring_view extension,
                         const std::function<bool(const wchar_t* path)>& make);

}  // namespace qo::util::file
