/*
 * Makes host calls fail, or answer null, and checks what a script or a pull of values then gives.
 * The first two tests pair a chosen call with the outcome a script sees. The last two count the
 * calls of an undisturbed pass and repeat it once for each call and each kind of fault, so they
 * also cover calls that are added later. Such a count is good only if the counters are reset right
 * before the pass.
 */
#include "StoreFixture.h"
#include "host/HostRegistry.h"

namespace liro::test {
namespace {

using HostFailures = StoreFixture;

// The names stand as Z, A, K, so store order, ascending order (A, K, Z) and descending order (Z,
// K, A) all differ, and a sort that did nothing is noticed.
const std::string kStore = kOneMeasurement + R"(
    instance mqx_channel Z measurement M
      value sensor String S1
      column I32 1 2@0 3
    instance mqx_channel A measurement M
      linear R64 10 2 0.5
    instance mqx_channel K measurement M
      column String a b
)";

const std::string kOutOfMemory = "207: The application is out of memory.";

TEST_F(HostFailures, WhileOpening) {
    // Each run leaves exactly one note: the error if there is one, otherwise what OpenStore
    // returned.
    const std::string script =
        "On Error Resume Next\n" + Open(kStore) + "If Err.Number Then NoteError Else Note s";
    const std::string cannotOpen =
        "229: Cannot open the file " + standin::ToUtf8(folder.PathOf(L"store.txt"));
    const std::string notFound =
        "314: The Korvile StandIn could not be found or the configuration could not be created.";
    // A general error from Environment::OpenStore still ends in an object, as the store is opened
    // another way, while an unknown plug-in is reported at once. The entry without a call name
    // counts calls of every name and lets the first pass, so that the other way fails as well.
    const std::pair<standin::Fault, std::string> cases[] = {
        {{kHostError, "qarGetEnvironment"}, "Nothing"},
        {{kNoSuchPlugin, "Environment::OpenStore"}, notFound},
        {{kHostError, "Environment::OpenStore"}, "Object"},
        {{.code = kHostError, .after = 1}, cannotOpen},
        {{kHostError, "Store::GetOptions"}, notFound},
        {{kHostError, "Entity::GetElement"}, notFound},
        {{.code = kHostError, .call = "Store::GetModel", .after = 1}, "Object"},
    };
    for (const auto& [fault, seen] : cases) {
        core.SetFault(fault);
        EXPECT_EQ(ScriptRun(script).Notes(), Notes{seen}) << fault.call << " " << fault.code;
    }

    core.Reset();
    // The folder holds no core library. The reset before it clears the last fault, so the result
    // comes from this setting alone.
    standin::HostRegistry::Instance().Set(L"binDir", folder.Path().wstring());
    EXPECT_EQ(ScriptRun(script).Notes(), Notes{"Nothing"}) << "without the core library";
}

TEST_F(HostFailures, WhileBrowsing) {
    struct Case {
        standin::Fault fault;
        Outcome outcome;
    };
    // The number after a call's name is how many of its calls in the tested statement pass first.
    // The same fault can differ by place: running out of memory raises an error for the children
    // of the store, but gives Nothing for those of a test. A sort that fails leaves the list in
    // its old order, Z A K.
    const Case cases[] = {
        {{kHostError, "Store::GetPluginName"}, {"Note Len(s.PluginName)", "0"}},
        {{kHostError, "Store::GetParameter"}, {"Note Len(s.Parameters) : Note s.FileInfo", "0Nothing"}},
        {{kHostError, "Store::GetRelatedInstances"}, {"Note s.Children", "Nothing"}},
        {{kHostOutOfMemory, "Instance::IsOfEntity"}, {"Note s.Children", kOutOfMemory}},
        {{kHostOutOfMemory, "Instance::IsOfEntity"}, {"Note t.Children", "Nothing"}},
        {{kHostError, "Instance::GetAttributeText"}, {"Note Len(t.Name) & m.Channels.Count", "00"}},
        {{kHostError, "Entity::GetName"}, {"Note t.Type", kUnknownError}},
        {{kHostError, "Entity::GetName", 2}, {"list.Sort", kUnknownError}},
        {{kHostError, "Entity::GetName", 2}, {"list.Sort : Err.Clear : Note Names(list)", "Z A K"}},
        {{kHostError, "Instance::GetAttribute", 0, 1},
         {R"(list.Sort "name", False : Note Names(list))", "Z K A"}},
        {{kHostBusy, "Instance::IsOfEntity"},
         {R"(Note t.IsKindOf("aotest"))", "241: The operation IsKindOf was timed out."}},
        {{kHostError, "Instance::IsOfEntity"}, {R"(Note t.IsKindOf("aotest"))", "False"}},
        {{kHostError, "Instance::GetStore"}, {R"(Note s.Children.Item(1).IsKindOf("aotest"))", "False"}},
        {{kHostError, "Entity::GetElement"}, {"Note Names(c.Properties)", "sensor"}},
        {{kHostError, "NameList::GetNames", 1}, {"Note Names(c.Properties)", "name"}},
        {{0, "Instance::GetAttribute", 1}, {"Note c.Properties.Count & Names(c.Properties)", "2name"}},
        {{kHostError, "Instance::GetAttribute"}, {"Note c.Properties.Item(1)", "Nothing"}},
        {{kHostBusy, "Instance::GetAttribute"}, {R"(Note c.Properties.Item("name"))", NoSuchItem("name")}},
        {{kHostBusy, "Instance::GetRelatedInstance"}, {R"(Note m.Properties.Item("test.name"))", "Nothing"}},
        {{kHostError, "Entity::HasElement"}, {"Note c.Properties.Item(1).Default", "False"}},
        {{kHostError, "Store::GetOptions"}, {"Note c.Properties.Item(1).Hidden", "False"}},
        {{0, "Instance::GetColumns"}, {"Note t.Children.Item(1).Channels", "Nothing"}},
        {{kHostError, "Column::GetCount"}, {"Note c.Size : Note c.Values(1)", "0Empty"}},
        {{kHostError, "Column::GetDataType"}, {"Note c.DataType", "0"}},
    };
    const std::string setup = OpenMeasurement(kStore) + "Set list = m.Children : Set c = list.Item(1)";
    // Each case is copied, because its fault is changed below.
    for (auto [fault, outcome] : cases) {
        SCOPED_TRACE(fault.call);
        core.Reset();
        // Runs the setup undisturbed to learn how often it makes the call in question.
        ASSERT_FALSE(ScriptRun(setup).Error());
        // Moves the fault past the setup. If the setup makes the call 3 times and the case lets 2
        // pass, the sixth call is the first to fail.
        fault.after += core.Calls(fault.call);
        core.SetFault(fault);
        ExpectOutcomes(setup, {outcome}, kGlobals);
    }
}

TEST_F(HostFailures, WhilePullingGiveAnErrorOrTheRightValues) {
    ScriptRun run(OpenMeasurement(kStore) + R"(
        Set own = Root.ChannelGroups.Add("g").Channels
        own.AddStoreChannel m.Channels.Item("Z")
        own.AddStoreChannel m.Channels.Item("K"))");
    const auto expected = run.Tree();
    // Makes sure that the reference is right before the disturbed pulls are compared with it.
    ASSERT_EQ(expected.Find(L"Z").values, (Values{1, kNone, 3}));
    // The script's own calls must not count: only those of a single pull are wanted.
    core.Reset();
    run.Tree();
    const std::uint32_t calls = core.Calls("");
    for (const std::int32_t code : {kHostError, 0}) {
        for (std::uint32_t n = 0; n < calls; ++n) {
            // One call is disturbed and the later ones work again, so a failure that is passed
            // over could lead to a tree that looks complete but is wrong.
            core.SetFault({.code = code, .after = n, .times = 1});
            try {
                // Either outcome will do, the full tree or a PluginError; a tree with other values
                // fails the test.
                EXPECT_TRUE(run.Tree() == expected) << "call " << n << ", code " << code;
            } catch (const PluginError&) {
            }
        }
    }
}

// The fixture's checks are the point: whichever call fails or answers null, nothing crashes and nothing is
// left.
TEST_F(HostFailures, AnyOneCallLeavesNothingBehind) {
    // Turns the tree around: its roots are the channels, and the measurement is their child.
    const std::string config = Literal(L"tree.qbc", R"(
        instance item measurement
        instance browseroot mqx_channel browsechildren measurement)");
    // Errors are skipped, so the statements after the disturbed call still run, and the run as a
    // whole must report no error.
    const std::string script = "On Error Resume Next\n" + OpenMeasurement(kStore) + R"(
        m.Children.Sort
        m.Children.Sort "measurement.name"
        Set own = Root.ChannelGroups.Add("g").Channels
        Set all = m.Channels
        own.AddStoreChannel all.Item(1)
        own.AddStoreChannel all.Item(2)
        x = all.Item(1).Values(1)
        Set x = OpenStore(s.Parameters, "StandIn", )" +
                               config + ").Children.Item(1).Children";
    ScriptRun keepsThePluginLoaded(script);
    // Shows that the undisturbed script does take over both channels, as skipped errors would
    // otherwise hide a script that does nothing.
    ASSERT_EQ(keepsThePluginLoaded.Tree().groups.at(0).channels.size(), 2u);
    // The object lives on to the end of the test, so its hold on the store has to go here for the
    // count of live objects to reach 0.
    keepsThePluginLoaded.Close();
    core.Reset();
    ASSERT_FALSE(ScriptRun(script).Error());
    const std::uint32_t calls = core.Calls("");
    for (const std::int32_t code : {kHostError, 0}) {
        for (std::uint32_t n = 0; n < calls; ++n) {
            core.SetFault({.code = code, .after = n, .times = 1});
            EXPECT_FALSE(ScriptRun(script).Error()) << "call " << n << ", code " << code;
            // Stops at the first object left over, since it would be counted again after every
            // later run.
            ASSERT_EQ(core.LiveObjects(), 0) << "call " << n << ", code " << code;
        }
    }
}

}  // namespace
}  // namespace liro::test
