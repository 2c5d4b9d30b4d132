/*
 * Makes each read of a block's file fail in turn and checks that the host gets an error rather
 * than wrong or missing values.
 */
#include <string>

#include "BlockScript.h"
#include "support/ReadFailure.h"

namespace liro::test {
namespace {

// The same file as either kind of block, large enough for several reads in each pass.
TEST(RecordBlocks, LoadingReadsNoValuesAndEveryFailedReadIsAnError) {
    std::string data;
    // Three numbers of eight digits, seven blanks and a line feed make 32 bytes, so the same line
    // is a binary record of three eI64 and a fixed-width line of three columns.
    for (int i = 0; i < 3 * 2500; ++i)
        data += std::to_string(10'000'000 + i) + (i % 3 == 2 ? "       \n" : "");
    const TempFolder folder;
    const std::wstring path = folder.Write(L"records.dat", data);
    const std::string blocks[] = {
        "Set block = File.GetBinaryBlock() : block.BlockWidth = 32\n"
        "For i = 1 To 3 : block.Channels.Add \"c\", eI64 : Next",
        "File.Formatter.CharacterFormat = eANSI : Set block = File.GetFixedWidthBlock()\n"
        "For i = 1 To 3 : AddColumn block, \"c\", eI32, 8 : Next"};

    for (const std::string& block : blocks) {
        const auto load = [&] { return RunBlockScript(block + "\nPublish block", {.dataPath = path}); };
        const standin::Tree expected = load().Tree();
        // The loop ends at the first nth beyond the reads that a pass makes, when nothing fails.
        for (int nth = 1;; ++nth) {
            const ReadFailure failure(path, nth);
            ScriptRun run = load();
            ASSERT_FALSE(failure.Happened());
            bool failed = false;
            try {
                run.Tree();
            } catch (const PluginError&) {
                failed = true;
            }
            ASSERT_EQ(failed, failure.Happened()) << block << ", read " << nth;
            if (!failed)
                break;
            // The same run must recover: a failed pass may leave no partial data behind.
            EXPECT_TRUE(run.Tree() == expected) << block << ", read " << nth;
        }
    }
}

}  // namespace
}  // namespace liro::test
