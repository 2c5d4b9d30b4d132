#include <gmock/gmock.h>

#include <cstddef>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "datacache/InstallationPaths.h"
#include "datacache/ToIntMsgDa.h"
#include "host/Host.h"
#include "host/PluginLibrary.h"
#include "hostapi/ILiroPluginHelper.h"
#include "support/ImportRoute.h"

namespace liro::test {
namespace {

using namespace DataCache;
using standin::Host;
using standin::PluginLibrary;

template <class T>
const T* At(HMODULE module, std::size_t offset) {
    return reinterpret_cast<const T*>(reinterpret_cast<const std::byte*>(module) + offset);
}

template <class T>
const T* Directory(HMODULE module, int entry) {
    const auto* headers =
        At<IMAGE_NT_HEADERS>(module, std::size_t(At<IMAGE_DOS_HEADER>(module, 0)->e_lfanew));
    return At<T>(module, headers->OptionalHeader.DataDirectory[entry].VirtualAddress);
}

// While it lives, the DLL's next allocation fails.
class NextAllocationFails : ImportRoute {
public:
    explicit NextAllocationFails(const PluginLibrary& library)
        : ImportRoute(library.Module(), "malloc", Allocate) {
        armed = true;
    }

private:
    static void* Allocate(std::size_t bytes) {
        return std::exchange(armed, false) ? nullptr : std::malloc(bytes);
    }

    static inline bool armed = false;
};

// The DLL, loaded where no core library is installed.
class Exports : public testing::Test {
protected:
    void TearDown() override { standin::HostRegistry::Instance().Set(L"binDir", L""); }
    void SetUp() override {
        standin::HostRegistry::Instance().Set(L"binDir", standin::ProgramFolder() + L"nowhere");
    }
};

TEST_F(Exports, TheDllHasTwoExportsAVersionAndOnlyWindowsImports) {
    const PluginLibrary library;
    const HMODULE module = library.Module();
    EXPECT_EQ(Directory<IMAGE_EXPORT_DIRECTORY>(module, IMAGE_DIRECTORY_ENTRY_EXPORT)->NumberOfFunctions, 2U);

    const std::vector<std::string> windows{"advapi32.dll", "kernel32.dll", "msvcrt.dll", "ole32.dll",
                                           "oleaut32.dll", "user32.dll",   "version.dll"};
    for (auto* entry = Directory<IMAGE_IMPORT_DESCRIPTOR>(module, IMAGE_DIRECTORY_ENTRY_IMPORT); entry->Name;
         ++entry)
        EXPECT_THAT(windows, testing::Contains(testing::StrCaseEq(At<char>(module, entry->Name))));

    EXPECT_EQ(GetFileProductVersion((standin::ProgramFolder() + L"LiroPlugin.dll").c_str()),
              L"" LIRO_VERSION);
    EXPECT_EQ(GetFileProductVersion((standin::ProgramFolder() + L"complete_core\\qarex.dll").c_str()), L"");
}

TEST_F(Exports, DriverInitAnswersEachReasonInTheStatus) {
    const PluginLibrary library;
    const struct {
        std::int16_t reason;
        std::uint32_t before, after;
        std::wstring_view text = L"old";
    } cases[] = {
        {0, 0, 0}, {0, 0, 0},   {0, 7, 7, L"Unable to initialize the memory methods"},
        {1, 7, 0}, {2, 0, 157}, {-1, 7, 157},
    };
    for (const auto& row : cases) {
        ToIntMsgDa status(cErrCodeDa{row.before}, L"old");
        library.DriverInit()(nullptr, row.reason, &status);
        EXPECT_EQ(status.GetCode(), cErrCodeDa{row.after}) << row.reason;
        EXPECT_EQ(status.GetText().View(), row.text);
    }
}

TEST_F(Exports, AParserThatFailedToStartIsNeverReportedAsStarted) {
    const PluginLibrary library;
    const NextAllocationFails failure(library);
    for (int attempt = 0; attempt < 2; ++attempt) {
        ToIntMsgDa status;
        library.DriverInit()(nullptr, plugin::kDriverStart, &status);
        EXPECT_EQ(status.GetCode(), cErrCodeDa{65}) << attempt;
    }
}

TEST_F(Exports, AnObjectWithoutMemoryIsReportedUnderItsHeader) {
    const PluginLibrary library;
    const auto driver = library.NewDriver();
    void* out = nullptr;
    ToIntMsgDa status;
    {
        const NextAllocationFails failure(library);
        library.QueryPlugin()(&Host::Instance(), nullptr, &plugin::IInterface::kIid, &out, &status);
    }
    EXPECT_EQ(status.GetCode(), cErrCodeDa{81});
    EXPECT_EQ(status.GetText(), L"main(65): ERROR(81): Unable to create Plugin interface! No memory left!");
    try {
        const NextAllocationFails failure(library);
        driver->QueryInterface(PLUGIN::ILiroPluginHelper::kIid, &out);
    } catch (const ToIntMsgDa& message) {
        status = message;
    }
    EXPECT_EQ(status.GetText(),
              L"liroPluginHelperC(37): ERROR(81): Unable to create LiroPluginHelper! No memory left!");
    EXPECT_EQ(out, nullptr);
}

TEST_F(Exports, QueryPluginKnowsTwoInterfaceIds) {
    const PluginLibrary library;
    const auto query = [&](const IID& id, void** out) {
        ToIntMsgDa status(cErrCodeDa{7}, L"old");
        library.QueryPlugin()(&Host::Instance(), nullptr, &id, out, &status);
        EXPECT_EQ(status.GetText(), L"old");
        return static_cast<int>(status.GetCode());
    };
    qo::ComPtr<plugin::IInterface> driver;
    EXPECT_EQ(query(qo::pkl::MakeGuid("{2D21E783-F615-4118-A49E-127B36D7CA49}"), driver.PutVoid()), 7);
    EXPECT_TRUE(driver);

    void* out = &out;
    EXPECT_EQ(query(IID_IUnknown, &out), 1);
    EXPECT_EQ(out, &out);
    EXPECT_EQ(query(qo::pkl::MakeGuid("{96F63459-F9F7-48AF-B664-11A6E884F427}"), &out), 7);
    EXPECT_EQ(out, nullptr);
}

TEST_F(Exports, QueryPluginHoldsTheFirstHostUntilTheDllIsUnloaded) {
    Host& host = Host::Instance();
    const ULONG before = host.References();
    {
        const PluginLibrary library;
        // A host whose every call would crash.
        auto* const stranger = reinterpret_cast<plugin::IHost*>(alignof(plugin::IHost));
        for (plugin::IHost* given :
             {static_cast<plugin::IHost*>(nullptr), static_cast<plugin::IHost*>(&host), stranger}) {
            void* out = nullptr;
            ToIntMsgDa status;
            library.QueryPlugin()(given, nullptr, &plugin::kOptionalInterfaceId, &out, &status);
            EXPECT_EQ(host.References(), before + (given ? 1 : 0));
        }
    }
    EXPECT_EQ(host.References(), before);
}

// Counts the locks that the DLL deletes on the heap, where the XML parser keeps its own and the DLL none.
struct HeapLockDeletions {
    static void WINAPI Delete(CRITICAL_SECTION* section) {
        const auto* address = reinterpret_cast<const std::byte*>(section);
        const auto* image = reinterpret_cast<const std::byte*>(module);
        if (address < image || address >= image + imageSize)
            ++(Host::Instance().References() < hostHeld ? afterHost : beforeHost);
        DeleteCriticalSection(section);
    }

    static inline HMODULE module = nullptr;
    static inline std::size_t imageSize = 0;
    static inline ULONG hostHeld = 0;
    static inline int beforeHost = 0;
    static inline int afterHost = 0;
};

TEST_F(Exports, UnloadingReleasesTheHostOnlyAfterTheXmlParserHasStopped) {
    Host& host = Host::Instance();
    std::optional<PluginLibrary> library(std::in_place);
    ToIntMsgDa status;
    library->DriverInit()(nullptr, plugin::kDriverStart, &status);
    ASSERT_EQ(status.GetCode(), cErrCodeDa{0});
    void* out = nullptr;
    library->QueryPlugin()(&host, nullptr, &plugin::kOptionalInterfaceId, &out, &status);

    const HMODULE module = library->Module();
    HeapLockDeletions::module = module;
    HeapLockDeletions::imageSize =
        At<IMAGE_NT_HEADERS>(module, std::size_t(At<IMAGE_DOS_HEADER>(module, 0)->e_lfanew))
            ->OptionalHeader.SizeOfImage;
    HeapLockDeletions::hostHeld = host.References();
    // Never undone: that would write into the unloaded DLL.
    new ImportRoute(module, "DeleteCriticalSection", &HeapLockDeletions::Delete);
    library.reset();
    EXPECT_GT(HeapLockDeletions::beforeHost, 0);
    EXPECT_EQ(HeapLockDeletions::afterHost, 0);
}

}  // namespace
}  // namespace liro::test
