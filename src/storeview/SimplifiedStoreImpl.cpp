/*
 * Opens a store of the host and makes the elements of its browse tree. OpenSimplifiedStore obtains
 * the environment, opens the store in one of two ways and joins it with a browse configuration.
 * The store object then makes the root elements, and these come back to its CreateElement for
 * their children. CreateElement picks the class of an element by the entity of its instance.
 * Measurements are the exception, since they make their own channels.
 */
#include <utility>

#include "datacache/ToTagStringDa.h"
#include "storeview/ElementsCollectionImpl.h"
#include "storeview/HostCalls.h"
#include "storeview/QarChannelGroupImpl.h"
#include "storeview/StoreChannel.h"

namespace qo::qar::liroImpl {
namespace {

// An open store of the host. Its elements keep it alive, so it keeps none of them.
class CQARSimplifiedStoreImpl final : public RefCounted<IQARSimplifiedStoreImpl> {
public:
    CQARSimplifiedStoreImpl(StringBase name, StringBase configFile, IStore& store,
                            ComPtr<IBrowseConfig> config)
        : m_store(&store),
          m_config(std::move(config)),
          m_name(std::move(name)),
          m_configFile(std::move(configFile)) {
        // When the host fails here, all instances are plain elements.
        m_kinds = AskHostOrDefault([&] {
            const auto model = AdoptRequired(store.GetModel());
            auto measurement = Adopt(model->GetEntity(kMeasurementEntity));
            auto quantity = Adopt(model->GetEntity(kQuantityEntity));
            // Both entities are fetched before either is kept, so a failure at the second leaves
            // both null.
            return Kinds{std::move(measurement), std::move(quantity)};
        });
    }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** out) override { return com::RefuseQuery(out); }

    HRESULT ReservedSlot3() override { return E_NOTIMPL; }
    HRESULT ReservedSlot4() override { return E_NOTIMPL; }
    HRESULT ReservedSlot5() override { return E_NOTIMPL; }

    HRESULT GetStoreName(StringBase& name) override { return com::CopyText(m_name, name); }
    HRESULT get_ConfigFileName(StringBase& name) override { return com::CopyText(m_configFile, name); }
    HRESULT get_PluginName(StringBase& name) override { return ReadText(&IStore::GetPluginName, name); }
    HRESULT get_Parameters(StringBase& text) override { return ReadText(&IStore::GetParameter, text); }

    HRESULT get_FileInfo(StringBase& path) override {
        StringBase parameters;
        // S_FALSE passes a FAILED test, so a caller must compare with S_OK to learn whether path
        // was set.
        if (FAILED(get_Parameters(parameters)))
            return S_FALSE;
        path = DataCache::ToTagStringDa(parameters).GetFileName().path;
        return S_OK;
    }

    HRESULT get_Children(IQARElementsImpl** children) override {
        if (!children)
            return E_POINTER;
        *children = nullptr;
        return AskHost({kHostIsOutOfMemory}, [&] { return GetRootElements(children); });
    }

    HRESULT Close() override {
        return AskHost({}, [&] {
            // Closes the host's store but keeps the reference in m_store, which lasts as long as
            // this object.
            m_store->Close();
            return S_OK;
        });
    }

    HRESULT CreateElement(IInstance* instance, IBrowseConfigEntity* entity, IQARElementImpl* parent,
                          IQARElementImpl** element) override {
        if (!instance || !entity || !element)
            return E_POINTER;
        *element = nullptr;
        // It holds plain references and serves only for this call. An element built from it takes
        // its own hold on the instance, the entity, the parent and the store.
        const ElementOrigin origin{*instance, *entity, parent, *this};
        if (IsOfEntity(*instance, m_kinds.measurement))
            return HandOut(MakeCom<CQarChannelGroupImpl>(origin).Get(), element);
        // Quantities below a measurement do not come this way, because CQarChannelGroupImpl makes
        // them with itself as their group.
        if (IsOfEntity(*instance, m_kinds.quantity))
            return AskHost({}, [&] { return HandOut(CreateLoneChannel(origin).Get(), element); });
        return HandOut(MakeCom<tSimplifiedQARElementImpl<IQARElementImpl>>(origin).Get(), element);
    }

private:
    struct Kinds {
        ComPtr<IEntity> measurement;
        ComPtr<IEntity> quantity;
    };

    HRESULT ReadText(void (IStore::*getter)(StringBase&), StringBase& text) {
        return AskHost({}, [&] { return com::CopyText(HostText(*m_store, getter), text); });
    }

    HRESULT GetRootElements(IQARElementsImpl** children) {
        const auto roots = MakeCom<CElementsCollectionImpl>();
        // The configuration remembers the position of this walk, so nothing called in the loop may
        // start it anew.
        for (auto root = m_config->GetFirstRoot(); root; root = m_config->GetNextRoot()) {
            const auto create = [&](IInstance& instance, IQARElementImpl** element) {
                // A root gets no parent element. Its GetRelatedElement therefore falls back on the
                // browse entity.
                return CreateElement(&instance, root.Get(), nullptr, element);
            };
            // One failure ends the walk, and the roots made so far are released with the
            // collection.
            if (const HRESULT result = roots->AppendRelated(*m_store, root->GetPath(), create);
                FAILED(result))
                return result;
        }
        return HandOut(roots.Get(), children);
    }

    // A quantity that was not reached through its measurement has no group.
    static ComPtr<IChannelImpl> CreateLoneChannel(const ElementOrigin& origin) {
        // The columns belong to the measurement, so it has to be found from the quantity first. If
        // there is none, Required fails, and the AskHost in CreateElement turns that into a
        // result.
        const auto measurement = RelatedInstance(origin.instance, L"measurement");
        return CreateStoreChannel(origin, *AdoptRequired(Required(measurement.Get())->GetColumns()), nullptr);
    }

    ComPtr<IStore> m_store;
    ComPtr<IBrowseConfig> m_config;
    Kinds m_kinds;
    StringBase m_name;
    StringBase m_configFile;
};

// A store of the host, and what it is called after the way in which it was opened.
struct OpenedStore {
    ComPtr<IStore> store;
    StringBase name;
};

// Tries the parameter as the store to open, and after E_ACCESSDENIED tries again with the
// parameter passed to OpenNamedStore. The name follows the way that worked: the parameter for the
// first, the plug-in's name for the second.
HRESULT OpenHostStore(IEnvironment& environment, const StringBase& pluginName, const StringBase& parameter,
                      OpenedStore& opened) {
    // An unknown plug-in gets a code of its own, because a second attempt with the same plug-in
    // would be pointless. E_ACCESSDENIED is the fallback code and leads to that attempt.
    const HRESULT result = AskHost({{Exception::kUnknownPlugin, E_INVALIDARG}}, E_ACCESSDENIED, [&] {
        opened.store = AdoptRequired(environment.OpenStore(parameter, pluginName, 0, {}, 0));
        opened.name = parameter;
        return S_OK;
    });
    // Success leaves here as well, so the second way never replaces a store that is already open.
    if (result != E_ACCESSDENIED)
        return result;
    return AskHost({}, E_ACCESSDENIED, [&] {
        opened.store = AdoptRequired(environment.OpenNamedStore({}, pluginName, parameter, 0));
        opened.name = pluginName;
        return S_OK;
    });
}

}  // namespace

HRESULT OpenSimplifiedStore(const StringBase& pluginName, const StringBase& parameter,
                            const StringBase& configFile, IQARSimplifiedStoreImpl** store) {
    if (!store)
        return E_POINTER;
    *store = nullptr;
    const auto environment = AskHostOrDefault([] {
        const StringBase none;
        return Adopt(QarGetEnvironment(IEnvironment::kVersion, &none, IEnvironment::kPluginClient));
    });
    // A failure of the host and an environment that it did not give look the same here: both are
    // null.
    if (!environment)
        return E_UNEXPECTED;
    OpenedStore opened;
    if (const HRESULT result = OpenHostStore(*environment, pluginName, parameter, opened); FAILED(result))
        return result;
    return AskHost({}, E_INVALIDARG, [&] {
        // The configuration is made for the open store, so it has to come after OpenHostStore. If
        // it fails, nothing is handed out, and opened lets go of the store on return.
        const auto config = CreateBrowseConfig(*opened.store, configFile);
        return HandOut(MakeCom<CQARSimplifiedStoreImpl>(opened.name, configFile, *opened.store, config).Get(),
                       store);
    });
}

}  // namespace qo::qar::liroImpl
