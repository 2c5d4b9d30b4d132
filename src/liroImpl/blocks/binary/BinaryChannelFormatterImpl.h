#pragma once

#include <bit>
#include <concepts>
#include <cstdint>
#include <span>
#include <type_traits>

#include "datacache/ErrCode.h"
#include "liroImpl/blocks/ChannelFormatterImpl.h"
#include "liroImpl/blocks/IFileImpl.h"
#include "liroImpl/model/PluginVersion.h"

namespace qo::qar::liroImpl {

// The byte order and the bit mask of a binary channel.
class BinaryChannelFormatterImpl final : public ChannelFormatterImpl<IBinaryChannelFormatterImpl> {
public:
    template <class Channel>
    BinaryChannelFormatterImpl(Channel& channel, enumByteOrder byteOrder, double pluginVersion)
        : ChannelFormatterImpl(channel), m_byteOrder(byteOrder), m_pluginVersion(pluginVersion) {}

    std::int32_t get_ByteOrder() const override { return m_byteOrder; }

    void put_ByteOrder(std::int32_t byteOrder) override {
        if (byteOrder < 0 || byteOrder > eBigEndian)
            throw com::cErrCode::kOutOfRange;
        m_byteOrder = byteOrder;
    }

    std::uint32_t get_BitMask() const override { return m_bitMask; }
    void put_BitMask(std::uint32_t mask) override { m_bitMask = mask; }

    // Scripts rely on the kept bits staying where they are. In a signed value of up to 32 bits the highest of
    // them is the sign; a 64-bit value loses its upper half.
    template <std::integral T>
    void ApplyBitMask(std::span<T> values) const {
        if (m_bitMask == kNoBitMask)
            return;
        using Bits = std::make_unsigned_t<T>;
        const auto mask = static_cast<Bits>(m_bitMask);
        const bool extendsSign = std::is_signed_v<T> && sizeof(T) <= sizeof m_bitMask &&
                                 (sizeof(T) == 1 || m_pluginVersion >= kVersion1_3);
        const Bits signBit = extendsSign ? std::bit_floor(mask) : Bits{0};
        for (T& value : values)
            value = static_cast<T>(((static_cast<Bits>(value) & mask) ^ signBit) - signBit);
    }

private:
    static constexpr std::uint32_t kNoBitMask = UINT32_MAX;

    std::int32_t m_byteOrder;
    std::uint32_t m_bitMask = kNoBitMask;
    double m_pluginVersion;
};

}  // namespace qo::qar::liroImpl
