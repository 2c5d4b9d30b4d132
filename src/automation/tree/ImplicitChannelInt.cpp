/*
 * Holds the script table of an implicit channel: the members common to channels, followed by its
 * own values, size, group, start value and increment.
 */
#include "automation/tree/ImplicitChannelInt.h"

#include "automation/wrapper/Errors.h"

using namespace qo::automation;

CImplicitChannelInt::CImplicitChannelInt(Impl* channel, const WrapperFactory& factory) noexcept
    : CAbstractChannelInt(channel), m_factory(factory) {}

const DispatchMap& CImplicitChannelInt::GetDispatchMap() const {
    using I = IImplicitChannel;
    // A start value or increment that doesn't fit is reported with two types: the channel's own
    // and that of the value passed.
    constexpr ErrorRow kWrongType{DISP_E_TYPEMISMATCH, kMsgChannelTypeMismatch, DataTypeOfTarget,
                                  VarTypeOfArgument<0>};
    static const DispatchMap map(
        AbstractChannelMap(),
        {
            Member<&I::get_Values>(L"Values", 1, {kBadIndex}).OneBased(),
            Property<&I::get_Size, &I::put_Size>(L"Size", 3, {}, {kBadValue}),
            Member<&I::get_ChannelGroup>(L"ChannelGroup", 4, {kNotImplemented}),
            Property<&I::get_StartValue, &I::put_StartValue>(L"StartValue", 20, {}, {kWrongType}),
            Property<&I::get_Increment, &I::put_Increment>(L"Increment", 21, {}, {kWrongType}),
        });
    return map;
}
