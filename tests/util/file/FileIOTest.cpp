/*
 * Checks file objects opened by path, FileBase, the helpers for paths and bytes, SpillBuffer, and
 * scratch files that delete themselves. FailureOf turns a failure into a status number followed by
 * the message, so both are compared at once. Ordinary files are made in a TempFolder, while tests
 * of scratch files count what lies in a ScratchFolder, where a file left behind shows up in the
 * count.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <numeric>

#include "MemoryFile.h"
#include "support/FailureOf.h"
#include "support/ScratchFolder.h"
#include "util/file/DataTypeCode.h"
#include "util/file/FileBase.h"
#include "util/file/FileTemp.h"
#include "util/file/FileUtilities.h"
#include "util/file/NewFile.h"
#include "util/file/SpillBuffer.h"

namespace qo::util::file {
namespace {

using liro::test::FailureOf;
using liro::test::ReadFileBytes;
using liro::test::TempFolder;

// True only for an Exception that reports the end of the data; a read that succeeds, or fails for
// another reason, gives false.
bool FindsTheEnd(IFileIO& io, std::uint64_t position, std::uint64_t count, void* data) {
    try {
        io.ReadAt(position, count, data);
    } catch (const Exception& error) {
        return error.IsEndOfData();
    }
    return false;
}

TEST(FileIO, TellsTheEndOfTheFileFromAFailedRead) {
    const TempFolder folder;
    const StringBase path(folder.Write(L"data", "0123456789"));
    const auto io = CreateFileIO(path, true);
    char bytes[10];
    // Only 4 bytes are left from position 6. ReadSomeAt returns that number, while ReadAt below
    // treats the same request as an error.
    EXPECT_EQ(io->ReadSomeAt(6, 10, bytes), 4u);
    EXPECT_EQ(std::string(bytes, 4), "6789");
    // Each position lies at or beyond the end and must give 0 bytes without an error, even
    // UINT64_MAX - 1, where adding the count of 10 would wrap around.
    for (const std::uint64_t position :
         {10ull, 1ull << 50, kMaxFilePosition, 1ull << 63, UINT64_MAX - 1, UINT64_MAX})
        EXPECT_EQ(io->ReadSomeAt(position, 10, bytes), 0u) << position;
    // Windows file pointers are signed 64-bit numbers, so 1 << 63 is out of their range.
    EXPECT_EQ(FailureOf([&] { io->Seek(1ull << 63); }), L"-18 unable to move the file pointer!");

    EXPECT_EQ(FailureOf([&] { io->ReadAt(6, 10, bytes); }), L"-14 Not enough bytes read from file!");
    // Both kinds of failed read carry -14, so IsEndOfData is what tells them apart.
    EXPECT_TRUE(FindsTheEnd(*io, 6, 10, bytes));

    // The system refuses to read into memory that is not there.
    void* nowhere = reinterpret_cast<void*>(8);
    EXPECT_EQ(FailureOf([&] { io->ReadSomeAt(0, 10, nowhere); }),
              L"-14 Reading data from file produced error!");
    EXPECT_FALSE(FindsTheEnd(*io, 0, 10, nowhere));
    EXPECT_EQ(FailureOf([&] { io->WriteByteAt(0, 1); }), L"-15 Writing data to file produced error!");
}

TEST(FileIO, SaysWhyAFileCannotBeOpened) {
    const TempFolder folder;
    const std::wstring path = folder.PathOf(L"data");
    const std::wstring reason(GetWin32ErrorText(ERROR_FILE_NOT_FOUND));
    EXPECT_TRUE(reason.ends_with(L'.'));
    EXPECT_TRUE(GetWin32ErrorText(0x2FFFFFFF).IsEmpty());
    // Asked only to read, OpenFileIO makes no file even with Create; a missing file stays an
    // error.
    EXPECT_EQ(FailureOf([&] { OpenFileIO(path.c_str(), true, OpenMode::Create); }),
              L"-4 Unable to open \"" + path + L"\" to read! (" + reason + L")");
    EXPECT_TRUE(FailureOf([&] { OpenFileIO(folder.Path().c_str(), false); })
                    .starts_with(L"-17 No access rights to open \"" + folder.Path().wstring() +
                                 L"\" to read & write! ("));

    const auto writer = OpenFileIO(path.c_str(), false, OpenMode::Create);
    // The file exists by now but cannot be opened while writer holds it, so writer has to live
    // past this line.
    EXPECT_TRUE(FailureOf([&] { OpenFileIO(path.c_str(), true); }).starts_with(L"-4 "));
}

TEST(FileIO, OpensAgainWhenItIsNeeded) {
    const TempFolder folder;
    const std::wstring path = folder.PathOf(L"data");
    const auto io = CreateFileIO(path.c_str(), false);
    // The path does not exist yet, and the first write creates the file. Opening it with Create
    // while it is open keeps the three bytes, and ReadByteAt opens it again after Close.
    io->Write(3, "abc");
    io->Open(OpenMode::Create);
    io->Close();
    EXPECT_EQ(io->ReadByteAt(2), 'c');
    // The count is larger than one buffer, so a single full buffer cannot do the fill. Starting at
    // 1, it ends at 1 + maximum + 5, the size expected below.
    io->FillAt(1, io->GetMaxBufferSize() + 5, 'x');
    EXPECT_EQ(io->GetSize(), io->GetMaxBufferSize() + 6);
    EXPECT_EQ(io->ReadByteAt(io->GetSize() - 1), 'x');
    io->Resize();
    EXPECT_EQ(io->GetSize(), 0u);
    io->Delete();
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_EQ(FailureOf([&] { io->Delete(); }), L"-16 unable to delete file!");
}

TEST(FileIO, FileBaseKeepsTrackOfTheSize) {
    const TempFolder folder;
    const std::wstring path = folder.Write(L"data", "old contents");
    // This has to empty the file: if the 12 old bytes stayed, Append would return 12 and not 2.
    // The temporary is gone before FileBase opens the path.
    FileTemp(path.c_str()).Write(2, "ab");
    FileBase file(path.c_str(), OpenMode::Existing, false);
    EXPECT_EQ(file.Append(2, "cd"), 2u);
    EXPECT_EQ(file.Extend(1), 4u);
    // Copies 3 bytes from position 1 to position 5, the present end, so "bcd" is added after the
    // null byte and the size becomes 8.
    file.CopyRange(1, 3, 5);
    file.WriteAt(0, 1, "A");
    EXPECT_EQ(file.GetSize(), 8u);
    file.Close();
    EXPECT_EQ(ReadFileBytes(path), std::string("Abcd\0bcd", 8));
    file.Reopen();
    EXPECT_EQ(file.GetSize(), 8u);
    EXPECT_EQ(FailureOf([] { FileBase(nullptr, true); }), L"-21 FileIO invalid!");
}

TEST(FileUtilities, FindsTheByteOrderMark) {
    // A file shorter than the mark is answered with false, not with an error, and so are the two
    // bytes in the other order.
    for (const std::string bytes : {"", "\xFF", "\xFE\xFF", "\xFF\xFE"})
        EXPECT_EQ(HasUtf16ByteOrderMark(*MakeCom<MemoryFile>(bytes)), bytes == "\xFF\xFE");
    const auto failing = MakeCom<MemoryFile>("\xFF\xFE");
    // A failed read must come through as an exception, not as the answer that there is no mark.
    failing->failingRead = 1;
    EXPECT_THROW(HasUtf16ByteOrderMark(*failing), Exception);
}

TEST(FileUtilities, WorkOnPaths) {
    const TempFolder folder;
    const StringBase older(folder.Write(L"run.csv", "x"));
    const StringBase newer(folder.Write(L"run.idx", ""));
    const StringBase other(folder.Write(L"run2.csv", ""));
    const StringBase missing(folder.PathOf(L"missing"));
    WriteUtf16ByteOrderMark(*OpenFileIO(other, false));
    EXPECT_TRUE(HasUtf16ByteOrderMark(other));
    EXPECT_EQ(GetFileSize(other), 2u);

    // The files are written moments apart and could share a time; two seconds make their order
    // certain.
    std::filesystem::last_write_time(
        older.CStr(), std::filesystem::last_write_time(newer.CStr()) - std::chrono::seconds(2));
    EXPECT_TRUE(IsFileOlder(older, newer));
    EXPECT_FALSE(IsFileOlder(newer, older));
    // A missing first file counts as older, even than another missing one, but an existing file is
    // not older than a missing one.
    EXPECT_TRUE(IsFileOlder(missing, missing));
    EXPECT_FALSE(IsFileOlder(older, missing));

    SetFileAttributesW(other.CStr(), FILE_ATTRIBUTE_READONLY);
    EXPECT_TRUE(IsReadOnlyFile(other));
    SetFileAttributesW(other.CStr(), FILE_ATTRIBUTE_NORMAL);
    EXPECT_FALSE(IsReadOnlyFile(other) || IsReadOnlyFile(missing));

    // Both files named "run" before the extension go; run2.csv only begins with the same letters
    // and stays.
    DeleteFilesByBaseName(older);
    EXPECT_FALSE(std::filesystem::exists(older.CStr()) || std::filesystem::exists(newer.CStr()));
    EXPECT_TRUE(std::filesystem::exists(other.CStr()));
}

TEST(FileUtilities, KnowsSizesAndSwapsBytes) {
    EXPECT_EQ(GetDataTypeSize(DataTypeCode{13}), 16u);
    EXPECT_EQ(GetDataTypeSize(DataTypeCode{17}), 1u);
    EXPECT_EQ(FailureOf([] { GetDataTypeSize(DataTypeCode::String); }),
              L"-6 Data type unknown at this method!");
    char bytes[] = "abcdefg";
    // Two items of three bytes are each reversed, "abc" to "cba" and "def" to "fed"; the g lies
    // beyond them.
    SwapByteOrder(bytes, 2, 3);
    EXPECT_STREQ(bytes, "cbafedg");
}

TEST(SpillBuffer, ReadsAcrossMemoryAndScratchFileAndLeavesNoFile) {
    const liro::test::ScratchFolder scratch;
    std::string bytes(110, '\0');
    std::iota(bytes.begin(), bytes.end(), '\0');
    for (const std::size_t budget : {0, 7, 33, 200}) {
        SpillBuffer buffer(budget);
        // The sizes 0, 2, 4 up to 20 add up to exactly 110, so no Append reaches past the bytes.
        // The totals run 2, 6, 12, 20, 30, 42, so budgets of 7 and 33 are passed in the middle of
        // an Append.
        for (std::size_t size = 0; buffer.Size() < bytes.size(); size += 2) {
            buffer.Append(&bytes[buffer.Size()], size);
            for (std::size_t offset = 0; offset < buffer.Size(); ++offset) {
                std::string read(std::min<std::size_t>(buffer.Size() - offset, 75), '?');
                buffer.Read(offset, read.size(), read.data());
                ASSERT_EQ(read, bytes.substr(offset, read.size())) << budget;
            }
        }
        EXPECT_EQ(scratch.FileCount(), budget < bytes.size() ? 1 : 0);
    }
    EXPECT_EQ(scratch.FileCount(), 0);
}

// Its name is never opened again, which would make a file that nobody deletes.
TEST(ScratchFile, IsGoneOnceClosedAndStaysGone) {
    const liro::test::ScratchFolder scratch;
    FileIOTmpPtr owner;
    // This plain pointer keeps nothing alive; owner does, so io must not be used after
    // owner.Release().
    IFileIO* const io = owner.Get();
    EXPECT_TRUE(std::filesystem::path(io->GetPath().CStr()).filename().wstring().starts_with(L"QO"));
    io->WriteAt(0, 1, "x");
    EXPECT_EQ(scratch.FileCount(), 1);
    io->Close();
    EXPECT_EQ(scratch.FileCount(), 0);
    EXPECT_THROW(io->WriteAt(0, 1, "x"), Exception);
    EXPECT_EQ(scratch.FileCount(), 0);
    owner.Release();
    owner.Get();
    owner.Get();
    EXPECT_EQ(scratch.FileCount(), 1);
    owner.Release();
    EXPECT_EQ(scratch.FileCount(), 0);
}

// A name that a file has already is passed over; any other failure ends the search.
TEST(NewFile, TakesTheFirstNameThatNoFileHas) {
    const liro::test::ScratchFolder scratch;
    std::vector<std::filesystem::path> tried;
    const auto makeThird = [&](const wchar_t* path) {
        tried.emplace_back(path);
        if (tried.size() == 3)
            return std::ofstream(tried.back()).good();
        // Set just before returning, since other calls may change the thread's last error, and
        // MakeNewFile depends on it to decide whether to try another name.
        SetLastError(ERROR_FILE_EXISTS);
        return false;
    };
    const std::filesystem::path made = MakeNewFile(GetTempFolder().c_str(), L".qbc", makeThird);
    ASSERT_EQ(tried.size(), 3u);
    EXPECT_EQ(made, tried[2]);
    EXPECT_NE(tried[0], tried[1]);
    EXPECT_NE(tried[1], tried[2]);
    for (const auto& path : tried) {
        EXPECT_EQ(path.parent_path(), scratch.Path());
        EXPECT_EQ(path.extension(), L".qbc");
    }
    // Removed so that the file count at the end concerns the refused attempt alone.
    std::filesystem::remove(made);

    tried.clear();
    const auto refuse = [&](const wchar_t* path) {
        tried.emplace_back(path);
        SetLastError(ERROR_ACCESS_DENIED);
        return false;
    };
    EXPECT_THROW(MakeNewFile(GetTempFolder().c_str(), L".qbc", refuse), Exception);
    EXPECT_EQ(tried.size(), 1u);
    EXPECT_EQ(scratch.FileCount(), 0);
}

}  // namespace
}  // namespace qo::util::file
