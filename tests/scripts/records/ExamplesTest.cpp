/*
 * Loads two example scripts with their data files and checks names, properties, sizes and selected
 * values in the tree that the host gets.
 */
#include "BlockScript.h"

namespace liro::test {
namespace {

TEST(Examples, Recording) {
    const standin::Tree tree = ScriptRun::Example(L"recording", L"recording.rec").Tree();
    const standin::Group& group = tree.groups.at(0);
    EXPECT_EQ(group.name, L"Gearbox run-up 14");
    EXPECT_EQ(group.PropertyValue(L"SampleRate"), 2000);
    ASSERT_EQ(group.channels.size(), 5u);
    // Each channel reports 64 rows, whether it stores that many values or not.
    for (const standin::Channel& channel : group.channels)
        EXPECT_EQ(channel.rows, 64u);
    // Time holds only its start and step, 1 / 2000 s, and not one value per row.
    EXPECT_EQ(tree.Find(L"Time").values, (Values{0, 0.0005}));
    EXPECT_EQ(tree.Find(L"Housing Y").values.at(0), 6500);

    // The host gets the converter's counts, and how to scale them.
    const standin::Channel& oil = tree.Find(L"Oil temperature");
    EXPECT_EQ(oil.PropertyValue(L"unit_string"), L"degC");
    EXPECT_EQ(oil.representation, L"raw_linear");
    // The offset comes first and the factor second, so the last count, 4137, stands for 20 + 0.01
    // * 4137 = 61.37 degC.
    EXPECT_EQ(oil.generationParameters, (Values{20, 0.01}));
    EXPECT_EQ(oil.values.at(63), 4137);

    // The trigger rises between these two samples, so a shift by one row fails one of the checks.
    EXPECT_EQ(tree.Find(L"Trigger").values.at(15), 0);
    EXPECT_EQ(tree.Find(L"Trigger").values.at(16), 1);
}

TEST(Examples, Report) {
    const standin::Tree tree = ScriptRun::Example(L"report", L"report.txt").Tree();
    EXPECT_EQ(tree.groups.at(0).PropertyValue(L"Serial"), L"21-04417");
    EXPECT_EQ(tree.Find(L"Taken").values.at(5), Time{"2021-03-09T08:55:00.000000000"});
    EXPECT_EQ(tree.Find(L"Speed").values, (Values{1450, 1452, 1449, 1447, 1441, 1438}));
    EXPECT_EQ(tree.Find(L"Head").values, (Values{24.8, 24.1, 22.65, 20.02, 15.9, 10.35}));
    EXPECT_EQ(tree.Find(L"Power").PropertyValue(L"unit_string"), L"kW");
    EXPECT_EQ(tree.Find(L"Verdict").values, (Values{L"ok", L"ok", L"ok", L"ok", L"head low", L"cavitation"}));
}

}  // namespace
}  // namespace liro::test
