#include <algorithm>
#include <utility>

#include "base/RefCounted.h"
#include "base/UniqueHandle.h"
#include "util/file/FileUtilities.h"
#include "util/file/IFileIO.h"
#include "util/file/MakeOrThrow.h"
#include "util/file/NewFile.h"

namespace qo::util::file {
namespace {

constexpr std::uint64_t kMaxBufferSize = 50 * 1024 * 1024;

// The system counts a transfer in 32 bits, so a large one takes several calls.
DWORD NextTransfer(std::uint64_t left) {
    return static_cast<DWORD>(std::min(left, kMaxBufferSize));
}

// IFileIO over a Windows file handle.
class FileWin32IO final : public RefCounted<IFileIO> {
public:
    FileWin32IO(const StringBase& path, bool readOnly) : m_path(path), m_readOnly(readOnly) {}
    // Over a scratch file that the system deletes when the handle closes.
    FileWin32IO(const StringBase& path, FileHandle scratch)
        : m_path(path), m_readOnly(false), m_isScratch(true), m_handle(std::move(scratch)) {}

    void Open(OpenMode mode) override { Handle(mode == OpenMode::Existing ? OPEN_EXISTING : CREATE_ALWAYS); }

    void Close() override {
        if (m_handle && !CloseHandle(m_handle.release()))
            throw Exception(tStatus::FileOperationFailed, L"unable to close file handle!");
    }

    void Delete() override {
        Close();
        if (!m_isScratch && !DeleteFileW(m_path.CStr()))
            throw Exception(tStatus::FileOperationFailed, L"unable to delete file!");
    }

    void Flush() override {
        if (!FlushFileBuffers(Handle()))
            throw Exception(tStatus::FileOperationFailed, L"Unable to flush the file!");
    }

    void Seek(std::uint64_t position) override {
        HANDLE handle = Handle();
        LARGE_INTEGER target;
        target.QuadPart = static_cast<LONGLONG>(position);
        if (position > kMaxFilePosition || !SetFilePointerEx(handle, target, nullptr, FILE_BEGIN))
            throw Exception(tStatus::BadPosition, L"unable to move the file pointer!");
    }

    void Resize() override {
        Seek(0);
        if (!SetEndOfFile(Handle())) {
            const DWORD error = GetLastError();
            throw Exception(tStatus::ResizeFailed, Describe(L"Unable to resize ", L"! (", error));
        }
    }

    std::uint64_t Read(std::uint64_t count, void* data) override {
        HANDLE handle = Handle();
        std::uint64_t done = 0;
        for (DWORD read = 1; done < count && read > 0; done += read) {
            if (!ReadFile(handle, static_cast<char*>(data) + done, NextTransfer(count - done), &read,
                          nullptr))
                throw Exception(tStatus::ReadFailed, L"Reading data from file produced error!");
        }
        return done;
    }

    std::uint64_t ReadSomeAt(std::uint64_t position, std::uint64_t count, void* data) override {
        try {
            Seek(position);
            return Read(count, data);
        } catch (const Exception&) {
            // A file system may refuse to seek or to read far beyond the end.
            if (position >= GetSize())
                return 0;
            throw;
        }
    }

    void Write(std::uint64_t count, const void* data) override {
        HANDLE handle = Handle();
        for (std::uint64_t done = 0; done < count;) {
            const DWORD size = NextTransfer(count - done);
            DWORD written = 0;
            if (!WriteFile(handle, static_cast<const char*>(data) + done, size, &written, nullptr))
                throw Exception(tStatus::WriteFailed, L"Writing data to file produced error!");
            if (written < size)
                throw Exception(tStatus::WriteFailed, L"Not enough bytes written to file!");
            done += size;
        }
    }

    void WriteAt(std::uint64_t position, std::uint64_t count, const void* data) override {
        Seek(position);
        Write(count, data);
    }

    std::uint64_t GetSize() override {
        LARGE_INTEGER size;
        if (!GetFileSizeEx(Handle(), &size))
            throw Exception(tStatus::FileOperationFailed, L"unable to determine file size!");
        return static_cast<std::uint64_t>(size.QuadPart);
    }

    const StringBase& GetPath() const override { return m_path; }
    std::uint64_t GetMaxBufferSize() const override { return kMaxBufferSize; }

private:
    HANDLE Handle(DWORD writableDisposition = OPEN_ALWAYS) {
        if (m_handle)
            return m_handle.get();
        // A scratch file is gone with its handle. Opening its name again would make another, which nobody
        // deletes.
        if (m_isScratch)
            throw Exception(tStatus::FileOperationFailed, L"The scratch file is closed!");
        m_handle.reset(NullIfInvalid(
            CreateFileW(m_path.CStr(), m_readOnly ? GENERIC_READ : GENERIC_READ | GENERIC_WRITE,
                        m_readOnly ? FILE_SHARE_READ : 0, nullptr,
                        m_readOnly ? OPEN_EXISTING : writableDisposition, FILE_ATTRIBUTE_NORMAL, nullptr)));
        if (m_handle)
            return m_handle.get();

        const DWORD error = GetLastError();
        const wchar_t* purpose = m_readOnly ? L" to read! (" : L" to read & write! (";
        if (error == ERROR_ACCESS_DENIED)
            throw Exception(tStatus::AccessDenied, Describe(L"No access rights to open ", purpose, error));
        throw Exception(tStatus::OpenFailed, Describe(L"Unable to open ", purpose, error));
    }

    StringBase Describe(const wchar_t* beforePath, const wchar_t* afterPath, DWORD error) const {
        return StringBase(beforePath) + L"\"" + m_path + L"\"" + afterPath + GetWin32ErrorText(error) + L")";
    }

    StringBase m_path;
    bool m_readOnly;
    bool m_isScratch = false;
    FileHandle m_handle;
};

}  // namespace

ComPtr<IFileIO> CreateFileIO(const StringBase& path, bool readOnly) {
    return MakeOrThrow<FileWin32IO>(L"Unable to create IFileIO interface!", path, readOnly);
}

ComPtr<IFileIO> CreateScratchFileIO(const wchar_t* folder) {
    // Creating the file with its flag leaves no moment in which it could stay behind. Nothing opens it a
    // second time, so it shares nothing.
    FileHandle handle;
    const std::wstring path = MakeNewFile(folder, L".tmp", [&](const wchar_t* name) {
        handle.reset(
            NullIfInvalid(CreateFileW(name, GENERIC_READ | GENERIC_WRITE | DELETE, 0, nullptr, CREATE_NEW,
                                      FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr)));
        return handle != nullptr;
    });
    return MakeOrThrow<FileWin32IO>(L"Unable to create IFileIO interface!", StringBase(path),
                                    std::move(handle));
}

}  // namespace qo::util::file
