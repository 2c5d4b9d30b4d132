/*
 * Cuts delimited text into lines and values, moving through m_stream one character at a time.
 * Requests for values go through NextToken, which answers with a place and holds the start of the
 * value in m_token; TokenText turns the place into text. A line's feed is consumed together with
 * its last value, and m_line.ended remembers that until AdvanceLine or EnterLine opens the next
 * line. ScanCells repeats these steps over a block of rows and fills a CellStore, handing rows to
 * a PlainLineScanner where there is one.
 */
#include "util/file/csv/CsvBlockImp.h"

#include <algorithm>

#include "util/file/MakeOrThrow.h"
#include "util/file/csv/CellStore.h"
#include "util/file/csv/CsvOStreamImp.h"
#include "util/file/csv/DoubledSigns.h"
#include "util/file/csv/PlainLineScanner.h"

namespace qo::util::file {
namespace {

constexpr double kLastVersionOfOldTimeFormat = 1.3;
constexpr double kDefaultPluginVersion = 1.4;

// Caps the count where a plain cast would wrap: 2^32 + 5 characters would become 5, and TokenText
// would take the value for one that fits in m_token.
std::uint32_t ToLength(std::uint64_t characters) {
    return static_cast<std::uint32_t>(std::min<std::uint64_t>(characters, UINT32_MAX));
}

}  // namespace

CsvBlockImp::CsvBlockImp(IFileIO* file, Encoding encoding, std::uint64_t position, wchar_t delimiter,
                         double pluginVersion, std::size_t windowSize)
    : m_stream(file, encoding, position, windowSize),
      m_file(file),
      m_pluginVersion(pluginVersion),
      m_lookup(file, encoding, position, windowSize) {
    m_config.encoding = encoding;
    CsvBlockImp::SetDelimiters({&delimiter, 1});
    CsvBlockImp::SetLineFeeds(L"\n\r");
}

// A script may carry on after an error; it must not find itself in the middle of a value.
template <class Operation>
auto CsvBlockImp::UndoneOnFailure(Operation operation) {
    // The position alone is not enough: with the old position but a newer m_line, the next read
    // could take a line for ended that is not. Results already written through the caller's
    // references are not put back.
    const std::uint64_t position = m_stream.GetPosition();
    const LineState line = m_line;
    try {
        return operation();
    } catch (...) {
        m_stream.SetPosition(position);
        m_line = line;
        throw;
    }
}

void CsvBlockImp::SetLineFeeds(std::wstring_view characters) {
    // Each character is a line feed of its own here. In "a\r\nb" the \r ends the line, and
    // SkipFollowingLines then passes over the \n.
    m_lineFeedStarts = CharacterSet(characters);
    m_config.lineFeeds = m_lineFeedStarts.Characters();
}

void CsvBlockImp::SetCommentSigns(std::wstring_view characters) {
    m_config.commentSigns = CharacterSet(characters).Characters();
}

void CsvBlockImp::SetNoValueSigns(std::wstring_view text) {
    m_config.noValueSign = text;
    // Folded once here, so GetNoValueSigns answers with the folded text too. The assignment before
    // has already given the target its full size, which the transform needs.
    std::ranges::transform(text, m_config.noValueSign.begin(), CsvConfigImp::ToSmall);
}

void CsvBlockImp::SetTimeFormat(std::wstring_view pattern) {
    // A format that is already there keeps its object and gets the new pattern, even one that came
    // in through AttachTimeFormat. The plugin version matters only when the first one is created:
    // 1.3 still gets the old kind, 1.4 the new.
    if (m_config.timeFormat)
        m_config.timeFormat->SetPattern(pattern);
    else if (m_pluginVersion > kLastVersionOfOldTimeFormat)
        m_config.timeFormat = conv::CreateTimeFormat(pattern);
    else
        m_config.timeFormat = conv::compatibility::CreateTimeFormat_1_3(pattern);
}

ComPtr<ICsvOStream> CsvBlockImp::CreateOStream() {
    return MakeOrThrow<CsvOStreamImp>(L"No memory lft to create ICsvOStream!", *this, m_config);
}

void CsvBlockImp::SetPosition(std::uint64_t position) {
    m_stream.SetPosition(position);
    // The new position counts as the start of a line, wherever it lies; the next read makes the
    // initial skip again.
    m_line = {};
}

std::uint64_t CsvBlockImp::SkipLines(std::uint64_t count) {
    return UndoneOnFailure([&] {
        std::uint64_t skipped = 0;
        // Counts the lines that were entered, not those left. For "a\nb" and a count of 5 the
        // answer is 1, and the stream stands at the end of the data.
        while (skipped < count && AdvanceLine())
            ++skipped;
        return skipped;
    });
}

std::uint64_t CsvBlockImp::SkipValues(std::uint64_t count) {
    return UndoneOnFailure([&] {
        std::uint64_t skipped = 0;
        // Stays within the line: once it has ended, NextToken answers EndOfLine until the line is
        // advanced.
        for (ValuePlace place; skipped < count && NextToken(place) != ValueStatus::EndOfLine;)
            ++skipped;
        return skipped;
    });
}

ValueStatus CsvBlockImp::SkipValueOfType(DataTypeCode type) {
    ValuePlace place;
    const ValueStatus status = UndoneOnFailure([&] { return NextToken(place); });
    // For a string, an empty field is a value like any other. EndOfLine passes through unchanged.
    return status == ValueStatus::NoValue && type == DataTypeCode::String ? ValueStatus::Value : status;
}

bool CsvBlockImp::NextValuePosition(ValuePlace& place) {
    return UndoneOnFailure([&] { return NextToken(place); }) != ValueStatus::EndOfLine;
}

ValueStatus CsvBlockImp::GetNextToken(std::wstring_view& text) {
    return UndoneOnFailure([&] {
        ValuePlace place;
        const ValueStatus status = NextToken(place);
        if (status == ValueStatus::Value)
            text = TokenText(place);
        return status;
    });
}

std::wstring_view CsvBlockImp::GetTextAt(ValuePlace place, Encoding encoding) {
    // A stream of its own, so that looking back at a text leaves the reading position of m_stream
    // alone.
    m_lookup.SetEncoding(GetCharacterFormat());
    m_lookup.SetPosition(place.position);
    m_text.clear();
    TakeSignsOnce(
        place.doubledSign, place.length,
        [&](wchar_t& character) { return m_lookup.GetNextCharacter(character); },
        [&](wchar_t character) { m_text += character; });
    if (encoding == GetCharacterFormat())
        return m_text;

    // The bytes of those characters, under the other format.
    const std::size_t size = m_lookup.GetPosition() - place.position;
    m_lookup.SetPosition(place.position);
    const auto bytes = m_lookup.PeekBytes(size);
    m_text.clear();
    DecodeCharacters(encoding, bytes.first(std::min(size, bytes.size())), size, m_text);
    TakeSignsOnce(place.doubledSign, m_text);
    return m_text;
}

ValueStatus CsvBlockImp::GetRestOfLine(StringBase& text, std::uint32_t maximum) {
    return UndoneOnFailure([&] {
        m_text.clear();
        const ValueStatus status = ReadRestOfLine(m_text, maximum);
        text = m_text;
        return status;
    });
}

ValueStatus CsvBlockImp::GetCharacters(StringBase& text, std::uint32_t count) {
    return UndoneOnFailure([&] {
        m_text.clear();
        bool terminated = false;
        for (wchar_t character = 0; count > 0 && m_stream.GetNextCharacter(character); --count) {
            // A null character ends the text but not the reading: for a count of 5, "ab\0cd" adds
            // "ab" and moves past all five.
            terminated = terminated || character == 0;
            if (!terminated)
                m_text += character;
        }
        text += m_text;
        return text.IsEmpty() ? ValueStatus::NoValue : ValueStatus::Value;
    });
}

void CsvBlockImp::ScanCells(std::uint64_t position, std::uint64_t maxRows, CellStore& cells) {
    UndoneOnFailure([&] {
        SetPosition(position);
        if (maxRows == 0)
            return;
        const std::unique_ptr<PlainLineScanner> scanner = CreateScanner();
        MakeInitialSkip();
        while (!m_line.ended && cells.RowCount() < maxRows) {
            if (scanner && scanner->AddRows(m_stream, maxRows, cells)) {
                // The scanner leaves m_line untouched, so AdvanceLine would find the line not
                // ended and skip one that has not been read.
                EnterLine();
            } else {
                AddRow(cells);
                // Also passes over values beyond the last column of the store.
                AdvanceLine();
            }
        }
    });
}

// The cells that a caller gets who asks for the line's values one by one, with one place for them all.
void CsvBlockImp::AddRow(CellStore& cells) {
    ValuePlace place;
    for (std::size_t column = 0; column < cells.ColumnCount(); ++column) {
        // The status is not needed, as the place tells an empty field from a missing one. With
        // four columns, "1;;3" gives the texts "1", "" and "3", and the fourth cell, behind the
        // end of the line, is missing.
        NextToken(place);
        if (place.position == ValuePlace::kNowhere)
            cells.AddMissing(column);
        else if (place.length > m_token.size() || !cells.TryAddText(column, TokenText(place)))
            cells.AddPlace(column, place);
    }
    cells.EndRow();
}

bool CsvBlockImp::TakeLineFeed() {
    m_stream.Skip(m_stream.Peek());
    return true;
}

void CsvBlockImp::SkipLeadingLines() {
    while (!AtEnd() && m_config.commentSigns.find(m_stream.Peek().character) != std::wstring::npos) {
        m_stream.Skip(m_stream.Peek());
        SkipToNextLine();
        SkipAny(m_lineFeedStarts);
    }
}

void CsvBlockImp::SkipFollowingLines() {
    SkipAny(m_lineFeedStarts);
    SkipLeadingLines();
}

ValueStatus CsvBlockImp::NoFieldLeft(std::uint64_t position, ValuePlace& place) {
    place.position = position;
    return ValueStatus::NoValue;
}

ValueStatus CsvBlockImp::ReadRestOfLine(std::wstring& text, std::uint32_t maximum) {
    // Must come before the initial skip, which looks for a comment sign right at the position and
    // would not see one behind empty lines.
    if (!m_line.initialSkipDone)
        SkipAny(m_lineFeedStarts);
    MakeInitialSkip();
    if (m_line.ended)
        AdvanceLine();
    ReadLine(text, maximum);
    return text.empty() ? ValueStatus::NoValue : ValueStatus::Value;
}

std::unique_ptr<PlainLineScanner> CsvBlockImp::CreateScanner() const {
    return nullptr;
}

bool CsvBlockImp::TakeLineEnd() {
    const DecodedCharacter next = m_stream.Peek();
    return next.size == 0 || (m_lineFeedStarts.Contains(next.character) && TakeLineFeed());
}

void CsvBlockImp::SkipToNextLine() {
    // String signs mean nothing here: a line feed between them ends the line, whereas ScanQuoted
    // reads across it.
    while (!TakeLineEnd())
        m_stream.Skip(m_stream.Peek());
}

void CsvBlockImp::SkipAny(const CharacterSet& set) {
    for (DecodedCharacter next = m_stream.Peek(); next.size != 0 && set.Contains(next.character);
         next = m_stream.Peek())
        m_stream.Skip(next);
}

// Put off until the first read, so that comment signs set after SetPosition still count.
void CsvBlockImp::MakeInitialSkip() {
    if (m_line.initialSkipDone)
        return;
    SkipLeadingLines();
    m_line = {.initialSkipDone = true, .ended = AtEnd()};
}

void CsvBlockImp::ReadLine(std::wstring& text, std::uint32_t maximum) {
    m_line.ended = TakeLineEnd();
    // A maximum of 0 sets no limit, because the size is compared only once the text holds a
    // character. With 3, "abc\n" is taken together with its line feed, since the end is looked for
    // after each character.
    for (wchar_t character = 0; !m_line.ended && (text.empty() || text.size() != maximum);) {
        m_stream.GetNextCharacter(character);
        text += character;
        m_line.ended = TakeLineEnd();
    }
}

bool CsvBlockImp::AdvanceLine() {
    MakeInitialSkip();
    // A line that has ended has its line feed behind it already; skipping again would lose the
    // next line.
    if (!m_line.ended)
        SkipToNextLine();
    return EnterLine();
}

// Behind a line feed. One at the very end of the data starts no further line.
bool CsvBlockImp::EnterLine() {
    SkipFollowingLines();
    m_line = {.initialSkipDone = true, .ended = AtEnd()};
    return !m_line.ended;
}

ValueStatus CsvBlockImp::NextToken(ValuePlace& place) {
    MakeInitialSkip();
    if (m_line.ended) {
        place = {};
        return ValueStatus::EndOfLine;
    }
    SkipAny(m_config.trimCharacters);
    // Noted before TakeLineEnd, which moves past the line feed.
    const std::uint64_t position = m_stream.GetPosition();
    place.length = 0;
    place.doubledSign = 0;
    if (TakeLineEnd()) {
        m_line.ended = true;
        return NoFieldLeft(position, place);
    }
    m_line.atStart = false;
    place.position = position;
    const wchar_t first = m_stream.Peek().character;
    // A character that is both string sign and delimiter counts as a delimiter.
    return m_config.IsStringSign(first) && !m_config.delimiters.Contains(first) ? ScanQuoted(place)
                                                                                : ScanPlain(place);
}

// A string sign closes the value, which may span lines, unless a second one follows at once: the two stand
// for one sign of the text, as writers of delimited files double it. What stands between the closing sign and
// the delimiter is dropped.
ValueStatus CsvBlockImp::ScanQuoted(ValuePlace& place) {
    const wchar_t sign = m_config.stringSign;
    m_stream.Skip(m_stream.Peek());
    place.position = m_stream.GetPosition();
    wchar_t character = 0;
    for (std::uint64_t count = 0; m_stream.GetNextCharacter(character); ++count) {
        if (character == sign) {
            if (!TakeIfNext(sign)) {
                // For "a""b" the count runs over a, one sign and b, so the length is 3. It is
                // fixed before the loop below drops the rest of the field.
                place.length = ToLength(count);
                while (NextInField(character)) {
                }
                return IsNoValueSign(place) ? GiveNoValue(place) : ValueStatus::Value;
            }
            place.doubledSign = sign;
        }
        Hold(count, character);
    }
    // Reached when the data end before a closing sign. The length is still 0, so no doubled sign
    // may be left to look for.
    place.doubledSign = 0;
    m_line.ended = true;
    return ValueStatus::NoValue;
}

bool CsvBlockImp::TakeIfNext(wchar_t character) {
    const DecodedCharacter next = m_stream.Peek();
    if (next.size == 0 || next.character != character)
        return false;
    m_stream.Skip(next);
    return true;
}

ValueStatus CsvBlockImp::ScanPlain(ValuePlace& place) {
    std::uint64_t count = 0;
    std::uint64_t trimmedCount = 0;
    for (wchar_t character = 0; NextInField(character);) {
        Hold(count++, character);
        // Trimming characters inside the value stay, those at its end are cut: "a b" with two
        // blanks behind it counts 5 characters and keeps 3.
        if (!m_config.trimCharacters.Contains(character))
            trimmedCount = count;
    }
    place.length = ToLength(trimmedCount);
    // The place keeps its position, unlike after GiveNoValue: AddRow stores an empty text here and
    // a missing cell there.
    if (place.length == 0)
        return ValueStatus::NoValue;
    return IsNoValueSign(place) ? GiveNoValue(place) : ValueStatus::Value;
}

// The token holds a doubled sign once. A long one is read again only where there is a sign to compare.
bool CsvBlockImp::IsNoValueSign(ValuePlace place) {
    return !m_config.noValueSign.empty() && m_config.IsNoValueSign(TokenText(place));
}

ValueStatus CsvBlockImp::GiveNoValue(ValuePlace& place) {
    place = {};
    return ValueStatus::NoValue;
}

// False once it has moved past the delimiter or the end of the line.
inline bool CsvBlockImp::NextInField(wchar_t& character) {
    const DecodedCharacter next = m_stream.Peek();
    // The set is asked first, as TakeLineEnd may still refuse: where the line feed is a sequence,
    // its first character alone belongs to the value.
    if ((next.size == 0 || m_lineFeedStarts.Contains(next.character)) && TakeLineEnd()) {
        m_line.ended = true;
        return false;
    }
    m_stream.Skip(next);
    character = next.character;
    return !m_config.delimiters.Contains(character);
}

void CsvBlockImp::Hold(std::uint64_t index, wchar_t character) {
    // Characters past the end of m_token are only counted; the length then tells TokenText to read
    // the value again.
    if (index < m_token.size())
        m_token[index] = character;
}

std::wstring_view CsvBlockImp::TokenText(ValuePlace place) {
    // Holds for the last token alone, since the next one overwrites m_token.
    if (place.length > m_token.size())
        return GetTextAt(place, GetCharacterFormat());
    return {m_token.data(), place.length};
}

ComPtr<ICsvBlock> CreateCsvBlock(IFileIO* file, Encoding encoding, std::uint64_t position,
                                 wchar_t delimiter) {
    return MakeOrThrow<CsvBlockImp>(L"Unable to create ICsvBlock!", file, encoding, position, delimiter,
                                    kDefaultPluginVersion, CachedFileIO::kDefaultWindowSize);
}

}  // namespace qo::util::file
