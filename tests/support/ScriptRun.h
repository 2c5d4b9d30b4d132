#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/PluginError.h"
#include "host/Tree.h"
#include "support/TempFolder.h"

namespace liro::test {

using standin::PluginError;
using standin::Time;
using standin::Value;
using standin::Values;
using Notes = std::vector<std::string>;

// A value whose flag is 0.
inline const Value kNone;

struct RunOptions {
    std::wstring version = L"1.7";
    // The bytes of the data file that ReadStore gets as `File`, ...
    std::optional<std::string> data = {};
    // ... or the path of one that exists. With neither, ReadStore has no parameter.
    std::wstring dataPath = {};
    // Script text outside ReadStore, such as further procedures.
    std::string globals = {};
};

// The two texts that a host hands over.
struct HostTexts {
    std::wstring definition;
    std::wstring parameterization;
};

// The full path of examples/NAME/FILE.
std::wstring ExamplePath(const std::wstring& name, const std::wstring& file);

// Runs a real VBScript through the real DLL and the stand-in host, and keeps the data source open.
// When the last run ends, the test fails if a block of the host's memory is left.
//
//     ScriptRun run(R"(
//         Set c = Root.ChannelGroups.Add("g").Channels.Add("a", eI32)
//         c.Values(2) = 7
//         Note c.Size)");
//     EXPECT_EQ(run.Notes(), (Notes{"2"}));
//     EXPECT_EQ(run.ValuesOf(L"a"), (Values{kNone, 7}));
class ScriptRun {
public:
    // `body` is the inside of ReadStore, in the ANSI code page; its first line is the script's second.
    // It may call `Note value`, which records the value as text ("Null", "Empty", "Nothing" and "Object" for
    // those), and under On Error Resume Next `NoteError`, which records "NUMBER: DESCRIPTION" or "ok" and
    // clears the error.
    explicit ScriptRun(std::string_view body, const RunOptions& options = {});

    // Hands over the texts as they are; see host/Definition.h.
    explicit ScriptRun(const HostTexts& texts);

    // Runs examples/NAME/NAME.vbs, on the data file of that folder if one is named.
    static ScriptRun Example(const std::wstring& name, const std::wstring& dataFile = {});

    ScriptRun(ScriptRun&&) noexcept;
    ~ScriptRun();

    // How the load failed, if it did. The members below throw that error, which fails the test with its text.
    const std::optional<PluginError>& Error() const;

    // What the script noted, in UTF-8. Pulls no values.
    test::Notes Notes();

    // Walks the whole tree afresh.
    standin::Tree Tree(const standin::WalkOptions& options = {});

    // Pulls only the first channel of that name, `window` values at a time.
    standin::Channel Channel(std::wstring_view name, std::uint32_t window = standin::kWindow);
    Values ValuesOf(std::wstring_view name, std::uint32_t window = standin::kWindow);

    // For single questions of the host; see host/DataSource.h.
    standin::DataSource& Source();

    // The full path of the data file.
    const std::wstring& DataPath() const;

    // Gives back the host's last reference; the files stay until the run is destroyed.
    void Close();

private:
    struct State;
    std::unique_ptr<State> m_state;
};

}  // namespace liro::test
