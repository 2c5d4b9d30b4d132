#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "base/WinApi.h"

namespace qo::script {

// A value that a data source supplies and ReadStore receives.
struct TemplateParameter {
    // The type code of a file or a store; any other is a VARTYPE.
    static constexpr std::int32_t kFileOrStore = VT_USERDEFINED;
    // The type text of a file, and the only name that a file or store parameter may have.
    static constexpr std::wstring_view kFileName = L"filename";
    // Stands before the number of a VARTYPE in a type text.
    static constexpr wchar_t kTypeCodeSign = L'%';

    TemplateParameter() = default;
    // The type text is applied last, so it decides `required`.
    TemplateParameter(std::wstring parameterName, const std::wstring& type, bool isRequired,
                      std::wstring defaultText);

    // "filename" or nothing is a file, "%8" a VARTYPE, and anything else the plug-in that opens the value as
    // a store. The parameter becomes required, unless it has a VARTYPE and a default value.
    void SetType(const std::wstring& type);

    bool operator==(const TemplateParameter&) const = default;

    std::wstring name;
    std::int32_t typeCode = kFileOrStore;
    std::wstring typeText;
    bool required = true;
    std::wstring defaultValue;
    std::wstring pluginName;  // Empty unless the value names a store.
    std::wstring configFile;  // For that plug-in.
};

}  // namespace qo::script
