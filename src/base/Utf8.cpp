#include "base/Utf8.h"

#include <array>

#include "base/Exceptions.h"

namespace qo::pkl {
namespace {

constexpr char kSource[] = "Utf8ToWide";

constexpr unsigned kContinuation = 0x80;
constexpr unsigned kPayloadBits = 6;
constexpr unsigned kPayloadMask = 0x3F;
constexpr unsigned kFourByteLead = 0xF0;

// By the length of a sequence: the marks of its first byte.
constexpr std::array<unsigned, 4> kLead{0, 0x00, 0xC0, 0xE0};

std::size_t EncodedLength(unsigned unit) {
    if (unit < 0x80)
        return 1;
    return unit < 0x800 ? 2 : 3;
}

}  // namespace

std::size_t Utf8CharToWide(wchar_t& unit, std::string_view bytes, bool measureOnly) {
    const auto byteAt = [bytes](std::size_t index) -> unsigned {
        if (index >= bytes.size())
            Raise<exception::InvalidSequence>(kSource, 139);
        return static_cast<unsigned char>(bytes[index]);
    };

    const unsigned lead = byteAt(0);
    if (lead >= kFourByteLead)
        Raise<exception::InvalidSequence>(kSource, 117);
    const std::size_t length = 1 + (lead >= kContinuation) + (lead >= kLead[3]);
    const std::uint32_t malformedLine = length == 2 ? 52 : 61;
    if (lead < kLead[length])
        Raise<exception::InvalidSequence>(kSource, malformedLine);

    unsigned value = lead - kLead[length];
    for (std::size_t i = 1; i < length; ++i) {
        if ((byteAt(i) & ~kPayloadMask) != kContinuation)
            Raise<exception::InvalidSequence>(kSource, malformedLine);
        value = value << kPayloadBits | (byteAt(i) & kPayloadMask);
    }
    if (EncodedLength(value) != length)
        Raise<exception::InvalidSequence>(kSource, malformedLine);

    if (!measureOnly)
        unit = static_cast<wchar_t>(value);
    return length;
}

std::size_t Utf8CountUnits(std::string_view bytes) {
    std::size_t count = 0;
    for (wchar_t unit = 0; !bytes.empty(); ++count)
        bytes.remove_prefix(Utf8CharToWide(unit, bytes));
    return count;
}

std::wstring Utf8ToWideBuffer(std::string_view bytes) {
    std::wstring text(Utf8CountUnits(bytes), L'\0');
    for (wchar_t& unit : text)
        bytes.remove_prefix(Utf8CharToWide(unit, bytes));
    return text;
}

std::uint64_t Utf8Length(std::wstring_view text, std::uint64_t ceiling) {
    std::uint64_t length = 0;
    for (const wchar_t unit : text) {
        if (EncodedLength(unit) > ceiling - length)
            break;
        length += EncodedLength(unit);
    }
    return length;
}

std::string WideToUtf8(std::wstring_view text) {
    std::string bytes;
    bytes.reserve(Utf8Length(text));
    for (const unsigned unit : text) {
        std::size_t following = EncodedLength(unit) - 1;
        bytes += static_cast<char>(kLead[following + 1] | unit >> (following * kPayloadBits));
        while (following-- > 0)
            bytes += static_cast<char>(kContinuation | (unit >> (following * kPayloadBits) & kPayloadMask));
    }
    return bytes;
}

}  // namespace qo::pkl
