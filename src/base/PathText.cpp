// The operations of Path.h that work on the text alone.
#include "base/Path.h"

#include <algorithm>
#include <cctype>
#include <cwctype>
#include <vector>

#include "base/Exceptions.h"

namespace qo::pkl::osdep::path {
namespace {

constexpr char kSeparator = '\\';

bool IsLetter(wchar_t character) {
    return std::iswalpha(character) != 0;
}

bool IsLetter(char character) {
    return std::isalpha(static_cast<unsigned char>(character)) != 0;
}

// The length of the one or two letters and the colon that the path begins with, or 0.
template <class Char>
std::size_t DriveLength(std::basic_string_view<Char> path) {
    const std::size_t colon = path.substr(0, 3).find(':');
    const bool isDrive = (colon == 1 || colon == 2) && IsLetter(path[0]) && IsLetter(path[colon - 1]);
    return isDrive ? colon + 1 : 0;
}

template <class Char>
bool IsAbsoluteText(std::basic_string_view<Char> path) {
    if (path.starts_with(kSeparator))
        return path.substr(1).starts_with(kSeparator);
    return path.substr(DriveLength(path)).starts_with(kSeparator);
}

template <class Char>
BasicString<Char> CombineTexts(std::basic_string_view<Char> folder, std::basic_string_view<Char> name) {
    if (folder.empty() || IsAbsoluteText(name))
        return BasicString<Char>(name);
    BasicString<Char> combined(folder);
    if (!folder.ends_with(kSeparator))
        combined.PushBack(kSeparator);
    combined.Append(name);
    return combined;
}

}  // namespace

bool IsAbsolute(std::wstring_view path) {
    return IsAbsoluteText(path);
}

bool IsAbsolute(std::string_view path) {
    return IsAbsoluteText(path);
}

StringBase Combine(std::wstring_view folder, std::wstring_view name) {
    return CombineTexts(folder, name);
}

NarrowString Combine(std::string_view folder, std::string_view name) {
    return CombineTexts(folder, name);
}

void EnsureTrailingSeparator(StringBase& path) {
    if (path.IsEmpty())
        Raise<exception::InvalidArgument>("path", 395);
    if (!path.View().ends_with(kSeparator))
        path.PushBack(kSeparator);
}

StringBase GetFileName(std::wstring_view path) {
    if (DriveLength(path) == path.size())
        return {};
    return StringBase(path.substr(path.rfind(kSeparator) + 1));
}

StringBase GetParent(std::wstring_view path) {
    const std::size_t rootLength =
        std::min(path.find_first_not_of(kSeparator, DriveLength(path)), path.size());
    const std::size_t separator = path.rfind(kSeparator);
    if (separator == path.npos || separator < rootLength)
        return StringBase(path.substr(0, rootLength));
    return StringBase(path.substr(0, path.find_last_not_of(kSeparator, separator) + 1));
}

StringBase Normalize(std::wstring_view path) {
    if (!IsAbsolute(path))
        return {};
    if (path.find(L'.') == path.npos)
        return StringBase(path);

    const std::size_t rootLength = path.find(kSeparator, 1) + 1;
    std::vector<std::wstring_view> names;
    for (std::size_t start = rootLength; start < path.size();) {
        const std::wstring_view name = path.substr(start, path.find(kSeparator, start) - start);
        start += name.size() + 1;
        if (name == L"..." || (name == L".." && names.empty()))
            return {};
        if (name == L"..")
            names.pop_back();
        else if (name != L".")
            names.push_back(name);
    }

    StringBase resolved(path.substr(0, rootLength));
    for (const std::wstring_view name : names)
        resolved.Append(name).PushBack(kSeparator);
    return path.ends_with(kSeparator) ? resolved : GetParent(resolved);
}

}  // namespace qo::pkl::osdep::path
