/*
 * Offers the channels of a block to the script as a collection that it can extend, search, reorder
 * and empty. The dispatch map ties each member to the messages for its error codes, and WrapItem
 * makes the script object for a channel, including the one that Add has just created.
 */
#include "automation/file/DirectAccessChannelsInt.h"

#include "automation/file/FileCalls.h"
#include "automation/wrapper/Wrap.h"

using namespace qo;
using namespace qo::automation;

namespace {

// A null name has no text to show, hence the literal NULL. E_FAIL is what ResultOfFileException
// makes of an empty name.
constexpr ErrorRow kAddErrors[] = {
    {E_POINTER, kMsgInvalidArgumentText, L"NULL", L"Name", MemberName},
    {E_FAIL, kMsgInvalidArgumentText, Argument<0>, L"Name", MemberName},
    kBadDataType<1>,
};
// A channel in a group keeps every channel of its block in it.
constexpr ErrorRow kRemoveAllChannelsErrors[] = {
    kNotLoadedData, {E_FAIL, kMsgChannelsInUse}, {E_ACCESSDENIED, kMsgChannelsInUse}};
// The error code does not tell which of the two numbers is wrong, so the message shows both.
constexpr ErrorRow kSwapErrors[] = {kNotLoadedData,
                                    {E_INVALIDARG, kMsgNoSuchItems, Argument<0>, Argument<1>}};

}  // namespace

const DispatchMap& CDirectAccessChannelsInt::GetDispatchMap() const {
    using I = IDirectAccessChannels;
    static const DispatchMap map({
        Member<&I::Add>(L"Add", 1, kAddErrors),
        Member<&I::Item>(L"Item", 2, kItemErrors).Locked(),
        Member<&I::Remove>(L"Remove", 3, kRemoveErrors).Locked().WithStatus(),
        Member<&I::get_Count>(L"Count", 4).Locked(),
        Member<&I::get__NewEnum>(L"_NewEnum", DISPID_NEWENUM).Locked(),
        Member<&I::RemoveAll>(L"RemoveAll", 5, kRemoveAllChannelsErrors).Locked().WithStatus(),
        Member<&I::Swap>(L"Swap", 6, kSwapErrors).Locked().WithStatus(),
    });
    return map;
}

HRESULT CDirectAccessChannelsInt::Add(BSTR name, enumDataType dataType, IDispatch** result) {
    return AnswerFileCall(result, [&] {
        // Null is turned away before NameFrom reads the name. The temporary that AddChannel
        // returns holds the channel until WrapItem is done.
        return name ? WrapItem(GetImpl()->AddChannel(NameFrom(name), dataType).Get(), result) : E_POINTER;
    });
}

HRESULT CDirectAccessChannelsInt::Swap(LONG first, LONG second) {
    return Call(&Impl::Swap, ToIndex(first), ToIndex(second));
}

HRESULT CDirectAccessChannelsInt::WrapItem(ItemImpl* item, IDispatch** result) {
    return SetResult(result, WrapDirectAccessChannel(item));
}
