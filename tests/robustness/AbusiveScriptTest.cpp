/*
 * Loads scripts full of senseless calls and checks that the plug-in neither crashes nor spoils
 * later loads. Abuser turns a seed into a script: it builds objects with kObjects, fills a table
 * with odd values, calls members at random, sweeps one member through the objects and odd values,
 * and calls at random again. The main test takes the members of kMembers in turn, pulls what data
 * the run left, closes it and checks that the data file is released. After the rounds an ordinary
 * Medley must still load correctly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <iterator>
#include <random>
#include <sstream>

#include "host/Walk.h"
#include "robustness/Medley.h"
#include "robustness/Setting.h"
#include "support/ImportRoute.h"

namespace liro::test {
namespace {

// One of each kind of object, some of them removed, as Objects(0) to Objects(Last). Older plug-in versions
// lack some. Keep adds what the calls answer.
constexpr const char* kObjects = R"(
    On Error Resume Next
    Keep Korvile : Keep Root : Keep Root.ChannelGroups : Keep Root.Properties
    Keep Root.Properties.Item("name") : Keep Root.Properties.Add("when", CreateTime(2020, 1, 2, 3, 4, 5, 6, 7, 8))
    Keep CreateTime(2020, 1, 2, 3, 4, 5, 6, 7, 8) : Keep File : Keep File.Info : Keep File.Formatter
    File.Formatter.Delimiters = ";"
    Set channels = Root.ChannelGroups.Add("g").Channels
    Keep Root.ChannelGroups.Item(1) : Keep channels
    Set sum = channels.AddProcessedChannel("sum", eR64, eAddProcessor)
    Set joined = channels.AddProcessedChannel("joined", eString, eConcatProcessor)
    Keep sum : Keep sum.Channels : Keep joined : Keep joined.Channels
    For kind = 1 To 3
        If kind = 1 Then Set block = File.GetBinaryBlock()
        If kind = 2 Then Set block = File.GetStringBlock()
        If kind = 3 Then Set block = File.GetFixedWidthBlock()
        Keep block : Keep block.Channels
        For Each t In Array(eI32, eR64, eString)
            Set c = block.Channels.Add("a", t)
            c.Formatter.CharacterCount = 7
            If t = eR64 Then block.Channels.Remove c.Name Else channels.AddDirectAccessChannel c
            sum.Channels.Add c : joined.Channels.Add c
            Keep c : Keep c.Formatter
        Next
    Next
    For Each t In Array(eI16, eR32, eString, eTime)
        Set c = channels.Add("a", t)
        c.Values(2) = 1 : c.Values(3) = "x"
        sum.Channels.Add c : joined.Channels.Add c
        Keep c
    Next
    Keep c.Properties : Keep c.Properties.Add("gone", 1) : c.Properties.Remove "gone" : channels.Remove c.Name
    Keep channels.AddImplicitChannel("axis", 1, 2, 10, eI32) : Keep channels.AddImplicitChannel("x", 1, 2, 10, eR64)
    Set gone = Root.ChannelGroups.Add("gone")
    Keep gone : Keep gone.Channels : Keep gone.Channels.Add("a", eR64) : Root.ChannelGroups.Remove "gone"

    Set store = OpenStore(File.Info.Drive & File.Info.Directory & "store", "StandIn")
    Set test = store.Children.Item(1)
    Set m = test.Children.Item(1)
    Keep store : Keep store.Children : Keep test : Keep test.Properties : Keep test.Properties.Item(1)
    Keep m : Keep m.Children : Keep m.Channels : Keep m.Channels.Item(1) : Keep m.Channels.Item(2)
    Keep channels.AddStoreChannel(m.Channels.Item(1)) : sum.Channels.Add m.Channels.Item(1)
    Own = Last

    Set numbers = OpenFile(File.Info.Drive & File.Info.Directory & "numbers")
)";

// Helpers for the script's body. Keep fills Objects up to index 98; after that it overwrites one
// of the slots 80 to 99 at random, so the first objects stay in place. Lacks is asked after a
// call: error 438 means that the object has no such member, and anything else, success included,
// sets Found. A Saboteur passed as an argument runs its default function when its value is read,
// and so calls RemoveAll on one of the first Own objects in the middle of another call.
constexpr const char* kGlobals = R"(
    Dim Objects(99), Last, Own, Odd(139), Found

    Sub Keep(value)
        If Not IsObject(value) Then Exit Sub
        If value Is Nothing Then Exit Sub
        If Last < UBound(Objects) Then
            Set Objects(Last + 0) = value
            Last = Last + 1
        Else
            Set Objects(Last - Int(Rnd() * 20)) = value
        End If
    End Sub

    Function Lacks()
        Lacks = Err.Number = 438
        If Not Lacks Then Found = True
        Err.Clear
    End Function

    ' Enumerates a collection while it shrinks.
    Sub Walk(collection)
        On Error Resume Next
        n = collection.Count
        If Err.Number <> 0 Or Rnd() < 0.9 Then Exit Sub
        For Each item In collection
            collection.Remove 1
            Keep item
        Next
    End Sub

    ' Pulls things away while its value is being asked for.
    Class Saboteur
        Public Default Function Value()
            On Error Resume Next
            Objects(Int(Rnd() * Own)).RemoveAll
            Value = 1
        End Function
    End Class
)";

// Expressions. The file "numbers" holds a NaN and an infinity.
const std::vector<std::string> kOddValues{"0",
                                          "1",
                                          "2",
                                          "3",
                                          "-1",
                                          "-2",
                                          "10",
                                          "23",
                                          "30",
                                          "24",
                                          "255",
                                          "65536",
                                          "32768",
                                          "2147483647",
                                          "-2147483648",
                                          "2147483648",
                                          "4294967296",
                                          "9.2E18",
                                          "1.8E19",
                                          "1E308",
                                          "-1E308",
                                          "0.5",
                                          "1E-300",
                                          "numbers.GetNextBinaryValue(eR64)",
                                          "numbers.GetNextBinaryValue(eR64)",
                                          "True",
                                          "Empty",
                                          "Null",
                                          "CCur(1)",
                                          "CDate(2)",
                                          "CDate(-657434)",
                                          "Array(1)",
                                          "\"\"",
                                          "\"a\"",
                                          "\"name\"",
                                          "\"g\"",
                                          "\";\"",
                                          "\"0\"",
                                          "\"0xFFFFFFFFF\"",
                                          "\"%s%n%1\"",
                                          "\"YYYYMMDDhhmmssffffffffffff\"",
                                          "Chr(0) & Chr(255)",
                                          "Space(3000)"};
// These are assigned with Set, unlike the values above. Objects(6) is the seventh thing that
// kObjects keeps, the time from CreateTime.
const std::vector<std::string> kOddObjects{"Nothing",       "New Saboteur",     "Objects(6)",
                                           "eAddProcessor", "eConcatProcessor", "eMultiplyProcessor"};

// Every member but RaiseError, with `?` for each argument.
constexpr const char* kMembers = R"(
    Add(?) Add(?,?) AddDirectAccessChannel(?) AddImplicitChannel(?,?,?,?,?) AddImplicitChannel(?,1,1,?,?)
    AddProcessedChannel(?) AddProcessedChannel(?,?) AddProcessedChannel(?,?,?) AddProperties(?) AddProperties(?,?)
    AddStoreChannel(?) Block ChannelGroup ChannelGroups Channels Children ConfigFileName Count
    CreateTime(?,?,?) CreateTime(?,?,?,?,?,?,?,?,?) DataType Default Directory DisplayName Drive
    Exists(?) Extension FileInfo FileName Formatter FullPath GetBinaryBlock GetCharacters(?) GetFixedWidthBlock
    GetNextBinaryValue(?) GetNextLine GetNextStringValue(?) GetStringBlock Hidden Index Info Instance
    IsIncomplete IsKindOf(?) Item(?) OpenFile(?) OpenStore(?,?,?) Parameters ParseString(?,?) Path PluginName
    Properties Remove(?) RemoveAll Root SkipLine SkipLines(?) SkipValue SkipValues(?) Sort(?,?) Swap(?,?)
    TransportDataCollection Type Values(?)
    BitMask=? BlockLength=? BlockWidth=? ByteOrder=? CharacterCount=? CharacterFormat=? CommentSign=? Day=?
    DecimalPoint=? Delimiters=? ExponentSeparator=? Factor=? Hour=? IgnoreEmptyLines=? Increment=? LineFeeds=?
    MaxCount=? Microsecond=? Millisecond=? Minute=? Month=? Name=? Nanosecond=? NoValueSign=? Offset=?
    Position=? ReservedSize=? SampleWidth=? Second=? Size=? StartValue=? StringSign=? ThousandSeparator=?
    TimeFormat=? TrimCharacters=? Value=? Values(?)=? Values(1)=? VariantDate=? Year=?)";

// Writes scripts of calls that make no sense.
class Abuser {
public:
    explicit Abuser(std::uint64_t seed) : m_random(seed) {}

    // Calls at random, then `member` of every object with every odd value in each place, then at random
    // again.
    std::string Script(const std::vector<std::string>& members, const std::string& member) {
        // kObjects comes first, since the lines below rely on it: it makes the script resume after
        // errors, sets Own and opens the numbers file.
        std::string script = kObjects;
        // The next free index in Odd: the 43 values take 0 to 42 and the 6 objects 43 to 48. Odd
        // has room for 140 entries, and both lists and the objects added after them have to fit.
        std::size_t count = 0;
        for (const std::string& value : kOddValues)
            script += "Odd(" + std::to_string(count++) + ") = " + value + '\n';
        for (const std::string& object : kOddObjects)
            script += "Set Odd(" + std::to_string(count++) + ") = " + object + '\n';
        // The first Own objects serve as arguments too, from index 49 on, so Odd(49) is
        // Objects(0).
        script += "For i = 0 To Own - 1 : Set Odd(" + std::to_string(count) + " + i) = Objects(i) : Next\n";

        for (std::size_t calls = Below(kCalls); calls > 0; --calls)
            script += AtRandom(members[Below(members.size())]);
        const auto places = static_cast<std::size_t>(std::ranges::count(member, '?'));
        // A member without arguments still gets one pass. Otherwise one place at a time is swept,
        // while the others take random arguments.
        for (std::size_t place = 0; place < std::max<std::size_t>(places, 1); ++place) {
            // j runs to 48 + Own, the last entry of Odd that was filled; with no place to sweep it
            // runs once. Err is cleared first so that Lacks does not see an earlier call's error,
            // and an object without the member is given up after one try.
            script += "For i = 0 To Own - 1\nFor j = 0 To " +
                      (places ? std::to_string(count - 1) + " + Own" : "0") + "\nErr.Clear\n" +
                      Calls(member, place) + "If Lacks() Then Exit For\nNext\nNext\n";
        }
        for (std::size_t calls = Below(kCalls); calls > 0; --calls)
            script += AtRandom(members[Below(members.size())]);
        // The objects are walked at the end, which for about a tenth of the collections means
        // removing items while they are enumerated. Note passes Found to the test.
        return script + "For Each o In Objects\nIf IsObject(o) Then Walk o\nNext\nNote Found";
    }

private:
    static constexpr std::size_t kCalls = 120;
    // Reaches past the objects that kObjects keeps, 62 at most, so that answers kept later can
    // become arguments too.
    static constexpr std::size_t kSomeObjects = 70;

    std::size_t Below(std::size_t limit) { return m_random() % limit; }

    std::string AtRandom(const std::string& member) {
        // Takes every third object, starting at one of the first three. Last is read once when the
        // loop begins, so objects that Keep adds meanwhile do not lengthen it. SIZE_MAX matches no
        // place, so all arguments are random.
        return "For i = " + std::to_string(Below(3)) + " To Last - 1 Step 3\n" + Calls(member, SIZE_MAX) +
               "Next\n";
    }

    // A property is set in both ways, and then read. The argument at `swept` is the j-th odd value.
    std::string Calls(const std::string& member, std::size_t swept) {
        // The question marks are counted from 0. With swept at 1, Values(?)=? can become
        // Objects(i).Values(Odd(3))=Odd(j).
        std::string call = "Objects(i).";
        std::size_t place = 0;
        for (const char character : member)
            call += character != '?'   ? std::string(1, character)
                    : place++ == swept ? "Odd(j)"
                                       : AnyArgument();
        const std::size_t equals = call.find('=');
        if (equals == std::string::npos)
            return "Keep " + call + '\n';
        // For Values(1)=? the value is assigned plainly, then with Set, and then Values(1) alone
        // is read and kept.
        return call + "\nSet " + call + "\nKeep " + call.substr(0, equals) + '\n';
    }

    // Small numbers are the likeliest to get past a member's first checks.
    std::string AnyArgument() {
        // The limits count from the start of kOddValues, so the order of that list matters: the
        // first draws from 0 to 3, the second adds -1, -2, 10, 23, 30 and 24, and the third takes
        // in all 49 entries.
        const std::size_t limits[] = {4, 10, kOddValues.size() + kOddObjects.size()};
        const std::size_t kind = Below(std::size(limits) + 1);
        return kind < std::size(limits) ? "Odd(" + std::to_string(Below(limits[kind])) + ')'
                                        : "Objects(" + std::to_string(Below(kSomeObjects)) + ')';
    }

    std::mt19937_64 m_random;
};

// A script may ask for 2,147,483,647 values, and a large machine would grant them.
void* ModestMalloc(std::size_t size) {
    // 2,147,483,647 doubles would need over 17 GB, while this limit lets 2,500,000 through. Beyond
    // it the caller gets the null that malloc returns when memory runs out.
    return size > 20'000'000 ? nullptr : std::malloc(size);
}

// Answers how many channels gave values.
int PullWhatCanBePulled(standin::DataSource& source) {
    int pulled = 0;
    // This stands outside the try, so an error from the root's properties makes the caller's
    // EXPECT_NO_THROW fail.
    source.Properties(RootOf(source));
    for (const standin::Instance& channel : AllChannels(source)) {
        try {
            pulled += !ReadChannel(source, channel, {.window = 7, .maxValues = 20}).values.empty();
        } catch (const PluginError&) {
            // An error is a fair answer for a channel that makes no sense.
        }
    }
    return pulled;
}

// The empty text at the end of a file, and rings of objects outside the tree.
TEST(AbusiveScripts, NeitherCrashNorKeepTheFileOpen) {
    const Medley medley(100, 8);
    for (const char* script : {
             R"(File.Position = File.Size : x = Trim(File.GetNextLine()) & Trim(File.GetCharacters(1)))",
             R"(Set c = File.GetBinaryBlock().Channels.Add("a", eI32) : c.Properties.Add "ring", c)",
             R"(Set g = Root.ChannelGroups.Add("g") : g.Properties.Add "ring", Array(g, File)
                Root.ChannelGroups.RemoveAll)",
             R"(Set p = Root.Properties.Add("ring", 1) : p.Value = Array(p, File)
                Root.Properties.Remove "ring")",
         }) {
        // The ScriptRun is a temporary that ends with this statement, so the next one checks the
        // file after the run is gone.
        EXPECT_FALSE(ScriptRun(script, {.dataPath = medley.DataPath()}).Error()) << script;
        ASSERT_TRUE(medley.IsReleased()) << script;
    }
}

// LIRO_ROUNDS sets how many scripts there are, and LIRO_SEED the number of the first.
TEST(AbusiveScripts, HarmNeitherTheHostNorTheNextLoad) {
    // The list is split at white space, so a template in kMembers must not contain any.
    std::istringstream list(kMembers);
    const std::vector<std::string> members{std::istream_iterator<std::string>(list), {}};
    const wchar_t* const versions[] = {L"1.7", L"1.0", L"1.3", L"1.4", L"1.5", L"1.6"};
    const Medley medley(100, 8);
    // Read as two little-endian doubles, eight 0xFF bytes are a NaN, and six zeros with F0 7F are
    // positive infinity. The two reads in kOddValues take them in this order.
    medley.Folder().Write(L"numbers", std::string(8, '\xFF') + std::string(6, '\0') + "\xF0\x7F");
    const standin::PluginLibrary library;
    const ImportRoute modesty(library.Module(), "malloc", ModestMalloc);

    const std::uint64_t first = Setting("LIRO_SEED", 0);
    int pulled = 0;
    // By default each member comes up twice: in the first pass over the list with version 1.7, in
    // the second with an older one.
    for (std::uint64_t round = first; round < first + Setting("LIRO_ROUNDS", 2 * members.size()); ++round) {
        const std::string& member = members[round % members.size()];
        const bool isNewest = round / members.size() % 2 == 0;
        SCOPED_TRACE("round " + std::to_string(round) + ", " + member);
        // Older versions are picked by 1 + round % 5, so in such a pass a round ending in 7 takes
        // versions[3], which is 1.4. The round is also the seed, so setting LIRO_SEED to a failed
        // round starts again with the same script.
        ScriptRun run(Abuser(round).Script(members, member),
                      {.version = versions[isNewest ? 0 : 1 + round % 5],
                       .dataPath = medley.DataPath(),
                       .globals = kGlobals});
        // The script resumes after its own errors, so calls that are merely refused do not show up
        // here.
        ASSERT_FALSE(run.Error()) << run.Error()->what();
        // An older version may lack the member altogether, so only the newest has to find it.
        if (isNewest) {
            EXPECT_EQ(run.Notes(), Notes{"True"}) << "no object has the member";
        }
        EXPECT_NO_THROW(pulled += PullWhatCanBePulled(run.Source()));
        // The run stays in scope until the end of the round, so it is closed by hand before the
        // file is checked.
        run.Close();
        ASSERT_TRUE(medley.IsReleased());
    }
    std::cout << pulled << " channels pulled\n";
    medley.ExpectRight(medley.Load().Tree());
}

}  // namespace
}  // namespace liro::test
