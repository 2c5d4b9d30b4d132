/*
 * Checks path handling in two layers: pure text functions, run from tables, and operations on real
 * files, run inside a temporary folder. The FileSystem fixture turns short names into absolute
 * paths there, and writes and reads whole files for comparison. Many tests first provoke a refusal
 * and then check that nothing on disk has changed. The current directory belongs to the whole
 * process, so the tests that change it also set it back.
 */
#include "base/Path.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <set>

#include "Stamp.h"
#include "base/BinaryFile.h"
#include "base/DirectoryIterator.h"
#include "base/SplitPath.h"
#include "support/TempFolder.h"

namespace qo::pkl::osdep::path {
namespace {

using namespace exception;
using liro::test::ReadFileBytes;

TEST(SplitPath, GivesFourPartsThatJoinToThePath) {
    // Whatever stands before a colon counts as the drive, even "a.b:", but a colon after a folder
    // belongs to the extension, as in ".txt:stream".
    const wchar_t* const cases[][4] = {
        {L"C:", LR"(\dir\)", L"file.a", L".ext"},
        {L"", L"", L"file", L".ext"},
        {L"", L"dir.d/", L"file", L""},
        {L"C:", L"", L"", L".ext"},
        {L"", LR"(\\server\share\)", L"", L""},
        {L"a.b:", L"", L"c", L""},
        {L"", LR"(dir\)", L"file", L".txt:stream"},
        {L"", L"", L"", L""},
    };
    for (const auto& expected : cases) {
        // The question marks show that a part which is missing is really set to empty and not left
        // alone.
        StringBase parts[] = {L"?", L"?", L"?", L"?"};
        const StringBase path = StringBase(expected[0]) + expected[1] + expected[2] + expected[3];
        // The return value is expected to be true only for the first row, the only one with all
        // four parts.
        EXPECT_EQ(qar::com::SplitPath(path, parts[0], parts[1], parts[2], parts[3]), &expected == cases);
        for (int i = 0; i < 4; ++i)
            EXPECT_STREQ(parts[i].CStr(), expected[i]) << path.CStr();
    }
}

TEST(PathText, TellsAbsolutePathsAndCombines) {
    // A drive may have one or two letters and needs a backslash after the colon. "C:x" and "C:/x"
    // are therefore not absolute.
    for (const char* path : {R"(C:\)", R"(AB:\x)", R"(\\srv\share)"})
        EXPECT_TRUE(IsAbsolute(path) && IsAbsolute(StringBase(path))) << path;
    for (const char* path : {"", "C:", "C:x", "C:/x", R"(\x)", R"(1:\x)", R"(ABC:\x)", R"(:\)"})
        EXPECT_FALSE(IsAbsolute(path) || IsAbsolute(StringBase(path))) << path;

    // Combine only joins and leaves ".." in place. An absolute second path replaces the first.
    EXPECT_EQ(Combine(LR"(C:\a)", LR"(..\b)"), LR"(C:\a\..\b)");
    EXPECT_EQ(Combine(LR"(C:\a\)", L"b"), LR"(C:\a\b)");
    EXPECT_EQ(Combine(LR"(C:\a)", LR"(D:\b)"), LR"(D:\b)");
    EXPECT_EQ(Combine("", "b"), "b");
}

TEST(PathText, FindsNameParentAndNormalForm) {
    // Each row holds the path, its name, its parent and its normal form. The normal form is empty
    // for a path that is not absolute, climbs above its root or has a part "...". Only dot parts
    // are resolved: C:\a\.\b\..\c becomes C:\a\c, while the double backslash in C:\a\\b stays.
    const wchar_t* const cases[][4] = {
        {L"", L"", L"", L""},
        {L"a.b", L"a.b", L"", L""},
        {L"C:", L"", L"C:", L""},
        {LR"(C:\)", L"", LR"(C:\)", LR"(C:\)"},
        {LR"(C:\.)", L".", LR"(C:\)", LR"(C:\)"},
        {LR"(C:\a\\b)", L"b", LR"(C:\a)", LR"(C:\a\\b)"},
        {LR"(C:\a\\..\b)", L"b", LR"(C:\a\\..)", LR"(C:\a\b)"},
        {LR"(C:\a\.\b\..\c)", L"c", LR"(C:\a\.\b\..)", LR"(C:\a\c)"},
        {LR"(C:\a\b\..\)", L"", LR"(C:\a\b\..)", LR"(C:\a\)"},
        {LR"(C:\a\..\..\b)", L"b", LR"(C:\a\..\..)", L""},
        {LR"(C:\a\...\b)", L"b", LR"(C:\a\...)", L""},
        {LR"(\\srv\x.y)", L"x.y", LR"(\\srv)", LR"(\\srv\x.y)"},
        {LR"(\\srv\..\..)", L"..", LR"(\\srv\..)", L""},
    };
    for (const auto& [path, name, parent, normal] : cases) {
        EXPECT_STREQ(GetFileName(path).CStr(), name) << path;
        EXPECT_STREQ(GetParent(path).CStr(), parent) << path;
        EXPECT_STREQ(Normalize(path).CStr(), normal) << path;
    }
}

class FileSystem : public testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so files of one test are not seen by the
    // next.
    StringBase At(std::wstring_view name) const { return Combine(m_folder.Path().native(), name); }
    StringBase Write(std::wstring_view name, std::string_view bytes) const {
        return StringBase(m_folder.Write(name, bytes));
    }
    std::string Read(std::wstring_view name) const { return ReadFileBytes(At(name).CStr()); }

private:
    liro::test::TempFolder m_folder;
};

// The ANSI code page would turn U+0100 into a plain A.
TEST_F(FileSystem, NamesOutsideTheCodePageAreNotMistakenForOthers) {
    // If a call mistook U+0100 for a plain A, this file would be moved or deleted in place of the
    // right one.
    Write(L"A", "bystander");
    Move(Write(L"\u0100", "moved"), Write(L"B", "replaced"));
    DeleteFile(Write(L"\u0100", "deleted"));
    EXPECT_EQ(Read(L"A"), "bystander");
    EXPECT_EQ(Read(L"B"), "moved");
    EXPECT_RAISES(DeleteFile(At(L"\u0100")), WinError, "path 756");

    CreateDirectory(At(L"\u0100"));
    // The call returns the directory that it replaces, which is needed to go back below. Windows
    // does not remove a folder that is some process's current directory.
    const StringBase previous = SetCurrentDirectory(At(L"\u0100"));
    EXPECT_EQ(MakeAbsolute(L"x"), At(L"\u0100\\x"));
    EXPECT_EQ(SetCurrentDirectory(previous), At(L"\u0100"));
    EXPECT_EQ(MakeAbsolute(L"."), previous);
}

TEST_F(FileSystem, PathExistsForFilesAndFoldersAndFromTheCurrentFolder) {
    Write(L"file", "");
    CreateDirectory(At(L"folder"));
    EXPECT_TRUE(PathExists(At(L"file")));
    EXPECT_TRUE(PathExists(At(L"folder")));
    EXPECT_FALSE(PathExists(At(L"missing")));
    // A path that leads through a file counts as missing and raises nothing.
    EXPECT_FALSE(PathExists(At(LR"(file\x)")));

    const StringBase previous = SetCurrentDirectory(At(L"folder"));
    EXPECT_TRUE(PathExists(LR"(..\file)"));
    EXPECT_TRUE(PathExists(L"."));
    EXPECT_FALSE(PathExists(L"file"));
    // Reached even when a check above fails, since EXPECT macros do not leave the test.
    SetCurrentDirectory(previous);
}

TEST_F(FileSystem, CreateDirectoriesStopsAtTheLastBackslash) {
    // What follows the last backslash is taken for a file name, so a and a\b are created but c is
    // not.
    CreateDirectories(At(LR"(a\b\c)"));
    EXPECT_TRUE(DirectoryExists(At(LR"(a\b)")));
    EXPECT_FALSE(DirectoryExists(At(LR"(a\b\c)")));

    Write(L"file", "");
    EXPECT_RAISES(CreateDirectories(At(LR"(file\x)")), ObjectAlreadyExists, "path 410");
    // A part that ends in a dot is refused. Windows drops such dots, so the folder would get
    // another name than the one asked for.
    EXPECT_RAISES(CreateDirectories(At(LR"(a.\b\)")), InvalidArgument, "path 605");
    EXPECT_RAISES(CreateDirectories(LR"(\\server)"), InvalidArgument, "path 571");
    EXPECT_RAISES(CreateDirectories(LR"(a\b)"), InvalidArgument, "path 529");
    EXPECT_RAISES(CreateDirectory(At(LR"(x\y)")), AccessDenied, "path 412");
    // The folder still contains b, and only an empty folder can be removed this way.
    EXPECT_RAISES(RemoveDirectory(At(L"a")), AccessDenied, "path 437");
    EXPECT_RAISES(RemoveDirectory(L"."), NonexistentException, "path 668");
}

TEST_F(FileSystem, CopyFileNeverDestroysWhatItWasNotToldTo) {
    const StringBase source = Write(L"source", "new");
    const StringBase target = Write(L"target", "old and longer");
    EXPECT_RAISES(CopyFile(source, target, false), FileAlreadyExists, "path 770");
    // The old content must survive a missing source, so the target may not be truncated before the
    // source has been opened.
    EXPECT_RAISES(CopyFile(At(L"missing"), target, true), PosixError, "BinaryFile 129");
    EXPECT_EQ(Read(L"target"), "old and longer");
    // The same file under another spelling, as Windows ignores case. Truncating the target would
    // empty the source.
    EXPECT_THROW(CopyFile(source, At(LR"(.\SOURCE)"), true), InvalidArgument);
    CopyFile(source, target, true);
    EXPECT_EQ(Read(L"target"), "new");
}

TEST_F(FileSystem, CopiesListsAndRemovesATree) {
    // Text mode would translate the line ends and treat 0x1A as the end of the file, so a copy
    // that is not binary would differ.
    const std::string large = "\r\n\x1A" + std::string(200000, '\n');
    Write(LR"(tree\sub\large)", large);
    Write(LR"(tree\.small)", "s");
    // The target lies inside the source, hidden behind ".." and other capitals. A copy would keep
    // meeting its own output, so it must be refused before the new folder is made.
    EXPECT_THROW(CopyDirectoryTree(At(L"tree"), At(LR"(x\..\TREE\sub\new\)")), InvalidArgument);
    EXPECT_FALSE(DirectoryExists(At(LR"(tree\sub\new)")));

    CopyDirectoryTree(At(L"tree"), At(LR"(tree2\)"));
    RemoveDirectoryTree(At(L"tree"));
    EXPECT_FALSE(DirectoryExists(At(L"tree")));
    EXPECT_TRUE(Read(LR"(tree2\sub\large)") == large);

    std::set<std::wstring> names;
    // Entries keep the folder part and the slash of the pattern. Only the temporary folder's path
    // is cut off here.
    for (const StringBase& entry : DirectoryIterator::List(At(L"tree2/*")))
        names.emplace(entry.View().substr(At(L"").Length()));
    EXPECT_EQ(names, (std::set<std::wstring>{L"tree2/.", L"tree2/..", L"tree2/.small", L"tree2/sub"}));
    EXPECT_TRUE(DirectoryIterator::List(At(LR"(tree\*)")).IsEmpty());
}

TEST_F(FileSystem, BinaryFileKeepsContentUnlessToldToTruncate) {
    BinaryFile file(Write(L"file", "abcdef"), BinaryFile::ModeReadWrite | BinaryFile::ModeCreate);
    // Opening an object that is already open fails, and the calls below show that its file remains
    // usable.
    EXPECT_RAISES(file.Open(At(L"file"), BinaryFile::ModeRead), PosixError, "BinaryFile 87");
    // Two before the end of six bytes is 4. The line feed then replaces e, which gives "abcd\nf",
    // and SetSize(5) cuts off the f.
    EXPECT_EQ(file.Seek(-2, SEEK_END), 4);
    EXPECT_EQ(file.Write("\n", 1), 1);
    // The count 2^32 does not fit 32 bits and must raise instead of being shortened to 0.
    EXPECT_RAISES(file.Write("", 1ULL << 32), OutOfRange, "NumericCast 67");
    file.SetSize(5);
    file.Commit();
    file.Close();
    // A write after Close returns -1 and does not throw.
    EXPECT_EQ(file.Write("x", 1), -1);
    EXPECT_EQ(Read(L"file"), "abcd\n");
}

}  // namespace
}  // namespace qo::pkl::osdep::path
