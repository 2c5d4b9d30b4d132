#include "automation/file/DirectAccessChannelInt.h"

#include "automation/file/ChannelFormatterInt.h"
#include "automation/wrapper/Errors.h"
#include "automation/wrapper/Wrap.h"

using namespace qo;
using namespace qo::automation;

ComPtr<IAbstractExplicitChannel> automation::WrapDirectAccessChannel(
    qar::liroImpl::IDirectAccessChannelImpl* channel) {
    return MakeCom<CDirectAccessChannelInt>(channel);
}

const DispatchMap& CDirectAccessChannelInt::GetDispatchMap() const {
    using I = IDirectAccessChannel;
    constexpr ErrorRow kLeftBlock{E_HANDLE, kMsgChannelLeftBlock, MemberName};
    // A read that fails must not look like a missing value or an empty channel.
    constexpr ErrorRow kReadFailed{E_UNEXPECTED, kMsgUnknownError};
    static const DispatchMap map(
        AbstractExplicitChannelMap(),
        {
            Member<&I::get_Values>(L"Values", 1, {kLeftBlock, kBadIndex, kReadFailed}).OneBased(),
            Member<&I::get_Size>(L"Size", 3, {kLeftBlock, kReadFailed}),
            Member<&I::get_Formatter>(L"Formatter", 4),
            Member<&I::get_Index>(L"Index", 30),
        });
    return map;
}

HRESULT CDirectAccessChannelInt::get_Values(LONG index, VARIANT* result) {
    // A negative index widens to one beyond every channel, so a removed channel still says that it is.
    return Answer(result, [&] { return GetImpl()->get_Values(static_cast<std::uint64_t>(index), result); });
}

HRESULT CDirectAccessChannelInt::get_Formatter(IDispatch** result) {
    return Answer(result,
                  [&] { return WrapChannelFormatter(Adopt(GetImpl()->get_Formatter()).Get(), result); });
}

HRESULT CDirectAccessChannelInt::get_Index(LONG* result) {
    return AnswerValue(result, [&] { return GetImpl()->get_Index(); });
}
