#pragma once

#include <string>
#include <string_view>

#include "base/RefCounted.h"
#include "util/file/FileIOTmpPtr.h"
#include "util/file/csv/CsvConfigImp.h"
#include "util/file/csv/ICsvBlock.h"
#include "util/file/csv/ICsvOStream.h"

namespace qo::util::file {

// The writer. It keeps the last few lines in memory, and the earlier ones in a scratch file as UTF-16.
class CsvOStreamImp final : public RefCounted<ICsvOStream> {
public:
    // `config` belongs to `tokenizer`, which the writer keeps alive.
    CsvOStreamImp(ICsvBlock& tokenizer, const CsvConfigImp& config);

    void WriteEmptyValue() override { BeginField(); }
    void WriteValue(const conv::TimeFields& time) override;
    void WriteValue(std::int64_t number) override;
    void WriteValue(std::int32_t number) override { WriteValue(std::int64_t{number}); }
    void WriteValue(std::int16_t number) override { WriteValue(std::int64_t{number}); }
    void WriteValue(double number) override;
    void WriteValue(float number) override { WriteValue(double{number}); }
    void WriteValue(const StringBase& text) override;
    void AddComment(const StringBase& text) override;
    void EndLine() override;
    std::uint64_t WriteTo(IFileIO* target) override;

private:
    void CheckConfig() const;
    void BeginField();
    void AppendNumber(std::string_view number);
    void MoveToScratch();
    std::uint64_t WriteScratch(IFileIO& target);
    std::uint64_t WriteEncoded(std::wstring_view text, IFileIO& target) const;

    ComPtr<ICsvBlock> m_tokenizer;
    const CsvConfigImp& m_config;
    wchar_t m_decimalPoint;
    bool m_atLineStart = true;
    std::wstring m_text;
    std::uint32_t m_pendingLines = 0;  // that end in m_text
    FileIOTmpPtr m_scratch;
    std::uint64_t m_scratchLength = 0;  // in characters
};

}  // namespace qo::util::file
