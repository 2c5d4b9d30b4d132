/*
 * Builds files whose contents follow from a base and a row number, and checks loaded trees against
 * them. The constructor writes each data line and records in the same turn what every channel must
 * give for it, so script, line layout and expected values have to change together. The plain and
 * the patient script share one body and differ in how they meet an error. Loads take a script's
 * path, and the checks look up the expected values by channel name.
 */
#include "robustness/Medley.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>

#include "base/UniqueHandle.h"
#include "host/Definition.h"

namespace liro::test {
namespace {

// Six digits three times, `t` with four digits, a year, four semicolons and a line feed make 32
// bytes. The script has the same 32 written out. It holds only while the numbers fit six digits
// and the rows four, so `base` + 13 * (`rows` - 1) + 2 must stay below 1,000,000.
constexpr int kLineSize = 32;

// `Again()` follows each read of the script's own. It is true when that read is to be repeated.
constexpr const char* kScript = R"(
    Set channels = Root.ChannelGroups.Add("g").Channels
    Set own = channels.Add("own", eString)
    File.Formatter.Delimiters = ";"
    File.Formatter.TimeFormat = "YYYY"
    Do : Set text = File.GetStringBlock() : Loop While Again()
    Set fixed = File.GetFixedWidthBlock()
    Set binary = File.GetBinaryBlock()
    binary.BlockWidth = 32

    names = Array("a", "b", "c", "text", "year")
    types = Array(eI32, eR64, eR64, eString, eTime)
    For i = 0 To 4
        channels.AddDirectAccessChannel text.Channels.Add(names(i), types(i))
    Next
    For i = 0 To 2
        Set column = fixed.Channels.Add("fixed " & names(i), types(i))
        column.Formatter.CharacterCount = 7
        channels.AddDirectAccessChannel column
        channels.AddDirectAccessChannel binary.Channels.Add("byte " & i, eByte)
    Next
    Set sum = channels.AddProcessedChannel("sum", eR64, eAddProcessor)
    sum.Channels.Add channels.Item("a")
    sum.Channels.Add channels.Item("fixed b")
    sum.Channels.Add channels.Item("byte 0")
    Set stored = OpenStore(File.Info.Drive & File.Info.Directory & "store", "StandIn").Children.Item(1)
    Set stored = stored.Children.Item(1).Channels.Item(1)
    channels.AddStoreChannel stored
    Set joined = channels.AddProcessedChannel("joined", eR64, eConcatProcessor)
    joined.Channels.Add stored
    joined.Channels.Add channels.Item("fixed c")
    channels.AddImplicitChannel "axis", 1, 2, 10, eI32
    Set scaled = channels.Add("scaled", eI32)
    scaled.Factor = 2
    scaled.Properties.Add "when", CreateTime(2020, 1, 2, 3, 4, 5, 6, 7, 8)

    last = File.Size / 32 - 1
    Do : n = File.SkipLines(last \ 2) : Loop While Again()
    Do : value = File.GetNextStringValue(eI32) : Loop While Again()
    own.Values(1) = n & " " & value
    Do : value = File.GetCharacters(32 * (last - n) - 7) : Loop While Again()
    Do : value = Len(value) & " " & File.GetNextLine() : Loop While Again()
    own.Values(2) = value
    File.Position = 32
    Do : value = File.GetNextBinaryValue(eByte) : Loop While Again()
    own.Values(3) = CStr(value)
    Do : value = channels.Item("fixed a").Values(last + 1) : Loop While Again()
    scaled.Values(2) = value
End Sub

Function Again()
    Again = Err.Number <> 0 And Failures = 0
    If Err.Number <> 0 Then Failures = Failures + 1
    Err.Clear
End Function

Dim Failures
)";

// The text stops inside the column, and the constructor appends `base` as its value. The channel
// is expected to give a missing value and then `base`.
constexpr const char* kStore = R"(
    entity mqx_root aotest
      relation children mqx_channelgroup test
    entity mqx_channelgroup aomeasurement
      relation test mqx_root children
      relation measurement_quantities mqx_channel measurement
    entity mqx_channel aomeasurementquantity
      relation measurement mqx_channelgroup measurement_quantities
    instance mqx_root T
    instance mqx_channelgroup M test T
    instance mqx_channel stored measurement M
      column R64 1@0 )";
constexpr const char* kSecondStoreChannel = "\ninstance mqx_channel line measurement M\nlinear R64 5 0 1\n";

std::wstring Wide(const std::string& text) {
    return {text.begin(), text.end()};
}

}  // namespace

Medley::Medley(int base, int rows) {
    std::string data;
    // `joined` begins with the two values of `stored`, and the loop appends column c behind them.
    // Base 100 gives none, 100, 102, 115 and so on.
    m_expected[L"stored"] = m_expected[L"joined"] = {kNone, base};
    for (int row = 0; row < rows; ++row) {
        // Different steps keep the columns apart, so that a mix-up shows. Row 2 of base 100 is
        // `000114;000123;000128;t0002;1952`.
        const std::array numbers{base + 7 * row, base + 11 * row + 1, base + 13 * row + 2};
        const int year = 1950 + row % 100;
        std::array<char, 2 * kLineSize> line;
        std::snprintf(line.data(), line.size(), "%06d;%06d;%06d;t%04d;%04d\n", numbers[0], numbers[1],
                      numbers[2], row, year);
        data += line.data();
        for (std::size_t i = 0; i < numbers.size(); ++i) {
            const std::wstring name(1, L"abc"[i]);
            m_expected[name].push_back(numbers[i]);
            m_expected[L"fixed " + name].push_back(numbers[i]);
            m_expected[L"byte " + std::to_wstring(i)].push_back(line[i]);
        }
        // The text begins at offset 21, behind three numbers of six digits and their semicolons.
        m_expected[L"text"].push_back(Wide({&line[21], 5}));
        m_expected[L"year"].push_back(Time{std::to_string(year) + "-01-01T00:00:00.000000000"});
        // The first byte counts with its character code. Row 0 of base 100 gives 100 + 101 + 48 =
        // 249.
        m_expected[L"sum"].push_back(numbers[0] + numbers[1] + line[0]);
        m_expected[L"joined"].push_back(numbers[2]);
    }
    const int last = rows - 1;
    m_expected[L"axis"] = {1, 2};
    m_expected[L"scaled"] = {kNone, base + 7 * last};
    // Follows the script's own reads. With base 100 and 8 rows, `last` is 7: three lines are
    // skipped and row 3 gives "3 121". Behind those 7 characters, 32 * 4 - 7 = 121 more lead to
    // the last line, which gives "121 000149;000178;000193;t0007;1957". The third value is the
    // first byte of the second line, so there must be at least two rows.
    m_expected[L"own"] = {std::to_wstring(last / 2) + L' ' + std::to_wstring(base + 7 * (last / 2)),
                          std::to_wstring(kLineSize * (last - last / 2) - 7) + L' ' +
                              Wide(data.substr(data.size() - kLineSize, kLineSize - 1)),
                          std::to_wstring(data[kLineSize])};

    m_data = m_folder.Write(L"data", data);
    m_folder.Write(L"store", kStore + std::to_string(base) + kSecondStoreChannel);
    m_script = m_folder.Write(L"plain.vbs", std::string("Sub ReadStore(File)") + kScript);
    // Without this statement an error ends the script before `Again()` is reached. With it, the
    // first failed read is repeated once, and later errors are counted but not retried.
    m_patientScript =
        m_folder.Write(L"patient.vbs", std::string("Sub ReadStore(File)\nOn Error Resume Next") + kScript);
}

ScriptRun Medley::Load(const std::wstring& scriptPath) const {
    return ScriptRun(
        HostTexts{standin::MakeDefinition(scriptPath, L"1.7", true), standin::MakeParameterization(m_data)});
}

void Medley::ExpectRight(const standin::Channel& channel) const {
    const Values& expected = m_expected.at(channel.name);
    // With equal sizes made sure of, a mismatch before the end of one range is also before the end
    // of the other, and both can be dereferenced.
    ASSERT_EQ(channel.values.size(), expected.size()) << channel.name;
    const auto [wrong, right] = std::ranges::mismatch(channel.values, expected);
    if (right != expected.end())
        ADD_FAILURE() << standin::Quoted(channel.name) << " has " << *wrong << " in place of " << *right;
}

void Medley::ExpectRight(const standin::Tree& tree) const {
    // The loop sees only channels that are there, so a lost one shows in the count alone.
    EXPECT_EQ(tree.groups.at(0).channels.size(), kChannelCount);
    for (const standin::Channel& channel : tree.groups.at(0).channels)
        ExpectRight(channel);
}

bool Medley::IsReleased() const {
    // Share mode 0 makes the call fail while anyone else has the file open. The handle is closed
    // again at the end of the statement.
    return qo::FileHandle(qo::NullIfInvalid(
               CreateFileW(m_data.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr))) != nullptr;
}

}  // namespace liro::test
