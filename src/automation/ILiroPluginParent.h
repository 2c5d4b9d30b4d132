#pragma once

#include <string_view>

// Receives the errors that a script raises itself. Each operation records the error for the host, tries to
// interrupt the script, and says whether the engine agreed.
class ILiroPluginParent {
public:
    virtual bool RaiseError(std::wstring_view text) = 0;
    // The script cannot read the file's format.
    virtual bool RaiseFormatError() = 0;

protected:
    ~ILiroPluginParent() = default;
};
