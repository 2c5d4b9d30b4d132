/*
 * Checks a plug-in's driver through the interfaces that a host calls: which calls it refuses and
 * with what code, which interfaces it offers, and what it reports about its source. The fixture
 * builds a fresh library, source and driver for each test. The driver wants a fixed order: the
 * definition as the first parameter, the parameterization as the second, then CreateModel once,
 * then LoadModel, which runs the script. Some tests make these calls by hand, and the last leaves
 * them to the source's Load.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/DataSource.h"
#include "host/Definition.h"
#include "host/Walk.h"
#include "hostapi/ILiroPluginHelper.h"
#include "support/ScriptRun.h"
#include "support/ThrownCode.h"

namespace liro::test {
namespace {

using namespace DataCache;

class Driver : public testing::Test {
protected:
    const TempFolder folder;  // first, so that it outlives the source, which keeps the data file open
    // Members are built in this order and destroyed in reverse: the source needs the library, the
    // driver comes from the source, and info lets go of the driver before either goes away.
    standin::PluginLibrary library;
    standin::DataSource source{library};
    plugin::IInterface& driver = source.Driver();
    qo::ComPtr<plugin::IInfo> info = qo::Query<plugin::IInfo>(&driver);
    StringBase name = L"x";
    StringBase description = L"y";
};

TEST_F(Driver, TakesTwoParametersAndThenOneModel) {
    EXPECT_CODE(65, driver.CreateModel());
    driver.SetParameter(L"first");
    EXPECT_CODE(65, driver.CreateModel());
    driver.SetParameter(L"second");
    EXPECT_CODE(65, driver.SetParameter(L"third"));

    // Both parameters are in, but there is no model yet, so calls that need one are refused with
    // 65.
    EXPECT_CODE(65, driver.LoadModel(&source.Model()));
    EXPECT_CODE(65, driver.LoadAll());
    EXPECT_CODE(65, source.InstanceCount(L"mqx_root"));
    EXPECT_CODE(65, source.Resolve(L"<mqx_root>0</mqx_root>"));
    // The empty text gets a code of its own, 16, although there is no model here either.
    EXPECT_CODE(16, source.Resolve(L""));
    EXPECT_CODE(65, info->GetDataFilePath(name));

    driver.CreateModel();
    EXPECT_CODE(65, driver.CreateModel());
}

// A host calls by position, so a slip in the declaration that both sides share here would not show otherwise.
TEST_F(Driver, RefusesAtTheHostsSlots) {
    using Slot = std::uint32_t (*)(plugin::IInterface*);
    // The object's first word points to its table of virtual functions, so slots[n] is the entry
    // at position n, whatever name the declaration gives it.
    const Slot* const slots = *reinterpret_cast<const Slot* const*>(&driver);
    for (const int slot : {7, 8, 14, 18, 19, 21, 22, 23, 24, 25, 26, 28})
        EXPECT_CODE(1, slots[slot](&driver)) << slot;
    EXPECT_CODE(69, slots[13](&driver));
    EXPECT_CODE(65, slots[4](&driver));
    EXPECT_CODE(65, slots[27](&driver));
    EXPECT_CODE(kNothingThrown, slots[5](&driver));
    EXPECT_EQ(slots[9](&driver), 0U);
    EXPECT_EQ(slots[15](&driver), 1U);

    std::string capabilities;
    // The digits stand for keys 0 to 8 in order: keys 0, 1, 3, 4 and 6 answer 1, the others 0.
    for (std::uint32_t key = 0; key < 9; ++key)
        capabilities += std::to_string(driver.QueryCapability(&key));
    EXPECT_EQ(capabilities, "110110100");
}

TEST_F(Driver, OffersItsInterfacesButNotIUnknown) {
    EXPECT_EQ(qo::Query<plugin::IInterface>(info.Get()).Get(), &driver);
    EXPECT_FALSE(qo::Query<IUnknown>(&driver));
    EXPECT_EQ(driver.QueryInterface(PLUGIN::ILiroPluginHelper::kIid, nullptr), E_POINTER);
    // Detach takes the reference out of the smart pointer, so it has to be released by hand. A
    // count of 0 while the source still holds the driver shows that the helper is counted apart
    // from it.
    EXPECT_EQ(qo::Query<PLUGIN::ILiroPluginHelper>(&driver).Detach()->Release(), 0U);
}

TEST_F(Driver, DescribesTheSourceWithoutMakingItsRootEarly) {
    const std::wstring data = folder.Write(L"first run.csv", "1");
    const std::wstring script = folder.Write(L"s.vbs", R"(Sub ReadStore(File)
        Root.Properties.Item("description").Value = "longer than the host's text"
    End Sub)");
    driver.SetParameter(StringBase(standin::MakeDefinition(script, L"1.7", true)));
    driver.SetParameter(StringBase(standin::MakeParameterization(data)));
    driver.CreateModel();
    // Both texts start as "x" and "y" in the fixture, so the values expected here prove that each
    // was written.
    info->GetNameAndDescription(name, description);
    EXPECT_EQ(name, L"Korvile root");
    EXPECT_EQ(description, L"");

    driver.LoadModel(&source.Model());
    info->GetNameAndDescription(name, description);
    EXPECT_EQ(name, L"first run.csv");
    EXPECT_EQ(description, L"longer than the host's text");
    EXPECT_EQ(info->GetDataFilePath(name), data);
    EXPECT_EQ(info->GetSourcePath(description), data);
}

TEST_F(Driver, KeepsTheModelAndThePartialTreeOfAFailedRun) {
    const std::wstring script = folder.Write(L"s.vbs", R"(Sub ReadStore()
        Root.ChannelGroups.Add "g"
        RaiseError "no good"
    End Sub)");
    try {
        source.Load(standin::MakeDefinition(script, L"1.7", false), standin::MakeParameterization(L""));
        FAIL();
    } catch (const PluginError& error) {
        EXPECT_EQ(error.code, 65U);
        EXPECT_NE(error.text.find(L"no good"), error.text.npos) << error.what();
    }
    EXPECT_TRUE(source.Model().Namespace().first.ends_with(L"/DataModels/QAR/MQX/1_0"));
    EXPECT_EQ(source.Model().Namespace().second, L"");
    EXPECT_EQ(source.Model().DeclaredEntities(),
              (std::vector<std::wstring>{L"mqx_root", L"mqx_channelgroup", L"mqx_channel", L"submatrix",
                                         L"localcolumn", L"byte_sequence", L"short_sequence",
                                         L"long_sequence", L"float_sequence", L"double_sequence",
                                         L"time_sequence", L"string_sequence"}));
    // The group was added before RaiseError, so it is still there to be counted.
    EXPECT_EQ(source.InstanceCount(L"mqx_channelgroup"), 1U);
}

}  // namespace
}  // namespace liro::test
