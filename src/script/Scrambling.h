#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// A scrambled script is a marker followed by four hexadecimal digits for each character. That keeps its text
// from a casual reader and is no encryption.
namespace qo::script {

struct ScrambleKey {
    std::wstring_view marker;
    std::uint16_t start = 0;
};

// What a run uses. Its start key is the build setting LIRO_SCRAMBLE_KEY.
extern const ScrambleKey kScriptScrambleKey;

// A text without the marker comes back as it is. Malformed groups give whatever they give; a NUL ends the
// text.
std::wstring DecodeScrambledScript(const ScrambleKey& key, std::wstring_view text);

std::wstring EncodeScrambledScript(const ScrambleKey& key, std::wstring_view text);

}  // namespace qo::script
