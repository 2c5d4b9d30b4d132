#pragma once

#include <cstdint>
#include <string_view>

#include "base/StringBase.h"
#include "base/WinApi.h"
#include "datacache/EnumDataType.h"

namespace qo::qar::liroImpl {

class IBinaryBlockImpl;
class IFixedWidthBlockImpl;
class IStringBlockImpl;

// The byte orders and character formats as a script numbers them.
enum enumByteOrder : std::int32_t { eLittleEndian = 1, eBigEndian = 2 };
enum enumCharacterFormat : std::int32_t { eUTF16 = 0, eANSI = 1, eMBCS = 2 };

// A data file as a script reads it: a byte position, and the formatter's settings that say how the file is
// laid out. Operations that return no HRESULT throw com::cErrCode. Besides, whatever reads the file throws
// util::file::Exception when the system fails the read, and anything may throw std::bad_alloc: neither is
// ever taken for the end of the data.
class IFileImpl : public IUnknown {
public:
    virtual StringBase get_FileName() const = 0;
    virtual HRESULT get_Size(std::uint64_t* size) = 0;

    // The formatter's settings. A single character of 0 means none.
    virtual std::int32_t get_ByteOrder() const = 0;
    virtual void put_ByteOrder(std::int32_t byteOrder) = 0;
    // Unless the format was put, the first use looks for a byte-order mark and steps over it.
    virtual std::int32_t get_CharacterFormat() = 0;
    virtual HRESULT put_CharacterFormat(std::int32_t format) = 0;
    virtual StringBase get_Delimiters() const = 0;
    virtual void put_Delimiters(const StringBase& characters) = 0;
    virtual StringBase get_TimeFormat() const = 0;
    virtual void put_TimeFormat(const StringBase& pattern) = 0;
    virtual StringBase get_LineFeeds() const = 0;
    virtual void put_LineFeeds(const StringBase& sequence) = 0;
    virtual StringBase get_TrimCharacters() const = 0;
    virtual void put_TrimCharacters(const StringBase& characters) = 0;
    virtual wchar_t get_StringSign() const = 0;
    virtual void put_StringSign(wchar_t sign) = 0;
    virtual StringBase get_CommentSign() const = 0;
    virtual void put_CommentSign(const StringBase& sequence) = 0;
    virtual wchar_t get_ThousandSeparator() const = 0;
    virtual void put_ThousandSeparator(wchar_t sign) = 0;
    virtual wchar_t get_DecimalPoint() const = 0;
    virtual void put_DecimalPoint(wchar_t sign) = 0;
    virtual bool get_IgnoreEmptyLines() const = 0;
    virtual void put_IgnoreEmptyLines(bool ignore) = 0;
    virtual wchar_t get_ExponentSeparator() const = 0;
    virtual void put_ExponentSeparator(wchar_t sign) = 0;
    virtual StringBase get_NoValueSign() const = 0;
    virtual void put_NoValueSign(const StringBase& text) = 0;

    // Any position is taken; one at or beyond the end is the end of the data.
    virtual HRESULT get_Position(std::uint64_t* position) = 0;
    virtual HRESULT put_Position(std::uint64_t position) = 0;

    // Both return how many were skipped.
    virtual std::uint32_t SkipValues(std::int32_t count) = 0;
    virtual std::uint32_t SkipLines(std::int32_t count) = 0;

    // S_FALSE and Empty at the end of the data.
    virtual HRESULT GetNextBinaryValue(enumDataType type, VARIANT* value) = 0;
    // S_FALSE and Empty at the end of the line, Null for a missing value; neither moves the position.
    virtual HRESULT GetNextStringValue(enumDataType type, VARIANT* value) = 0;

    // Both throw at the end of the data.
    virtual StringBase GetNextLine(std::uint32_t maxCharacters) = 0;
    virtual StringBase GetCharacters(std::uint32_t count) = 0;

    // Each makes a block that starts at the position, with a reference for the caller.
    virtual IBinaryBlockImpl* GetBinaryBlock() = 0;
    virtual IStringBlockImpl* GetStringBlock() = 0;
    virtual HRESULT GetFixedWidthBlock(IFixedWidthBlockImpl** block) = 0;

    // Converts a text under the formatter's settings; Null for the no-value sign.
    virtual HRESULT ParseString(std::wstring_view text, enumDataType type, VARIANT* value) = 0;
};

// Opens the file for reading. E_ACCESSDENIED when it is missing or locked.
HRESULT CreateFileImpl(const StringBase& path, double pluginVersion, IFileImpl** file) noexcept;

}  // namespace qo::qar::liroImpl
