#include "datacache/RegistryKey.h"

#include <gmock/gmock.h>

#include <string>

#include "datacache/CoreLibrary.h"
#include "datacache/InstallationPaths.h"
#include "host/HostRegistry.h"

namespace DataCache {
namespace {

using liro::standin::HostRegistry;

class Registry : public testing::Test {
protected:
    void TearDown() override {
        for (const wchar_t* name :
             {L"qarDir", L"binDir", L"configDir", L"configDirEx", L"pluginDir", L"pluginDirEx"})
            registry.Set(name, L"");
    }

    HostRegistry& registry = HostRegistry::Instance();
    RegistryKey key{RegistryRoot::kLocalMachine, kHostKeyPath};
};

TEST_F(Registry, EachFolderComesFromItsOwnValueAndEndsInOneBackslash) {
    const std::pair<const wchar_t*, StringBase (*)()> getters[] = {
        {L"qarDir", GetQarDir},           {L"binDir", GetBinDir},       {L"configDir", GetConfigDir},
        {L"configDirEx", GetConfigDirEx}, {L"pluginDir", GetPluginDir}, {L"pluginDirEx", GetPluginDirEx},
    };
    for (const auto& [name, getter] : getters) {
        EXPECT_EQ(getter(), L"");
        registry.Set(name, name);
        EXPECT_EQ(getter(), StringBase(name) + L"\\");
    }
    registry.Set(L"binDir", L"C:\\");
    EXPECT_EQ(GetBinDir(), L"C:\\");
    ASSERT_TRUE(key.SetString(L"binDir", L""));
    EXPECT_EQ(GetBinDir(), L"");
    ASSERT_TRUE(key.SetDword(L"binDir", 65));
    EXPECT_EQ(GetBinDir(), L"");
}

TEST_F(Registry, TheCoreLibrarysFolderHasAtMost1999Characters) {
    registry.Set(L"binDir", std::wstring(1999, L'x'));
    EXPECT_EQ(qo::qar::GetQarExPath(), std::wstring(1999, L'x') + L"\\qarex.dll");
    registry.Set(L"binDir", std::wstring(2000, L'x'));
    EXPECT_EQ(qo::qar::GetQarExPath(), L"qarex.dll");
}

TEST_F(Registry, WritesReadsAndListsValuesOfAnyLength) {
    const StringBase longText(5000, L'x');
    ASSERT_TRUE(key.SetString(L"binDir", longText) && key.SetDword(L"configDir", 7) &&
                key.SetString(L"qarDir", L"q"));
    EXPECT_THAT(key.EnumerateStringValues(), testing::UnorderedElementsAre(longText, StringBase(L"q")));
    EXPECT_EQ(key.ReadDword(L"configDir", -1), 7);
    EXPECT_EQ(key.ReadDword(L"qarDir", -1), -1);
    EXPECT_TRUE(key.DeleteValue(L"qarDir"));
    EXPECT_EQ(key.ReadString(L"qarDir", L"gone"), L"gone");

    HKEY created = nullptr;
    const std::wstring path = kHostKeyPath + std::wstring(L"\\child");
    RegCreateKeyExW(HKEY_LOCAL_MACHINE, path.c_str(), 0, nullptr, REG_OPTION_VOLATILE, KEY_READ, nullptr,
                    &created, nullptr);
    const qo::KeyHandle child(created);
    EXPECT_EQ(key.EnumerateSubkeys(), std::vector<StringBase>{L"child"});
    EXPECT_TRUE(RegistryKey::DeleteKey(RegistryRoot::kLocalMachine, path.c_str()));
    EXPECT_TRUE(key.EnumerateSubkeys().empty());
}

TEST_F(Registry, AKeyThatDidNotOpenAnswersTheDefaults) {
    RegistryKey nowhere(RegistryRoot::kLocalMachine32, kHostKeyPath);
    EXPECT_EQ(nowhere.ReadString(L"binDir", L"default"), L"default");
    EXPECT_FALSE(nowhere.SetDword(L"binDir", 1));
    EXPECT_TRUE(nowhere.EnumerateStringValues().empty());
}

}  // namespace
}  // namespace DataCache
