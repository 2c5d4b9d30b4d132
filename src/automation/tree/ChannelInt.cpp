#include "automation/tree/ChannelInt.h"

#include "automation/wrapper/Errors.h"

using namespace qo::automation;

CChannelInt::CChannelInt(Impl* channel, const WrapperFactory& factory) noexcept
    : CAbstractExplicitChannelInt(channel), m_factory(factory) {}

const DispatchMap& CChannelInt::GetDispatchMap() const {
    constexpr ErrorRow kWrongType{DISP_E_TYPEMISMATCH, kMsgChannelTypeMismatch, DataTypeOfTarget,
                                  VarTypeOfArgument<1>};
    constexpr ErrorRow kBadSize{E_INVALIDARG, kMsgValueOutOfRange, Argument<0>, L"Size"};
    static const DispatchMap map(
        AbstractExplicitChannelMap(),
        {
            Property<&IChannel::get_Values, &IChannel::put_Values>(L"Values", 1, {kNotLoadedData, kBadIndex},
                                                                   {kNotLoadedData, kBadIndex, kWrongType})
                .OneBased(),
            Property<&IChannel::get_ReservedSize, &IChannel::put_ReservedSize>(
                L"ReservedSize", 30, {kNotLoadedData}, {kNotLoadedData, kBadSize}),
            Member<&IChannel::get_ChannelGroup>(L"ChannelGroup", 31, {kNotImplemented}),
        });
    return map;
}

HRESULT CChannelInt::put_Values(LONG index, VARIANT value) {
    return index < 0 ? E_INVALIDARG : Call(&Impl::put_Values, static_cast<std::uint64_t>(index), value);
}

HRESULT CChannelInt::get_ChannelGroup(IChannelGroup** result) {
    const CriticalSectionLock lock;
    return GetChannelGroup(result, m_factory);
}

HRESULT CChannelInt::get_ReservedSize(LONG* result) {
    return Forward(result, &Impl::get_ReservedSize);
}

HRESULT CChannelInt::put_ReservedSize(LONG value) {
    return SetReservedSize(value);
}
