/*
 * Checks how a time object carries, rounds and copies, through scripts that write its fields and
 * note them back. The tables go through ExpectOutcomes, where a row usually starts from the time
 * that the row before it left, so their order matters. The tests over many values count mismatches
 * inside the script and expect a count of 0. The last test stores a time in a channel and checks
 * that the two stay apart.
 */
#include "support/Outcomes.h"

namespace liro::test {
namespace {

// Notes a time from its year to its second.
const std::string kNoteTime =
    R"( : Note t.Year & "-" & t.Month & "-" & t.Day & " " & t.Hour & ":" & t.Minute & ":" & t.Second)";

TEST(TimeObject, FieldsCarryIntoTheNextLargerOne) {
    // Each write is carried at once, before the next: 29 February moved to 2023 becomes 1 March,
    // and Second = 125 at minute 9 gives 14:11:5. Day = 0 counts as day 1, not as the last day of
    // the month before. Writing VariantDate clears the fraction of the second, and reading it
    // leaves the fraction out. A smaller field survives a write to a larger one: after Microsecond
    // = 2500, the 500 is still there when Millisecond = 1001 adds a second.
    ExpectOutcomes(
        "",
        {
            {"Set t = CreateTime(2024, 2, 29, 14, 9, 59)" + kNoteTime, "2024-2-29 14:9:59"},
            {"t.Year = 2023" + kNoteTime, "2023-3-1 14:9:59"},
            {"t.Second = 125" + kNoteTime, "2023-3-1 14:11:5"},
            {"t.Minute = 60 : t.Hour = 25" + kNoteTime, "2023-3-2 1:0:5"},
            {"t.Month = 13 : t.Day = 0" + kNoteTime, "2024-1-1 1:0:5"},
            {"t.Year = -1 : NoteError", "ok"},
            {"t.Millisecond = 600 : t.VariantDate = 36526.75" + kNoteTime, "2000-1-1 18:0:0"},
            {"Note t.Millisecond", "0"},
            {R"(t.Millisecond = 600 : Note CDbl(t.VariantDate) & TypeName(t.VariantDate) & TypeName(t.Day))",
             "36526.75DateInteger"},
            {"t.Microsecond = 2500 : Note t.Millisecond & t.Microsecond", "602500"},
            {"t.Millisecond = 1001 : Note t.Second & t.Millisecond & t.Microsecond", "11500"},
            {"t.Second = 59 : t.Minute = 59 : t.Hour = 23 : t.Millisecond = 1500" + kNoteTime,
             "2000-1-2 0:0:0"},
            {"t.Millisecond = 32767" + kNoteTime + R"( & "." & t.Millisecond)", "2000-1-2 0:0:32.767"},
            {R"(y = "1999" : Set t = CreateTime(y) : Note t.Year & TypeName(y))", "1999String"},
        });
}

// What converts to a number is that number: a text of one, a real rounded, Empty as 0, a Boolean as -1 or 0
// and an object by its default value.
TEST(TimeObject, CreateTimeTakesWhatConvertsToANumber) {
    // An object whose default property is 1, so that passing it as an argument must count as the
    // number 1.
    const RunOptions one{
        .globals = "Class One\nPublic Default Property Get Value()\nValue = 1\nEnd Property\nEnd Class"};
    // 1.6 becomes day 2, Empty hour 0, the object minute 1 and False second 0. In the second row
    // True is the year -1, which is accepted.
    ExpectOutcomes(
        "Set one = New One",
        {
            {R"(Set t = CreateTime("2024", " 3 ", 1.6, Empty, one, False))" + kNoteTime, "2024-3-2 0:1:0"},
            {"Set t = CreateTime(True, one, one)" + kNoteTime, "-1-1-1 0:0:0"},
        },
        one);
}

// A month beyond 12 is one of a later year, whether it is written into a time or given to CreateTime. A day
// beyond the month's length carries on into the next month. Month 0 counts as January.
TEST(TimeObject, MonthsCarryIntoTheYears) {
    // Month 24 of 2025 is December 2026. The year moves before the day is checked: month 14 of
    // 2023 is February 2024, a leap year, so day 29 stays, while 31 January moved to February ends
    // on 2 March in 2024 and on 3 March in 2023. Month 32767 of 2000 is 2730 years and 6 months
    // after January, hence July 4730. A refused -1 leaves the month as it was. The years run
    // through 0 from -1 to 1.
    ExpectOutcomes(
        "", {
                {"Set t = CreateTime(2024, 12, 15, 10, 20, 30) : t.Month = t.Month + 1" + kNoteTime,
                 "2025-1-15 10:20:30"},
                {"t.Millisecond = 250 : t.Month = t.Month + 23" + kNoteTime + " & \".\" & t.Millisecond",
                 "2026-12-15 10:20:30.250"},
                {"t.Month = 0" + kNoteTime, "2026-1-15 10:20:30"},
                {"t.Month = t.Month - 1" + kNoteTime, "2026-1-15 10:20:30"},
                {"t.Month = t.Month - 2", BadValue("-1", "Month")},
                {"Note t.Month", "1"},
                {"Set t = CreateTime(2024, 1, 31) : t.Month = t.Month + 1" + kNoteTime, "2024-3-2 0:0:0"},
                {"Set t = CreateTime(2023, 1, 31) : t.Month = 2" + kNoteTime, "2023-3-3 0:0:0"},
                {"Set t = CreateTime(2023, 12, 29) : t.Month = 14" + kNoteTime, "2024-2-29 0:0:0"},
                {"Set t = CreateTime(2024, 13, 15)" + kNoteTime, "2025-1-15 0:0:0"},
                {"Set t = CreateTime(2024, 25, 1)" + kNoteTime, "2026-1-1 0:0:0"},
                {"Set t = CreateTime(2024, 24, 31, 24)" + kNoteTime, "2026-1-1 0:0:0"},
                {"Set t = CreateTime(2024, 0, 15)" + kNoteTime, "2024-1-15 0:0:0"},
                {"Set t = CreateTime(2000, 32767, 1)" + kNoteTime, "4730-7-1 0:0:0"},
                {"Set t = CreateTime(0, 13, 1)" + kNoteTime, "1-1-1 0:0:0"},
                {"Set t = CreateTime(-1, 13, 1)" + kNoteTime, "0-1-1 0:0:0"},
            });
}

TEST(TimeObject, PartsOfASecondCarryIntoTheSecondsAndOn) {
    // The parts are noted without padding, so ".2.0.1" means 2 ms, 0 us and 1 ns, not a decimal
    // fraction.
    const std::string noteParts =
        kNoteTime + R"( & "." & t.Millisecond & "." & t.Microsecond & "." & t.Nanosecond)";
    // The carry must run through every level: 1000 ns make the 999 us a full millisecond, that
    // fills the 999 ms, and the second goes from 59 to the next minute.
    ExpectOutcomes(
        "",
        {
            {"Set t = CreateTime(2009, 6, 1, 14, 9, 59, 1500, 0, 0)" + noteParts, "2009-6-1 14:10:0.500.0.0"},
            {"Set t = CreateTime(2009, 6, 1, 14, 9, 59, 999, 999, 1000)" + noteParts,
             "2009-6-1 14:10:0.0.0.0"},
            {"Set t = CreateTime(2009, 6, 1, 14, 9, 58, 0, 2000, 1)" + noteParts, "2009-6-1 14:9:58.2.0.1"},
            // 30 s + 32.767 ms + 32.767 us past 23:59:30 on a leap day.
            {"Set t = CreateTime(2024, 2, 29, 23, 59, 30, 30000, 32767, 32767)" + noteParts,
             "2024-3-1 0:0:0.32.799.767"},
            {"Set t = CreateTime(2023, 12, 31, 23, 59, 59, 999, 999, 1001)" + noteParts,
             "2024-1-1 0:0:0.0.0.1"},
        });
}

TEST(TimeObject, WritingOneFieldKeepsTheOthersExactly) {
    // As 37 and 1000 share no factor, n * 37 Mod 1000 takes each value from 0 to 999 once, in
    // another order than n. All values stay below their carry, so each part must read back
    // exactly, even after the later writes to the second and the year.
    ScriptRun run(R"(
        Set t = CreateTime(2024, 1, 1)
        wrong = 0
        For n = 0 To 999
            t.Nanosecond = n
            t.Microsecond = n * 37 Mod 1000
            t.Millisecond = 999 - n
            t.Second = n Mod 60
            t.Year = 1500 + n
            If t.Nanosecond <> n Or t.Microsecond <> n * 37 Mod 1000 Or t.Millisecond <> 999 - n Then wrong = wrong + 1
        Next
        Note wrong)");
    EXPECT_EQ(run.Notes(), Notes{"0"});
}

TEST(TimeObject, TheFractionReadsBackAsItWasCreated) {
    // Here all parts arrive in one call, 4000 combinations in all. The time is the last second of
    // a year, so a fraction of 999, 999, 999 that was rounded up would spill into the next year.
    ScriptRun run(R"(
        wrong = 0
        For n = 0 To 999
            For Each larger In Array(0, 1, n * 37 Mod 1000, 999)
                Set t = CreateTime(2024, 12, 31, 23, 59, 59, larger, larger, n)
                If t.Nanosecond <> n Or t.Microsecond <> larger Or t.Millisecond <> larger Then wrong = wrong + 1
            Next
        Next
        Note wrong)");
    EXPECT_EQ(run.Notes(), Notes{"0"});
}

TEST(TimeObject, AChannelKeepsACopy) {
    // Neither write to the year may reach the channel: the first changes t after it was stored,
    // the second changes the object that Values(1) handed out. The 789 shows that the copy holds
    // the nanoseconds too.
    ScriptRun run(R"(
        Set c = Root.ChannelGroups.Add("g").Channels.Add("c", eTime)
        Set t = CreateTime(2009, 6, 1, 14, 9, 59)
        t.Nanosecond = 789
        c.Values(1) = t
        t.Year = 2010
        c.Values(1).Year = 2011
        Note c.Values(1).Year & "/" & c.Values(1).Nanosecond)");
    EXPECT_EQ(run.Notes(), Notes{"2009/789"});
}

}  // namespace
}  // namespace liro::test
