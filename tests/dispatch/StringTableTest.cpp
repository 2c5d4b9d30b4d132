#include "dispatch/StringTable.h"

#include <gtest/gtest.h>

namespace qo::dispatch {
namespace {

TEST(StringTable, FillsPlaceholdersInOrder) {
    EXPECT_EQ(MessageText(kMsgScriptError, 12, L"100%s of %d"), L"Error in line 12:\n100%s of %d");
    EXPECT_EQ(MessageText(kMsgProcedureNotFound, L"ReadStore", -2),
              L"Either the ReadStore function was not found or the function does not accept -2 argument.");
    EXPECT_EQ(
        MessageText(kMsgNegativeTimeField),
        L"The only argument to the method \"CreateTime\" which may be negative is the argument \"Year\".");
    EXPECT_EQ(MessageText(kMsgCannotOpenFile), L"Cannot open the file %s");
    EXPECT_EQ(MessageText(MessageId{271}), L"");
}

}  // namespace
}  // namespace qo::dispatch
