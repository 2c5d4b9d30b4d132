#pragma once

#include <array>
#include <memory>
#include <string>

#include "base/RefCounted.h"
#include "util/file/CharacterStream.h"
#include "util/file/csv/CsvConfigImp.h"
#include "util/file/csv/ICsvBlock.h"

namespace qo::util::file {

class PlainLineScanner;

// The tokenizer, a character at a time. This class takes line feeds and comment signs as sets; what a line is
// can be changed through the protected operations.
class CsvBlockImp : public RefCounted<ICsvBlock> {
public:
    CsvBlockImp(IFileIO* file, Encoding encoding, std::uint64_t position, wchar_t delimiter,
                double pluginVersion, std::size_t windowSize);

    void SetDelimiters(std::wstring_view characters) override {
        m_config.delimiters = CharacterSet(characters);
    }
    void SetLineFeeds(std::wstring_view characters) override;
    void SetTrimCharacters(std::wstring_view characters) override {
        m_config.trimCharacters = CharacterSet(characters);
    }
    std::wstring_view GetTrimCharacters() const override { return m_config.trimCharacters.Characters(); }
    void SetStringSign(wchar_t character) override { m_config.stringSign = character; }
    void SetCommentSigns(std::wstring_view characters) override;
    void SetNoValueSigns(std::wstring_view text) override;
    std::wstring GetNoValueSigns() const override { return m_config.noValueSign; }
    void SetIgnoreEmptyLines(bool) override {}
    bool GetIgnoreEmptyLines() const override { return m_config.ignoreEmptyLines; }
    void SetCharacterFormat(Encoding encoding) override { m_stream.SetEncoding(encoding); }
    Encoding GetCharacterFormat() const override { return m_stream.GetEncoding(); }
    void SetTimeFormat(std::wstring_view pattern) override;
    void AttachTimeFormat(conv::ITimeFormat* format) override { m_config.timeFormat = ComPtr(format); }
    conv::INumericFormat* GetNumericFormat() const override { return m_config.numericFormat.Get(); }
    conv::ITimeFormat* GetTimeFormat() const override { return &m_config.TimeFormat(); }
    ComPtr<ICsvBlock> Clone() const override { return CloneAs<CsvBlockImp>(); }
    ComPtr<ICsvOStream> CreateOStream() override;

    void SetPosition(std::uint64_t position) override;
    std::uint64_t GetPosition() const override { return m_stream.GetPosition(); }
    bool SkipLine() override { return SkipLinesAll(1); }
    std::uint64_t SkipLines(std::uint64_t count) override;
    std::uint64_t SkipValues(std::uint64_t count) override;
    ValueStatus SkipValueOfType(DataTypeCode type) override;
    bool NextValuePosition(ValuePlace& place) override;
    ValueStatus GetNextToken(std::wstring_view& text) override;
    std::wstring_view GetTextAt(ValuePlace place, Encoding encoding) override;
    ValueStatus GetRestOfLine(StringBase& text, std::uint32_t maximum) override;
    ValueStatus GetCharacters(StringBase& text, std::uint32_t count) override;
    void ScanCells(std::uint64_t position, std::uint64_t maxRows, CellStore& cells) override;

protected:
    struct LineState {
        bool initialSkipDone = false;  // the lines to pass over after SetPosition have been
        bool atStart = true;           // no value of the line has been asked for
        bool ended = false;
    };

    // Called on one of m_lineFeedStarts: moves past the line feed, if it is one.
    virtual bool TakeLineFeed();
    // Passes over the lines that do not count, at a position that was set and behind a line.
    virtual void SkipLeadingLines();
    virtual void SkipFollowingLines();
    // The answer to a request for a value that found the end of the line at `position`.
    virtual ValueStatus NoFieldLeft(std::uint64_t position, ValuePlace& place);
    virtual ValueStatus ReadRestOfLine(std::wstring& text, std::uint32_t maximum);
    // The fast path of ScanCells; null when there is none for the settings.
    virtual std::unique_ptr<PlainLineScanner> CreateScanner() const;

    template <class Tokenizer>
    ComPtr<ICsvBlock> CloneAs() const {
        const ComPtr<CsvBlockImp> clone =
            MakeCom<Tokenizer>(m_file.Get(), GetCharacterFormat(), GetPosition(), L'\0', m_pluginVersion,
                               CachedFileIO::kDefaultWindowSize);
        clone->m_config = m_config;
        clone->m_lineFeedStarts = m_lineFeedStarts;
        clone->m_line = m_line;
        return clone;
    }

    bool AtEnd() { return m_stream.Peek().size == 0; }
    // Moves past a line feed; also true at the end of the data.
    bool TakeLineEnd();
    void SkipToNextLine();
    void MakeInitialSkip();
    // Stops after `maximum` characters or behind the line feed.
    void ReadLine(std::wstring& text, std::uint32_t maximum);
    bool AdvanceLine();

    CsvConfigImp m_config;
    CharacterSet m_lineFeedStarts;
    CharacterStream m_stream;
    LineState m_line;

private:
    template <class Operation>
    auto UndoneOnFailure(Operation operation);

    void SkipAny(const CharacterSet& set);
    bool EnterLine();
    ValueStatus NextToken(ValuePlace& place);
    ValueStatus ScanQuoted(ValuePlace& place);
    // Moves past the next character if it is this one.
    bool TakeIfNext(wchar_t character);
    ValueStatus ScanPlain(ValuePlace& place);
    bool IsNoValueSign(ValuePlace place);
    static ValueStatus GiveNoValue(ValuePlace& place);
    bool NextInField(wchar_t& character);
    void Hold(std::uint64_t index, wchar_t character);
    std::wstring_view TokenText(ValuePlace place);
    void AddRow(CellStore& cells);

    ComPtr<IFileIO> m_file;
    double m_pluginVersion;
    // The start of the last value. A longer one is read again when its text is wanted, so that a stray quote
    // in a huge file costs no memory.
    std::array<wchar_t, 256> m_token{};
    CharacterStream m_lookup;  // serves GetTextAt
    std::wstring m_text;
};

}  // namespace qo::util::file
