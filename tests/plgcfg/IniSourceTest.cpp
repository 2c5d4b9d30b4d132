#include <gtest/gtest.h>

#include "Configuration.h"
#include "plgcfg/ConfigFiles.h"
#include "plgcfg/ToIniSource.h"
#include "support/ScratchFolder.h"

namespace PlgCfg {
namespace {

using IniSource = Configuration;
using liro::standin::ProgramFolder;
using liro::test::ReadFileBytes;
using liro::test::ScratchFolder;
using T = iSourceType;

std::wstring ResourceModule() {
    return ProgramFolder() + L"zmr.dll";
}

TEST_F(IniSource, KeepsEachTextUnderItsKey) {
    const struct {
        std::wstring key;
        StringBase (T::*get)();
        WriteResult (T::*set)(const StringBase&);
    } cases[] = {
        {L"DefaultCfg", &T::GetDefaultCfg, &T::SetDefaultCfg},
        {L"alias", &T::GetAlias, &T::SetAlias},
        {L"version", &T::GetVersion, &T::SetVersion},
        {L"LiroPluginParam", &T::GetLiroPluginParam, &T::SetLiroPluginParam},
        {L"ProgId", &T::GetProgId, &T::SetProgId},
        {L"clsid", &T::GetClsid, &T::SetClsid},
        {L"HelpId", &T::GetHelpId, &T::SetHelpId},
        {L"HelpFile", &T::GetHelpFile, &T::SetHelpFile},
        {L"PlugIn", &T::GetPlugIn, &T::SetPlugIn},
        {L"Icon", &T::GetIcon, &T::SetIcon},
        {L"Description", &T::GetDescription, &T::SetDescription},
    };
    // The lengths lie on both sides of where the reading buffer must grow.
    std::wstring value(1018, L'\u0416');
    for (const auto& [key, get, set] : cases) {
        const auto type = TypeWith(L"");
        value += L'x';
        EXPECT_EQ((*type.*set)(value.c_str()), WriteResult::kWritten);
        EXPECT_EQ(ReadLines(types), (Texts{L"[T]", key + L"=" + value}));
        EXPECT_EQ(Text((*type.*get)()), value);
    }
}

TEST_F(IniSource, ReadsFlagsWithTheirDefaults) {
    const struct {
        std::wstring key;
        bool (T::*get)();
        WriteResult (T::*set)(bool);
        bool whenEmpty;
    } cases[] = {
        {L"ReadOnly", &T::IsReadOnly, &T::SetReadOnly, false},
        {L"Caching", &T::IsCaching, &T::SetCaching, true},
        {L"System", &T::IsSystem, &T::SetSystem, false},
        {L"EditMode", &T::IsEditMode, &T::SetEditMode, false},
        {L"Protected", &T::IsProtected, &T::SetProtected, false},
    };
    for (const auto& [key, get, set, whenEmpty] : cases) {
        SCOPED_TRACE(testing::PrintToString(key));
        EXPECT_EQ((*TypeWith(L"").*get)(), whenEmpty);
        EXPECT_TRUE((*TypeWith(key + L"=yes").*get)());
        EXPECT_FALSE((*TypeWith(key + L"=true").*get)());
        for (const bool on : {true, false}) {
            (*TypeWith(L"").*set)(on);
            EXPECT_EQ(ReadLines(types).back(), key + (on ? L"=YES" : L"=NO"));
        }
    }
    EXPECT_TRUE(TypeWith(L"ReadOnly=\" yes\t\"")->IsReadOnly());
    EXPECT_TRUE(TypeWith(L"DefaultFilterCase=other")->IsDefaultFilterCaseSensitive());
    EXPECT_FALSE(TypeWith(L"DefaultFilterCase=\" CaseInsensitive \"")->IsDefaultFilterCaseSensitive());
}

TEST_F(IniSource, ConvertsFiltersNumbersAndCodes) {
    const auto type = TypeWith(L"");
    EXPECT_EQ(type->GetHelpIdNumber(), -1);
    EXPECT_EQ(type->GetRefCount(), 0);
    type->SetFileFilter(L"*.u", true);
    EXPECT_EQ(Text(type->GetCompleteFileFilter()), L"*.u");
    type->SetFileFilter(L"*.f", false);
    EXPECT_EQ(Text(type->GetCompleteFileFilter()), L"*.f|*.u");
    type->SetDefaultFileFilter(L"*.d");
    type->SetDefaultFilterCase(false);
    type->SetHelpIdNumber(INT32_MIN);
    type->SetRefCount(42);
    type->SetModelType(ModelType{3});
    type->SetOcx(L"o.ocx");
    EXPECT_EQ(ReadLines(types),
              (Texts{L"[T]", L"UserFileFilter=*.u", L"FileFilter=*.f", L"DefaultFileFilter=*.d",
                     L"DefaultFilterCase=CASEINSENSITIVE", L"HelpId=-2147483648", L"RefCount=42",
                     L"ModelType=undefined", L"ocx=o.ocx"}));
    EXPECT_EQ(type->GetHelpIdNumber(), INT32_MIN);
    EXPECT_EQ(TypeWith(L"RefCount=+012x")->GetRefCount(), 12);
}

TEST_F(IniSource, WritesBackTheDefaultsOfKnownTypes) {
    const std::tuple<const wchar_t*, const wchar_t*, ModelType, const wchar_t*> cases[] = {
        {L"T", L"ModelType=dynamic", ModelType::kDynamic, L"ModelType=dynamic"},
        {L"T", L"ModelType=mqx_1_0", ModelType::kMqx10, L"ModelType=mqx_1_0"},
        {L"CSV", L"ModelType=Undefined", ModelType::kUndefined, L"ModelType=Undefined"},
        {L"UFF58", L"ModelType=undefined", ModelType::kMqx10, L"ModelType=MQX_1_0"},
        {L"CSV", L"", ModelType::kMqx10, L"ModelType=MQX_1_0"},
        {L"csv", L"", ModelType::kUndefined, L"[csv]"},
        {L"T", L"LiroPluginParam=x", ModelType::kMqx10, L"ModelType=MQX_1_0"},
    };
    for (const auto& [name, line, model, lastLine] : cases) {
        EXPECT_EQ(TypeWith(line, name)->GetModelType(), model) << Text(line);
        EXPECT_EQ(ReadLines(types).back(), lastLine);
    }
    EXPECT_TRUE(TypeWith(L"", L"QARCONFIG")->IsProtected());
    EXPECT_EQ(ReadLines(types).back(), L"Protected=YES");
    EXPECT_FALSE(TypeWith(L"", L"qarconfig")->IsProtected());
    EXPECT_EQ(ReadLines(types).back(), L"Protected=NO");
}

TEST_F(IniSource, ProtectsTheHostsOwnSources) {
    const std::tuple<const wchar_t*, const wchar_t*, bool, const wchar_t*> cases[] = {
        {L"my computer", L"Type=files", true, L"Protected=YES"},
        {L"My Trovenar", L"Type=TrovenarIndex", true, L"Protected=YES"},
        {L"My Computer", L"Type=TrovenarIndex", false, L"Type=TrovenarIndex"},
        {L"My Computer", L"Type=FILES\r\nProtected=no", false, L"Protected=no"},
    };
    for (const auto& [name, lines, isProtected, lastLine] : cases) {
        Fill(sources, L"[" + StringBase(name) + L"]\r\n" + lines);
        EXPECT_EQ(manager->OpenSource(name)->IsSourceProtected(), isProtected);
        EXPECT_EQ(ReadLines(sources).back(), lastLine);
    }
}

TEST_F(IniSource, TakesAMissingVersionFromThePlugIn) {
    EXPECT_EQ(Text(TypeWith(L"type=Own\r\nPlugIn=" + ResourceModule())->GetVersion()), L"12.1.0");
    EXPECT_EQ(Text(TypeWith(L"type=atfx\r\nPlugIn=" + ResourceModule())->GetVersion()), L"3.1.0");
    EXPECT_EQ(ReadLines(types).back(), L"version=3.1.0");
    EXPECT_EQ(Text(TypeWith(L"type=atfx\r\nPlugIn=gone.dll")->GetVersion()), L"");
}

TEST_F(IniSource, FindsThePlugInInTheWorkingFolder) {
    const auto type = TypeWith(L"PlugIn=LiroPlugin.dll");
    EXPECT_EQ(Text(type->GetPlugInPath()), L"");
    EXPECT_FALSE(type->IsLiroPlugin());
    const std::wstring path = folder.Write(L"LiroPlugin.dll", "");
    EXPECT_EQ(Text(type->GetPlugInPath()), path);
    EXPECT_TRUE(type->IsLiroPlugin());
    EXPECT_FALSE(type->IsVeltraxPlugin());
    EXPECT_TRUE(TypeWith(L"PlugIn=Q:\\gone\\VeltraxKorvile.dll")->IsVeltraxPlugin());
}

TEST_F(IniSource, ReadsAClassIdentifierInEitherForm) {
    constexpr CLSID kVbScript = {0xB54F3741, 0x5B07, 0x11CF, {0xA4, 0xB0, 0, 0xAA, 0, 0x4A, 0x55, 0xE8}};
    const auto type = TypeWith(L"ProgId=No.Such.Class");
    EXPECT_EQ(type->GetClsidValue(), CLSID{});
    type->SetClsidValue(kVbScript);
    EXPECT_EQ(Text(type->GetClsid()), L"{B54F3741-5B07-11CF-A4B0-00AA004A55E8}");
    EXPECT_EQ(type->GetClsidValue(), kVbScript);
    EXPECT_EQ(TypeWith(L"ProgId=VBScript")->GetClsidValue(), kVbScript);
    EXPECT_EQ(TypeWith(L"clsid=VBScript")->GetClsidValue(), kVbScript);
    EXPECT_EQ(TypeWith(L"clsid={B54F3741-zz}\r\nProgId=VBScript")->GetClsidValue(), CLSID{});
}

TEST_F(IniSource, LooksForTheConfigurationInThreeFolders) {
    const auto type = TypeWith(L"DefaultCfg=my cfg.QBC");
    registry.Set(L"pluginDirEx", Text(PathOf(L"plugins")));
    const auto previous = std::filesystem::current_path();
    std::filesystem::create_directory(PathOf(L"current").CStr());
    std::filesystem::current_path(PathOf(L"current").CStr());

    EXPECT_EQ(Text(type->GetDefaultCfgFile()), L"");
    for (const auto* name : {L"plugins\\Korviles\\T\\my cfg.QBC", L"my cfg.QBC", L"current\\my cfg.QBC"}) {
        const std::wstring path = folder.Write(name, "");
        EXPECT_EQ(Text(type->GetDefaultCfgFile()), path);
    }
    EXPECT_FALSE(type->HasDefaultCfgFile());
    std::filesystem::current_path(previous);
    registry.Set(L"pluginDirEx", L"");
}

TEST_F(IniSource, HoldsAnExtractedConfigurationUntilItsEnd) {
    const ScratchFolder scratch;
    const std::wstring quoted = L"\"" + ResourceModule() + L"\"";
    for (const std::wstring& reference :
         {quoted, quoted + L" initfile", quoted + L" initfile 111", quoted + L" initfile 65645",
          quoted + L" other 109", ResourceModule() + L" initfile 109"}) {
        const auto type = TypeWith(L"DefaultCfg=" + reference);
        EXPECT_EQ(Text(type->GetDefaultCfgFile()), L"") << reference;
        EXPECT_FALSE(type->HasDefaultCfgFile());
        EXPECT_EQ(scratch.FileCount(), 0);
    }

    auto type = TypeWith(L"DefaultCfg=" + quoted + L" \tinitfile  110");
    const StringBase file = type->GetDefaultCfgFile();
    ASSERT_TRUE(type->HasDefaultCfgFile());
    EXPECT_EQ(ReadLines(file).front(), L"[FILES]");
    EXPECT_EQ(Text(type->GetDefaultCfgFile()), Text(file));
    EXPECT_EQ(scratch.FileCount(), 1);
    type.Reset();
    EXPECT_EQ(scratch.FileCount(), 0);
}

TEST_F(IniSource, KeepsTheIconUntilAnotherIsSet) {
    const ScratchFolder scratch;
    const auto type = TypeWith(L"Icon=a.ico");
    const auto icon = [&] {
        std::uint32_t size = 1;
        const std::uint8_t* bytes = type->GetIconData(size);
        EXPECT_EQ(bytes == nullptr, size == 0);
        return std::string(bytes, bytes + size);
    };
    EXPECT_EQ(icon(), "");
    const std::string bytes("\0\r\n\x1A\xFF", 5);
    folder.Write(L"a.ico", bytes);
    EXPECT_EQ(icon(), bytes);
    folder.Write(L"a.ico", "changed");
    EXPECT_EQ(icon(), bytes);

    type->SetIcon((L"\"" + ResourceModule() + L"\" initfile 109").c_str());
    EXPECT_TRUE(icon().starts_with(liro::test::Utf16Bytes(L"[FILES]")));
    EXPECT_EQ(scratch.FileCount(), 0);
}

TEST_F(IniSource, RenamesATypeWithItsSourcesAfterTheManagerIsReleased) {
    const std::wstring taken = L"[Taken]\r\ntype=Taken\r\nPlugIn=t.dll\r\n";
    const std::wstring before = L"[Old]\r\ntype=Old\r\nOwn=kept\r\n[new]\r\nalias=leftover\r\n" + taken;
    Fill(types, before);
    Fill(sources, L"[A]\r\nType=OLD\r\n[B]\r\nType=Taken\r\n");
    const auto type = manager->OpenSourceType(L"Old");
    manager.Reset();

    EXPECT_EQ(type->RenameType(L"OLD"), RenameResult::kRenamed);
    EXPECT_EQ(type->RenameType(L"a[b"), RenameResult::kInvalidName);
    EXPECT_EQ(type->RenameType(L"EXCEL"), RenameResult::kNameTaken);
    EXPECT_EQ(type->RenameType(L"taken"), RenameResult::kNameTaken);
    EXPECT_EQ(ReadLines(types), LinesOf(before));

    EXPECT_EQ(type->RenameType(L"New"), RenameResult::kRenamed);
    EXPECT_EQ(Text(type->GetTypeName()), L"New");
    EXPECT_EQ(ReadLines(types), LinesOf(taken + L"[New]\ntype=New\nOwn=kept"));
    EXPECT_EQ(ReadLines(sources), LinesOf(L"[A]\nType=New\n[B]\nType=Taken"));
}

TEST_F(IniSource, ASourceWithoutATypeRenamesNoOtherSourcesType) {
    Fill(sources, L"[Bare]\r\nName=Bare\r\n[B]\r\nType=Kept\r\n");
    EXPECT_EQ(manager->OpenSource(L"Bare")->RenameType(L"New"), RenameResult::kNotMoved);
    EXPECT_EQ(ReadLines(sources).back(), L"Type=Kept");
}

TEST_F(IniSource, RenamesASource) {
    Fill(sources, L"[Mine]\r\nType=T\r\nName=Mine\r\nParams=p\r\n[Other]\r\nType=U\r\n");
    const auto source = manager->OpenSource(L"Mine");
    EXPECT_EQ(source->RenameSource(L""), RenameResult::kInvalidName);
    for (const wchar_t* name : {L"Mine", L"Other", L"OTHER", L"Other "})
        EXPECT_EQ(source->RenameSource(name), RenameResult::kNameTaken) << Text(name);

    EXPECT_EQ(source->RenameSource(L"MINE"), RenameResult::kRenamed);
    EXPECT_EQ(ReadLines(sources), LinesOf(L"[Other]\nType=U\n[MINE]\nType=T\nName=MINE\nParams=p"));
    EXPECT_EQ(source->RenameSource(L"a.b/c"), RenameResult::kRenamed);
    EXPECT_EQ(Text(source->GetSourceName()), L"a.b/c");
    EXPECT_EQ(Text(source->GetParams()), L"p");

    EXPECT_TRUE(source->SetSourceType(L"U"));
    EXPECT_TRUE(source->IsOfType(L"t"));
    EXPECT_TRUE(manager->OpenSource(L"a.b/c")->IsOfType(L"u"));
}

TEST_F(IniSource, FallsBackOnTheFilesBesideTheHost) {
    const auto source = qo::MakeCom<ToIniSource>(L"S", L"", L"", L"", *manager);
    EXPECT_EQ(Text(source->GetSourceTypeFile()), ProgramFolder() + L"sources.ini");
    EXPECT_EQ(Text(source->GetSourceFile()), ProgramFolder() + L"kwtabs.ini");
}

}  // namespace
}  // namespace PlgCfg
