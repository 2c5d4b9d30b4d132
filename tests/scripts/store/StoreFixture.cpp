#include "StoreFixture.h"

#include "base/FindExport.h"
#include "host/HostRegistry.h"
#include "hostapi/CoreLibraryExports.h"

namespace liro::test {
namespace {

standin::ICoreControl& ControlOf(HMODULE library) {
    const auto create = qo::FindExport<qo::qar::CoreCreateFunction*>(library, "qarCreateContainer");
    if (!create)
        throw std::runtime_error("the stand-in core library is missing");
    std::int32_t error = 0;
    std::string name = standin::ICoreControl::kName;
    return *static_cast<standin::ICoreControl*>(create(&error, name.data(), nullptr, nullptr));
}

}  // namespace

const RunOptions StoreFixture::kGlobals{.globals = R"(
    Function Names(list)
        Dim item, text
        For Each item In list
            text = text & " " & item.Name
        Next
        Names = Trim("" & text)
    End Function)"};

StoreFixture::StoreFixture()
    : library(LoadLibraryW((standin::ProgramFolder() + L"qarex.dll").c_str())),
      core(ControlOf(library.get())) {
    auto& registry = standin::HostRegistry::Instance();
    registry.Set(L"binDir", standin::ProgramFolder());
    for (const wchar_t* name : {L"qarDir", L"configDir", L"configDirEx"})
        registry.Set(name, L"");
    core.Reset();
}

StoreFixture::~StoreFixture() {
    EXPECT_EQ(GetModuleHandleW(L"LiroPlugin.dll"), nullptr);
    EXPECT_EQ(core.LiveObjects(), 0);
    EXPECT_EQ(core.Users(), 0);
}

std::string StoreFixture::Literal(std::wstring_view name, const std::string& content) const {
    return '"' + standin::ToUtf8(folder.Write(name, content)) + '"';
}

std::string StoreFixture::Open(const std::string& description) const {
    return "Set s = OpenStore(" + Literal(L"store.txt", description) + ", \"StandIn\")\n";
}

std::string StoreFixture::OpenMeasurement(const std::string& description) const {
    return Open(description) + "Set t = s.Children.Item(1)\nSet m = t.Children.Item(1)\n";
}

}  // namespace liro::test
