#pragma once

#include <string>
#include <string_view>

namespace liro::standin {

// A plug-in definition named after the script's base name, with one file parameter or none.
// `scriptPath` is a full path.
std::wstring MakeDefinition(const std::wstring& scriptPath, std::wstring_view version, bool takesFile);

// The parameterization that gives such a definition its data file; none when the path is empty.
std::wstring MakeParameterization(std::wstring_view dataPath);

std::wstring EscapeXml(std::wstring_view text);

}  // namespace liro::standin
