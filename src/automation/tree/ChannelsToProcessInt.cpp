/*
 * Lets a script list and change the input channels of a processed channel. Add reaches through the
 * passed object to its implementation, hands that to the collection of inputs and returns the
 * caller's own object, while items read later get theirs from WrapChannel. The factory is kept by
 * reference and must outlive the collection.
 */
#include "automation/tree/ChannelsToProcessInt.h"

#include "automation/tree/ChannelsInt.h"
#include "automation/wrapper/Errors.h"
#include "liroImpl/model/ElementKinds.h"

using namespace qo;
using namespace qo::automation;
using namespace qo::qar::liroImpl;

namespace {

// The script is told which type the input has, whichever it is.
std::wstring DataTypeOfInput(const FailedCall& call) {
    // Serves the E_INVALIDARG row alone. Add turns null away with E_POINTER, so null doesn't lead
    // here and the pointer is dereferenced untested.
    return ScriptTypeOfChannel(*call.arguments[0].pdispVal);
}

// E_POINTER and DISP_E_TYPEMISMATCH share a text: Nothing and a foreign object are both reported
// as no ExplicitChannel.
constexpr ErrorRow kAddErrors[] = {
    kNotLoadedData,
    {E_POINTER, kMsgWrongArgumentType, L"Channel", MemberName, L"ExplicitChannel"},
    {DISP_E_TYPEMISMATCH, kMsgWrongArgumentType, L"Channel", MemberName, L"ExplicitChannel"},
    {E_INVALIDARG, kMsgInvalidArgumentValue, DataTypeOfInput, L"Channel.DataType", MemberName},
    {E_HANDLE, kMsgInvalidDirectChannel},
    {E_ACCESSDENIED, kMsgNestedProcessedChannel},
};

}  // namespace

CChannelsToProcessInt::CChannelsToProcessInt(Impl* inputs, const WrapperFactory& factory) noexcept
    : tIndexedCollectionInt(inputs), m_factory(factory) {}

const DispatchMap& CChannelsToProcessInt::GetDispatchMap() const {
    static const DispatchMap map({
        Member<&IChannelsToProcess::Add>(L"Add", 1, kAddErrors),
        Member<&IChannelsToProcess::Item>(L"Item", 2, kItemErrors).Locked(),
        Member<&IChannelsToProcess::Remove>(L"Remove", 3, kRemoveErrors).Locked().WithStatus(),
        Member<&IChannelsToProcess::get_Count>(L"Count", 4).Locked(),
        Member<&IChannelsToProcess::RemoveAll>(L"RemoveAll", 5, kRemoveAllErrors).Locked().WithStatus(),
        Member<&IChannelsToProcess::get__NewEnum>(L"_NewEnum", DISPID_NEWENUM).Locked(),
    });
    return map;
}

HRESULT CChannelsToProcessInt::Add(IAbstractExplicitChannel* channel, IAbstractExplicitChannel** result) {
    return Answer(result, [&] {
        if (!channel)
            return E_POINTER;
        const auto input = Query<IChannelImpl>(channel);
        // An object that offers no IChannelImpl can't be an input, hence a type mismatch and not
        // E_POINTER.
        const HRESULT code = input ? GetImpl()->Add(input.Get()) : DISP_E_TYPEMISMATCH;
        return FAILED(code) ? code : HandOut(channel, result);
    });
}

HRESULT CChannelsToProcessInt::WrapItem(ItemImpl* item, IDispatch** result) {
    // An implicit channel's object does not offer IAbstractExplicitChannel.
    return IsOfKind(*item, kImplicitChannelKind) ? E_UNEXPECTED : WrapChannel(item, m_factory, result);
}
