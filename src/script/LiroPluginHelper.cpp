#include "script/LiroPluginHelper.h"

#include <new>

#include <xercesc/util/OutOfMemoryException.hpp>

#include "base/Path.h"
#include "hostapi/QarException.h"
#include "hostapi/store/IInstance.h"
#include "hostapi/store/IStore.h"
#include "script/XmlPlatform.h"
#include "script/definition/DefinitionReader.h"
#include "script/engine/ComServers.h"
#include "script/xml/DomReader.h"

namespace PLUGIN {
namespace {

using namespace qo::script;
using qo::Adopt;
using qo::ComPtr;
using qo::qar::IInstanceAccess;

constexpr const wchar_t* kNameAttribute = L"name";
constexpr const wchar_t* kDefinition = L"liropluginparam";

// Keeps only the export time of a definition.
struct CParamStringReader final : IParamSettingsClient {
    void SetLastExportTime(const DataCache::ToTimeDa& time) override { lastExportTime = time; }

    DataCache::ToTimeDa lastExportTime;
};

std::optional<std::int64_t> ExportTimeOf(std::wstring_view definition) {
    CParamStringReader reader;
    if (ParseDefinitionText(definition, reader) != S_OK)
        return std::nullopt;
    return reader.lastExportTime.GetWholeSeconds();
}

// Takes over the reference on a host's object, which may be null.
ComPtr<IInstanceAccess> QueryHostInstance(IUnknown* object) {
    return qo::Query<IInstanceAccess>(Adopt(object).Get());
}

StringBase AttributeOf(IInstanceAccess& instance, const wchar_t* name) {
    StringBase text;
    instance.GetAttributeText(text, name);
    return text;
}

ComPtr<IInstanceAccess> FindRegisteredStoreType(qo::qar::IEnvironment& environment, const StringBase& name) {
    const auto config = QueryHostInstance(environment.GetNamedObject(L"qo.qar.config.datastore", nullptr));
    const auto manager =
        config ? QueryHostInstance(config->GetRelatedInstance(L"/#data_store_manager")) : nullptr;
    const auto types = manager ? Adopt(manager->GetRelatedInstances(L"storetypes")) : nullptr;
    while (IUnknown* item = types ? types->Next() : nullptr) {
        auto type = QueryHostInstance(item);
        if (!type || name.EqualsNoCase(AttributeOf(*type, kNameAttribute)))
            return type;
    }
    return nullptr;
}

const xercesc::DOMNode* FindStoreType(const xercesc::DOMElement* root, const StringBase& name) {
    for (DOMElementCursor type = DOMElementCursor::ChildrenOf(root, L"storetype"); type != DOMElementCursor();
         ++type) {
        if (name.EqualsNoCase(static_cast<const xercesc::DOMElement*>(*type)->getAttribute(kNameAttribute)))
            return *type;
    }
    return nullptr;
}

const wchar_t* FirstCData(const xercesc::DOMNode* parent) {
    for (const auto* child = parent ? parent->getFirstChild() : nullptr; child;
         child = child->getNextSibling()) {
        if (child->getNodeType() == xercesc::DOMNode::CDATA_SECTION_NODE)
            return child->getNodeValue();
    }
    return nullptr;
}

}  // namespace

HRESULT CLiroPluginHelper::QueryInterface(REFIID id, void** out) {
    return qo::AnswerQuery<ILiroPluginHelper>(this, id, out);
}

ExportTimeOrder CLiroPluginHelper::CompareExportTime(qo::qar::IEnvironment* environment,
                                                     const StringBase& storeType,
                                                     const StringBase& filePath) {
    if (!environment || !qo::pkl::osdep::path::PathExists(filePath))
        return ExportTimeOrder::Unknown;
    const auto registered = ReadRegisteredExportTime(*environment, storeType);
    const auto inFile = registered ? ReadFileExportTime(filePath, storeType) : std::nullopt;
    if (!inFile)
        return ExportTimeOrder::Unknown;
    if (*inFile == *registered)
        return ExportTimeOrder::Equal;
    return *inFile < *registered ? ExportTimeOrder::FileIsOlder : ExportTimeOrder::FileIsNewer;
}

std::optional<std::int64_t> CLiroPluginHelper::ReadRegisteredExportTime(qo::qar::IEnvironment& environment,
                                                                        const StringBase& storeType) {
    if (storeType.IsEmpty())
        return std::nullopt;
    try {
        const auto type = FindRegisteredStoreType(environment, storeType);
        return type ? ExportTimeOf(AttributeOf(*type, kDefinition)) : std::nullopt;
    } catch (const qo::qar::Exception&) {
        return std::nullopt;
    }
}

std::optional<std::int64_t> CLiroPluginHelper::ReadFileExportTime(const StringBase& filePath,
                                                                  const StringBase& storeType) {
    if (filePath.IsEmpty() || storeType.IsEmpty() || !IsXmlPlatformStarted())
        return std::nullopt;
    try {
        const XercesDOMFileParser file(filePath.CStr());
        const xercesc::DOMNode* type = FindStoreType(file.GetRootElement(), storeType);
        const wchar_t* definition = FirstCData(GetFirstChildElement(type, kDefinition));
        return definition ? ExportTimeOf(definition) : std::nullopt;
    } catch (const xercesc::XMLException&) {
        return std::nullopt;
    } catch (const xercesc::DOMException&) {
        return std::nullopt;
    } catch (const xercesc::SAXException&) {
        return std::nullopt;
    } catch (const xercesc::OutOfMemoryException&) {
        throw std::bad_alloc();
    }
}

}  // namespace PLUGIN
