#pragma once

#include <cstdint>

#include "datacache/EnumDataType.h"
#include "liroImpl/blocks/IBlockImpl.h"

namespace qo::qar::liroImpl {

// How the values of a direct-access channel lie in its block. A formatter shares its channel's count.
class IAbstractChannelFormatterImpl : public IUnknown {
public:
    // Whether the channel was made by a block of this kind; the formatter then has that kind's interface.
    virtual bool IsKindOf(enumBlockKind kind) const = 0;
};

// What the formatters of all kinds offer.
template <class IBlock>
class tIChannelFormatterImpl : public IAbstractChannelFormatterImpl {
public:
    using Block = IBlock;

    // E_HANDLE once the channel has left its block.
    virtual HRESULT get_Block(IBlock** block) = 0;
    virtual HRESULT get_DataType(enumDataType* type) = 0;
};

// The formatter of a field of binary records.
class IBinaryChannelFormatterImpl : public tIChannelFormatterImpl<IBinaryBlockImpl> {
public:
    // An enumByteOrder, or 0 for the file's; any other value throws com::cErrCode.
    virtual std::int32_t get_ByteOrder() const = 0;
    virtual void put_ByteOrder(std::int32_t byteOrder) = 0;
    virtual std::uint32_t get_BitMask() const = 0;
    virtual void put_BitMask(std::uint32_t mask) = 0;
};

// The formatter of a delimited column, which has no settings of its own.
class IStringChannelFormatterImpl : public tIChannelFormatterImpl<IStringBlockImpl> {};

// The formatter of a fixed-width column.
class IFixedWidthChannelFormatterImpl : public tIChannelFormatterImpl<IFixedWidthBlockImpl> {
public:
    // Characters in one value.
    virtual HRESULT get_CharacterCount(std::uint32_t* count) = 0;
    virtual HRESULT put_CharacterCount(std::uint32_t count) = 0;
    // Values of the channel in one line.
    virtual HRESULT get_SampleWidth(std::uint32_t* width) = 0;
    virtual HRESULT put_SampleWidth(std::uint32_t width) = 0;
};

}  // namespace qo::qar::liroImpl
