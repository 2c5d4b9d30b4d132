/*
 * Builds the model in two steps: the constructor makes the plugin and its starter, and Load
 * declares the entities and runs the script. Load sets m_scriptHasRun, and until then the name and
 * the description are answered without touching the root. Errors of the script leave Load as a
 * ToIntMsgDa.
 */
#include "plugin/GlobalObj.h"

#include <memory>

#include "base/Variant.h"
#include "datacache/ToIntMsgDa.h"
#include "plugin/Entities.h"
#include "plugin/EntityNames.h"
#include "plugin/InstElemHelper.h"
#include "script/ScriptStarter.h"

namespace PLUGIN {

using namespace DataCache;

namespace {

constexpr wchar_t kModelNamespace[] = L"http://quorvant.example/DataModels/QAR/MQX/1_0";

// The entity is registered under the same name by which its descriptor is fetched. Further
// arguments go to the constructor after the descriptor, as the type does for E_xx_sequence.
template <class Entity>
void Declare(GlobalObj& model, plugin::IModelDefinition& definition, const StringBase& name,
             auto... arguments) {
    model.AddEntity(name,
                    std::make_unique<Entity>(model, definition.GetEntityDescriptor(name), arguments...));
}

}  // namespace

GlobalObj::GlobalObj(const StringBase& definition, const StringBase& parameterization)
    : m_plugin(qo::MakeCom<qo::qar::liroImpl::LiroPluginImpl>(definition, parameterization)) {
    // Members are initialized in the order of their declaration, which puts the starter before the
    // plugin that it needs. So it is made in the body, when m_plugin is set.
    m_starter = qo::script::ScriptStarter::Create(m_plugin.Get());
}

void GlobalObj::Load(plugin::IModelDefinition& definition) {
    definition.DeclareNamespace(kModelNamespace, L"");
    // Declared before the run, since a failed run leaves this method by a throw and the entities
    // must exist even then.
    DeclareEntities(definition);

    const std::int32_t result =
        m_starter->Run(m_plugin->GetDefinitionFilePath(), m_plugin->GetParameterization());
    // Set before the result is looked at, so that the name and the description come from the root
    // after a failed run, too.
    m_scriptHasRun = true;
    if (result != qo::script::IScriptStarter::kFailed)
        return;
    // The host tells a file of another format from all other failures.
    const auto code = static_cast<cErrCodeDa>(m_plugin->GetErrorCode());
    throw ToIntMsgDa(code == cErrCodeDa::kUnknownFileFormat ? code : cErrCodeDa::kScriptFailed,
                     m_plugin->GetErrorText());
}

void GlobalObj::DeclareEntities(plugin::IModelDefinition& definition) {
    Declare<E_mqx_root>(*this, definition, kRootEntity);
    Declare<E_mqx_channelgroup>(*this, definition, kGroupEntity);
    Declare<E_mqx_channel>(*this, definition, kChannelEntity);
    Declare<E_submatrix>(*this, definition, kSubmatrixEntity);
    Declare<E_localcolumn>(*this, definition, kLocalColumnEntity);
    // Each type needs its own entry here: a channel whose type has none appears in no sequence
    // entity.
    for (const DataTypeDa type : {DT_BYTE, DT_SHORT, DT_LONG, DT_FLOAT, DT_DOUBLE, DT_DATE, DT_STRING})
        Declare<E_xx_sequence>(*this, definition, SequenceName(type), type);
}

StringBase GlobalObj::GetName() {
    if (!m_scriptHasRun)
        return StringBase(qo::qar::liroImpl::kDefaultRootName);
    StringBase name;
    InstElemHelper::Delivered(GetRoot().get_Name(name));
    return name;
}

StringBase GlobalObj::GetDescription() {
    const auto property =
        m_scriptHasRun ? InstElemHelper::FindProperty(GetRoot(), L"description") : std::nullopt;
    qo::Variant value;
    // A script that has not run, a missing property and a value that does not convert to text all
    // give an empty description, not an error.
    if (!property || FAILED(value.ConvertFrom(property->value, VT_BSTR)))
        return {};
    return StringBase(qo::ViewOf(value.bstrVal));
}

}  // namespace PLUGIN
