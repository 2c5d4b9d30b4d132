#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <random>
#include <span>
#include <string>

namespace liro::test {

// Cuts, mutates and pads a text or a file's bytes. The same seed gives the same damage everywhere.
template <class Text>
class Damage {
public:
    // `tokens` are pieces that mean something to the reader of the text.
    Damage(std::uint64_t seed, std::span<const Text> tokens) : m_random(seed), m_tokens(tokens) {}

    Text operator()(Text text) {
        // Mostly a single blow, so that the reader gets far.
        for (std::size_t blows = Below(2) ? 1 : 1 + Below(6); blows > 0; --blows)
            Strike(text);
        return text;
    }

private:
    static constexpr std::size_t kLongestPiece = 40;
    // Longer than the first windows through which a file is read.
    static constexpr std::size_t kLongestPadding = 10'000;

    std::size_t Below(std::size_t limit) { return m_random() % limit; }
    Text AnyUnit() { return Text(1, static_cast<Text::value_type>(Below(2) ? Below(128) : m_random())); }
    Text AnyToken() { return Below(3) ? m_tokens[Below(m_tokens.size())] : AnyUnit(); }

    Text Padding(const Text& piece) {
        Text padding;
        const std::size_t size = Below(Below(4) ? 10 * kLongestPiece : kLongestPadding);
        while (!piece.empty() && padding.size() < size)
            padding += piece;
        return padding;
    }

    void Strike(Text& text) {
        const std::size_t at = Below(text.size() + 1);
        const std::size_t length = 1 + Below(kLongestPiece);
        const Text piece = text.substr(Below(text.size() + 1), length);
        const Text token = AnyToken();
        switch (Below(10)) {
        case 0:
            text.resize(at);
            break;
        case 1:
            text.erase(at, length);
            break;
        case 2:
            text.erase(at, 1);
            break;
        case 3:
            text.replace(at, token.size(), token);
            break;
        case 4:
            text.insert(at, token);
            break;
        case 5:
            text.insert(at, piece);
            break;
        case 6:
            text.insert(at, Padding(token));
            break;
        case 7:
            text.insert(at, Padding(piece));
            break;
        case 8:
            text += Padding(token);
            break;
        default:
            if (at < text.size())
                text[at] ^= static_cast<Text::value_type>(1U << Below(8 * sizeof text[at]));
        }
    }

    std::mt19937_64 m_random;
    std::span<const Text> m_tokens;
};

}  // namespace liro::test
