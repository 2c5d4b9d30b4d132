/*
 * Supplies the in-memory files that the stream, tokenizer and writer tests read. A MemoryFile gets
 * its bytes from the constructor and gives them out through ReadSomeAt and GetSize, while its
 * other overrides throw. TextFile builds one by encoding a wide text.
 */
#pragma once

#include <algorithm>
#include <string>
#include <utility>

#include "base/RefCounted.h"
#include "support/TempFolder.h"
#include "util/file/Encoding.h"
#include "util/file/Exception.h"
#include "util/file/IFileIO.h"

namespace qo::util::file {

// A file for readers, which read by position only. It counts its reads, and fails one of them on request.
class MemoryFile final : public RefCounted<IFileIO> {
public:
    explicit MemoryFile(std::string bytes) : m_bytes(std::move(bytes)) {}

    int reads = 0;
    int failingRead = 0;  // counted from 1

    std::uint64_t ReadSomeAt(std::uint64_t position, std::uint64_t count, void* data) override {
        // The failing read is counted as well, so the same read succeeds when tried again. With
        // failingRead at 0 nothing fails, because reads is at least 1 here.
        if (++reads == failingRead)
            throw Exception(tStatus::ReadFailed, L"The disk has failed.");
        // string::copy throws for a start beyond the end, so the position is cut to the size: 100
        // in a 3-byte file becomes 3 and gives 0 bytes.
        return m_bytes.copy(static_cast<char*>(data), count, std::min(position, m_bytes.size()));
    }
    std::uint64_t GetSize() override { return m_bytes.size(); }

    void Open(OpenMode) override { Refuse(); }
    void Close() override { Refuse(); }
    void Delete() override { Refuse(); }
    void Flush() override { Refuse(); }
    void Seek(std::uint64_t) override { Refuse(); }
    void Resize() override { Refuse(); }
    std::uint64_t Read(std::uint64_t, void*) override { Refuse(); }
    void Write(std::uint64_t, const void*) override { Refuse(); }
    void WriteAt(std::uint64_t, std::uint64_t, const void*) override { Refuse(); }
    const StringBase& GetPath() const override { Refuse(); }
    std::uint64_t GetMaxBufferSize() const override { Refuse(); }

private:
    // Being noreturn, it lets overrides with a result do without a return statement.
    [[noreturn]] static void Refuse() { throw Exception(tStatus::NotImplemented, L"Not for a reader."); }

    std::string m_bytes;
};

// The text without a byte-order mark. Characters that the code page lacks are replaced.
inline ComPtr<MemoryFile> TextFile(std::wstring_view text, Encoding encoding) {
    if (encoding == Encoding::Utf16)
        return MakeCom<MemoryFile>(liro::test::Utf16Bytes(text).substr(2));
    std::string bytes(text.size() * kMaxCharacterBytes, '\0');
    // The buffer has room for the longest result and is then cut to the bytes written. For an
    // empty text the call returns 0, which leaves an empty file.
    bytes.resize(WideCharToMultiByte(CP_ACP, 0, text.data(), static_cast<int>(text.size()), bytes.data(),
                                     static_cast<int>(bytes.size()), nullptr, nullptr));
    return MakeCom<MemoryFile>(bytes);
}

}  // namespace qo::util::file
