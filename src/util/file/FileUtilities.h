#pragma once

#include <cstdint>

#include "util/file/IFileIO.h"

namespace qo::util::file {

// Whether the file begins with FF FE. A read that fails throws; a file that is too short has no mark.
bool HasUtf16ByteOrderMark(IFileIO& io);
bool HasUtf16ByteOrderMark(const StringBase& path);
void WriteUtf16ByteOrderMark(IFileIO& io);

std::uint64_t GetFileSize(const StringBase& path);
bool IsReadOnlyFile(const StringBase& path);

// Whether `a` was last written before `b`. True when `a` is missing, else false when `b` is.
bool IsFileOlder(const StringBase& a, const StringBase& b);

// Deletes the files that differ from `path` in their extension at most, as far as it can.
void DeleteFilesByBaseName(const StringBase& path);

// The system's message without its line end; empty when it has none.
StringBase GetWin32ErrorText(std::uint32_t error);

}  // namespace qo::util::file
