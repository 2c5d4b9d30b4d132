/*
 * Checks which vbscript.dll is chosen as the engine library, how versions are read from it, and
 * how objects and type library data are found for a class. While a PrivateClasses object exists,
 * lookups see the registrations made through it in place of the real ones. Whatever a test needs
 * from the real registration must therefore be fetched before that object is created.
 */
#include "script/engine/EngineLibrary.h"

#include <cwchar>

#include <gmock/gmock.h>

#include "script/engine/ComServers.h"
#include "support/PrivateClasses.h"
#include "support/TempFolder.h"

namespace qo::script {
namespace {

using liro::test::PrivateClasses;
using liro::test::TempFolder;

TEST(EngineLibrary, CompanionCopyWinsIfItHasAVersion) {
    const std::wstring real = GetServerPath(kVBScriptClass);
    const TempFolder folder;
    const std::wstring copy = folder.Write(L"good\\vbscript.dll", liro::test::ReadFileBytes(real));
    const std::wstring versionless = folder.Write(L"bad\\vbscript.dll", "no library");

    const PrivateClasses classes;
    EXPECT_EQ(FindEngineLibrary(GetServerFolder(kCompanionClass)), L"");
    // A registered library without version data is passed over, and with no other candidate the
    // result is empty.
    classes.Set(kVBScriptClass, L"InprocServer32", versionless);
    EXPECT_EQ(FindEngineLibrary(L""), L"");

    classes.Set(kVBScriptClass, L"InprocServer32", real);
    // The vbscript.dll in this folder has no version, so the registered one is still chosen.
    classes.Set(kCompanionClass, L"LocalServer32", folder.PathOf(L"bad\\tool.exe"));
    EXPECT_EQ(FindEngineLibrary(GetServerFolder(kCompanionClass)), real);
    // Now the copy beside the companion has a version and goes before the registered library. The
    // server tool.dll is never written, since just its folder matters.
    classes.Set(kCompanionClass, L"InprocServer32", folder.PathOf(L"good\\tool.dll"));
    EXPECT_EQ(FindEngineLibrary(GetServerFolder(kCompanionClass)), copy);

    // An overlong path gives an empty result, not a truncated one.
    classes.Set(kCompanionClass, L"InprocServer32", std::wstring(5000, L'x'));
    EXPECT_EQ(GetServerPath(kCompanionClass), L"");
}

TEST(EngineLibrary, FirstChoiceIsKept) {
    // This call has to come before the registrations are hidden: the choice made here is what lets
    // the engine be created below without any.
    const auto library = GetVBScriptLibraryInfo();
    ASSERT_TRUE(library);
    EXPECT_TRUE(library->path.ends_with(L"\\vbscript.dll"));
    EXPECT_EQ(library->version, GetServerVersions(kVBScriptClass)->product);
    EXPECT_EQ(GetVersionField(library->version, 0, L','), 5);

    const PrivateClasses none;
    EXPECT_TRUE(CreateVBScriptEngineFromDll());
    EXPECT_FALSE(GetScriptDebuggerInfo(nullptr));
}

TEST(EngineLibrary, VersionNumberIsMajorTimesAThousandAndMinor) {
    const std::wstring real = GetServerPath(kVBScriptClass);
    int major = -1;
    int minor = -1;
    ASSERT_EQ(std::swscanf(GetFileVersions(real)->product.c_str(), L"%d,%d", &major, &minor), 2);
    // A product version starting with 5,8 gives 5 * 1000 + 8 = 5008.
    EXPECT_EQ(GetVersionNumber(real), major * 1000 + minor);

    const TempFolder folder;
    EXPECT_EQ(GetVersionNumber(folder.Write(L"a.dll", "no library")), -1);
    EXPECT_EQ(GetVersionNumber(folder.PathOf(L"missing.dll")), -1);
}

TEST(EngineLibrary, OnlyAServerOfTheClassMakesAnObject) {
    const TempFolder folder;
    const auto make = [](REFCLSID clsid, const std::wstring& path) {
        ComPtr<IUnknown> object;
        return CreateFromLibrary(clsid, IID_IUnknown, path, object.PutVoid());
    };
    EXPECT_FALSE(make(kVBScriptClass, L""));
    EXPECT_FALSE(make(kVBScriptClass, folder.Write(L"a.dll", "no library")));
    // This library loads, but it does not serve the companion class, so no object comes out.
    EXPECT_FALSE(make(kCompanionClass, GetServerPath(kVBScriptClass)));
}

TEST(EngineLibrary, VersionFields) {
    // The index counts from 0. An empty field at the end reads as 0, but an empty one in the
    // middle or an empty text gives no number, and neither does a field with trailing letters.
    const struct {
        const wchar_t* text;
        int index;
        std::optional<int> number;
    } cases[] = {{L"5,8,7600", 1, 8}, {L"5,8,7600", 2, 7600}, {L"5,8", 2, {}},
                 {L"5,", 1, 0},       {L"5, -8", 1, -8},      {L"5,8b", 1, {}},
                 {L"5,,8", 1, {}},    {L"", 0, {}},           {L"5", -1, {}}};
    for (const auto& c : cases)
        EXPECT_EQ(GetVersionField(c.text, c.index, L','), c.number) << c.text << ' ' << c.index;
}

TEST(EngineLibrary, TypeLibraryOfAClass) {
    const wchar_t* companion = L"{CA8E8F21-D711-404B-8700-E8A12742749A}";
    const PrivateClasses classes;
    classes.Set(kCompanionClass, L"Version", L"2.15");
    EXPECT_FALSE(GetRegisteredTypeLib(companion));
    EXPECT_FALSE(GetRegisteredTypeLib(L"No.Such.Class"));

    // The VBScript class id merely serves as a library id here. The version text "2.15" is split
    // into 2 and 15.
    classes.Set(kCompanionClass, L"TypeLib", L"{B54F3741-5B07-11CF-A4B0-00AA004A55E8}");
    EXPECT_THAT(GetRegisteredTypeLib(companion),
                testing::Optional(testing::FieldsAre(kVBScriptClass, 2, 15)));
}

}  // namespace
}  // namespace qo::script
