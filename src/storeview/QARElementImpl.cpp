/*
 * Answers the element interface for one instance of the host, paired with the browse entity that
 * gives its place in the tree. Calls into the host run inside AskHost or AskHostOrDefault, so that
 * its failures become result codes or default values. The tree is walked by browse entities, while
 * the derived class makes the elements through CreateChild and CreateRelated. The list of property
 * names is shared with the property collection, which lets Refresh renew it in place.
 */
#include "storeview/QARElementImpl.h"

#include <array>

#include "liroImpl/model/ElementKinds.h"
#include "storeview/HostCalls.h"

namespace qo::qar::liroImpl {
namespace {

// Groups and roots have only the three text registers.
constexpr std::size_t kTextRegisterCount = 3;
// The text registers must stay in front, because RegistersOf cuts the list with
// first(kTextRegisterCount).
constexpr std::array<std::wstring_view, 15> kRegisters{
    L"registertxt1", L"registertxt2", L"registertxt3", L"registerint1", L"registerint2",
    L"registerint3", L"registerint4", L"registerint5", L"registerint6", L"registerval1",
    L"registerval2", L"registerval3", L"registerval4", L"registerval5", L"registerval6"};

// A missing option, an option without a value and a failure of the host all count as false, so the
// registers stay visible.
bool HidesRegisters(IInstance& instance) {
    return AskHostOrDefault([&] {
        const auto options = AdoptRequired(AdoptRequired(instance.GetStore())->GetOptions());
        const auto option = Adopt(options->GetOption(L"qarGuiHideRegisterComments"));
        return option && option->HasValue() && option->GetBoolean();
    });
}

HiddenNames RegistersOf(IQARElementImpl& element) {
    const auto is = [&](std::wstring_view kind) {
        bool result = false;
        // A kind that cannot be asked for counts as no. When all three questions fail, the count
        // is 0 and nothing is hidden.
        return SUCCEEDED(element.IsKindOf(kind, &result)) && result;
    };
    if (is(L"mqx_channel"))
        return kRegisters;
    return HiddenNames(kRegisters).first(is(kChannelGroupKind) || is(kRootKind) ? kTextRegisterCount : 0);
}

}  // namespace

template <class Interface>
tQARElementImpl<Interface>::tQARElementImpl(IInstance& instance, IBrowseConfigEntity& entity)
    : m_entity(&entity),
      m_instance(&instance),
      m_model(AskHostOrDefault([&] { return ModelOf(instance); })) {}

template <class Interface>
void tQARElementImpl<Interface>::LoadInstance() {
    // A filled list is left alone, so a new reading needs the list to be cleared first, as Refresh
    // does.
    if (m_names->empty())
        m_names->emplace_back(*m_instance);
}

template <class Interface>
HRESULT tQARElementImpl<Interface>::get_Name(StringBase& name) {
    try {
        if (const auto access = Query<IInstanceAccess>(m_instance.Get()))
            access->GetAttributeText(name, m_entity->GetRepresentedBy());
        return S_OK;
    } catch (const Exception&) {
        name = L"unexpected error: node has no name";
        return E_UNEXPECTED;
    }
}

template <class Interface>
HRESULT tQARElementImpl<Interface>::get_Properties(IPropertyCollectionImpl** properties) {
    LoadInstance();
    // Made once and kept. Refresh renews the shared names but not this object, so the choice of
    // hidden names stays as it was at the first call.
    if (!m_properties) {
        m_properties = MakeCom<CPropertyCollectionImpl>(
            m_names, HidesRegisters(*m_instance) ? RegistersOf(*this) : HiddenNames());
    }
    return HandOut(m_properties.Get(), properties);
}

template <class Interface>
HRESULT tQARElementImpl<Interface>::IsKindOf(std::wstring_view kind, bool* result) {
    *result = false;
    // Without a model the answer is false with S_OK, whereas GetEntity reports E_UNEXPECTED in
    // that case.
    return AskHost({kHostIsBusy}, [&] {
        *result = m_model && IsOfEntity(*m_instance, Adopt(m_model->GetKindEntity(StringBase(kind))));
        return S_OK;
    });
}

template <class Interface>
HRESULT tQARElementImpl<Interface>::get_Type(StringBase& kind) {
    kind = m_entity->GetName();
    return S_OK;
}

template <class Interface>
HRESULT tQARElementImpl<Interface>::get_Instance(IUnknown** hostInstance) {
    return HandOut(m_instance.Get(), hostInstance);
}

template <class Interface>
HRESULT tQARElementImpl<Interface>::GetEntity(std::wstring_view entityName, IUnknown** hostInstance) {
    *hostInstance = nullptr;
    if (!m_model)
        return E_UNEXPECTED;
    const auto entity = FindEntity(m_model.Get(), StringBase(entityName));
    // The entity serves only as a test: what is handed out is this element's own instance, or
    // E_FAIL when it is not of that entity.
    return AskHost({kHostIsBusy},
                   [&] { return IsOfEntity(*m_instance, entity) ? get_Instance(hostInstance) : E_FAIL; });
}

template <class Interface>
HRESULT tQARElementImpl<Interface>::get_Children(IQARElementsImpl** children) {
    return AskHost({kHostIsBusy}, [&] {
        const auto found = NewChildCollection();
        // GetNextChild takes no position, so the entity itself remembers it. Nothing called in the
        // loop may start another walk over the children of the same entity.
        for (auto entity = m_entity->GetFirstChild(); entity; entity = m_entity->GetNextChild()) {
            const auto create = [&](IInstance& instance, IQARElementImpl** child) {
                return CreateChild(instance, *entity, child);
            };
            if (const HRESULT result = found->AppendRelated(*m_instance, entity->GetPath(), create);
                FAILED(result))
                return result;
        }
        return HandOut(found.Get(), children);
    });
}

template <class Interface>
HRESULT tQARElementImpl<Interface>::IsContainer(bool* result) {
    *result = m_entity->HasChildren();
    return S_OK;
}

template <class Interface>
HRESULT tQARElementImpl<Interface>::GetRelatedElement(IQARElementImpl** parent) {
    if (!parent)
        return E_POINTER;
    *parent = nullptr;
    if (!m_entity->GetParent())
        return S_OK;
    return AskHost({kHostIsBusy}, [&] {
        const auto related = RelatedInstances(*m_instance, m_entity->GetParentRelation());
        // No related instance is an answer too: the parent stays null with S_OK. Of several, the
        // first is taken.
        return related.empty() ? S_OK : CreateRelated(*related[0], parent);
    });
}

template <class Interface>
HRESULT tQARElementImpl<Interface>::Refresh() {
    // Cleared in place, since m_properties holds the same list. If the host then fails, the list
    // stays empty and the next get_Properties fills it. The instance must be refreshed before
    // LoadInstance reads it.
    m_names->clear();
    return AskHost({kHostIsBusy}, [&] {
        m_instance->Refresh();
        LoadInstance();
        return S_OK;
    });
}

// The members are defined in this file, so a further interface needs a line here and its extern
// twin in the header, or linking fails.
template class tQARElementImpl<IQARElementImpl>;
template class tQARElementImpl<IChannelGroupImpl>;
template class tQARElementImpl<IChannelImpl>;
template class tQARElementImpl<IImplicitChannelImpl>;

}  // namespace qo::qar::liroImpl
