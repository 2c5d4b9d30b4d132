/*
 * Compares the export time in a file with the one registered for the same store type, through the
 * plug-in's helper. The registered time is fixed at 1000 seconds and each comparison writes a new
 * file with its own time. Whatever prevents a comparison has to give Unknown.
 */
#include "StoreFixture.h"
#include "datacache/CoreLibrary.h"
#include "host/PluginLibrary.h"
#include "hostapi/ILiroPluginHelper.h"
#include "hostapi/store/IStore.h"

namespace liro::test {
namespace {

using ExportTime = StoreFixture;
using Order = PLUGIN::ExportTimeOrder;

std::string Definition(int seconds) {
    return "<?xml version='1.0' encoding='UTF-16'?><liropluginparameterization "
           "version='1.7'><lastexporttime>" +
           std::to_string(seconds) + "</lastexporttime></liropluginparameterization>";
}

TEST_F(ExportTime, OfAFileIsComparedWithTheRegisteredOne) {
    // logger carries a parameterization with the time 1000. Broken is registered without one, so
    // there is nothing to compare with.
    folder.Write(L"qo.qar.config.datastore", R"(
        instance storetype Broken
        instance storetype logger
          value liropluginparam String ")" + Definition(1000) +
                                                 R"("
        instance data_store_manager manager storetypes Broken
          link storetypes logger)");
    standin::HostRegistry::Instance().Set(L"configDir", folder.Path().wstring());
    // Declared before the environment, so that it is destroyed after it and the library outlives
    // the object taken from it.
    const qo::qar::CoreLibraryUse use;
    const auto environment = qo::Adopt(qo::qar::QarGetEnvironment(1, nullptr, 0));
    const standin::PluginLibrary plugin;
    const auto helper = qo::Query<PLUGIN::ILiroPluginHelper>(plugin.NewDriver().Get());
    const auto compare = [&](const std::string& type, int seconds) {
        const std::wstring file =
            folder.Write(L"types.xml", "<types><storetype name='" + type + "'><liropluginparam><![CDATA[" +
                                           Definition(seconds) + "]]></liropluginparam></storetype></types>");
        return helper->CompareExportTime(environment.Get(), StringBase(type.c_str()), file.c_str());
    };

    // The file says "Logger" and the store "logger": the type is found without regard to case.
    EXPECT_EQ(compare("Logger", 999), Order::FileIsOlder);
    EXPECT_EQ(compare("Logger", 1001), Order::FileIsNewer);
    EXPECT_EQ(compare("Broken", 1000), Order::Unknown);
    EXPECT_EQ(compare("Unregistered", 1000), Order::Unknown);
    EXPECT_EQ(helper->CompareExportTime(nullptr, L"Logger", folder.PathOf(L"types.xml").c_str()),
              Order::Unknown);
    EXPECT_EQ(helper->CompareExportTime(environment.Get(), L"Logger", L"C:\\missing.xml"), Order::Unknown);

    core.Reset();
    // This successful comparison also provides the number of host calls for the loop below.
    EXPECT_EQ(compare("Logger", 1000), Order::Equal);
    // The count is taken once, before the faults change it. The times are equal throughout, so an
    // overlooked failure would show as Equal.
    for (std::uint32_t n = 0, calls = core.Calls(""); n < calls; ++n) {
        core.SetFault({.code = kHostError, .after = n});
        EXPECT_EQ(compare("Logger", 1000), Order::Unknown) << "call " << n;
    }
    for (const char* call :
         {"Environment::GetNamedObject", "Store::GetRelatedInstance", "Instance::GetRelatedInstances"}) {
        core.SetFault({0, call});
        EXPECT_EQ(compare("Logger", 1000), Order::Unknown) << "null from " << call;
    }
}

}  // namespace
}  // namespace liro::test
