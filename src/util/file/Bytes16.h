#pragma once

// The only place that uses the processor's vector instructions. Every x64 processor and compiler has these.
#if !defined(__SSE2__) && !defined(_M_X64)
#error "The file library needs SSE2."
#endif

#include <emmintrin.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace qo::util::file {

// Sixteen bytes that are looked at in one step. In a mask, bit i stands for byte i.
class Bytes16 {
public:
    static constexpr std::size_t kSize = 16;

    Bytes16() = default;
    explicit Bytes16(char each) noexcept : m_bytes(_mm_set1_epi8(each)) {}

    static Bytes16 Load(const void* bytes) noexcept {
        return _mm_loadu_si128(static_cast<const __m128i*>(bytes));
    }
    void Store(void* bytes) const noexcept { _mm_storeu_si128(static_cast<__m128i*>(bytes), m_bytes); }

    // From sixteen UTF-16 units: ASCII stays, and any other unit becomes a byte beyond ASCII.
    static Bytes16 LoadNarrowed(const void* units) noexcept {
        const auto clamp = [](Bytes16 half) {
            return _mm_sub_epi16(half.m_bytes, _mm_subs_epu16(half.m_bytes, _mm_set1_epi16(0xFF)));
        };
        return _mm_packus_epi16(clamp(Load(units)), clamp(Load(static_cast<const char*>(units) + kSize)));
    }

    // All bits set in the bytes that are equal, none in the others.
    Bytes16 Equal(Bytes16 other) const noexcept { return _mm_cmpeq_epi8(m_bytes, other.m_bytes); }
    Bytes16 operator&(Bytes16 other) const noexcept { return _mm_and_si128(m_bytes, other.m_bytes); }
    Bytes16 operator|(Bytes16 other) const noexcept { return _mm_or_si128(m_bytes, other.m_bytes); }

    // The mask of the bytes whose top bit is set: those beyond ASCII, or those that Equal has marked.
    std::uint32_t TopBits() const noexcept { return static_cast<std::uint32_t>(_mm_movemask_epi8(m_bytes)); }

    std::uint32_t DigitMask() const noexcept {
        const Bytes16 values = DigitValues();
        return values.Equal(_mm_min_epu8(values.m_bytes, _mm_set1_epi8(9))).TopBits();
    }

    // The first `count` of these bytes, and the others of `rest`.
    Bytes16 Splice(std::size_t count, Bytes16 rest) const noexcept {
        const __m128i indices = _mm_setr_epi8(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
        const __m128i first = _mm_cmpgt_epi8(_mm_set1_epi8(static_cast<char>(count)), indices);
        return _mm_or_si128(_mm_and_si128(first, m_bytes), _mm_andnot_si128(first, rest.m_bytes));
    }

    // The number that sixteen decimal digits spell. Neighbours are joined into twos, fours and eights.
    std::int64_t DecimalValue() const noexcept {
        const __m128i digits = DigitValues().m_bytes;
        const __m128i twos = _mm_srli_epi16(_mm_mullo_epi16(digits, _mm_set1_epi16(10 << 8 | 1)), 8);
        const __m128i fours = _mm_madd_epi16(twos, _mm_set1_epi32(1 << 16 | 100));
        const __m128i eights =
            _mm_madd_epi16(_mm_packs_epi32(fours, fours), _mm_set1_epi32(1 << 16 | 10'000));
        const std::int64_t both = _mm_cvtsi128_si64(eights);
        return (both & UINT32_MAX) * 100'000'000 + (both >> 32);
    }

private:
    Bytes16(__m128i bytes) noexcept : m_bytes(bytes) {}

    Bytes16 DigitValues() const noexcept { return _mm_sub_epi8(m_bytes, _mm_set1_epi8('0')); }

    __m128i m_bytes;
};

// For ranges that do not overlap. Some C runtimes copy several times slower unless both are aligned alike.
inline void CopyBytes(const void* source, std::size_t count, void* destination) noexcept {
    const auto* from = static_cast<const char*>(source);
    auto* to = static_cast<char*>(destination);
    if (count < Bytes16::kSize) {
        std::copy_n(from, count, to);
        return;
    }
    const std::size_t last = count - Bytes16::kSize;
    for (std::size_t done = 0; done < last; done += Bytes16::kSize)
        Bytes16::Load(from + done).Store(to + done);
    Bytes16::Load(from + last).Store(to + last);
}

}  // namespace qo::util::file
