#pragma once

#include "datacache/entity/BaseElement.h"
#include "liroImpl/model/LiroPluginImpl.h"
#include "script/IScriptStarter.h"

namespace PLUGIN {

// The model of one data source: it runs the script and shows the script's tree through the host's entities.
class GlobalObj final : public DataCache::BaseElement {
public:
    GlobalObj(const StringBase& definition, const StringBase& parameterization);

    GlobalObj& Self() noexcept override { return *this; }

    // Declares the entities and runs the script. A failed run throws a ToIntMsgDa with the script's error;
    // the entities then show whatever tree there is.
    void Load(DataCache::plugin::IModelDefinition& definition) override;

    // The root's name and its "description" property.
    StringBase GetName() override;
    StringBase GetDescription() override;
    StringBase GetDataFilePath() override { return m_plugin->GetDataFilePath(); }

    qo::qar::liroImpl::IRootImpl& GetRoot() { return *m_plugin->GetRoot(); }

private:
    void DeclareEntities(DataCache::plugin::IModelDefinition& definition);

    // The starter keeps COM running, so it is released last.
    qo::ComPtr<qo::script::IScriptStarter> m_starter;
    qo::ComPtr<qo::qar::liroImpl::LiroPluginImpl> m_plugin;

    // A root that is made earlier would get neither the script's version nor its file's name.
    bool m_scriptHasRun = false;
};

}  // namespace PLUGIN
