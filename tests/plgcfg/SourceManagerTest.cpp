#include <gtest/gtest.h>

#include "Configuration.h"
#include "plgcfg/ConfigFiles.h"

namespace PlgCfg {
namespace {

using SourceManager = Configuration;

// Trovenar's registry key, for as long as the object lives.
class TrovenarInstallation {
public:
    explicit TrovenarInstallation(const StringBase& binDir) {
        HKEY key = nullptr;
        RegCreateKeyExW(HKEY_LOCAL_MACHINE, kPath, 0, nullptr, REG_OPTION_VOLATILE, KEY_ALL_ACCESS, nullptr,
                        &key, nullptr);
        const qo::KeyHandle owner(key);
        RegSetValueExW(key, L"binDir", 0, REG_SZ, reinterpret_cast<const BYTE*>(binDir.CStr()),
                       (binDir.Length() + 1) * sizeof(wchar_t));
    }
    ~TrovenarInstallation() { RegDeleteKeyW(HKEY_LOCAL_MACHINE, kPath); }

private:
    static constexpr wchar_t kPath[] = L"Software\\Quorvant\\Common\\Trovenar";
};

std::wstring TypeSection(const std::wstring& name, const std::wstring& alias) {
    return L"[" + name + L"]\ntype=" + name + L"\nPlugIn=p.dll\nDefaultCfg=d.qbc\nalias=" + alias +
           L"\nCaching=YES\nReadOnly=YES\n";
}

std::wstring SourceSection(const std::wstring& name, const std::wstring& type) {
    return L"[" + name + L"]\nType=" + type + L"\nName=" + name + L"\nParams=<a b='\u20AC'/>\n";
}

TEST_F(SourceManager, KeepsHundredsOfEntriesAndChangesNothingElse) {
    // Of each kind. The system rewrites a file for every key, so the time grows with the square of this.
    constexpr int kCount = 150;
    const std::wstring foreign = L"; a remark\r\n[Foreign]\r\nKey=a=b;c\r\n; another\r\nEmpty=\r\n";
    Fill(types, foreign);
    Fill(sources, foreign);
    const auto name = [](const wchar_t* stem, int i) { return stem + std::to_wstring(i); };

    // Renaming a type opens every source, so all types but one are renamed before there are any.
    Texts typeNames = {L"Foreign"};
    Texts sourceNames = {L"Foreign"};
    for (int i = 0; i < kCount; ++i)
        ASSERT_EQ(manager->AddSourceType(name(L"T", i).c_str(), L"p.dll", L"d.qbc"), AddResult::kAdded);
    for (int i = 0; i < kCount; ++i) {
        typeNames.push_back(name(L"Type \u03A9", i));
        ASSERT_EQ(manager->OpenSourceType(name(L"T", i).c_str())->RenameType(typeNames.back().c_str()),
                  RenameResult::kRenamed);
    }
    const auto typeOf = [&](int i) { return typeNames[1 + i % 100]; };
    for (int i = 0; i < kCount; ++i)
        ASSERT_EQ(manager->AddSource(name(L"S", i).c_str(), typeOf(i).c_str(), L"<a b='\u20AC'/>"),
                  AddResult::kAdded);
    for (int i = 0; i < kCount; ++i) {
        sourceNames.push_back(name(L"Source \u6E2C", i));
        ASSERT_EQ(manager->OpenSource(name(L"S", i).c_str())->RenameSource(sourceNames.back().c_str()),
                  RenameResult::kRenamed);
    }
    EXPECT_EQ(ToTexts(manager->GetSourceTypeNames()), typeNames);
    EXPECT_EQ(ToTexts(manager->GetSourceNames(L"")), sourceNames);
    EXPECT_EQ(manager->AddSourceType(L"TYPE \u03C9149", L"other.dll", L""), AddResult::kNameTaken);
    EXPECT_EQ(manager->AddSource(L"SOURCE \u6E2C149", L"Other", L""), AddResult::kNameTaken);

    EXPECT_EQ(manager->OpenSourceType(typeOf(7).c_str())->RenameType(L"Seven"), RenameResult::kRenamed);
    EXPECT_EQ(ToTexts(manager->GetSourceNames(L"SEVEN")), (Texts{sourceNames[8], sourceNames[108]}));

    std::wstring expectedTypes = foreign;
    std::wstring expectedSources = foreign;
    for (int i = 0; i < kCount; ++i) {
        if (i % 3 == 2) {
            ASSERT_TRUE(manager->RemoveSourceType(typeNames[1 + i].c_str()));
        } else if (i != 7) {
            expectedTypes += TypeSection(typeNames[1 + i], name(L"T", i));
        }
        if (i % 4 == 1) {
            ASSERT_TRUE(manager->RemoveSource(sourceNames[1 + i].c_str()));
        } else {
            expectedSources += SourceSection(sourceNames[1 + i], i % 100 == 7 ? L"Seven" : typeOf(i));
        }
    }
    EXPECT_EQ(ReadLines(types), LinesOf(expectedTypes + TypeSection(L"Seven", L"T7")));
    EXPECT_EQ(ReadLines(sources), LinesOf(expectedSources));
}

TEST_F(SourceManager, RefusesBadAndTakenNamesWithoutWriting) {
    const std::wstring typeText = L"[Known]\r\ntype=Known\r\nPlugIn=k.dll\r\n[Leftover]\r\nalias=x\r\n";
    const std::wstring sourceText = L"[Mine]\r\nType=Known\r\n";
    Fill(types, typeText);
    Fill(sources, sourceText);

    EXPECT_EQ(manager->AddSourceType(L"", L"p", L""), AddResult::kInvalidName);
    for (const wchar_t character : std::wstring(L"/'.;=+<>|[]\"\\"))
        EXPECT_EQ(manager->AddSourceType(L"a" + StringBase(1, character), L"p", L""),
                  AddResult::kInvalidName);
    for (const wchar_t* name : {L"pk7X", L"TEXTIMPORT", L"excel", L"KNOWN", L" Known "})
        EXPECT_EQ(manager->AddSourceType(name, L"p", L""), AddResult::kNameTaken) << Text(name);
    for (const wchar_t* name : {L"MINE", L" Mine "})
        EXPECT_EQ(manager->AddSource(name, L"T", L""), AddResult::kNameTaken);
    EXPECT_EQ(manager->AddSource(L" ", L"T", L""), AddResult::kNotWritten);

    for (const wchar_t* text : {L"a\rb", L"a\nb"}) {
        EXPECT_EQ(manager->AddSourceType(text, L"p", L""), AddResult::kNotWritten);
        EXPECT_EQ(manager->AddSourceType(L"Leftover", text, L""), AddResult::kNotWritten);
        EXPECT_EQ(manager->AddSourceType(L"Leftover", L"p", text), AddResult::kNotWritten);
        EXPECT_EQ(manager->AddSource(text, L"T", L""), AddResult::kNotWritten);
        EXPECT_EQ(manager->AddSource(L"New", text, L""), AddResult::kNotWritten);
        EXPECT_EQ(manager->AddSource(L"New", L"T", text), AddResult::kNotWritten);
        const auto source = manager->OpenSource(L"Mine");
        EXPECT_EQ(source->SetAlias(text), WriteResult::kNotWritten);
        EXPECT_FALSE(source->SetParams(text));
        EXPECT_EQ(source->RenameType(text), RenameResult::kNotMoved);
        EXPECT_EQ(source->RenameSource(text), RenameResult::kNotMoved);
    }
    EXPECT_FALSE(manager->RemoveSource(L"Mine\n"));
    EXPECT_EQ(ReadLines(types), LinesOf(typeText));
    EXPECT_EQ(ReadLines(sources), LinesOf(sourceText));
}

TEST_F(SourceManager, ReplacesASectionThatIsNoRegistration) {
    Fill(types, L"[old]\r\ntype=old\r\nIcon=x.ico\r\n");
    EXPECT_EQ(manager->AddSourceType(L"OLD", L"p.dll", L"d.qbc"), AddResult::kAdded);
    EXPECT_EQ(ReadLines(types), LinesOf(TypeSection(L"OLD", L"OLD")));
}

TEST_F(SourceManager, LocksEachFileByItsOwnState) {
    Fill(types, L"[T]\r\nocx=types.qarconfig\r\n");
    Fill(sources, L"[S]\r\nType=T\r\n");
    StringBase text;

    manager->SetFileState(ConfigFile::kSources, 1);
    EXPECT_FALSE(manager->SetParameter(Parameter::kSourceFile, L"x"));
    EXPECT_FALSE(manager->GetParameter(Parameter::kSourceFile, text));
    EXPECT_FALSE(manager->OpenSource(L"S"));
    EXPECT_EQ(manager->AddSource(L"N", L"T", L""), AddResult::kNotWritten);
    EXPECT_FALSE(manager->RemoveSource(L"S"));
    EXPECT_TRUE(manager->OpenSourceType(L"t"));

    manager->SetFileState(ConfigFile::kSources, kFileUnlocked);
    manager->SetFileState(ConfigFile::kSourceTypes, -1);
    manager->SetFileState(ConfigFile{2}, kFileUnlocked);
    EXPECT_FALSE(manager->SetParameter(Parameter::kSourceTypeFile, L"x"));
    EXPECT_FALSE(manager->SetParameter(Parameter::kSupplementaryFile, L"x"));
    EXPECT_FALSE(manager->GetParameter(Parameter::kSourceTypeFile, text));
    EXPECT_FALSE(manager->OpenSourceType(L"T"));
    EXPECT_EQ(manager->AddSourceType(L"N", L"p", L""), AddResult::kNotWritten);
    EXPECT_FALSE(manager->RemoveSourceType(L"T"));
    EXPECT_TRUE(manager->OpenSource(L"s"));
    NameList ocxFiles;
    manager->GetOcxFileNames(ocxFiles);
    EXPECT_TRUE(ocxFiles.IsEmpty());
    EXPECT_TRUE(manager->GetParameter(Parameter::kSourceFile, text));
    EXPECT_EQ(Text(text), Text(sources));
}

TEST_F(SourceManager, StartsLockedInTheCurrentFolder) {
    const auto fresh = CreateSourceManager();
    EXPECT_EQ(Text(fresh->GetWorkingFolder()), std::filesystem::current_path().native() + L"\\");
    for (int index = -1; index <= 9; ++index) {
        const bool readable = index == 3 || (index >= 5 && index <= 7);
        StringBase text;
        EXPECT_EQ(fresh->SetParameter(Parameter{index}, L" -12ab"), readable || index == 2) << index;
        EXPECT_EQ(fresh->GetParameter(Parameter{index}, text), readable) << index;
        EXPECT_EQ(Text(text), !readable ? L"" : index == 3 ? L" -12ab" : L"-12");
    }
}

TEST(ProcessSourceManager, OutlivesEveryRelease) {
    iSourceManager& manager = GetSourceManager();
    manager.SetParameter(Parameter::kWorkingFolder, L"C:\\kept\\");
    EXPECT_EQ(manager.AddRef(), 0u);
    EXPECT_EQ(manager.AddRef(), 1u);
    EXPECT_EQ(manager.Release(), 0u);
    manager.Release();
    EXPECT_EQ(Text(GetSourceManager().GetWorkingFolder()), L"C:\\kept\\");
}

TEST_F(SourceManager, HidesItsOwnTypesUntilTheHostAsksForThem) {
    Fill(types, L"[dat]\r\n[Script]\r\nPlugIn=LIROPLUGIN.DLL\r\n[Plain]\r\nPlugIn=C:\\LiroPlugin.dll\r\n");
    Fill(supplement,
         L"[Alien]\r\nPlugIn=a.dll\r\n[Extra]\r\nPlugIn=liroplugin.dll\r\nalias=extra\r\n"
         L"[Script]\r\nPlugIn=LiroPlugin.dll\r\nalias=shadowed\r\n");
    Fill(sources, L"[A]\r\nType=Script\r\n[B]\r\nType=Extra\r\n");
    EXPECT_EQ(ToTexts(manager->GetSourceNames(L"Script")), Texts{L"A"});

    manager->SetParameter(Parameter::kSupplementaryFile, supplement);
    EXPECT_EQ(ToTexts(manager->GetSourceNames(L"Script")), Texts{});
    EXPECT_EQ(ToTexts(manager->GetSourceNames(L"Extra")), Texts{L"B"});
    EXPECT_FALSE(manager->OpenSourceType(L"Alien"));
    EXPECT_EQ(Text(manager->OpenSourceType(L"Extra")->GetAlias()), L"extra");
    EXPECT_EQ(Text(manager->OpenSource(L"B")->GetAlias()), L"extra");
    EXPECT_EQ(Text(manager->OpenSourceType(L"Script")->GetAlias()), L"");
    EXPECT_EQ(Text(manager->OpenSource(L"A")->GetAlias()), L"");

    const std::tuple<Parameter, const wchar_t*, const wchar_t*> steps[] = {
        {Parameter::kVisibility1, L"2", L"1"},
        {Parameter::kVisibility2, L"1", L"-1"},
        {Parameter::kVisibility3, L"2", L"1"}};
    for (const auto& [parameter, showing, hiding] : steps) {
        manager->SetParameter(parameter, showing);
        EXPECT_EQ(ToTexts(manager->GetSourceTypeNames()),
                  (Texts{L"dat", L"Script", L"Plain", L"Extra", L"Script"}));
        manager->SetParameter(parameter, hiding);
        EXPECT_EQ(ToTexts(manager->GetSourceTypeNames()), Texts{L"Plain"});
    }
}

TEST_F(SourceManager, CollectsTheOcxFilesThatExist) {
    const StringBase absolute(folder.Write(L"sub\\b.ocx", ""));
    folder.Write(L"a.ocx", "");
    Fill(types, L"[A]\r\nocx=a.ocx\r\n[Gone]\r\nocx=gone.ocx\r\n[None]\r\n[B]\r\nocx=" + absolute);
    manager->SetParameter(Parameter::kExtraOcx, L"extra.ocx");
    NameList names;
    names.PushBack(L"first");
    manager->GetOcxFileNames(names);
    EXPECT_EQ(ToTexts(names), (Texts{L"first", L"extra.ocx", Text(PathOf(L"a.ocx")), Text(absolute)}));
}

TEST_F(SourceManager, MakesMissingFilesAndDropsTrovenarWhereItIsNotInstalled) {
    EXPECT_FALSE(manager->OpenSource(L"S"));
    EXPECT_EQ(liro::test::ReadFileBytes(sources.CStr()), "\xFF\xFE");
    EXPECT_EQ(ToTexts(ReadIniSectionNames(types)), (Texts{L"FILES", L"CSV"}));

    const TrovenarInstallation withoutPlugIn(PathOf(L""));
    std::filesystem::remove(types.CStr());
    EXPECT_EQ(ToTexts(manager->GetSourceTypeNames()), Texts{L"FILES"});
}

TEST_F(SourceManager, PointsANewTrovenarTypeAtItsInstallation) {
    const std::wstring plugIn = folder.Write(L"bin\\TrovenarPlugin.dll", "");
    const TrovenarInstallation installation(PathOf(L"bin"));
    const auto type = manager->OpenSourceType(L"TrovenarIndex");
    ASSERT_TRUE(type);
    EXPECT_EQ(Text(type->GetPlugIn()), plugIn);
    EXPECT_EQ(Text(type->GetDefaultCfg()), L"\"" + plugIn + L"\" config 101");
    EXPECT_EQ(Text(type->GetIcon()), L"\"" + plugIn + L"\" iconfile 102");
}

TEST_F(SourceManager, SharesTheFirstContentWithASupplementaryFile) {
    manager->SetParameter(Parameter::kSupplementaryFile, supplement);
    EXPECT_TRUE(manager->OpenSourceType(L"CSV"));
    EXPECT_EQ(ToTexts(ReadIniSectionNames(types)), (Texts{L"FILES", L"TrovenarIndex"}));
    EXPECT_EQ(ToTexts(ReadIniSectionNames(supplement)), (Texts{L"FILES", L"CSV"}));
}

TEST_F(SourceManager, FindsAndWritesNothingInAMissingFolder) {
    manager->SetParameter(Parameter::kSourceFile, PathOf(L"gone\\s.ini"));
    manager->SetParameter(Parameter::kSourceTypeFile, PathOf(L"gone\\t.ini"));
    EXPECT_TRUE(manager->GetSourceTypeNames().IsEmpty());
    EXPECT_FALSE(manager->OpenSourceType(L"FILES"));
    EXPECT_EQ(manager->AddSource(L"S", L"T", L""), AddResult::kNotWritten);
    EXPECT_EQ(manager->AddSourceType(L"T", L"p", L""), AddResult::kNotWritten);
    EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));
}

}  // namespace
}  // namespace PlgCfg
