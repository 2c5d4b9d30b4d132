#include "util/file/MakeOrThrow.h"
#include "util/file/csv/CsvBlockImp.h"
#include "util/file/csv/PlainLineScanner.h"

namespace qo::util::file {
namespace {

// The tokenizer of data files. The line feed and the comment sign are sequences, empty lines are passed over
// on request only, and an empty line has no values.
class CsvBlockLiroImp final : public CsvBlockImp {
public:
    CsvBlockLiroImp(IFileIO* file, Encoding encoding, std::uint64_t position, wchar_t delimiter,
                    double pluginVersion, std::size_t windowSize)
        : CsvBlockImp(file, encoding, position, delimiter, pluginVersion, windowSize) {
        SetLineFeeds(L"\n");
    }

    // Without a line feed the data are one line.
    void SetLineFeeds(std::wstring_view characters) override {
        m_config.lineFeeds = characters;
        m_lineFeedStarts = CharacterSet(characters.substr(0, 1));
    }
    void SetCommentSigns(std::wstring_view characters) override { m_config.commentSigns = characters; }
    void SetIgnoreEmptyLines(bool ignore) override { m_config.ignoreEmptyLines = ignore; }
    ComPtr<ICsvBlock> Clone() const override { return CloneAs<CsvBlockLiroImp>(); }

private:
    // A line feed that the end of the data cuts short still ends its line.
    bool TakeLineFeed() override { return Take(m_config.lineFeeds, true); }

    void SkipLeadingLines() override {
        for (;;) {
            while (m_config.ignoreEmptyLines && !AtEnd() && TakeLineEnd()) {
            }
            if (m_config.commentSigns.empty() || !Take(m_config.commentSigns, false))
                return;
            SkipToNextLine();
        }
    }

    void SkipFollowingLines() override { SkipLeadingLines(); }

    // An empty line has no values. A line that ends behind a delimiter ends in an empty field, with a place
    // of its own: whatever field stands before it, a no-value sign too, it reads as any empty field.
    ValueStatus NoFieldLeft(std::uint64_t position, ValuePlace& place) override {
        if (!m_line.atStart)
            return CsvBlockImp::NoFieldLeft(position, place);
        place = {};
        return ValueStatus::EndOfLine;
    }

    // Any character left starts a line, even a line feed that the end of the data cuts short: a block's scan
    // counts that line too.
    ValueStatus ReadRestOfLine(std::wstring& text, std::uint32_t maximum) override {
        MakeInitialSkip();
        if (m_line.ended)
            AdvanceLine();
        const bool found = !AtEnd();
        ReadLine(text, maximum);
        if (m_line.ended)
            AdvanceLine();
        return found ? ValueStatus::Value : ValueStatus::NoValue;
    }

    std::unique_ptr<PlainLineScanner> CreateScanner() const override {
        return PlainLineScanner::Create(m_config, GetCharacterFormat());
    }

    // Moves past the sequence if it stands here, else not at all.
    bool Take(std::wstring_view sequence, bool mayBeCutShort) {
        m_stream.SetMark();
        for (const wchar_t expected : sequence) {
            const DecodedCharacter next = m_stream.Peek();
            if (next.size == 0 && mayBeCutShort)
                break;
            if (next.size == 0 || next.character != expected) {
                m_stream.ReturnToMark();
                m_stream.DropMark();
                return false;
            }
            m_stream.Skip(next);
        }
        m_stream.DropMark();
        return true;
    }
};

}  // namespace

ComPtr<ICsvBlock> CreateCsvBlockLiro(IFileIO* file, Encoding encoding, std::uint64_t position,
                                     wchar_t delimiter, double pluginVersion, std::size_t windowSize) {
    return MakeOrThrow<CsvBlockLiroImp>(L"Unable to create ICsvBlock!", file, encoding, position, delimiter,
                                        pluginVersion, windowSize);
}

}  // namespace qo::util::file
