/*
 * Collects fields, comments and line ends as wide text and encodes it only when WriteTo hands it
 * to a target. Every field starts with BeginField, which puts the delimiter in front of all but
 * the first of a line. Once more than kMaxPendingLines lines are pending, EndLine moves their text
 * to a scratch file; WriteTo sends that part first and the text in memory after it, so the order
 * holds, and leaves the writer empty for further use.
 */
#include "util/file/csv/CsvOStreamImp.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

namespace qo::util::file {
namespace {

// A decimal number of up to 15 digits survives the way through a double unchanged, and rounding
// noise is left out: 0.1 + 0.2 is written as 0.3.
constexpr int kSignificantDigits = 15;
constexpr std::uint32_t kMaxPendingLines = 50;
constexpr std::uint64_t kPortionLength = 16 * 1024;
constexpr UINT kWesternCodePage = 1252;

// Holds any 64-bit integer, and any double of kSignificantDigits.
using NumberText = std::array<char, 32>;

// The first call has size 0 and only answers how many bytes are needed; the second fills them. A
// character that the code page lacks is replaced without an error.
std::string Encode(std::wstring_view text, UINT codePage) {
    const auto convert = [&](char* bytes, std::size_t size) {
        return WideCharToMultiByte(codePage, 0, text.data(), static_cast<int>(text.size()), bytes,
                                   static_cast<int>(size), nullptr, nullptr);
    };
    std::string bytes(convert(nullptr, 0), '\0');
    convert(bytes.data(), bytes.size());
    return bytes;
}

}  // namespace

// The decimal point is copied here, so a later change of it doesn't reach this writer; delimiters,
// signs and line feeds are read from the config at each use.
CsvOStreamImp::CsvOStreamImp(ICsvBlock& tokenizer, const CsvConfigImp& config)
    : m_tokenizer(&tokenizer), m_config(config), m_decimalPoint(config.numericFormat->GetDecimalPoint()) {
    CheckConfig();
}

void CsvOStreamImp::CheckConfig() const {
    if (m_config.delimiters.Characters().empty() || m_config.lineFeeds.empty())
        throw Exception(tStatus::InvalidState, L"Csv configuration not O.K.!");
}

void CsvOStreamImp::BeginField() {
    if (!m_atLineStart) {
        // The tokenizer's delimiters may have been cleared meanwhile.
        CheckConfig();
        m_text += m_config.delimiters.Characters().front();
    }
    m_atLineStart = false;
}

void CsvOStreamImp::AppendNumber(std::string_view number) {
    for (const char character : number)
        m_text += character == '.' ? m_decimalPoint : static_cast<wchar_t>(character);
}

void CsvOStreamImp::WriteValue(const conv::TimeFields& time) {
    BeginField();
    m_text += m_config.TimeFormat().Format(time).View();
}

void CsvOStreamImp::WriteValue(std::int64_t number) {
    BeginField();
    NumberText text;
    AppendNumber({text.data(), std::to_chars(text.data(), text.data() + text.size(), number).ptr});
}

void CsvOStreamImp::WriteValue(double number) {
    BeginField();
    // NaN and infinity leave an empty field; BeginField has already run, so later fields keep
    // their column.
    if (!std::isfinite(number))
        return;
    NumberText text;
    const auto written = std::to_chars(text.data(), text.data() + text.size(), number,
                                       std::chars_format::general, kSignificantDigits);
    AppendNumber({text.data(), written.ptr});
}

// A string sign inside the text is doubled, as the tokenizer reads it.
void CsvOStreamImp::WriteValue(const StringBase& text) {
    BeginField();
    const wchar_t sign = m_config.stringSign;
    const std::wstring_view characters(text.CStr());
    if (sign == 0) {
        m_text += characters;
        return;
    }
    m_text += sign;
    for (const wchar_t character : characters) {
        m_text += character;
        if (character == sign)
            m_text += sign;
    }
    m_text += sign;
}

void CsvOStreamImp::AddComment(const StringBase& text) {
    if (!m_atLineStart)
        throw Exception(tStatus::InvalidState, L"No comments allowed in non empty lines!");
    if (m_config.commentSigns.empty())
        throw Exception(tStatus::InvalidState, L"No comment sign set. So we can't add comments!");
    m_text.append(1, m_config.commentSigns.front()).append(text.CStr());
    EndLine();
}

void CsvOStreamImp::EndLine() {
    // More than one character may be a sorted set, in which LF stands before CR, so it can't be
    // written as it is.
    m_text += m_config.lineFeeds.size() == 1 ? std::wstring_view(m_config.lineFeeds) : L"\r\n";
    m_atLineStart = true;
    if (++m_pendingLines > kMaxPendingLines)
        MoveToScratch();
}

void CsvOStreamImp::MoveToScratch() {
    m_scratch.Get()->WriteAt(m_scratchLength * sizeof(wchar_t), m_text.size() * sizeof(wchar_t),
                             m_text.data());
    m_scratchLength += m_text.size();
    m_text.clear();
    m_pendingLines = 0;
}

std::uint64_t CsvOStreamImp::WriteTo(IFileIO* target) {
    std::uint64_t count = WriteScratch(*target);
    count += WriteEncoded(m_text, *target);
    // Cleared only after both writes, so an exception from them leaves the text in the writer. A
    // line not yet ended has gone out too.
    m_text.clear();
    m_pendingLines = 0;
    m_atLineStart = true;
    m_scratchLength = 0;
    m_scratch.Release();
    return count;
}

std::uint64_t CsvOStreamImp::WriteScratch(IFileIO& target) {
    std::uint64_t count = 0;
    std::wstring portion;
    // Grows by what was converted: if the last of 16384 characters is a high surrogate, the next
    // portion starts again at 16383.
    for (std::uint64_t done = 0; done < m_scratchLength; done += portion.size()) {
        portion.resize(std::min(kPortionLength, m_scratchLength - done));
        m_scratch.Get()->ReadAt(done * sizeof(wchar_t), portion.size() * sizeof(wchar_t), portion.data());
        // A surrogate pair is converted as a whole, with the next portion.
        if (portion.size() == kPortionLength && IS_HIGH_SURROGATE(portion.back()))
            portion.pop_back();
        count += WriteEncoded(portion, target);
    }
    return count;
}

// Answers in units of the encoding: characters for Utf16, bytes otherwise.
std::uint64_t CsvOStreamImp::WriteEncoded(std::wstring_view text, IFileIO& target) const {
    if (m_config.encoding == Encoding::Utf16) {
        target.Write(text.size() * sizeof(wchar_t), text.data());
        return text.size();
    }
    if (m_config.encoding != Encoding::Ansi && m_config.encoding != Encoding::Multibyte)
        throw Exception(tStatus::InvalidEncoding, L"No valid character encodig given!");
    const std::string bytes = Encode(text, m_config.encoding == Encoding::Ansi ? kWesternCodePage : CP_ACP);
    target.Write(bytes.size(), bytes.data());
    return bytes.size();
}

}  // namespace qo::util::file
