#include "datacache/CoreLibrary.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>

#include "host/PluginLibrary.h"
#include "hostapi/QarException.h"

namespace liro::test {
namespace {

using namespace qo::qar;
using standin::HostRegistry;
using standin::PluginLibrary;

class CoreLibrary : public testing::Test {
protected:
    void SetUp() override { SetEnvironmentVariableA("CORE_CALLS", nullptr); }
    void TearDown() override { HostRegistry::Instance().Set(L"binDir", L""); }

    static void Install(const wchar_t* folder) {
        HostRegistry::Instance().Set(L"binDir", standin::ProgramFolder() + folder);
    }

    // Loading and unloading show as brackets.
    static std::string Calls() {
        char calls[256] = "";
        GetEnvironmentVariableA("CORE_CALLS", calls, sizeof calls);
        return calls;
    }

    static std::pair<std::int32_t, std::wstring> FailureOfGetEnvironment(std::int32_t client) {
        try {
            QarGetEnvironment(0, nullptr, client);
        } catch (const Exception& failure) {
            return {failure.code, std::wstring(failure.text.View())};
        }
        return {};
    }
};

TEST_F(CoreLibrary, IsStartedWithTheDllAndStoppedWithIt) {
    Install(L"complete_core");
    {
        const PluginLibrary library;
        library.NewDriver();
        EXPECT_EQ(Calls(), "(Init;");
    }
    EXPECT_EQ(Calls(), "(Init;Cleanup;)");
}

TEST_F(CoreLibrary, CountsAsMissingWithoutOneOfItsExports) {
    Install(L"incomplete_core");
    EXPECT_TRUE(PluginLibrary().NewDriver());
    EXPECT_EQ(Calls(), "()");

    const CoreLibraryUse use;
    EXPECT_FALSE(use.IsLoaded());
    EXPECT_EQ(FailureOfGetEnvironment(0), std::pair(-1006, std::wstring(L"qar not correctly initialized")));
}

TEST_F(CoreLibrary, IsNeverTakenFromTheCurrentFolder) {
    const auto before = std::filesystem::current_path();
    std::filesystem::current_path(standin::ProgramFolder() + L"complete_core");
    EXPECT_TRUE(PluginLibrary().NewDriver());
    std::filesystem::current_path(before);
    EXPECT_EQ(Calls(), "");
}

TEST_F(CoreLibrary, ServesItsUsersUntilTheLastHasGone) {
    Install(L"complete_core");
    {
        const CoreLibraryUse outer;
        EXPECT_TRUE(CoreLibraryUse().IsLoaded());
        int arguments[4];
        EXPECT_EQ(QarCreateContainer(arguments, arguments + 1, arguments + 2, arguments + 3), arguments + 1);
        EXPECT_EQ(QarCreateInstList(arguments, arguments + 1, arguments + 2, arguments + 3), arguments + 3);
        EXPECT_EQ(FailureOfGetEnvironment(0).first, 0);
        EXPECT_EQ(FailureOfGetEnvironment(-800), std::pair(-800, std::wstring()));
    }
    EXPECT_EQ(Calls(), "(Init;Init;Cleanup;Cleanup;)");
    EXPECT_EQ(FailureOfGetEnvironment(0).first, -1006);
}

}  // namespace
}  // namespace liro::test
