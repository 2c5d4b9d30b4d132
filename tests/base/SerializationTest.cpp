/*
 * Checks the UTF-8 conversion, the byte forms of serialized values and AutoBuffer, whose copies
 * share storage until one of them changes. Serialize and Deserialize take their position by
 * reference and move it on success, so the tests compare positions as well as bytes. ExpectForm
 * tries each value with every range from empty up to the exact size. The ring test writes and
 * reads at each starting place and then rotates the ring to compare it with one fixed form.
 */
#include "base/Serialization.h"

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

#include "Stamp.h"
#include "base/AutoBuffer.h"
#include "base/Utf8.h"

namespace qo::pkl {
namespace {

using namespace exception;
using Bytes = std::vector<std::uint8_t>;

std::string TextOf(const AutoBuffer& buffer) {
    return {buffer.View().begin(), buffer.View().end()};
}

TEST(Utf8, EveryUnitHasASequenceOfItsOwn) {
    // The two surrogates are not joined into one character. Each becomes three bytes, D83D for
    // example ED A0 BD.
    EXPECT_EQ(WideToUtf8(L"A\u00E9\u20AC\xD83D\xDE00"), "A\xC3\xA9\xE2\x82\xAC\xED\xA0\xBD\xED\xB8\x80");
    // With a limit of 5 bytes, A and U+00E9 take 3. The euro sign would bring it to 6, so counting
    // stops there, although B alone would still fit.
    EXPECT_EQ(Utf8Length(L"A\u00E9\u20AC"
                         L"B",
                         5),
              3u);

    // Holds each 16-bit unit once, lone surrogates and the null character included, and all must
    // survive the round trip.
    std::wstring all(0x10000, L'\0');
    std::iota(all.begin(), all.end(), L'\0');
    EXPECT_TRUE(Utf8ToWideBuffer(WideToUtf8(all)) == all);
}

TEST(Utf8, RefusesWhatItWouldNotHaveWritten) {
    // The number tells which check refuses the text. E0 9F BF would decode to 0x7FF, which has a
    // two-byte form, so it is refused as too long. Four-byte sequences are refused because the
    // writer makes two of three bytes instead, and 139 stands for a text that ends too early.
    const std::pair<const char*, int> cases[] = {
        {"\x80", 52},         {"\xC0\x80", 52},     {"\xC1\xBF", 52},          {"\xC3z", 52},
        {"\xE0\x9F\xBF", 61}, {"\xE2\x82\xC0", 61}, {"\xF0\x9F\x98\x80", 117}, {"a\xC3", 139},
        {"\xE2\x82", 139},
    };
    for (const auto& bad : cases)
        EXPECT_RAISES(Utf8ToWideBuffer(bad.first), InvalidSequence,
                      "Utf8ToWide " + std::to_string(bad.second));
}

// Also shows that every shorter range is refused without a change.
template <class T>
void ExpectForm(const T& value, const Bytes& form) {
    for (std::size_t room = 0; room <= form.size(); ++room) {
        Bytes written(room);
        T read{};
        std::uint8_t* out = written.data();
        const std::uint8_t* in = form.data();
        const bool fits = room == form.size();
        const char* outcome = fits ? "nothing thrown" : "unstamped";
        EXPECT_RAISES(Serialize(value, out, out + room), BufferOverflow, outcome);
        EXPECT_RAISES(Deserialize(read, in, in + room), DeserializationError, outcome);
        Bytes expected = fits ? form : Bytes(room);
        if (std::is_same_v<T, AutoBuffer> && room >= kSerializedCountSize)
            std::copy_n(form.begin(), kSerializedCountSize, expected.begin());
        EXPECT_EQ(written, expected);
        EXPECT_EQ(read, fits ? value : T{});
        // A refused call must leave the position where it was, and a successful one moves it by
        // exactly the size of the form.
        EXPECT_EQ(out, written.data() + (fits ? room : 0));
        EXPECT_EQ(in, form.data() + (fits ? room : 0));
    }
}

TEST(Serialization, WritesAndReadsEachForm) {
    ExpectForm(0x01020304u, {4, 3, 2, 1});
    ExpectForm(std::uint8_t{7}, {7});
    // Numbers are stored with the lowest byte first. The count is in UTF-8 bytes, so two
    // characters give 3. For a NarrowString it includes the closing zero, so "ab" gives 3 as well.
    ExpectForm(StringBase(L"a\u00E9"), {3, 0, 0, 0, 'a', 0xC3, 0xA9});
    ExpectForm(StringBase(), {0, 0, 0, 0});
    ExpectForm(NarrowString("ab"), {3, 0, 0, 0, 'a', 'b', 0});

    NarrowString text;
    // A NarrowString must end in a zero, so a count of 0 is refused too: it leaves no room for
    // one.
    for (const Bytes& unterminated : {Bytes{1, 0, 0, 0, 'a'}, Bytes{0, 0, 0, 0}}) {
        const std::uint8_t* in = unterminated.data();
        EXPECT_RAISES(Deserialize(text, in, in + unterminated.size()), DeserializationError,
                      "StringBase 1454");
    }
}

TEST(AutoBuffer, GrowsByATenthButAtLeast128) {
    const Bytes bytes(2000);
    // A tenth of 1 is less than 128, so the capacity is 1 + 128. For 2000 bytes the tenth is 200,
    // which makes 2200.
    EXPECT_EQ(AutoBuffer(bytes.data(), 1).Capacity(), 129u);
    EXPECT_EQ(AutoBuffer(bytes).Capacity(), 2200u);

    AutoBuffer buffer;
    // Writes beyond the size without changing it. The byte must still be there after Extend has
    // moved the content to larger storage.
    buffer.WriteAt(1, "b", 1);
    EXPECT_EQ(buffer.Size(), 0u);
    buffer.Extend(300);
    EXPECT_EQ(buffer.Capacity(), 300u);
    EXPECT_EQ(buffer.Data()[1], 'b');
    EXPECT_RAISES(buffer.WriteAt(0xFFFFFFFF, "b", 1), OutOfRange, "SafeInteger 122");
}

TEST(AutoBuffer, ACopyNeverSeesAChange) {
    // Static, so that the lambdas below can use it without a capture. A capturing lambda would not
    // convert to a function pointer.
    static constexpr std::uint8_t kForm[] = {1, 0, 0, 0, 'z'};
    const std::pair<void (*)(AutoBuffer&), const char*> changes[] = {
        {[](AutoBuffer& buffer) { buffer.AppendReversed("ed", 2); }, "abcde"},
        {[](AutoBuffer& buffer) { buffer.WriteAt(1, "x", 1); }, "axc"},
        {[](AutoBuffer& buffer) { buffer.Truncate(2); }, "a"},
        {[](AutoBuffer& buffer) { buffer.Clear(); }, ""},
        {[](AutoBuffer& buffer) {
             const std::uint8_t* in = kForm;
             buffer.Deserialize(in, std::end(kForm));
         },
         "z"},
    };
    const AutoBuffer shared("abc", 3);
    for (const auto& [change, expected] : changes) {
        AutoBuffer copy = shared;
        // Both point to the same bytes before the change. A method that wrote without first taking
        // its own storage would alter shared as well.
        EXPECT_EQ(copy.Data(), shared.Data());
        change(copy);
        EXPECT_EQ(TextOf(copy), expected);
        EXPECT_EQ(TextOf(shared), "abc");
        EXPECT_EQ(copy < shared, std::string(expected) < "abc");
    }
}

TEST(AutoBuffer, TakesItsOwnBytes) {
    std::string model = "abc";
    AutoBuffer buffer(model.data(), 3);
    for (int i = 0; i < 10; ++i) {
        // The source is the buffer's own storage, which growth replaces, so the bytes must be
        // copied before it is released. Ten doublings turn 3 bytes into 3072.
        buffer.Append(buffer.Data(), buffer.Size());
        model += model;
    }
    // Source and target overlap by all but one byte.
    buffer.Assign(buffer.View().subspan(1));
    EXPECT_EQ(TextOf(buffer), model.substr(1));
}

TEST(AutoBuffer, WrapsAroundARingAtAnyPlace) {
    const AutoBuffer buffer("wxyz", 4);
    for (std::size_t offset = 0; offset < 10; ++offset) {
        Bytes ring(10);
        std::uint8_t* const start = ring.data();
        std::uint8_t* out = start + offset;
        const std::uint8_t* in = out;
        AutoBuffer read;
        buffer.SerializeToRing(start, start + 10, out);
        read.DeserializeFromRing(start, start + 10, in);
        EXPECT_EQ(TextOf(read), "wxyz");
        // The form takes 8 bytes. From offset 7 the count fills places 7, 8, 9 and 0, the text
        // fills 1 to 4, and the position ends at (7 + 8) % 10 = 5.
        EXPECT_EQ(out, start + (offset + 8) % 10);
        EXPECT_EQ(in, out);
        // Brings the form to the front, so one expected value serves all offsets. The failing
        // reads below need this too, as they expect the count at the start.
        std::rotate(start, start + offset, start + 10);
        EXPECT_EQ(ring, (Bytes{4, 0, 0, 0, 'w', 'x', 'y', 'z', 0, 0}));

        in = out = start;
        // A ring of 7 has no room for the 8 bytes. On reading, 3 bytes are too few for the count,
        // and 7 hold the count but only three of the four bytes it announces.
        EXPECT_RAISES(buffer.SerializeToRing(start, start + 7, out), BufferOverflow, "AutoBuffer 507");
        EXPECT_RAISES(read.DeserializeFromRing(start, start + 3, in), DeserializationError, "AutoBuffer 548");
        EXPECT_RAISES(read.DeserializeFromRing(start, start + 7, in), DeserializationError, "AutoBuffer 570");
    }
}

}  // namespace
}  // namespace qo::pkl
