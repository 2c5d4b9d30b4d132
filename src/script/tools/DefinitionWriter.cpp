#include "script/tools/DefinitionWriter.h"

namespace qo::script {
namespace {

void WriteElement(XmlTextWriter& writer, std::wstring_view name, std::wstring_view text) {
    writer.StartElement(name);
    writer.AddText(text);
    writer.EndElement();
}

std::wstring TypeTextOf(std::int32_t typeCode) {
    if (typeCode == TemplateParameter::kFileOrStore)
        return std::wstring(TemplateParameter::kFileName);
    return TemplateParameter::kTypeCodeSign + std::to_wstring(typeCode);
}

}  // namespace

void TemplateParameterToXml(const TemplateParameter& parameter, XmlTextWriter& writer) {
    const bool isStore = !parameter.pluginName.empty();
    writer.StartElement(L"templateparameter");
    if (isStore)
        writer.AddAttribute(L"plugininterpreted", L"true");
    WriteElement(writer, L"name", parameter.name);
    WriteElement(writer, L"type", isStore ? parameter.pluginName : TypeTextOf(parameter.typeCode));
    if (isStore) {
        WriteElement(writer, L"configfile", parameter.configFile);
    } else {
        // Behind the type, which would otherwise overrule it.
        WriteElement(writer, L"required", parameter.required ? L"true" : L"false");
        if (!parameter.required && !parameter.defaultValue.empty())
            WriteElement(writer, L"defaultvalue", parameter.defaultValue);
    }
    writer.EndElement();
}

}  // namespace qo::script
