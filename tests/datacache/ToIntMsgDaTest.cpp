#include "datacache/ToIntMsgDa.h"

#include <gtest/gtest.h>

#include <utility>

namespace DataCache {
namespace {

TEST(ToIntMsgDa, AHeaderNamesTheSourceAndReplacesAllElse) {
    const std::pair<const char*, std::wstring> cases[] = {
        {".\\main.cpp", L"main"}, {"a.b/c", L"c"}, {"x.y.z", L"x.y"},
        {"bare", L"bare"},        {"a\\", L""},    {nullptr, L""},
    };
    for (const auto& [path, name] : cases) {
        ToIntMsgDa message(cErrCodeDa::kNoHost, L"old");
        message.SetHeader(path, 65, cErrCodeDa::kOutOfMemory);
        EXPECT_EQ(message.GetText().View(), name + L"(65): ERROR(81): ");
        EXPECT_TRUE(message == cErrCodeDa::kOutOfMemory);
    }
}

TEST(ToIntMsgDa, AppendsNumbersAsNumbers) {
    ToIntMsgDa message;
    message.Append(UINT64_MAX).Append(" ").Append(0.1F).Append(L" ").Append(std::int8_t{-1}).Append(" ");
    message.Append(std::uint8_t{255}).Append(static_cast<const char*>(nullptr)).Append(" ").Append(1234567.0);
    EXPECT_EQ(message.GetText().View(), L"18446744073709551615 0.1 -1 255 1.23457e+06");
}

}  // namespace
}  // namespace DataCache
