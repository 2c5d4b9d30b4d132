#include <utility>

#include <gtest/gtest.h>

#include "Configuration.h"
#include "base/UniqueHandle.h"
#include "plgcfg/ConfigFiles.h"

// This program's slots in its table of imports.
extern "C" decltype(&WriteFile) __imp_WriteFile;
extern "C" decltype(&WritePrivateProfileSectionW) __imp_WritePrivateProfileSectionW;

namespace PlgCfg {
namespace {

using FailedWrites = Configuration;

// Sends this program's calls of a system function to another, which may call `real`.
template <class Function>
class Detour {
public:
    static inline Function real = nullptr;

    Detour(Function& slot, std::type_identity_t<Function> replacement) : m_slot(slot) {
        VirtualProtect(&m_slot, sizeof m_slot, PAGE_READWRITE, &m_protection);
        real = std::exchange(m_slot, replacement);
    }
    ~Detour() {
        m_slot = real;
        VirtualProtect(&m_slot, sizeof m_slot, m_protection, &m_protection);
    }

private:
    Function& m_slot;
    DWORD m_protection = 0;
};

TEST_F(FailedWrites, ASectionThatCannotBeWrittenKeepsItsOldName) {
    const std::wstring text = L"[Old]\r\nType=T\r\nName=Old\r\n";
    Fill(sources, text);
    const auto source = manager->OpenSource(L"Old");
    using Sections = Detour<decltype(&WritePrivateProfileSectionW)>;
    const Sections detour(__imp_WritePrivateProfileSectionW, [](LPCWSTR name, LPCWSTR lines, LPCWSTR file) {
        return BOOL{std::wstring_view(name) == L"Old" && Sections::real(name, lines, file)};
    });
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
        using Writes = Detour<decltype(&WriteFile)>;
        const Writes detour(__imp_WriteFile,
                            [](HANDLE file, LPCVOID data, DWORD size, DWORD* done, OVERLAPPED* at) {
                                return Writes::real(file, data, size / 2, done, at);
                            });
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

}  // namespace
}  // namespace PlgCfg
