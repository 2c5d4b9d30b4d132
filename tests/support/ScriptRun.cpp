#include "support/ScriptRun.h"

#include <gtest/gtest.h>

#include <atomic>
#include <sstream>

#include "host/Definition.h"
#include "host/Host.h"
#include "host/Walk.h"

namespace liro::test {
namespace {

using standin::Host;

// The notes reach the host as one text property of the root, each ended by a record separator.
constexpr std::wstring_view kNotesProperty = L"test_notes";
constexpr char kNoteEnd = 30;
constexpr std::string_view kAfterBody = R"(
    If TestNotes <> "" Then Root.Properties.Add "test_notes", TestNotes
End Sub

Dim TestNotes

Sub Note(value)
    Dim text
    If IsObject(value) Then
        If value Is Nothing Then text = "Nothing" Else text = "Object"
    ElseIf IsNull(value) Then
        text = "Null"
    ElseIf IsEmpty(value) Then
        text = "Empty"
    Else
        text = CStr(value)
    End If
    TestNotes = TestNotes & text & Chr(30)
End Sub

Sub NoteError
    If Err.Number = 0 Then Note "ok" Else Note Err.Number & ": " & Err.Description
    Err.Clear
End Sub
)";

HostTexts TextsFor(const std::wstring& script, const std::wstring& version, const std::wstring& dataPath) {
    return {standin::MakeDefinition(script, version, !dataPath.empty()),
            standin::MakeParameterization(dataPath)};
}

// Checks the host's memory when the last of the overlapping runs ends.
class BlockWatch {
public:
    BlockWatch() {
        Host::Instance().PoisonBlocks(true);
        if (runs++ == 0)
            blocksBefore = Host::Instance().LiveBlocks();
    }
    ~BlockWatch() {
        if (--runs == 0) {
            EXPECT_EQ(Host::Instance().LiveBlocks(), blocksBefore) << "blocks of the host's memory are left";
        }
    }

private:
    static inline std::atomic<int> runs = 0;
    static inline std::atomic<std::int64_t> blocksBefore = 0;
};

}  // namespace

struct ScriptRun::State {
    TempFolder folder;
    BlockWatch watch;
    standin::PluginLibrary library;
    std::optional<standin::DataSource> source{library};
    std::optional<PluginError> error;
    std::wstring dataPath;

    void Load(const HostTexts& texts) {
        try {
            source->Load(texts.definition, texts.parameterization);
        } catch (const PluginError& failure) {
            error = failure;
        }
    }
};

ScriptRun::ScriptRun(std::string_view body, const RunOptions& options) : m_state(std::make_unique<State>()) {
    m_state->dataPath = options.data ? m_state->folder.Write(L"data.dat", *options.data) : options.dataPath;
    std::string script = m_state->dataPath.empty() ? "Sub ReadStore()\n" : "Sub ReadStore(File)\n";
    script.append(body).append(kAfterBody).append(options.globals).append("\n");
    m_state->Load(TextsFor(m_state->folder.Write(L"script.vbs", script), options.version, m_state->dataPath));
}

ScriptRun::ScriptRun(const HostTexts& texts) : m_state(std::make_unique<State>()) {
    m_state->Load(texts);
}

std::wstring ExamplePath(const std::wstring& name, const std::wstring& file) {
    return std::filesystem::absolute(std::filesystem::path(LIRO_EXAMPLES_DIR) / name / file).wstring();
}

ScriptRun ScriptRun::Example(const std::wstring& name, const std::wstring& dataFile) {
    const std::wstring dataPath = dataFile.empty() ? dataFile : ExamplePath(name, dataFile);
    ScriptRun run(TextsFor(ExamplePath(name, name + L".vbs"), RunOptions().version, dataPath));
    run.m_state->dataPath = dataPath;
    return run;
}

ScriptRun::ScriptRun(ScriptRun&&) noexcept = default;
ScriptRun::~ScriptRun() = default;

const std::optional<PluginError>& ScriptRun::Error() const {
    return m_state->error;
}

Notes ScriptRun::Notes() {
    test::Notes notes;
    std::istringstream text(standin::ToUtf8(TextOf(Source(), RootOf(Source()), kNotesProperty)));
    for (std::string note; std::getline(text, note, kNoteEnd);)
        notes.push_back(note);
    return notes;
}

standin::Tree ScriptRun::Tree(const standin::WalkOptions& options) {
    standin::Tree tree = ReadTree(Source(), options);
    std::erase_if(tree.properties, [](const auto& property) { return property.name == kNotesProperty; });
    return tree;
}

standin::Channel ScriptRun::Channel(std::wstring_view name, std::uint32_t window) {
    for (const standin::Instance& channel : AllChannels(Source())) {
        if (TextOf(Source(), channel, L"name") == name)
            return ReadChannel(Source(), channel, {.window = window});
    }
    throw std::out_of_range("no channel " + standin::Quoted(name));
}

Values ScriptRun::ValuesOf(std::wstring_view name, std::uint32_t window) {
    return Channel(name, window).values;
}

standin::DataSource& ScriptRun::Source() {
    if (m_state->error)
        throw *m_state->error;
    return m_state->source.value();
}

const std::wstring& ScriptRun::DataPath() const {
    return m_state->dataPath;
}

void ScriptRun::Close() {
    m_state->source.reset();
}

}  // namespace liro::test
