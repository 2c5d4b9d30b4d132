/*
 * Checks exceptions, overflow-checked arithmetic, byte-for-byte text conversion, the process-wide
 * lock and the growth of Vector, mostly at the point where a limit is passed. For an expected
 * failure EXPECT_RAISES takes the type and a text such as "SafeInteger 122", which tells apart
 * failures that share the type OutOfRange. Fragile keeps static counters, so the test that uses it
 * must set the allowed copies before each round.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <future>
#include <stdexcept>

#include "Stamp.h"
#include "base/CodePage.h"
#include "base/CriticalSection.h"
#include "base/SafeInteger.h"
#include "base/StringBase.h"
#include "base/Vector.h"

namespace qo::pkl {
namespace {

using exception::OutOfRange;

TEST(Exceptions, ADetailFollowsTheTextOfItsKind) {
    const exception::OutOfRange2 detailed("String offset out of range");
    // Reading through the base reference shows that a handler for OutOfRange also gets the
    // detailed text.
    const OutOfRange& kind = detailed;
    EXPECT_STREQ(kind.what(), "Out of range: String offset out of range");
    EXPECT_EQ(kind.Code(), 0x8ABC7007);
    EXPECT_STREQ(exception::AccessDenied(L"C:\\\u00E4").what(), "Access denied: C:\\\xE4");
}

TEST(Exceptions, SystemErrorsGetAPortableCodeAndABareText) {
    // WinError without an argument takes up the thread's last error, so no system call may come
    // between these two lines.
    SetLastError(ERROR_FILE_NOT_FOUND);
    const osdep::WinError missing;
    EXPECT_STREQ(missing.what(), "File not found");
    EXPECT_EQ(missing.OSErrorCode(), 2u);
    EXPECT_EQ(missing.Code(), 7u);
    // The C library's error for a missing file must end in the same code, 7, as the Windows error
    // above.
    errno = ENOENT;
    EXPECT_EQ(osdep::PosixError().Code(), 7u);

    const osdep::WinError unheardOf(0x2FFFFFFF);
    EXPECT_STREQ(unheardOf.what(), "Unknown error");
    EXPECT_EQ(unheardOf.Code(), 42u);
}

TEST(SafeInteger, FailsOnePastTheLimit) {
    EXPECT_EQ(SafeInteger::Add(0xFFFFFFFF, 0), 0xFFFFFFFF);
    EXPECT_RAISES(SafeInteger::Add(0xFFFFFFFF, 1), OutOfRange, "SafeInteger 122");
    // 65536 * 65535 is 2^32 - 65536 and still fits 32 bits; one more 65536 makes 2^32, which does
    // not.
    EXPECT_EQ(SafeInteger::Multiply(65536, 65535), 0xFFFF0000);
    EXPECT_RAISES(SafeInteger::Multiply(65536, 65536), OutOfRange, "SafeInteger 160");
    EXPECT_EQ(SafeInteger::Double(0x7FFFFFFF), 0xFFFFFFFE);
    EXPECT_RAISES(SafeInteger::Double(0x80000000), OutOfRange, "SafeInteger 191");
    EXPECT_EQ(NumericCast<int>(-0x80000000LL), INT_MIN);
    EXPECT_RAISES(NumericCast<int>(0x80000000LL), OutOfRange, "NumericCast 67");

    std::uint32_t sum = 0;
    bool overflow = false;
    // TryAdd reports through the flag instead of throwing. The true sum is 2^32, which would wrap
    // to 0, so sum must keep its old value.
    SafeInteger::TryAdd(sum, 0xFFFFFFFE, 2, overflow);
    EXPECT_TRUE(overflow);
    EXPECT_EQ(sum, 0xFFFFFFFE);
}

TEST(CodePage, ByteForByteConversionIgnoresTheCodePage) {
    EXPECT_EQ(osdep::AnsiToWideLatin1("\x80\xFF"), L"\x80\xFF");
    // U+00FF fits one byte and is kept although the named code page is US-ASCII. The two
    // characters above U+00FF become question marks.
    EXPECT_EQ(osdep::WideToAnsiLatin1(L"\xFF\x100\u20AC", "US-ASCII"), "\xFF??");
    // The text is empty and the call still fails, so the code page is checked even when there is
    // nothing to convert.
    EXPECT_RAISES(osdep::AnsiToWideLatin1("", "cp932"), exception::InvalidLocale, "AnsiToWide 57");
}

TEST(CriticalSection, KeepsOtherThreadsOutUntilTheLastGuardIsGone) {
    // Tries the lock from a new thread and waits for the answer. It has to use TryEnter: the
    // caller may hold the lock while it waits in get, so a blocking Enter would never return. A
    // successful try is undone on the same thread, since only the owner may leave.
    const auto anotherThreadCanEnter = [] {
        return std::async(std::launch::async,
                          [] {
                              const bool entered =
                                  !ProcessWideLock().IsOwnedByCurrentThread() && ProcessWideLock().TryEnter();
                              if (entered)
                                  ProcessWideLock().Leave();
                              return entered;
                          })
            .get();
    };
    {
        // The inner guard enters a second time and leaves once, and the thread must still own the
        // lock afterwards.
        const CriticalSectionLock outer;
        { const CriticalSectionLock inner; }
        EXPECT_TRUE(ProcessWideLock().IsOwnedByCurrentThread());
        EXPECT_FALSE(anotherThreadCanEnter());
    }
    EXPECT_TRUE(anotherThreadCanEnter());
}

TEST(Vector, GrowsWhileItIsGivenItsOwnElement) {
    Vector<StringBase> texts;
    texts.PushBack(L"first");
    // The pushes bring the size to 2, 3, 4 and 5. At size 4 the storage grows from 3 to 7 places
    // while the argument refers to an element in the old storage, so that element must be copied
    // before the old storage goes.
    for (const unsigned capacity : {3u, 3u, 7u, 7u}) {
        texts.PushBack(texts.At(0));
        EXPECT_EQ(texts.Capacity(), capacity);
    }
    EXPECT_EQ(texts.At(3), L"first");
    // A copy gets room for its 5 elements and does not take over the capacity of 7.
    EXPECT_EQ(Vector(texts).Capacity(), 5u);
    EXPECT_RAISES(texts.Reserve(0x10000000), OutOfRange, "SafeInteger 160");
    texts.Reserve(8);
    EXPECT_EQ(texts.Capacity(), 8u);
}

// Counts its instances, and fails when the allowed copies are used up.
struct Fragile {
    static inline int alive = 0;
    static inline int copiesLeft = 0;

    Fragile() { ++alive; }
    Fragile(const Fragile&) {
        // The throw comes before the count goes up, which is right because no destructor runs for
        // an object whose constructor failed. The counter then stands at -1, so later copies would
        // succeed until it is set again.
        if (copiesLeft-- == 0)
            throw std::runtime_error("copy");
        ++alive;
    }
    ~Fragile() { --alive; }
};

TEST(Vector, ACopyThatFailsChangesAndLeaksNothing) {
    // Three copies fill the vector. Growth then needs up to four more, three old elements and the
    // new one, and each round lets a later one of these fail.
    for (int copies = 0; copies <= 3; ++copies) {
        Fragile::copiesLeft = 3 + copies;
        Vector<Fragile> full(3);
        for (int i = 0; i < 3; ++i)
            full.PushBack({});
        EXPECT_THROW(full.PushBack({}), std::runtime_error);
        EXPECT_EQ(full.Size(), 3u);
        EXPECT_EQ(full.Capacity(), 3u);
        EXPECT_EQ(Fragile::alive, 3);
    }
}

}  // namespace
}  // namespace qo::pkl
