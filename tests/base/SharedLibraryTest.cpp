#include "base/SharedLibrary.h"

#include <gtest/gtest.h>

#include "Stamp.h"

namespace qo::pkl::osdep {
namespace {

TEST(SharedLibrary, CompletesOnlyAFileNameWithoutADot) {
    EXPECT_EQ(SharedLibrary::MakeLibraryFileName(LR"(C:\dir.x\lib)"), LR"(C:\dir.x\lib.dll)");
    for (const wchar_t* path : {L"", L"C:", L"lib.", L"lib.x", LR"(dir\)"})
        EXPECT_EQ(SharedLibrary::MakeLibraryFileName(path), path);
}

TEST(SharedLibrary, StaysLoadedUntilItsLastOwnerLetsGo) {
    SharedLibrary copy;
    EXPECT_EQ(copy.GetSymbol("WNetCancelConnection2W", true), nullptr);
    EXPECT_RAISES(copy.GetSymbol("WNetCancelConnection2W", false), WinError, "SharedLibrary 157");
    {
        SharedLibrary library(L"mpr", true, true);
        library.Load();
        copy = library;
    }
    EXPECT_NE(copy.GetSymbol(L"WNetCancelConnection2W", false), nullptr);
    EXPECT_RAISES(copy.GetSymbol("Missing", false), WinError, "SharedLibrary 167");
    copy.Unload();
    EXPECT_EQ(GetModuleHandleW(L"mpr.dll"), nullptr);

    SharedLibrary("mpr", false, false).Unload();
    EXPECT_TRUE(FreeLibrary(GetModuleHandleW(L"mpr.dll")));
}

}  // namespace
}  // namespace qo::pkl::osdep
