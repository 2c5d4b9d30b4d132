#include "util/file/csv/PlainLineScanner.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "util/file/Bytes16.h"
#include "util/file/csv/DoubledSigns.h"

namespace qo::util::file {
namespace {

// The window is not widened beyond this for a line; the tokenizer needs no window to hold one.
constexpr std::size_t kMaxLineBytes = 8 * 1024 * 1024;

// A window's bytes as units of one or two bytes. Reading may go a little past the end, into its padding.
template <class Unit>
struct RawText {
    const std::uint8_t* bytes;
    std::size_t size;  // in units

    wchar_t operator[](std::size_t index) const {
        Unit unit;
        std::memcpy(&unit, bytes + index * sizeof unit, sizeof unit);
        return unit;
    }

    Bytes16 Load(std::size_t index) const {
        const std::uint8_t* first = bytes + index * sizeof(Unit);
        return sizeof(Unit) == 1 ? Bytes16::Load(first) : Bytes16::LoadNarrowed(first);
    }

    bool Has(std::wstring_view sequence, std::size_t index) const {
        return std::ranges::all_of(sequence,
                                   [&](wchar_t character) { return (*this)[index++] == character; });
    }
};

// Looks for any of a few ASCII characters, and for those beyond ASCII if it is told to.
class Search {
public:
    static constexpr std::size_t kMaxCharacters = 6;

    Search(std::wstring_view characters, bool findsForeign)
        : m_foreign(static_cast<char>(findsForeign ? kAsciiEnd : 0)),
          m_many(characters.size() > kMaxCharacters / 2) {
        for (std::size_t i = 0; i < kMaxCharacters; ++i)
            m_needles[i] = Bytes16(static_cast<char>(characters[i % characters.size()]));
    }

    // At or beyond the text's size when there is none.
    template <class Unit>
    std::size_t Find(RawText<Unit> text, std::size_t index) const {
        for (; index < text.size; index += Bytes16::kSize) {
            if (const std::uint32_t mask = Hits(text.Load(index)))
                return index + std::countr_zero(mask);
        }
        return index;
    }

    // A bit for each of the kMaskUnits units from `index` on that Find would stop at. Units from the text's
    // size on may have one too, as far as they are loaded.
    static constexpr std::size_t kMaskUnits = 64;

    template <class Unit>
    std::uint64_t Mask(RawText<Unit> text, std::size_t index) const {
        std::uint64_t mask = 0;
        for (std::size_t part = 0; part < kMaskUnits / Bytes16::kSize && index < text.size; ++part) {
            mask |= std::uint64_t{Hits(text.Load(index))} << (part * Bytes16::kSize);
            index += Bytes16::kSize;
        }
        return mask;
    }

private:
    std::uint32_t Hits(Bytes16 bytes) const {
        Bytes16 hits = (bytes & m_foreign) | Matches(bytes, 0);
        if (m_many)
            hits = hits | Matches(bytes, kMaxCharacters / 2);
        return hits.TopBits();
    }

    Bytes16 Matches(Bytes16 bytes, std::size_t first) const {
        return bytes.Equal(m_needles[first]) | bytes.Equal(m_needles[first + 1]) |
               bytes.Equal(m_needles[first + 2]);
    }

    std::array<Bytes16, kMaxCharacters> m_needles;
    Bytes16 m_foreign;
    bool m_many;
};

template <class Unit>
class Scanner final : public PlainLineScanner {
public:
    Scanner(const CsvConfigImp& config, bool asciiOnly)
        : m_config(config),
          m_fieldEnds(config.lineFeeds[0] + config.delimiters.Characters(), asciiOnly),
          m_stringSigns({&config.stringSign, 1}, asciiOnly),
          m_simpleFieldEnds(SimpleFieldEnds(config), asciiOnly),
          m_isSimple(config.lineFeeds.size() == 1 && config.trimCharacters.Characters().empty() &&
                     SimpleFieldEnds(config).size() <= Search::kMaxCharacters) {}

    bool AddRows(CharacterStream& stream, std::uint64_t maxRows, CellStore& cells) override {
        const std::uint64_t rowsBefore = cells.RowCount();
        const std::size_t lookAhead = std::max(m_config.lineFeeds.size(), m_config.commentSigns.size());
        m_fields.resize(cells.ColumnCount());
        for (std::size_t wanted = sizeof(Unit); wanted <= kMaxLineBytes;) {
            const std::uint64_t position = stream.GetPosition();
            const auto bytes = stream.PeekBytes(wanted);
            const std::size_t units = bytes.size() / sizeof(Unit);
            // A sequence that starts within the text can be compared without a further test.
            const Text text{bytes.data(), units - std::min(units, lookAhead)};

            std::size_t used = 0;
            std::size_t reached = 0;
            while (cells.RowCount() < maxRows && SplitLine(text, reached)) {
                AddRow(text, position, cells);
                used = reached;
            }
            stream.SetPosition(position + used * sizeof(Unit));
            if (cells.RowCount() == maxRows || reached < text.size || bytes.size() < wanted)
                break;
            // The window ended within the line.
            wanted = 2 * (units - used + 1) * sizeof(Unit);
        }
        return cells.RowCount() > rowsBefore;
    }

private:
    using Text = RawText<Unit>;

    // A field's length holds two marks beside the lengths, which no line is long enough to reach, so that
    // the common cells need no further test. Each is told by its form, in any order of the tests.
    struct Field {
        // Set in the length of a quoted text with a string sign in it, which stands twice in the file.
        static constexpr std::uint32_t kDoubledSigns = 0x8000'0000;
        // The whole length of a field that is missing; it has no bit of kDoubledSigns.
        static constexpr std::uint32_t kMissing = 0x4000'0000;
        static_assert(kMaxLineBytes < kMissing && (kMissing & kDoubledSigns) == 0);

        std::uint32_t start = 0;
        std::uint32_t length = kMissing;  // of the text
    };

    enum class Stop { Delimiter, LineFeed, GiveUp };

    // Fills m_fields and moves `index` behind the line feed. When it gives up, `index` is where it did.
    bool SplitLine(const Text text, std::size_t& index) {
        if (index >= text.size || IsPassedOver(text, index))
            return false;
        if (m_isSimple && !m_lastHadQuotes) {
            if (const std::optional<bool> split = SplitSimpleLine(text, index))
                return *split;
        }
        const std::span fields(m_fields);
        std::size_t next = index;
        std::size_t count = 0;
        Stop stop = Stop::Delimiter;
        // Where one line quotes a field, the next is likely to do so too.
        m_lastHadQuotes = false;
        while (stop == Stop::Delimiter && count < fields.size()) {
            while (next < text.size && m_config.trimCharacters.Contains(text[next]))
                ++next;
            const std::size_t start = next;
            m_lastHadQuotes |= start < text.size && m_config.IsStringSign(text[start]);
            stop = TakeField(text, next, fields[count]);
            if (stop == Stop::LineFeed && !IsLastField(next == start + m_config.lineFeeds.size(), count))
                break;
            ++count;
        }
        std::ranges::fill(fields.subspan(count), Field());
        // String signs mean nothing in the fields that have no column.
        while (stop == Stop::Delimiter) {
            std::size_t end = 0;
            stop = SkipField(text, next, end);
        }
        index = next;
        return stop == Stop::LineFeed;
    }

    // Whether the line feed ends a field, behind `fieldsBefore` fields of the line. One without any character
    // is a field behind any other, an empty one, as the cells of `1;2;` and of `1;NaN;` under the no-value
    // sign `NaN` end in; an empty line has none. So the tokenizer gives them.
    static bool IsLastField(bool empty, std::size_t fieldsBefore) { return !empty || fieldsBefore > 0; }

    // The characters that end a field or may start a quoted one. When the line feed is one character and
    // there are no trim characters, they are all that needs looking at in a line.
    static std::wstring SimpleFieldEnds(const CsvConfigImp& config) {
        return config.lineFeeds.substr(0, 1) + config.delimiters.Characters() +
               (config.stringSign ? std::wstring(1, config.stringSign) : L"");
    }

    // SplitLine under those settings, with one search for all the fields that end within the same
    // Search::kMaskUnits characters. Nothing when a field of a column is quoted: then SplitLine goes its
    // general way.
    std::optional<bool> SplitSimpleLine(const Text text, std::size_t& index) {
        const std::span fields(m_fields);
        std::size_t count = 0;
        std::size_t start = index;
        std::size_t chunk = index;
        std::uint64_t ends = m_simpleFieldEnds.Mask(text, chunk);
        for (;;) {
            while (ends == 0) {
                chunk += Search::kMaskUnits;
                if (chunk >= text.size) {
                    index = chunk;
                    return false;
                }
                ends = m_simpleFieldEnds.Mask(text, chunk);
            }
            const std::size_t end = chunk + std::countr_zero(ends);
            ends &= ends - 1;
            if (end >= text.size || text[end] >= kAsciiEnd) {
                index = end;
                return false;
            }
            const wchar_t character = text[end];
            if (m_config.IsStringSign(character)) {
                // String signs mean nothing within a field, nor in the fields that have no column.
                if (end == start && count < fields.size())
                    return std::nullopt;
                continue;
            }
            const bool lineEnds = character == m_config.lineFeeds[0];
            if (count < fields.size() && (!lineEnds || IsLastField(end == start, count)))
                fields[count++] = {static_cast<std::uint32_t>(start), LengthOrMissing(text, start, end)};
            start = end + 1;
            if (lineEnds)
                break;
        }
        std::ranges::fill(fields.subspan(count), Field());
        index = start;
        return true;
    }

    bool IsPassedOver(const Text text, std::size_t index) const {
        return (m_config.ignoreEmptyLines && text.Has(m_config.lineFeeds, index)) ||
               (!m_config.commentSigns.empty() && text.Has(m_config.commentSigns, index));
    }

    Stop TakeField(const Text text, std::size_t& index, Field& field) const {
        if (index < text.size && m_config.IsStringSign(text[index]))
            return TakeQuotedField(text, index, field);
        const std::size_t start = index;
        std::size_t end = start;
        const Stop stop = SkipField(text, index, end);
        field = {static_cast<std::uint32_t>(start), PlainLength(text, start, end)};
        return stop;
    }

    // Two string signs in a row stand for one of the text. The character behind a sign within the text can be
    // read, since the text ends short of the window.
    Stop TakeQuotedField(const Text text, std::size_t& index, Field& field) const {
        const std::size_t start = index + 1;
        std::size_t closing = start;
        std::size_t pairs = 0;
        for (;; closing += 2, ++pairs) {
            index = closing = m_stringSigns.Find(text, closing);
            if (closing >= text.size || text[closing] != m_config.stringSign)
                return Stop::GiveUp;
            if (text[closing + 1] != m_config.stringSign)
                break;
        }
        std::size_t end = start;
        const Stop stop = SkipField(text, index, end);
        if (m_config.IsNoValueSign(text, start, closing, pairs > 0))
            field = {static_cast<std::uint32_t>(start), Field::kMissing};
        else
            field = {static_cast<std::uint32_t>(start), static_cast<std::uint32_t>(closing - start - pairs) |
                                                            (pairs > 0 ? Field::kDoubledSigns : 0)};
        return stop;
    }

    // Moves `index` behind the next delimiter or line feed, and tells `end` where that starts.
    Stop SkipField(const Text text, std::size_t& index, std::size_t& end) const {
        for (;; ++index) {
            index = m_fieldEnds.Find(text, index);
            if (index >= text.size)
                return Stop::GiveUp;
            const wchar_t character = text[index];
            if (character == m_config.lineFeeds[0] && text.Has(m_config.lineFeeds, index)) {
                end = std::exchange(index, index + m_config.lineFeeds.size());
                return Stop::LineFeed;
            }
            if (character >= kAsciiEnd)
                return Stop::GiveUp;
            if (m_config.delimiters.Contains(character)) {
                end = index++;
                return Stop::Delimiter;
            }
        }
    }

    std::uint32_t PlainLength(const Text text, std::size_t start, std::size_t end) const {
        while (end > start && m_config.trimCharacters.Contains(text[end - 1]))
            --end;
        return LengthOrMissing(text, start, end);
    }

    std::uint32_t LengthOrMissing(const Text text, std::size_t start, std::size_t end) const {
        return m_config.IsNoValueSign(text, start, end) ? Field::kMissing
                                                        : static_cast<std::uint32_t>(end - start);
    }

    void AddRow(const Text text, std::uint64_t position, CellStore& cells) const {
        std::size_t column = 0;
        for (const Field field : m_fields) {
            if (field.length <= CellStore::kMaxNarrowLength) {
                char* bytes = cells.AddNarrow(column, field.length);
                std::size_t copied = 0;
                do {
                    text.Load(field.start + copied).Store(bytes + copied);
                } while ((copied += Bytes16::kSize) < field.length);
            } else if (field.length == Field::kMissing) {
                cells.AddMissing(column);
            } else if (field.length & Field::kDoubledSigns) {
                AddWithDoubledSigns(text, position, field.start, field.length & ~Field::kDoubledSigns, column,
                                    cells);
            } else {
                cells.AddPlace(column, {position + field.start * sizeof(Unit), field.length});
            }
            ++column;
        }
        cells.EndRow();
    }

    void AddWithDoubledSigns(const Text text, std::uint64_t position, std::uint32_t start,
                             std::uint32_t length, std::size_t column, CellStore& cells) const {
        const wchar_t sign = m_config.stringSign;
        if (length > CellStore::kMaxNarrowLength) {
            cells.AddPlace(column, {position + start * sizeof(Unit), length, sign});
            return;
        }
        char* bytes = cells.AddNarrow(column, length);
        TakeSignsOnce(
            sign, length,
            [&, index = std::size_t{start}](wchar_t& character) mutable {
                character = text[index++];
                return true;
            },
            [&](wchar_t character) { *bytes++ = static_cast<char>(character); });
    }

    const CsvConfigImp& m_config;
    Search m_fieldEnds;
    Search m_stringSigns;
    Search m_simpleFieldEnds;
    bool m_isSimple;
    bool m_lastHadQuotes = false;
    std::vector<Field> m_fields;
};

// Whether the characters that mean something can be told by their bytes, and do not get in each other's way.
bool HasPlainSyntax(const CsvConfigImp& config, Encoding encoding) {
    const std::wstring fieldEnds = config.lineFeeds.substr(0, 1) + config.delimiters.Characters();
    if (config.lineFeeds.empty() || fieldEnds.size() > Search::kMaxCharacters ||
        std::ranges::any_of(fieldEnds, [&](wchar_t character) { return config.IsStringSign(character); }))
        return false;
    const std::wstring all = fieldEnds + config.lineFeeds + config.trimCharacters.Characters() +
                             config.commentSigns + config.noValueSign + config.stringSign;
    const auto isAscii = [](wchar_t character) { return character < kAsciiEnd; };
    return std::ranges::all_of(all, isAscii) &&
           (encoding != Encoding::Ansi ||
            std::ranges::none_of(std::span(AnsiCharacters()).subspan(kAsciiEnd), isAscii));
}

}  // namespace

std::unique_ptr<PlainLineScanner> PlainLineScanner::Create(const CsvConfigImp& config, Encoding encoding) {
    if (!HasPlainSyntax(config, encoding))
        return nullptr;
    if (encoding == Encoding::Utf16)
        return std::make_unique<Scanner<std::uint16_t>>(config, true);
    return std::make_unique<Scanner<std::uint8_t>>(config, encoding != Encoding::Ansi);
}

}  // namespace qo::util::file
