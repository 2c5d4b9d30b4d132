#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "support/ScriptRun.h"

namespace liro::test {

// Runs a script that has `Publish block`, which puts the block's channels into a new group, `NoteValues
// channel`, which notes all values in one line, and `AddColumn(block, name, type, characters)`.
inline ScriptRun RunBlockScript(std::string_view body, RunOptions options) {
    options.globals = R"(
        Sub Publish(block)
            Dim group, channel
            Set group = Root.ChannelGroups.Add("g")
            For Each channel In block.Channels
                group.Channels.AddDirectAccessChannel channel
            Next
        End Sub
        Sub NoteValues(channel)
            Dim text, i
            For i = 1 To channel.Size
                text = text & "[" & channel.Values(i) & "]"
            Next
            Note "" & text
        End Sub
        Function AddColumn(block, name, dataType, characters)
            Dim channel
            Set channel = block.Channels.Add(name, dataType)
            channel.Formatter.CharacterCount = characters
            Set AddColumn = channel
        End Function)";
    return ScriptRun(body, options);
}

// The host gets these values, all of them valid, whether it asks at once or in small windows.
inline void ExpectValues(ScriptRun& run, std::wstring_view name, const Values& expected) {
    for (const std::uint32_t window : {standin::kWindow, 1u, 2u})
        EXPECT_EQ(run.ValuesOf(name, window), expected) << standin::ToUtf8(name) << " by " << window;
}

// The numbers of the errors among the notes, without their texts.
inline Notes WithoutErrorTexts(Notes notes) {
    for (std::string& note : notes)
        note = note.substr(0, note.find(": "));
    return notes;
}

}  // namespace liro::test
