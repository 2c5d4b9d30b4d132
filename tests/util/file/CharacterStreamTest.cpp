/*
 * Reads in-memory files through CharacterStream and CachedFileIO and checks the characters, the
 * position left behind and the failed state. ReadAll drains a stream until GetNextCharacter gives
 * nothing more, which leaves the stream failed, so a test goes back to a mark or sets a position
 * before it reads again.
 */
#include "util/file/CharacterStream.h"

#include <gtest/gtest.h>

#include "MemoryFile.h"

namespace qo::util::file {
namespace {

constexpr UINT kJapanese = 932;

std::wstring ReadAll(CharacterStream& stream) {
    std::wstring text;
    for (wchar_t character = 0; stream.GetNextCharacter(character);)
        text += character;
    return text;
}

TEST(CharacterStream, DecodesAcrossEveryEdgeOfTheWindow) {
    struct Case {
        Encoding encoding;
        std::string bytes;
        std::wstring text;
        std::uint64_t end;  // before an incomplete character
    };
    std::vector<Case> cases{{Encoding::Utf16,
                             {"a\0\xAC\x20\x3D\xD8\x00\xDE"
                              "b",
                              9},
                             L"a\x20AC\xD83D\xDE00",
                             8}};
    if (GetACP() == kJapanese) {
        // The second character's trail byte is a backslash; the code page rejects the pair before the z.
        cases.push_back(
            {Encoding::Multibyte, "a\x82\xA0\x95\x5C\xB1\x81\x20z\x82", {L"a\x3042\x8868\xFF71\0z", 6}, 9});
        cases.push_back({Encoding::Ansi, "a\xB1\x5C", L"a\xFF71\\", 3});
    } else {
        cases.push_back({Encoding::Multibyte, "a\x80\xE4", L"a\x20AC\xE4", 3});
        cases.push_back({Encoding::Ansi, {"a\x80\0\xE4", 4}, {L"a\x20AC\0\xE4", 4}, 4});
    }
    for (const Case& c : cases) {
        // The sizes run from 1 to one past the byte count, so a window may be smaller than a
        // single character or hold the whole text.
        for (std::size_t window = 1; window <= c.bytes.size() + 1; ++window) {
            // The extra byte in front moves the start to 1, so the two-byte units of the Utf16
            // case lie at odd offsets. The last byte of that case is half a character: the stream
            // must stop at 1 + 8 = 9, not at the file's end, 10.
            CharacterStream stream(MakeCom<MemoryFile>("?" + c.bytes).Get(), c.encoding, 1, window);
            EXPECT_TRUE(stream.SetMark());
            EXPECT_EQ(ReadAll(stream), c.text) << window;
            EXPECT_EQ(stream.GetPosition(), 1 + c.end);
            EXPECT_TRUE(stream.HasFailed());
            // Going back must also clear the failure, or the second pass would read nothing.
            EXPECT_TRUE(stream.ReturnToMark());
            EXPECT_TRUE(stream.IsGood());
            EXPECT_EQ(ReadAll(stream), c.text) << window;
        }
    }
}

TEST(CharacterStream, HasNoDataBeyondTheEnd) {
    CharacterStream stream(MakeCom<MemoryFile>("abc").Get(), Encoding::Ansi, UINT64_MAX);
    EXPECT_EQ(ReadAll(stream), L"");
    // The positions jump back and forth across the end at 3, each time after a failure. From 1 the
    // rest is "bc"; for 4 and 100, erase takes away the whole text.
    for (const std::uint64_t position : {4, 1, 3, 0, 100}) {
        stream.SetPosition(position);
        EXPECT_EQ(ReadAll(stream), std::wstring(L"abc").erase(0, position));
    }
}

TEST(CharacterStream, RefusesAnUnknownEncodingAndNoFile) {
    CharacterStream stream(MakeCom<MemoryFile>("abcd").Get(), Encoding::Ansi, 0);
    stream.Peek();
    stream.SetEncoding(Encoding{4});
    for (const std::uint64_t position : {0, 1}) {
        stream.SetPosition(position);
        EXPECT_THROW(ReadAll(stream), Exception);
        // Failed, and no character past the failure.
        EXPECT_TRUE(stream.HasFailed());
        wchar_t character = 0;
        EXPECT_FALSE(stream.GetNextCharacter(character));
        EXPECT_EQ(stream.GetPosition(), position);
    }
    EXPECT_THROW(stream.GetBytesPerCharacter(), Exception);
    EXPECT_THROW(CharacterStream(nullptr, Encoding::Ansi, 0), Exception);
}

TEST(CachedFileIO, ReadsExactlyAndInFewCalls) {
    const auto file = MakeCom<MemoryFile>(std::string(1'000'000, 'x') + "yz");
    CachedFileIO reader(file.Get());
    char bytes[5] = {};
    // These reads use up exactly the 1,000,000 x's and leave y and z.
    for (int i = 0; i < 250'000; ++i)
        reader.Read(4, bytes);
    reader.Read(1, bytes);
    // Only the first byte is new; the other three are left from the read before.
    EXPECT_STREQ(bytes, "yxxx");
    EXPECT_THROW(reader.Read(2, bytes), Exception);
    // At most 9 reads for 1,000,002 bytes means over 100,000 bytes a read on average, however
    // small the requests.
    EXPECT_LT(file->reads, 10);
}

}  // namespace
}  // namespace qo::util::file
