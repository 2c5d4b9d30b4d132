#include <gtest/gtest.h>

#include "Configuration.h"
#include "base/FindExport.h"
#include "base/UniqueHandle.h"
#include "support/ImportRoute.h"
#include "support/ScratchFolder.h"

namespace PlgCfg {
namespace {

using FailedWrites = Configuration;

// Sends this program's calls of a system function to `target`, which may call the system's own by Real.
template <class Function>
liro::test::ImportRoute Route(const char* name, Function* target) {
    return {GetModuleHandleW(nullptr), name, target};
}

template <class Function>
Function* Real(const wchar_t* module, const char* name) {
    return qo::FindExport<Function*>(GetModuleHandleW(module), name);
}

BOOL WriteOnlyOld(LPCWSTR name, LPCWSTR lines, LPCWSTR file) {
    return std::wstring_view(name) == L"Old" &&
           Real<decltype(WriteOnlyOld)>(L"kernel32", "WritePrivateProfileSectionW")(name, lines, file);
}

BOOL WriteHalf(HANDLE file, LPCVOID data, DWORD size, DWORD* done, OVERLAPPED* at) {
    return Real<decltype(WriteHalf)>(L"kernel32", "WriteFile")(file, data, size / 2, done, at);
}

// Counts the allocations of texts down, and fails the one that finds it at 0.
int allocationsLeft = 0;

void* ReallocateOrFail(void* block, SIZE_T size) {
    return allocationsLeft-- == 0
               ? nullptr
               : Real<decltype(ReallocateOrFail)>(L"ole32", "CoTaskMemRealloc")(block, size);
}

TEST_F(FailedWrites, ASectionThatCannotBeWrittenKeepsItsOldName) {
    const std::wstring text = L"[Old]\r\nType=T\r\nName=Old\r\n";
    Fill(sources, text);
    const auto source = manager->OpenSource(L"Old");
    const auto route = Route("WritePrivateProfileSectionW", WriteOnlyOld);
    EXPECT_EQ(source->RenameSource(L"New"), RenameResult::kNotMoved);
    EXPECT_EQ(Text(source->GetSourceName()), L"Old");
    EXPECT_EQ(ReadLines(sources), LinesOf(text));
}

TEST_F(FailedWrites, ASectionTooLongToReadStays) {
    const std::wstring line = L"Description=" + std::wstring(33'000, L'x');
    EXPECT_EQ(TypeWith(line)->RenameType(L"New"), RenameResult::kNotMoved);
    EXPECT_EQ(ReadLines(types), (Texts{L"[T]", line}));
}

TEST_F(FailedWrites, AFileThatWasCutShortIsMadeAgain) {
    {
        const auto route = Route("WriteFile", WriteHalf);
        manager->GetSourceTypeNames();
    }
    EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));
    EXPECT_TRUE(manager->OpenSourceType(L"CSV"));
}

TEST_F(FailedWrites, AreReportedWhileAnotherProgramHoldsTheFile) {
    const auto type = TypeWith(L"type=T\r\n[Leftover]\r\nalias=x");
    const qo::FileHandle held(
        CreateFileW(types.CStr(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
    EXPECT_EQ(type->SetAlias(L"a"), WriteResult::kNotWritten);
    EXPECT_EQ(type->RenameType(L"New"), RenameResult::kNotMoved);
    EXPECT_EQ(manager->AddSourceType(L"New", L"p", L""), AddResult::kNotWritten);
    EXPECT_EQ(manager->AddSourceType(L"Leftover", L"p", L""), AddResult::kNameTaken);
    EXPECT_FALSE(manager->RemoveSourceType(L"T"));
    EXPECT_EQ(Text(type->GetType()), L"T");
}

// None of these calls may change a file, and a key that could not be read must not get its default.
TEST_F(FailedWrites, ALackOfMemoryThrowsNothingAndOverwritesNothing) {
    const std::wstring resource = L"\"" + liro::standin::ProgramFolder() + L"zmr.dll\" initfile 110\r\n";
    const std::wstring typeText =
        L"[CSV]\r\ntype=CSV\r\nPlugIn=p.dll\r\nversion=7\r\nProtected=YES\r\nModelType=Dynamic\r\nocx=o\r\n"
        L"DefaultCfg=" +
        resource + L"Icon=" + resource + L"[Other]\r\ntype=Other\r\nPlugIn=o.dll\r\n";
    const std::wstring sourceText = L"[My Computer]\r\nType=FILES\r\nProtected=NO\r\n[S]\r\nType=CSV\r\n";
    Fill(types, typeText);
    Fill(sources, sourceText);
    const StringBase csv = L"CSV", other = L"Other", computer = L"My Computer", source = L"S";
    const auto use = [&] {
        NameList names;
        std::uint32_t size = 0;
        manager->GetOcxFileNames(names);
        manager->GetSourceNames(csv);
        EXPECT_NE(manager->AddSourceType(csv, other, other), AddResult::kAdded);
        EXPECT_NE(manager->AddSource(source, other, other), AddResult::kAdded);
        if (const auto type = manager->OpenSourceType(csv)) {
            type->GetVersion(), type->GetModelType(), type->IsProtected(), type->IsCaching();
            type->GetDefaultCfgFile(), type->GetIconData(size), type->GetClsidValue(), type->IsLiroPlugin();
            EXPECT_NE(type->RenameType(other), RenameResult::kRenamed);
        }
        if (const auto opened = manager->OpenSource(computer)) {
            opened->IsSourceProtected(), opened->GetParams(), opened->GetCompleteFileFilter();
            EXPECT_NE(opened->RenameSource(source), RenameResult::kRenamed);
        }
    };
    const liro::test::ScratchFolder scratch;
    for (int n = 0; n == 0 || allocationsLeft < 0; ++n) {
        {
            const auto route = Route("CoTaskMemRealloc", ReallocateOrFail);
            allocationsLeft = n;
            ASSERT_NO_THROW(use()) << n;
        }
        ASSERT_TRUE(n > 0 || allocationsLeft < 0) << "no allocation was seen";
        ASSERT_EQ(scratch.FileCount(), 0) << n;
    }
    EXPECT_EQ(ReadLines(types), LinesOf(typeText));
    EXPECT_EQ(ReadLines(sources), LinesOf(sourceText));
}

}  // namespace
}  // namespace PlgCfg
