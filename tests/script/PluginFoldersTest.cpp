/*
 * Checks how a plug-in name and a file name become a path below the configured base folder, and
 * what happens to the companion folder when a plug-in is renamed. Each test points the base
 * setting at its own temporary folder and clears it afterwards, so tests do not see one another's
 * files.
 */
#include "liroImpl/model/PluginFolders.h"

#include <gmock/gmock.h>

#include "host/HostRegistry.h"
#include "support/TempFolder.h"

namespace qo::qar::liroImpl {
namespace {

using testing::FieldsAre;

class PluginFolders : public testing::Test {
protected:
    static void SetBase(const std::wstring& path) {
        liro::standin::HostRegistry::Instance().Set(L"pluginDirEx", path);
    }
    void SetUp() override { SetBase(base.Path().wstring()); }
    void TearDown() override { SetBase(L""); }

    liro::test::TempFolder base;
};

TEST_F(PluginFolders, BareNameLiesInTheCompanionFolder) {
    // The path is empty at first. Resolving a bare name then creates the folder for P but not the
    // file, so the last field stays false until the file is written.
    EXPECT_THAT(GetCompanionFolder(L"P", false), FieldsAre(L"", false));
    const std::wstring script = base.PathOf(L"Korviles\\P\\a.vbs");
    EXPECT_THAT(ResolvePluginFilePath(L"P", L"a.vbs"), FieldsAre(script, true, false));
    EXPECT_THAT(GetCompanionFolder(L"P", false), FieldsAre(base.PathOf(L"Korviles\\P"), true));
    EXPECT_THAT(GetCompanionFolder(L"Q", false), FieldsAre(base.PathOf(L"Korviles\\Q"), false));

    base.Write(L"Korviles\\P\\a.vbs", "");
    EXPECT_THAT(ResolvePluginFilePath(L"P", L"a.vbs"), FieldsAre(script, true, true));
    // The explicit length of 10 keeps the NUL and what follows in the string; without it the text
    // would end at "a.vbs".
    EXPECT_THAT(ResolvePluginFilePath(L"P", std::wstring(L"a.vbs\0.idx", 10)), FieldsAre(L"", false, false));
}

TEST_F(PluginFolders, FullPathNeedsOnlyItsFolder) {
    SetBase(L"");
    const std::wstring file = base.Write(L"sub\\a.vbs", "");
    EXPECT_THAT(ResolvePluginFilePath(L"P", file), FieldsAre(file, true, true));
    // A directory resolves as a path but does not count as an existing file.
    EXPECT_THAT(ResolvePluginFilePath(L"P", base.PathOf(L"sub")),
                FieldsAre(base.PathOf(L"sub"), true, false));
    EXPECT_THAT(ResolvePluginFilePath(L"P", base.PathOf(L"no\\a.vbs")), FieldsAre(L"", false, false));
    // A bare name depends on the base folder, which is not set here.
    EXPECT_THAT(ResolvePluginFilePath(L"P", L"a.vbs"), FieldsAre(L"", false, false));
    // Windows would read it only up to the NUL.
    EXPECT_THAT(ResolvePluginFilePath(L"P", file + L'\0' + L".idx"), FieldsAre(L"", false, false));
}

TEST_F(PluginFolders, NameCannotLeadElsewhere) {
    for (const wchar_t* name : {L"..\\out", L"../out", L"a:b", L".", L".."}) {
        EXPECT_THAT(ResolvePluginFilePath(name, L"a.vbs"), FieldsAre(L"", false, false)) << name;
        EXPECT_FALSE(IsValidFileName(name));
    }
    // A refused name must not leave a folder behind, not even the parent of the companion folders.
    EXPECT_TRUE(std::filesystem::is_empty(base.Path()));
    EXPECT_TRUE(IsValidFileName(L"My plug-in_2 \u00E4!"));
}

TEST_F(PluginFolders, CompanionFolderFollowsARename) {
    base.Write(L"Korviles\\Old\\a.vbs", "");
    base.Write(L"Korviles\\Taken\\a.vbs", "");
    EXPECT_EQ(RenameCompanionFolder(L"Old", L"Taken", L"a.vbs", L"a.vbs"), E_ACCESSDENIED);
    EXPECT_EQ(RenameCompanionFolder(L"Old", L"..\\out", L"a.vbs", L"a.vbs"), E_FAIL);
    EXPECT_EQ(RenameCompanionFolder(L"Old", L"OLD", L"a.vbs", L"a.vbs"), S_OK);
    // With no old folder there is nothing to move, so the existing target is no obstacle.
    EXPECT_EQ(RenameCompanionFolder(L"Missing", L"Taken", L"a.vbs", L"a.vbs"), S_OK);
    // With two full paths the companion folder is not involved and stays where it is.
    EXPECT_EQ(RenameCompanionFolder(L"Old", L"New", L"C:\\a.vbs", L"C:\\a.vbs"), S_OK);
    EXPECT_TRUE(std::filesystem::exists(base.PathOf(L"Korviles\\Old\\a.vbs")));

    // One of the two file names is bare, so this time the folder is moved.
    EXPECT_EQ(RenameCompanionFolder(L"Old", L"New", L"C:\\a.vbs", L"a.vbs"), S_OK);
    EXPECT_TRUE(std::filesystem::exists(base.PathOf(L"Korviles\\New\\a.vbs")));
}

}  // namespace
}  // namespace qo::qar::liroImpl
