#pragma once

#include <optional>

#include "base/RefCounted.h"
#include "liroImpl/blocks/IFileImpl.h"
#include "liroImpl/blocks/SharedReferencePool.h"
#include "util/file/CachedFileIO.h"
#include "util/file/bin/IFile.h"
#include "util/file/csv/ICsvBlock.h"

namespace qo::qar::liroImpl {

// The file object. Its own reads and its blocks share one handle, each reading by position.
//
// The tokenizer is made on the first use of text and keeps a position of its own. Ours is the authority:
// whatever moves it without the tokenizer has the tokenizer follow before its next read.
class FileImpl final : public RefCounted<IFileImpl> {
public:
    // Throws util::file::Exception when the file cannot be opened.
    FileImpl(const StringBase& path, double pluginVersion);

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** out) override;

    StringBase get_FileName() const override { return m_file->GetPath(); }
    HRESULT get_Size(std::uint64_t* size) override;

    std::int32_t get_ByteOrder() const override { return m_byteOrder; }
    void put_ByteOrder(std::int32_t byteOrder) override;
    std::int32_t get_CharacterFormat() override;
    HRESULT put_CharacterFormat(std::int32_t format) override;
    StringBase get_Delimiters() const override { return m_delimiters; }
    void put_Delimiters(const StringBase& characters) override;
    StringBase get_TimeFormat() const override { return m_timeFormat; }
    void put_TimeFormat(const StringBase& pattern) override;
    StringBase get_LineFeeds() const override { return m_lineFeeds; }
    void put_LineFeeds(const StringBase& sequence) override;
    StringBase get_TrimCharacters() const override { return m_trimCharacters; }
    void put_TrimCharacters(const StringBase& characters) override;
    wchar_t get_StringSign() const override { return m_stringSign; }
    void put_StringSign(wchar_t sign) override;
    StringBase get_CommentSign() const override { return m_commentSign; }
    void put_CommentSign(const StringBase& sequence) override;
    wchar_t get_ThousandSeparator() const override { return m_thousandSeparator; }
    void put_ThousandSeparator(wchar_t sign) override;
    wchar_t get_DecimalPoint() const override { return m_decimalPoint; }
    void put_DecimalPoint(wchar_t sign) override;
    bool get_IgnoreEmptyLines() const override { return m_ignoreEmptyLines; }
    void put_IgnoreEmptyLines(bool ignore) override;
    wchar_t get_ExponentSeparator() const override { return m_exponentSeparator; }
    void put_ExponentSeparator(wchar_t sign) override;
    StringBase get_NoValueSign() const override { return m_noValueSign; }
    void put_NoValueSign(const StringBase& text) override;

    HRESULT get_Position(std::uint64_t* position) override;
    HRESULT put_Position(std::uint64_t position) override;
    std::uint32_t SkipValues(std::int32_t count) override;
    std::uint32_t SkipLines(std::int32_t count) override;
    HRESULT GetNextBinaryValue(enumDataType type, VARIANT* value) override;
    HRESULT GetNextStringValue(enumDataType type, VARIANT* value) override;
    StringBase GetNextLine(std::uint32_t maxCharacters) override;
    StringBase GetCharacters(std::uint32_t count) override;
    IBinaryBlockImpl* GetBinaryBlock() override;
    IStringBlockImpl* GetStringBlock() override;
    HRESULT GetFixedWidthBlock(IFixedWidthBlockImpl** block) override;
    HRESULT ParseString(std::wstring_view text, enumDataType type, VARIANT* value) override;

private:
    using ICsvBlock = util::file::ICsvBlock;

    // The tokenizer, standing at our position.
    ICsvBlock& EnsureTokenizer();
    void DetermineEncoding();
    ComPtr<ICsvBlock> CreateTokenizer() const;

    // Stores a setting and, once there is a tokenizer, hands it on.
    template <class Setting, class Argument>
    void Put(Setting& setting, const Setting& value, void (ICsvBlock::*forward)(Argument));

    std::uint32_t Skip(std::int32_t count, std::uint64_t (ICsvBlock::*skip)(std::uint64_t));
    StringBase ReadText(std::uint32_t count,
                        util::file::ValueStatus (ICsvBlock::*read)(StringBase&, std::uint32_t));
    template <class T>
    HRESULT ReadBinaryValue(VARIANT* value);
    template <class T>
    HRESULT ReadStringValue(ICsvBlock& tokenizer, VARIANT* value);
    bool IsNoValueSign(std::wstring_view text) const;

    const double m_pluginVersion;
    ComPtr<util::file::IFileIO> m_file;
    ComPtr<util::file::bin::IFile> m_binaryFile;
    util::file::CachedFileIO m_binaryWindow;
    ComPtr<ICsvBlock> m_tokenizer;
    PoolList m_pools;

    std::uint64_t m_position = 0;
    bool m_tokenizerPositionValid = false;

    // Empty until it is put or the file has been tested for a byte-order mark.
    std::optional<util::file::Encoding> m_encoding;
    // The byte-order mark gave the encoding, so no text starts before its end.
    bool m_encodingFromMark = false;
    enumByteOrder m_byteOrder = eLittleEndian;
    StringBase m_delimiters = L",;";
    StringBase m_timeFormat;
    StringBase m_lineFeeds = L"\n";
    StringBase m_trimCharacters;
    StringBase m_commentSign;
    StringBase m_noValueSign;
    wchar_t m_thousandSeparator = 0;
    wchar_t m_exponentSeparator = L'E';
    wchar_t m_stringSign = L'"';
    wchar_t m_decimalPoint = L'.';
    bool m_ignoreEmptyLines = false;
};

}  // namespace qo::qar::liroImpl
