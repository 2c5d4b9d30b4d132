/*
 * Runs scripts that browse a store and compares the notes they leave with expected lists. A test
 * writes its store text to the scratch folder, opens it from a script and walks Children, mostly
 * through the outline routine, which turns a tree into one flat list. The later tests vary what
 * shapes the tree: a configuration named by the script, a default kept for the store type, or
 * neither. Faults and registry values set by a test stay in force for its next run, so the order
 * of those lines and the runs matters.
 */
#include <filesystem>
#include <fstream>

#include "StoreFixture.h"
#include "host/Definition.h"
#include "host/HostRegistry.h"
#include "support/ScratchFolder.h"

namespace liro::test {
namespace {

using Browse = StoreFixture;
using standin::HostRegistry;

// A linear channel lists row count, start and step: Time has 2 rows, starts at 0 and steps by 0.5.
// Cold has no channels and Run2 no groups, so walks over this store also meet elements without
// children.
const std::string kTwoTests = kModel + R"(
    instance mqx_root Run1
    instance mqx_channelgroup Warm test Run1
      value label String "warm start"
    instance mqx_channel Speed measurement Warm
      column R64 1.5 2.5
    instance mqx_channel Time measurement Warm
      linear R64 2 0 0.5
    instance mqx_channelgroup Cold test Run1
      value label String "cold start"
    instance mqx_root Run2
)";

// Notes each element down to the given depth, as "Type:Name" behind a dash for each level.
const RunOptions kOutline{.globals = R"(
    Sub Outline(parent, prefix, depth)
        Dim e
        If depth = 0 Then Exit Sub
        For Each e In parent.Children
            Note prefix & e.Type & ":" & e.Name
            Outline e, prefix & "-", depth - 1
        Next
    End Sub)"};

// The order is depth first, with siblings as they stand in the store text.
const Notes kDefaultOutline{"mqx_root:Run1",      "-mqx_channelgroup:Warm", "--mqx_channel:Speed",
                            "--mqx_channel:Time", "-mqx_channelgroup:Cold", "mqx_root:Run2"};

// Starts at the measurements, which it names by their label.
const std::string kByLabel = R"(
    instance browseroot no_such_entity
    instance browseroot mqx_channelgroup
      value representedby String label
)";
// Run1 and Run2 are missing because the tree now starts one level lower, and the channels because
// kByLabel names no browsechildren. The root for no_such_entity is passed over without an error.
const Notes kOutlineByLabel{"mqx_channelgroup:warm start", "mqx_channelgroup:cold start"};

// A depth of 9 exceeds the three levels of the tree, so the outline ends where the children do. A
// store without the model's entities still opens and has an empty root collection.
TEST_F(Browse, DefaultTreeLeadsFromTestsToChannels) {
    EXPECT_EQ(ScriptRun(Open(kTwoTests) + R"(Outline s, "", 9)", kOutline).Notes(), kDefaultOutline);
    EXPECT_EQ(ScriptRun(Open("instance other X") + "Note s.Children.Count").Notes(), Notes{"0"});
}

// The way down is A1 (entity a), B (entity b), A2 (entity a again). A2 is still listed, and so is
// its quantity Q, but its children are not followed, which leaves out TooDeep although A2 links to
// it.
TEST_F(Browse, DefaultTreeEndsAtAnEntityMetBefore) {
    const std::string store = R"(
        entity a aotest
          relation children b
          relation measurement_quantities q
        entity b
          relation children a
        instance q Q
        instance b TooDeep
        instance a A2 measurement_quantities Q
          link children TooDeep
        instance b B children A2
        instance a A1 children B)";
    // Item 2 is A1, because A2 stands before it in the store text.
    EXPECT_EQ(ScriptRun(Open(store) + R"(Outline s.Children.Item(2), "", 9)", kOutline).Notes(),
              (Notes{"b:B", "-a:A2", "--q:Q"}));
}

TEST_F(Browse, StoreAndElementsTellWhatTheyAre) {
    const std::string path = standin::ToUtf8(folder.Write(L"a&b.txt", kTwoTests));
    // PathOf only builds a path here. The file on disk is a&b.txt, and the parameter has to spell
    // the ampersand as an entity because it is XML, while FullPath must give the plain name back.
    const std::string parameter =
        "<filename>" + standin::ToUtf8(folder.PathOf(L"a&amp;b.txt")) + "</filename>";
    // Items count from 1, so with two roots both 0 and 3 are out of range. Two reads of Children
    // give two different collections, so a script has to keep one in a variable to work on it. The
    // plug-in is asked for as "standin" and still reports its own spelling.
    ExpectOutcomes(OpenMeasurement(kTwoTests) + "Set tagged = OpenStore(\"" + parameter + "\", \"standin\")",
                   {
                       {"Note tagged.PluginName", "StandIn"},
                       {"Note tagged.Parameters", parameter},
                       {"Note tagged.FileInfo.FullPath", path},
                       {R"(Note "[" & s.FileInfo.FullPath & s.ConfigFileName & "]")", "[]"},
                       {"Note s.Children Is s.Children", "False"},
                       {"Note s.Children.Item(0)", NoSuchItem("0")},
                       {"Note s.Children.Item(3)", NoSuchItem("3")},
                       {R"(Note t.IsKindOf("mqx_root") & t.IsKindOf("aotest"))", "TrueTrue"},
                       {R"(Note t.IsKindOf("aomeasurement") & t.IsKindOf("unknown"))", "FalseFalse"},
                       {"Note VarType(t.Instance) = vbDataObject", "True"},
                       {"Note t.Path", "245: Path is not implemented."},
                       {"Note m.Root", "245: Root is not implemented."},
                       {"Note m.Children.Item(1).Children.Count", "0"},
                       {"Note m.Children.Item(1).ChannelGroup.Name", "Warm"},
                   });
}

TEST_F(Browse, FirstStoreNamesTheRootByTheWayItWasOpened) {
    EXPECT_EQ(ScriptRun(Open(kTwoTests)).Tree().name, L"store.txt");
    // With this fault the store is still opened, but by another way that does not give the file's
    // name, so the root bears the plug-in's name.
    core.SetFault({kHostError, "Environment::OpenStore"});
    EXPECT_EQ(ScriptRun(Open(kTwoTests)).Tree().name, L"StandIn");
}

TEST_F(Browse, SortsByNameOrByProperty) {
    // The elements stand as b, C, B, a, so each sort has to move something. C has no n and a has
    // no time, and the times of b and B differ by one millisecond only. The values of n mix three
    // number types: 9.5 comes before 10 as a number but after it as text.
    const std::string store = kModel + R"(
        instance mqx_root b
          value n I32 10
          value when Time 20200101000000002
        instance mqx_root C
          value when Time 20190101
        instance mqx_root B
          value n R64 9.5
          value when Time 20200101000000001
        instance mqx_root a
          value n I16 10)";
    // The collection is kept in c because another read of s.Children would give a new, unsorted
    // one.
    const auto sorted = [](const std::string& arguments) {
        return "Set c = s.Children : c.Sort " + arguments + " : Note Names(c)";
    };
    // Names compare without regard to case, and equals keep their store order: b before B by name,
    // b before a by n, where both hold 10. A missing value sorts last, and an unknown property
    // leaves the order as it was. A second argument of False or 0 gives the exact reverse, so C,
    // which has no n, then comes first. The last case shows that sorting c leaves a fresh
    // s.Children alone.
    ExpectOutcomes(Open(store) + R"(key = "n")",
                   {
                       {sorted(""), "a b B C"},
                       {sorted(", False"), "C B b a"},
                       {sorted("key"), "B b a C"},
                       {sorted(R"("n", 0)"), "C a b B"},
                       {sorted(R"("when", "True")"), "C B b a"},
                       {sorted(R"("unknown")"), "b C B a"},
                       {"c.Sort Empty", MustBe("Path", "Sort", "String")},
                       {R"(c.Sort "")", MustBe("Path", "Sort", "String")},
                       {R"(c.Sort 1, "down")", MustBe("Descending", "Sort", "Bool")},
                       {"c.Sort : Note c.Item(1).Name & s.Children.Item(1).Name", "ab"},
                   },
                   kGlobals);
}

// Runs `work` on a thread with a quarter of a mebibyte of stack left to it, and waits for it. A recursion of
// some thousand calls overflows it, where the main thread's stack would take a walk many times as long.
template <class Work>
void OnShortStack(Work& work) {
    // The thread gets 1048576 bytes, of which `run` occupies 786432, so 262144 remain for `work`
    // and the frames around it.
    constexpr SIZE_T kStack = SIZE_T{1} << 20;
    constexpr std::size_t kTaken = 3 * (kStack / 4);
    // A lambda without captures converts to the plain function pointer that CreateThread takes, so
    // `work` has to travel through the void pointer.
    const auto run = [](void* parameter) -> DWORD {
        // The volatile writes at both ends and the read in the return keep the compiler from
        // dropping the array, which would give the whole stack back to `work`.
        volatile char taken[kTaken];
        taken[0] = 0;
        taken[kTaken - 1] = 0;
        (*static_cast<Work*>(parameter))();
        return taken[0];
    };
    // Without the flag the size would be the memory committed at the start, and the reservation
    // could be the larger default of the executable.
    const HANDLE thread =
        CreateThread(nullptr, kStack, run, &work, STACK_SIZE_PARAM_IS_A_RESERVATION, nullptr);
    // A failed assertion leaves this function only; the caller goes on with `work` not run and its
    // results still empty.
    ASSERT_NE(thread, nullptr);
    // `work` and what it refers to live on the caller's stack, so the caller must not go on before
    // the thread has ended.
    WaitForSingleObject(thread, INFINITE);
    CloseHandle(thread);
}

TEST_F(Browse, ConfiguredTreeMayBeCyclic) {
    // Groups lead to their quantities and a quantity leads back to its group, which closes the
    // cycle. The items named no_such_relation and name lead nowhere and are passed over. The label
    // applies to the root only, so the same group is "warm start" at the top and "Warm" further
    // down.
    const std::string config = R"(
        entity item
          relation above item browsechildren
        instance browseroot mqx_channelgroup
          value representedby String label
        instance item no_such_relation above mqx_channelgroup
        instance item name above mqx_channelgroup
        instance item measurement_quantities above mqx_channelgroup
        instance item measurement above measurement_quantities
          link browsechildren measurement_quantities)";
    // The apostrophe and the ampersand in the file name test the quoting of the request that is
    // compared below.
    const std::string open = "Set s = OpenStore(" + Literal(L"store.txt", kTwoTests) + ", \"StandIn\", " +
                             Literal(L"tree's & more.qbc", config) + ")\n";
    HostRegistry::Instance().Set(L"qarDir", L"C:\\<QAR>");
    ScriptRun run(open + R"(
        Note s.ConfigFileName
        Set e = s.Children.Item(1)
        For i = 1 To 7
            Note e.Name
            Set e = e.Children.Item(1)
        Next)");
    EXPECT_EQ(run.Notes(), (Notes{standin::ToUtf8(folder.PathOf(L"tree's & more.qbc")), "warm start", "Speed",
                                  "Warm", "Speed", "Warm", "Speed", "Warm"}));
    // Both paths stand as element text, so the ampersand and the angle brackets arrive as
    // entities, while the apostrophe stays as it is.
    EXPECT_EQ(
        core.LastConfigurationRequest(),
        L"configFileName|Gradmoor|<filename readonly='yes'>" + folder.PathOf(L"tree's &amp; more.qbc") +
            L"</filename><browsefile>C:\\&lt;QAR&gt;\\DataModels\\QAR\\Browser\\Config\\BrowseConfig.qbx"
            L"</browsefile>");

    // Every element holds the one before it, and the last release lets go of them all. A release that went
    // through them by recursion would overflow the short stack some times over.
    const std::string longWalk = "Set e = s : For i = 0 To 8000 : Set e = e.Children.Item(1) : Next\n";
    // The loop takes 8001 steps. Step 1 reaches a group, step 2 a channel and so on, so an odd
    // count ends at a group, here "Warm".
    Notes notes;
    // The whole run is inside the lambda, so the elements are made and released on the short
    // stack.
    auto walk = [&] { notes = ScriptRun(open + longWalk + "Note e.Name : Set e = Nothing").Notes(); };
    OnShortStack(walk);
    EXPECT_EQ(notes, Notes{"Warm"});

    // Code 0 makes the call answer null instead of failing, and the tree then falls back to the
    // default one.
    core.SetFault({0, "Options::OpenConfiguration"});
    EXPECT_EQ(ScriptRun(open + R"(Outline s, "", 9)", kOutline).Notes(), kDefaultOutline);
}

// Scratch files are numbered from 1 to this, and then from 1 again.
constexpr unsigned long kLastScratchNumber = 0xFFFF;

// The file whose configuration the host was last asked for.
std::filesystem::path RequestedFile(standin::ICoreControl& core) {
    const std::wstring request = core.LastConfigurationRequest();
    // Skips the two characters that end the opening filename tag. Entities in the path are not
    // turned back, so this serves only for paths without characters that XML escapes.
    const std::size_t begin = request.find(L"'>") + 2;
    return request.substr(begin, request.find(L"</filename>") - begin);
}

// The host reads a copy of the default file, which is the plug-in's own: a file of any name that the user has
// stays as it is.
TEST_F(Browse, StoreTypeHasADefaultConfiguration) {
    const std::string script = Open(kTwoTests) + R"(Outline s, "", 9)";
    const std::wstring config = folder.Write(L"x.qbc", kByLabel);
    // This name is what appending the extension to the default file's own name would give, so a
    // copy made beside the original would overwrite it.
    const std::wstring usersFile = folder.Write(L"x.qbc.qbc", "mine");
    // Windows does not delete a read-only file, so a copy that kept this attribute would stay
    // behind and show in the scratch folder's count.
    SetFileAttributesW(config.c_str(), FILE_ATTRIBUTE_READONLY);
    HostRegistry::Instance().Set(L"configDirEx", folder.PathOf(L"config"));
    // The file exists but has no section for StandIn, which must lead to the default tree and not
    // to an error.
    folder.Write(L"config\\storetypes.qarconfig", "[Other]\r\nPlugIn=other.dll\r\n");
    EXPECT_EQ(ScriptRun(script, kOutline).Notes(), kDefaultOutline);

    folder.Write(L"config\\storetypes.qarconfig",
                 "[StandIn]\r\nDefaultCfg=" + standin::ToUtf8(config) + "\r\n");
    const ScratchFolder scratch;
    EXPECT_EQ(ScriptRun(script, kOutline).Notes(), kOutlineByLabel);
    EXPECT_EQ(RequestedFile(core).parent_path(), scratch.Path());
    EXPECT_EQ(RequestedFile(core).extension(), L".qbc");
    EXPECT_EQ(scratch.FileCount(), 0);

    // A configuration that fails to open is an error for the script, unlike one answered with
    // null. The copy has to be gone in this case too.
    core.SetFault({kHostError, "Options::OpenConfiguration"});
    EXPECT_TRUE(ScriptRun(script, kOutline).Error());
    EXPECT_EQ(RequestedFile(core).parent_path(), scratch.Path());
    EXPECT_EQ(scratch.FileCount(), 0);
    EXPECT_EQ(std::filesystem::exists(usersFile) ? ReadFileBytes(usersFile) : "gone", "mine");
    EXPECT_EQ(ReadFileBytes(config), kByLabel);
    // Cleared again because the file could not be deleted while it is read-only.
    SetFileAttributesW(config.c_str(), FILE_ATTRIBUTE_NORMAL);
}

// The copy passes over a name that a file already has, and leaves that file as it is.
TEST_F(Browse, DefaultConfigurationIsCopiedOverNoFile) {
    const std::string script = Open(kTwoTests) + R"(Outline s, "", 9)";
    HostRegistry::Instance().Set(L"configDirEx", folder.PathOf(L"config"));
    folder.Write(L"config\\storetypes.qarconfig",
                 "[StandIn]\r\nDefaultCfg=" + standin::ToUtf8(folder.Write(L"x.qbc", kByLabel)) + "\r\n");
    const ScratchFolder scratch;
    // Declared outside the block because it is checked after the first run has ended and the
    // copies should be gone.
    std::filesystem::path usersFile;
    {
        // While the first run lasts, the plug-in stays loaded, and its next copy would take the next number.
        ScriptRun first(script, kOutline);
        ASSERT_EQ(first.Notes(), kOutlineByLabel);
        // The stem is the prefix QO followed by a hexadecimal number: QO1A2 gives 418, and the
        // next name is built from 419. After 65535 the remainder is 0 and the next number is 1.
        const auto number = std::stoul(RequestedFile(core).stem().wstring().substr(2), nullptr, 16);
        std::wstring next(MAX_PATH, L'\0');
        // With a number other than 0, GetTempFileNameW only builds the name and creates no file,
        // so the file is written by hand below, under the extension that the copies use.
        ASSERT_NE(
            GetTempFileNameW(scratch.Path().c_str(), L"QO", number % kLastScratchNumber + 1, next.data()),
            0U);
        // The buffer is MAX_PATH long; c_str() ends the name at its first nul.
        usersFile = std::filesystem::path(next.c_str()).replace_extension(L".qbc");
        std::ofstream(usersFile, std::ios::binary) << "mine";

        EXPECT_EQ(ScriptRun(script, kOutline).Notes(), kOutlineByLabel);
        EXPECT_NE(RequestedFile(core), usersFile);
    }
    EXPECT_EQ(std::filesystem::exists(usersFile) ? ReadFileBytes(usersFile) : "gone", "mine");
    // The one file left is the user's; both copies are gone.
    EXPECT_EQ(scratch.FileCount(), 1);
}

TEST_F(Browse, APathWithANulOpensNoStore) {
    // A path cut at the nul would name a file that does exist, so the first two cases would then
    // succeed. The last case opens the same two files without the nul and shows that they are
    // good.
    ExpectOutcomes(
        "store = " + Literal(L"store.txt", kTwoTests) + " : config = " + Literal(L"tree.qbc", kByLabel),
        {
            {R"(OpenStore store & Chr(0) & ".idx", "StandIn")",
             "229: Cannot open the file " + standin::ToUtf8(folder.PathOf(L"store.txt"))},
            {R"(OpenStore store, "StandIn", config & Chr(0) & ".idx")",
             "314: The Korvile StandIn could not be found or the configuration could not be created."},
            {R"(Note OpenStore(store, "StandIn", config).Children.Item(1).Name)", "warm start"},
        });
}

TEST_F(Browse, NoFilesAppearWithoutAConfigurationFolder) {
    const TempFolder current;
    const auto before = std::filesystem::current_path();
    // The current folder is an empty one, so a file written under a relative path would show up in
    // it.
    std::filesystem::current_path(current.Path());
    EXPECT_FALSE(ScriptRun(Open(kTwoTests)).Error());
    // Has to come before `current` goes out of scope, because Windows does not remove a folder
    // that is the current one of a process.
    std::filesystem::current_path(before);
    EXPECT_TRUE(std::filesystem::is_empty(current.Path()));
}

TEST_F(Browse, StoreParameterArrivesOpened) {
    // Source is used as a store at once: the script never calls OpenStore itself.
    const std::wstring script = folder.Write(L"script.vbs", R"(
        Sub ReadStore(Source)
            Set measurement = Source.Children.Item(1)
            Set channels = Root.ChannelGroups.Add(measurement.Name).Channels
            For Each channel In measurement.Channels
                channels.AddStoreChannel channel
            Next
        End Sub)");
    // kByLabel ends within its browseroot instance, so the link appended after it belongs to that
    // root and gives the groups their channels.
    const std::wstring config =
        folder.Write(L"tree.qbc", "instance item measurement_quantities\n" + kByLabel +
                                      "link browsechildren measurement_quantities");
    // The last opening bracket begins the closing tag of the root element, so the parameters go in
    // as its last child.
    std::wstring definition = standin::MakeDefinition(script, L"1.7", false);
    definition.insert(definition.rfind(L'<'),
                      L"<templateparameters><templateparameter plugininterpreted='true'><name>filename</name>"
                      L"<type>StandIn</type><configfile>" +
                          config + L"</configfile></templateparameter></templateparameters>");

    // The group's name comes from the label, which shows that the configuration file was applied.
    // Time's two values are its start and its step.
    const auto tree =
        ScriptRun({definition, standin::MakeParameterization(folder.Write(L"store.txt", kTwoTests))}).Tree();
    EXPECT_EQ(tree.groups.at(0).name, L"warm start");
    EXPECT_EQ(tree.Find(L"Speed").values, (Values{1.5, 2.5}));
    EXPECT_EQ(tree.Find(L"Time").values, (Values{0, 0.5}));

    // Nothing was written under this path, so the store cannot be opened and the run has to fail.
    EXPECT_TRUE(ScriptRun({definition, standin::MakeParameterization(folder.PathOf(L"missing"))}).Error());
}

}  // namespace
}  // namespace liro::test
