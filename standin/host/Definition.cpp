#include "host/Definition.h"

#include <filesystem>

namespace liro::standin {
namespace {

constexpr const wchar_t* kDeclaration = L"<?xml version='1.0' encoding='UTF-16'?>";

std::wstring Tag(const std::wstring& name, std::wstring_view text) {
    return L"<" + name + L">" + EscapeXml(text) + L"</" + name + L">";
}

}  // namespace

std::wstring MakeDefinition(const std::wstring& scriptPath, std::wstring_view version, bool takesFile) {
    std::wstring text =
        kDeclaration + (L"<liropluginparameterization version='" + EscapeXml(version) + L"'>");
    text += Tag(L"liropluginname", std::filesystem::path(scriptPath).stem().wstring());
    text += Tag(L"programlanguage", L"VBScript") + Tag(L"programfilename", scriptPath);
    if (takesFile) {
        text += L"<templateparameters><templateparameter>" + Tag(L"name", L"filename") +
                Tag(L"type", L"filename") + L"</templateparameter></templateparameters>";
    }
    return text + L"</liropluginparameterization>";
}

std::wstring MakeParameterization(std::wstring_view dataPath) {
    return kDeclaration +
           (L"<liropluginsourceparameterization version='1.0'>" +
            (dataPath.empty() ? L"" : Tag(L"filename", dataPath)) + L"</liropluginsourceparameterization>");
}

std::wstring EscapeXml(std::wstring_view text) {
    constexpr std::wstring_view kSpecial = L"&<>'\"\r";
    std::wstring escaped;
    for (const wchar_t unit : text) {
        if (kSpecial.find(unit) == std::wstring_view::npos)
            escaped += unit;
        else
            escaped += L"&#" + std::to_wstring(static_cast<unsigned>(unit)) + L';';
    }
    return escaped;
}

}  // namespace liro::standin
