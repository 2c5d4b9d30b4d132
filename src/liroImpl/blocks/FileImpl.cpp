/*
 * Reads one data file from a current position, as binary values, delimited text or raw characters,
 * and makes the blocks that start there. Binary reads go straight to a window on the file, while
 * text goes through a tokenizer that is made at first need and has a position of its own.
 * m_position is the common one: text reads copy the tokenizer's position back into it, and
 * whatever else moves it marks the tokenizer's as stale. Settings live in fields, so they can be
 * given before or after the tokenizer exists. Some operations report failure by result and others
 * throw cErrCode.
 */
#include "liroImpl/blocks/FileImpl.h"

#include <algorithm>
#include <array>
#include <bit>

#include "base/Trim.h"
#include "base/Variant.h"
#include "liroImpl/blocks/FileTypes.h"
#include "liroImpl/blocks/binary/BinaryBlockImpl.h"
#include "liroImpl/blocks/delimited/StringBlockImpl.h"
#include "liroImpl/blocks/fixed/FixedWidthBlockImpl.h"
#include "liroImpl/model/PluginVersion.h"
#include "liroImpl/model/com/CollectionImpl.h"
#include "liroImpl/model/com/ElementType.h"
#include "liroImpl/model/com/Guarded.h"
#include "liroImpl/model/com/VariantConversion.h"
#include "util/file/Exception.h"
#include "util/file/FileUtilities.h"

namespace qo::qar::liroImpl {

using com::cErrCode;
using DataCache::ToTimeDa;
using util::conv::TimeFields;
using util::file::Encoding;
using util::file::GaveTime;
using util::file::ToTime;
using util::file::ValueStatus;

namespace {

constexpr bool kReadOnly = true;
constexpr std::uint64_t kByteOrderMarkSize = 2;

// The file library's encodings are the script's character formats counted from 1.
Encoding ToEncoding(std::int32_t format) {
    // Format 0 becomes encoding 1, and ToCharacterFormat takes 1 back to 0. Both enumerations must
    // keep the same order for this.
    return static_cast<Encoding>(format + 1);
}

std::int32_t ToCharacterFormat(Encoding encoding) {
    return static_cast<std::int32_t>(encoding) - 1;
}

bool IsParsableType(enumDataType type, double pluginVersion) {
    // Strings depend on the plug-in's version alone; the other types are the element types less
    // the three excluded below.
    if (type == eString)
        return pluginVersion >= kVersion1_4;
    return com::IsElementType(type) && type != eI8 && type != eU16 && type != eU32;
}

// Unlike ToTime, this never takes fields without a date for a span: they are a time of year 0, whose day 1 is
// its first. The time format gives only fields that fit in 16 bits.
ToTimeDa ToCalendarTime(const TimeFields& fields) {
    const auto narrow = [](std::int32_t field) { return static_cast<std::int16_t>(field); };
    ToTimeDa time(DataCache::DateTimeFields{narrow(fields.year), narrow(fields.month), narrow(fields.day),
                                            narrow(fields.hour), narrow(fields.minute),
                                            narrow(fields.second)});
    // The six fields above stop at whole seconds, so the fraction is added separately.
    time.SetFraction(fields.fraction);
    return time;
}

// Says that nothing could be read: an empty variant with S_FALSE, which still passes SUCCEEDED. A
// caller has to look for S_FALSE itself to notice the end.
HRESULT GiveEmpty(VARIANT* value) {
    *value = Variant().Detach();
    return S_FALSE;
}

// Says that a place was read but holds no value. Unlike GiveEmpty this is S_OK, so a loop over
// values goes on.
HRESULT GiveNull(VARIANT* value) {
    *value = Variant::Null().Detach();
    return S_OK;
}

}  // namespace

// No exception leaves this function. On success the caller owns the one reference in `file`; on
// failure `file` is null, unless it was itself null and E_POINTER is the answer.
HRESULT CreateFileImpl(const StringBase& path, double pluginVersion, IFileImpl** file) noexcept {
    if (!file)
        return E_POINTER;
    *file = nullptr;
    try {
        *file = MakeCom<FileImpl>(path, pluginVersion).Detach();
        return S_OK;
    } catch (const util::file::Exception& error) {
        using enum util::file::tStatus;
        // A file that cannot be opened, for whatever reason, is reported as E_ACCESSDENIED; other
        // failures of the file library become E_UNEXPECTED.
        return error.Code() == OpenFailed || error.Code() == AccessDenied ? E_ACCESSDENIED : E_UNEXPECTED;
    } catch (...) {
        return com::ResultOfCurrentException();
    }
}

// Members are initialized in the order of their declaration, so m_file must stay declared ahead of
// m_binaryFile and m_binaryWindow, which take its pointer. The byte order given here is fixed; the
// script's choice is kept in m_byteOrder.
FileImpl::FileImpl(const StringBase& path, double pluginVersion)
    : m_pluginVersion(pluginVersion),
      m_file(util::file::OpenFileIO(path, kReadOnly)),
      m_binaryFile(
          util::file::bin::CreateFile(m_file.Get(), util::file::bin::ByteOrder::LittleEndian, kReadOnly)),
      m_binaryWindow(m_file.Get()) {}

HRESULT FileImpl::QueryInterface(REFIID, void** out) {
    return com::RefuseQuery(out);
}

HRESULT FileImpl::get_Size(std::uint64_t* size) {
    *size = m_file->GetSize();
    return S_OK;
}

// The formatter's settings.

template <class Setting, class Argument>
void FileImpl::Put(Setting& setting, const Setting& value, void (ICsvBlock::*forward)(Argument)) {
    // The field is set even without a tokenizer, because CreateTokenizer reads all of these fields
    // later. An existing tokenizer is told at once, so a change between two reads counts from the
    // next one.
    setting = value;
    if (m_tokenizer)
        (*m_tokenizer.*forward)(setting);
}

void FileImpl::put_ByteOrder(std::int32_t byteOrder) {
    // The tokenizer is not told: this setting matters to binary values and binary blocks only.
    if (byteOrder != eLittleEndian && byteOrder != eBigEndian)
        throw cErrCode::kOutOfRange;
    m_byteOrder = static_cast<enumByteOrder>(byteOrder);
}

std::int32_t FileImpl::get_CharacterFormat() {
    // Asking for the format can settle it: the file is then examined for a byte-order mark, and a
    // position of 0 may move behind that mark.
    if (!m_encoding)
        EnsureTokenizer();
    return ToCharacterFormat(*m_encoding);
}

HRESULT FileImpl::put_CharacterFormat(std::int32_t format) {
    if (format < eUTF16 || format > eMBCS)
        return E_INVALIDARG;
    if (format == eMBCS && m_pluginVersion < kVersion1_6)
        return E_NOTIMPL;
    m_encoding = ToEncoding(format);
    // The mark stays something to step over only while the encoding is still UTF-16. Once another
    // encoding is chosen, position 0 means the first byte, and choosing UTF-16 again does not
    // bring the mark back.
    m_encodingFromMark = m_encodingFromMark && m_encoding == Encoding::Utf16;
    if (m_tokenizer)
        m_tokenizer->SetCharacterFormat(*m_encoding);
    return S_OK;
}

void FileImpl::put_Delimiters(const StringBase& characters) {
    Put(m_delimiters, characters, &ICsvBlock::SetDelimiters);
}

void FileImpl::put_TimeFormat(const StringBase& pattern) {
    Put(m_timeFormat, pattern, &ICsvBlock::SetTimeFormat);
}

void FileImpl::put_LineFeeds(const StringBase& sequence) {
    Put(m_lineFeeds, sequence, &ICsvBlock::SetLineFeeds);
}

void FileImpl::put_TrimCharacters(const StringBase& characters) {
    Put(m_trimCharacters, characters, &ICsvBlock::SetTrimCharacters);
}

void FileImpl::put_StringSign(wchar_t sign) {
    Put(m_stringSign, sign, &ICsvBlock::SetStringSign);
}

void FileImpl::put_CommentSign(const StringBase& sequence) {
    Put(m_commentSign, sequence, &ICsvBlock::SetCommentSigns);
}

void FileImpl::put_ThousandSeparator(wchar_t sign) {
    Put(m_thousandSeparator, sign, &ICsvBlock::SetThousandSeparator);
}

void FileImpl::put_DecimalPoint(wchar_t sign) {
    Put(m_decimalPoint, sign, &ICsvBlock::SetDecimalPoint);
}

void FileImpl::put_IgnoreEmptyLines(bool ignore) {
    Put(m_ignoreEmptyLines, ignore, &ICsvBlock::SetIgnoreEmptyLines);
}

void FileImpl::put_ExponentSeparator(wchar_t sign) {
    Put(m_exponentSeparator, sign, &ICsvBlock::SetExponentSeparator);
}

void FileImpl::put_NoValueSign(const StringBase& text) {
    // The check comes first, so a refused call leaves the old sign in place.
    if (m_pluginVersion < kVersion1_3)
        throw cErrCode::kNewerVersionNeeded;
    Put(m_noValueSign, text, &ICsvBlock::SetNoValueSigns);
}

// The tokenizer.

util::file::ICsvBlock& FileImpl::EnsureTokenizer() {
    // An encoding that the script has set is kept, and the file is then not examined for a mark.
    if (!m_tokenizer) {
        if (!m_encoding)
            DetermineEncoding();
        m_tokenizer = CreateTokenizer();
    }
    if (!m_tokenizerPositionValid) {
        // Runs only when the position is stale, and changes m_position itself: with a mark, a
        // script at 0 finds itself at 2 after its first text operation. Callers that need the
        // position must therefore read it after this call.
        if (m_encodingFromMark && m_position == 0)
            m_position = kByteOrderMarkSize;
        m_tokenizer->SetPosition(m_position);
        m_tokenizerPositionValid = true;
    }
    return *m_tokenizer;
}

void FileImpl::DetermineEncoding() {
    m_encodingFromMark = util::file::HasUtf16ByteOrderMark(*m_file);
    m_encoding = m_encodingFromMark ? Encoding::Utf16 : Encoding::Ansi;
}

// m_encoding must be set before this is called, as it is dereferenced unchecked. Each setting
// forwarded by Put has to be passed on here too, or a value given before the first text operation
// would be lost.
ComPtr<util::file::ICsvBlock> FileImpl::CreateTokenizer() const {
    auto tokenizer = util::file::CreateCsvBlockLiro(m_file.Get(), *m_encoding, m_position, m_delimiters[0],
                                                    m_pluginVersion);
    tokenizer->SetCommentSigns(m_commentSign);
    tokenizer->SetDecimalPoint(m_decimalPoint);
    tokenizer->SetIgnoreEmptyLines(m_ignoreEmptyLines);
    tokenizer->SetLineFeeds(m_lineFeeds);
    tokenizer->SetDelimiters(m_delimiters);
    tokenizer->SetStringSign(m_stringSign);
    tokenizer->SetExponentSeparator(m_exponentSeparator);
    tokenizer->SetNoValueSigns(m_noValueSign);
    // A separator of 0 is not passed on, so a new tokenizer keeps what it was created with.
    if (m_thousandSeparator != 0)
        tokenizer->SetThousandSeparator(m_thousandSeparator);
    tokenizer->SetTimeFormat(m_timeFormat);
    tokenizer->SetTrimCharacters(m_trimCharacters);
    return tokenizer;
}

// Reading.

HRESULT FileImpl::get_Position(std::uint64_t* position) {
    *position = m_position;
    return S_OK;
}

// Moves nothing in the tokenizer yet; EnsureTokenizer does that at the next text operation. The
// position is not compared with the file's size here.
HRESULT FileImpl::put_Position(std::uint64_t position) {
    m_position = position;
    m_tokenizerPositionValid = false;
    return S_OK;
}

std::uint32_t FileImpl::SkipValues(std::int32_t count) {
    return Skip(count, &ICsvBlock::SkipValues);
}

std::uint32_t FileImpl::SkipLines(std::int32_t count) {
    return Skip(count, &ICsvBlock::SkipLines);
}

std::uint32_t FileImpl::Skip(std::int32_t count, std::uint64_t (ICsvBlock::*skip)(std::uint64_t)) {
    if (count < 0)
        throw cErrCode::kOutOfRange;
    // Skipping nothing returns before the tokenizer is made, so it neither settles the encoding
    // nor moves past a mark.
    if (count == 0)
        return 0;
    ICsvBlock& tokenizer = EnsureTokenizer();
    const std::uint64_t skipped = (tokenizer.*skip)(static_cast<std::uint64_t>(count));
    // Taken from the tokenizer even if it skipped fewer than asked, so that a following binary
    // read starts where the text stopped.
    m_position = tokenizer.GetPosition();
    return static_cast<std::uint32_t>(skipped);
}

template <class T>
HRESULT FileImpl::ReadBinaryValue(VARIANT* value) {
    std::array<std::uint8_t, sizeof(T)> bytes;
    const auto window = m_binaryWindow.View(m_position, bytes.size());
    // Near the end the window is shorter than the value: with 4 bytes left a double, which needs
    // 8, gives empty, and the position stays.
    if (window.size() < bytes.size())
        return GiveEmpty(value);
    std::copy_n(window.begin(), bytes.size(), bytes.begin());
    // The bit_cast reads the bytes in the machine's little-endian order. Bytes 01 02 as a 16-bit
    // unsigned value are 513 as they stand, and 258 once reversed.
    if (m_byteOrder == eBigEndian)
        std::ranges::reverse(bytes);
    // Goes through put_Position so that the tokenizer's place becomes stale. After a double read
    // at 10, the next text read starts at 18.
    put_Position(m_position + bytes.size());
    return com::ValueToVariant(value, std::bit_cast<T>(bytes));
}

HRESULT FileImpl::GetNextBinaryValue(enumDataType type, VARIANT* value) {
    if (!IsBinaryValueType(type, m_pluginVersion))
        return E_INVALIDARG;
    return com::VisitElementType(type, [&]<class T>(std::type_identity<T>) {
        // The visitor is compiled for every element type, also for those that cannot be built from
        // raw bytes, so the choice must be made at compile time.
        if constexpr (std::is_arithmetic_v<T>)
            return ReadBinaryValue<T>(value);
        else
            return E_INVALIDARG;
    });
}

template <class T>
HRESULT FileImpl::ReadStringValue(ICsvBlock& tokenizer, VARIANT* value) {
    // The tokenizer gives a time as separate fields, which are turned into a time only after the
    // check below.
    std::conditional_t<std::is_same_v<T, ToTimeDa>, TimeFields, T> read{};
    const ValueStatus status = tokenizer.GetNextValue(read);
    if (status != ValueStatus::Value)
        return status == ValueStatus::NoValue ? GiveNull(value) : GiveEmpty(value);
    m_position = tokenizer.GetPosition();
    // The position has already moved on, so fields that give no time are used up and answered with
    // null. ToTime may take fields without a date for a span, which ParseString avoids.
    if constexpr (std::is_same_v<T, ToTimeDa>)
        return GaveTime(read) ? com::ValueToVariant(value, ToTime(read)) : GiveNull(value);
    else
        return com::ValueToVariant(value, read);
}

HRESULT FileImpl::GetNextStringValue(enumDataType type, VARIANT* value) {
    // Comes before the check of the type, so even a refused type settles the encoding and may step
    // over the mark.
    ICsvBlock& tokenizer = EnsureTokenizer();
    if (!IsDelimitedValueType(type, m_pluginVersion))
        return E_INVALIDARG;
    return com::VisitElementType(
        type, [&]<class T>(std::type_identity<T>) { return ReadStringValue<T>(tokenizer, value); });
}

StringBase FileImpl::GetNextLine(std::uint32_t maxCharacters) {
    return ReadText(maxCharacters, &ICsvBlock::GetRestOfLine);
}

StringBase FileImpl::GetCharacters(std::uint32_t count) {
    return ReadText(count, &ICsvBlock::GetCharacters);
}

StringBase FileImpl::ReadText(std::uint32_t count,
                              ValueStatus (ICsvBlock::*read)(StringBase&, std::uint32_t)) {
    ICsvBlock& tokenizer = EnsureTokenizer();
    StringBase text;
    const ValueStatus status = (tokenizer.*read)(text, count);
    // Stored before the status is looked at, so m_position agrees with the tokenizer even when the
    // end of the text is thrown.
    m_position = tokenizer.GetPosition();
    if (status == ValueStatus::NoValue)
        throw cErrCode::kEndOfText;
    return text;
}

bool FileImpl::IsNoValueSign(std::wstring_view text) const {
    // Scripts parse value after value, mostly without a sign, and the locale's comparison is slow. A text
    // with a digit cannot equal a sign that has none.
    const auto hasDigit = [](std::wstring_view candidate) {
        return candidate.find_first_of(L"0123456789") != std::wstring_view::npos;
    };
    // With the sign "NoValue", the text "12.5" is turned down here without a comparison. With a
    // sign such as "-9999" every text goes on to the comparison.
    if (hasDigit(text) && !hasDigit(m_noValueSign))
        return false;
    return pkl::EqualsNoCase(text, m_noValueSign);
}

// Converts a text that the script already has, and reads nothing from the file at the position.
// The tokenizer serves only for its number and time formats, though making it can settle the
// encoding.
HRESULT FileImpl::ParseString(std::wstring_view text, enumDataType type, VARIANT* value) {
    const std::wstring_view trimmed = Trim(text, m_trimCharacters);
    // Comes before the check of the type, so the sign gives null even for a type that would be
    // refused.
    if (IsNoValueSign(trimmed))
        return GiveNull(value);
    const ICsvBlock& tokenizer = EnsureTokenizer();
    if (!IsParsableType(type, m_pluginVersion))
        return E_INVALIDARG;
    return com::VisitElementType(type, [&]<class T>(std::type_identity<T>) {
        if constexpr (std::is_same_v<T, StringBase>)
            return com::ValueToVariant(value, trimmed);
        else if constexpr (std::is_same_v<T, ToTimeDa>) {
            const TimeFields time = tokenizer.GetTimeFormat()->Parse(trimmed);
            return GaveTime(time) ? com::ValueToVariant(value, ToCalendarTime(time)) : GiveNull(value);
        } else {
            T number = tokenizer.GetNumericFormat()->ToNumber<T>(trimmed);
            return util::conv::TakeNonFiniteWord(number, trimmed, m_trimCharacters)
                       ? GiveNull(value)
                       : com::ValueToVariant(value, number);
        }
    });
}

// Blocks.

IBinaryBlockImpl* FileImpl::GetBinaryBlock() {
    // The next text operation then sets the tokenizer to m_position again, wherever it stood
    // before the block was made.
    m_tokenizerPositionValid = false;
    return CreateBinaryBlock(m_binaryFile.Get(), m_position, m_pools, m_byteOrder, m_pluginVersion).Detach();
}

IStringBlockImpl* FileImpl::GetStringBlock() {
    // This may step over a byte-order mark, so it comes before the position is taken.
    ICsvBlock& tokenizer = EnsureTokenizer();
    // The block works with this file's own tokenizer, not with a new one. The caller gets the
    // reference that Detach gives up.
    return CreateStringBlock(&tokenizer, m_position, m_pools, m_pluginVersion).Detach();
}

HRESULT FileImpl::GetFixedWidthBlock(IFixedWidthBlockImpl** block) {
    if (m_pluginVersion < kVersion1_4)
        return E_NOTIMPL;
    if (!block)
        return E_POINTER;
    // Has to come before the call below, which reads m_position and dereferences m_encoding: this
    // settles both. The number and time formats are the tokenizer's, while line feeds and trim
    // characters come from the fields.
    const ICsvBlock& tokenizer = EnsureTokenizer();
    return CreateFixedWidthBlock(m_file.Get(), m_position, *m_encoding, tokenizer.GetNumericFormat(),
                                 tokenizer.GetTimeFormat(), m_lineFeeds, m_trimCharacters, m_pools,
                                 m_pluginVersion, block);
}

}  // namespace qo::qar::liroImpl
