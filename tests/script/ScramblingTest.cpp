#include "script/Scrambling.h"

#include <gtest/gtest.h>

namespace qo::script {
namespace {

// The keys that follow from it: 8001, 0002, 0005, 000c.
constexpr ScrambleKey kKey{L"MARK", 0x8001};

TEST(Scrambling, EncodesByTheKeySequence) {
    EXPECT_EQ(EncodeScrambledScript(kKey, L"AB\u20ACz"), L"MARK8040004020a90076");
}

TEST(Scrambling, DecodesWhateverItIsGiven) {
    const std::pair<const wchar_t*, const wchar_t*> cases[] = {
        {L"mark8040004020A90076", L"AB\u20ACz"},
        {L"MARK804000020040", L"A"},
        {L"MARK8040 +40-1zz43", L"AB\uFFFAO"},
        {L"MARK0x41", L"\u8001"},
        {L"MARK", L""},
        {L"MAR", L"MAR"},
        {L" MARK8040", L" MARK8040"},
    };
    for (const auto& [text, script] : cases)
        EXPECT_EQ(DecodeScrambledScript(kKey, text), script) << text;
}

}  // namespace
}  // namespace qo::script
