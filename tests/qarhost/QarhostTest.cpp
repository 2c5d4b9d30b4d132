/*
 * Runs qarhost.exe as a separate process and checks what a caller sees of it: the exit code, the
 * output and the errors. The tests write scripts, data and definitions into a temporary folder or
 * use the ramp example, pass them through Qarhost and compare the result. They cover the tree,
 * json and summary formats, the ways of giving arguments, and failures from a bad command line to
 * a crash. The last two drive the script engine to the limits of its stack, with Wine's heap
 * checks switched off by WithoutHeapChecks.
 */
#include <gmock/gmock.h>

#include <cmath>
#include <optional>

#include "host/Definition.h"
#include "host/HostRegistry.h"
#include "host/Process.h"
#include "support/ScriptRun.h"

namespace liro::test {
namespace {

using testing::HasSubstr;
using testing::StartsWith;

standin::ProcessResult Qarhost(const std::vector<std::wstring>& arguments) {
    return standin::RunProgram(standin::ProgramFolder() + L"qarhost.exe", arguments);
}

const std::wstring kRamp = ExamplePath(L"ramp", L"ramp.vbs");

constexpr const char* kStackOverflow =
    "qarhost: stack overflow: the script's calls nest too deep, or it lets go of too long a chain of objects "
    "at "
    "once\n";

// Starts the programs of this process without Wine's heap checks, for as long as it lives.
class WithoutHeapChecks {
public:
    // A program gets its environment when it starts, so this object has to exist before Qarhost is
    // called.
    WithoutHeapChecks() {
        std::wstring value(kMaxValue, L'\0');
        const DWORD size = GetEnvironmentVariableW(kName, value.data(), kMaxValue);
        // On success the call returns the length without the terminator, and for too small a
        // buffer the size it needs, so a result below kMaxValue means that the value was read
        // whole. Zero leaves m_before empty, and the destructor then deletes the variable.
        if (size > 0 && size < kMaxValue)
            m_before = value.substr(0, size);
        SetEnvironmentVariableW(kName, L"-all");
    }
    WithoutHeapChecks(const WithoutHeapChecks&) = delete;
    WithoutHeapChecks& operator=(const WithoutHeapChecks&) = delete;
    ~WithoutHeapChecks() { SetEnvironmentVariableW(kName, m_before ? m_before->c_str() : nullptr); }

private:
    static constexpr const wchar_t* kName = L"WINEDEBUG";
    static constexpr DWORD kMaxValue = 256;
    std::optional<std::wstring> m_before;
};

TEST(Qarhost, PrintsTheTreeAsAUserMeansIt) {
    const auto result = Qarhost({kRamp});
    EXPECT_EQ(result.exitCode, 0u);
    // The channels of 6 rows show five values and an ellipsis, the one of 3 rows shows them all,
    // with a dash for the missing one.
    EXPECT_EQ(result.output, R"(Korvile root
  title = "Korvile"
  author = "Test bench 4"
  datetime = 2024-05-17 08:30:00.25
  group Ramp
    steps = 6
    channel Time [s]: DT_DOUBLE, 6 rows, implicit
      0, 0.5, 1, 1.5, 2, ...
    channel Voltage [V]: DT_SHORT, 6 rows, scaled
      -0.5, 0, 0.5, 1, 1.5, ...
    channel Remark: DT_STRING, 3 rows
      "start", -, "check"
)");
}

TEST(Qarhost, JsonIsWhatTheHostWasGiven) {
    const TempFolder folder;
    // Row 1 of the float channel is never set and becomes null. Its factor of 2 shows in
    // generation_parameters while the value stays raw: 0.1 as a 32-bit float, 0.10000000149011612.
    // The implicit channel lists its start 5 and increment 2 in place of its 100 rows.
    const std::wstring script = folder.Write(L"a & \u00e4.vbs", R"(Sub ReadStore(File)
        Set channels = Root.ChannelGroups.Add("g").Channels
        Set c = channels.Add("float", eR32)
        c.Factor = 2
        c.Values(2) = 0.1
        Set c = channels.Add("odd", eR64)
        For i = 1 To 4
            c.Values(i) = File.GetNextBinaryValue(eR64)
        Next
        channels.Add("text", eString).Values(1) = """\" & vbTab & Chr(1) & Chr(228)
        channels.Add("time", eTime).Values(1) = CreateTime(2024, 2, 29, 23, 59, 58, 1, 2, 3)
        channels.AddImplicitChannel "steps", 5, 2, 100, eI32
        End Sub)");
    // JSON has no numbers for NaN and infinity, so these come out as strings, while -0.0 has to
    // keep its sign.
    const double odd[] = {NAN, -INFINITY, 1e300, -0.0};
    // The length is given because the doubles contain zero bytes, at which a plain character
    // pointer would end.
    const std::wstring data = folder.Write(L"\u20ac.bin", {reinterpret_cast<const char*>(odd), sizeof odd});

    const std::string json = Qarhost({L"--format", L"json", script, data}).output;
    for (const char* part : {
             R"({"name": "€.bin", "properties": {"name": "€.bin", "description": "", "title": "Korvile",)",
             R"("datatype": "DT_FLOAT", "representation": "raw_linear", "rows": 2, )"
             R"("generation_parameters": [0, 2], "values": [null, 0.10000000149011612]})",
             R"("values": ["NaN", "-Infinity", 1e+300, -0.0]})",
             R"("values": ["\"\\\t\u0001ä"]})",
             R"("values": ["2024-02-29T23:59:58.001002003"]})",
             R"("implicit_linear", "rows": 100, "generation_parameters": [], "values": [5, 2]}]}]})",
         }) {
        EXPECT_THAT(json, HasSubstr(part));
    }
}

TEST(Qarhost, SummaryCountsAndSumsTheValidRawValues) {
    const TempFolder folder;
    const std::wstring definition =
        folder.Write(L"ramp.xml", standin::ToUtf8(standin::MakeDefinition(kRamp, L"1.5", false)));
    const std::string summary =
        Qarhost({L"--format", L"summary", L"--definition", definition, L"--parameters", L""}).output;
    EXPECT_THAT(summary, StartsWith("{\"seconds\": "));
    // The sum is over the stored shorts; the tree prints the same channel scaled, as -0.5, 0, 0.5
    // and so on.
    EXPECT_THAT(summary, HasSubstr(R"({"name": "Voltage", "rows": 6, "valid": 6, "sum": 1050})"));
    // One of the three remarks is missing, so two are valid, and strings add nothing to the sum.
    EXPECT_THAT(summary, HasSubstr(R"({"name": "Remark", "rows": 3, "valid": 2, "sum": 0})"));
}

TEST(Qarhost, TakesItsWordsFromAFile) {
    const TempFolder folder;
    using namespace std::string_literals;
    const std::wstring script = folder.Write(L"\u00e4 \u20ac.vbs", "Sub ReadStore\nEnd Sub");
    // Each word ends with a zero, the last one too. The s suffix keeps the zeros inside the
    // literal, where a plain one would stop at the first.
    const auto result =
        Qarhost({L"--words", folder.Write(L"words", "--format\0json\0"s + standin::ToUtf8(script) + '\0')});
    EXPECT_EQ(result.exitCode, 0u) << result.errors;
    EXPECT_THAT(result.output, StartsWith(R"({"name": "Korvile root", )"));
}

TEST(Qarhost, FailuresGoToStandardErrorAlone) {
    const TempFolder folder;
    const std::wstring refusing =
        folder.Write(L"no.vbs", "Sub ReadStore\nRaiseError \"bad header\"\nEnd Sub");
    // The 13 characters are the 8 of --format, a zero and the 4 of json, so no zero ends the last
    // word.
    const std::wstring unended = folder.Write(L"unended", std::string("--format\0json", 13));
    // Status 1 goes with errors that carry the plug-in's code, and status 2 with a command line
    // that can't be carried out. The last row shows that --words is not accepted when another
    // argument follows its file.
    const struct {
        std::vector<std::wstring> arguments;
        unsigned exitCode;
        const char* errors;
    } cases[] = {
        {{refusing}, 1, "error 65: bad header\n"},
        {{L"--plugin-version", L"1.2", kRamp}, 1, "error 65: Cannot read the parameter string."},
        {{}, 2, "qarhost: name one script"},
        {{L"--format", L"xml", kRamp}, 2, "qarhost: unknown format xml\nusage:"},
        {{kRamp, L"--format"}, 2, "qarhost: --format needs a value"},
        {{L"--definition", kRamp}, 2, "qarhost: --definition and --parameters go together"},
        {{L"--definition", kRamp, L"--parameters", L"", L"--parameters-file", kRamp},
         2,
         "qarhost: give --parameters or --parameters-file, not both"},
        {{L"--definition", kRamp, L"--parameters-file", folder.PathOf(L"missing")}, 2, "qarhost: can't read"},
        {{L"--words", folder.PathOf(L"missing")}, 2, "qarhost: can't read"},
        {{L"--words", unended}, 2, "qarhost: the last word in"},
        {{L"--words", unended, kRamp}, 2, "qarhost: unknown option --words"},
    };
    // Only the start of the errors is compared, since some go on with a path or the usage.
    for (const auto& [arguments, exitCode, errors] : cases) {
        const auto result = Qarhost(arguments);
        EXPECT_THAT(result.errors, StartsWith(errors));
        EXPECT_EQ(result.exitCode, exitCode) << errors;
        EXPECT_EQ(result.output, "") << errors;
    }
}

// A crash's report, which Wine's debugger writes, goes to standard error with a failing status; the output is
// what a caller parses. Wine's debugger can't read the checked build's debugging information: there it writes
// the report's head, and ends with a status of its own.
TEST(Qarhost, CrashIsReportedAmongTheErrors) {
    const TempFolder folder;
    const std::wstring script =
        folder.Write(L"crash.vbs", "Sub ReadStore\nDim a\nReDim a(200000000)\nEnd Sub");
    const auto result = Qarhost({L"--format", L"json", script});
    EXPECT_NE(result.exitCode, 0u);
    EXPECT_EQ(result.output, "");
    EXPECT_THAT(result.errors, HasSubstr("\nUnhandled exception: page fault"));
}

// Under Wine the engine recurses on the stack with no limit of its own, where the Windows engine raises "Out
// of stack space". A script's calls nest as deep as the guide promises, and deeper ones end the run as a
// crash that says why, never as a quiet failure.
TEST(Qarhost, CallsNestDeepAndTooDeepEndsAsAStackOverflow) {
    // Wine's heap checks watch the memory of the engine too, and would make a million of its calls take
    // minutes.
    const WithoutHeapChecks quick;
    const TempFolder folder;
    // Each level adds 1 to what the level below returns, so a result equal to the depth proves
    // that every call was made and came back: R(2) is R(1) + 1, which is 0 + 1 + 1.
    const auto nesting = [&](int functionDepth, int methodDepth) {
        const std::string script = R"(Function R(n)
                If n > 0 Then R = R(n - 1) + 1 Else R = 0
            End Function
            Class Walker
                Public Function Down(n, text, count)
                    If n > 0 Then Down = Me.Down(n - 1, text & "", count + 1) + 1 Else Down = 0
                End Function
            End Class
            Sub ReadStore
                Set w = New Walker
                Root.Properties.Add "function", R()" +
                                   std::to_string(functionDepth) + R"()
                Root.Properties.Add "method", w.Down()" +
                                   std::to_string(methodDepth) + R"(, "x", 1)
            End Sub)";
        return Qarhost({folder.Write(L"nest.vbs", script)});
    };

    const auto deep = nesting(6000, 200000);
    EXPECT_EQ(deep.exitCode, 0u) << deep.errors;
    EXPECT_THAT(deep.output, HasSubstr("  function = 6000\n  method = 200000\n"));

    // Only the function goes too deep here. The exit code is the exception's own, and nothing
    // reaches the output although ReadStore had begun.
    const auto tooDeep = nesting(1000000, 0);
    EXPECT_EQ(tooDeep.exitCode, static_cast<unsigned long>(EXCEPTION_STACK_OVERFLOW));
    EXPECT_THAT(tooDeep.errors, HasSubstr(kStackOverflow));
    EXPECT_EQ(tooDeep.output, "");
}

// Wine's engine releases a chain of objects recursively: one let go of at once overflows the stack beyond
// about 1,100,000 links, and the guide's way, from the head link by link, releases any length.
TEST(Qarhost, LongChainIsReleasedLinkByLink) {
    const WithoutHeapChecks quick;
    const TempFolder folder;
    // Each new link points to the former head. After the loop link and head hold the same object,
    // so link has to be cleared first: otherwise setting head to Nothing would release nothing.
    // The 1,500,000 links are well over the length that overflows.
    const auto release = [&](const std::string& statements) {
        return Qarhost({folder.Write(L"chain.vbs", R"(Class Chained
                Public NextLink
            End Class
            Sub ReadStore
                Set head = Nothing
                For i = 1 To 1500000
                    Set link = New Chained
                    Set link.NextLink = head
                    Set head = link
                Next
                Set link = Nothing
                )" + statements + R"(
                If head Is Nothing Then Root.Properties.Add "released", "all"
            End Sub)")});
    };

    const auto atOnce = release("Set head = Nothing");
    EXPECT_EQ(atOnce.exitCode, static_cast<unsigned long>(EXCEPTION_STACK_OVERFLOW));
    EXPECT_THAT(atOnce.errors, HasSubstr(kStackOverflow));

    // Each step fetches the next link before the old head goes, so a release frees one object and
    // not the rest of the chain. The property is written only if the script gets to its end.
    const auto linkByLink = release("Do Until head Is Nothing : Set head = head.NextLink : Loop");
    EXPECT_EQ(linkByLink.exitCode, 0u) << linkByLink.errors;
    EXPECT_THAT(linkByLink.output, HasSubstr("  released = \"all\"\n"));
}

}  // namespace
}  // namespace liro::test
