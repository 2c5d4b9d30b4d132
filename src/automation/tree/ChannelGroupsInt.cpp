#include "automation/tree/ChannelGroupsInt.h"

#include "automation/wrapper/Errors.h"
#include "liroImpl/model/ElementKinds.h"

using namespace qo;
using namespace qo::automation;
using namespace qo::qar::liroImpl;

CChannelGroupsInt::CChannelGroupsInt(Impl* groups, const WrapperFactory& factory) noexcept
    : tNamedCollectionInt(groups), m_factory(factory) {}

const DispatchMap& CChannelGroupsInt::GetDispatchMap() const {
    static const DispatchMap map({
        Member<&IChannelGroups::Add>(
            L"Add", 1,
            {kNotLoadedData,
             {E_POINTER, kMsgInvalidArgumentValue, L"NULL", L"Name", MemberName},
             {E_INVALIDARG, kMsgInvalidArgumentValue, Argument<0>, L"Name", MemberName}}),
        Member<&IChannelGroups::Item>(L"Item", 2, kItemErrors).Locked(),
        Member<&IChannelGroups::Remove>(L"Remove", 3, kRemoveErrors).Locked().WithStatus(),
        Member<&IChannelGroups::get_Count>(L"Count", 4).Locked(),
        Member<&IChannelGroups::RemoveAll>(L"RemoveAll", 5, kRemoveAllErrors).Locked().WithStatus(),
        Member<&IChannelGroups::Exists>(L"Exists", 6).Locked(),
        Member<&IChannelGroups::get__NewEnum>(L"_NewEnum", DISPID_NEWENUM).Locked(),
    });
    return map;
}

HRESULT CChannelGroupsInt::Add(BSTR name, IChannelGroup** result) {
    const auto add = [&](ItemImpl** group) {
        return name ? GetImpl()->AddChannelGroup(NameFrom(name), group) : E_POINTER;
    };
    return AnswerWrapped<ItemImpl>(result, add, WrapChannelGroup, m_factory);
}

HRESULT CChannelGroupsInt::WrapItem(ItemImpl* item, IDispatch** result) {
    return IsOfKind(*item, kChannelGroupKind) ? SetResult(result, WrapChannelGroup(item, m_factory))
                                              : E_UNEXPECTED;
}
