#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "datacache/ToAttrRequestDa.h"
#include "host/Host.h"
#include "host/Walk.h"
#include "support/ReadFailure.h"
#include "support/ScriptRun.h"
#include "support/ThrownCode.h"

namespace liro::test {
namespace {

using namespace DataCache;
using standin::Host;
using standin::Instance;
using standin::ToValues;
using Texts = std::vector<std::wstring>;

class HostView : public testing::Test {
protected:
    Instance At(const std::wstring& entity, const std::wstring& id) {
        return source.Resolve(L"<" + entity + L">" + id + L"</" + entity + L">");
    }

    // Each as "entity>id".
    Texts Named(const std::vector<Instance>& instances) {
        Texts names;
        for (const Instance& instance : instances) {
            const std::wstring reference = source.Reference(instance);
            names.push_back(reference.substr(1, reference.find(L"</") - 1));
        }
        return names;
    }

    ScriptRun run{R"(
        Set first = Root.ChannelGroups.Add("first").Channels
        Set a = first.Add("a", eR32)
        For i = 1 To 10
            a.Values(i) = i
        Next
        a.Factor = 2
        a.Offset = 1
        a.Properties.Item("unit_string").Value = "V"
        a.Properties.Add "sensor", "left"
        Set b = first.Add("b", eI64)
        b.Values(1) = 7
        b.Values(3) = -9
        Set s = first.Add("s", eString)
        s.Values(1) = "one"
        s.Values(2) = "two"
        Root.ChannelGroups.Add("second").Channels.AddImplicitChannel "t", 5, 0.5, 100, eR64)"};
    standin::DataSource& source = run.Source();
};

TEST_F(HostView, ListsEachEntitysInstancesUnderTheirPositions) {
    const Texts allChannels{L"0 0", L"0 1", L"0 2", L"1 0"};
    const std::pair<std::wstring, Texts> cases[] = {
        {L"mqx_root", {L"0"}},
        {L"mqx_channelgroup", {L"0", L"1"}},
        {L"mqx_channel", allChannels},
        {L"submatrix", allChannels},
        {L"localcolumn", allChannels},
        {L"float_sequence", {L"0 0"}},
        {L"double_sequence", {L"0 1", L"1 0"}},
        {L"string_sequence", {L"0 2"}},
        {L"long_sequence", {}},
        {L"unknown", {}},
    };
    for (auto [entity, ids] : cases) {
        for (std::wstring& id : ids)
            id = entity + L">" + id;
        EXPECT_EQ(source.InstanceCount(entity), ids.size());
        EXPECT_EQ(Named(source.Instances(entity)), ids);
        source.Driver().LoadAll();
    }
    EXPECT_EQ(source.InstanceCount(L"MQX_CHANNEL"), 4U);
}

TEST_F(HostView, DeliversRawValuesWithWhatExplainsThem) {
    const standin::Tree tree = run.Tree({.window = 2});
    const standin::Channel& a = tree.Find(L"a");
    EXPECT_EQ(a.datatype, L"DT_FLOAT");
    EXPECT_EQ(a.representation, L"raw_linear");
    EXPECT_EQ(a.generationParameters, (Values{1.0, 2.0}));
    EXPECT_EQ(a.values, (Values{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    EXPECT_EQ(a.PropertyValue(L"unit_string"), L"V");
    EXPECT_EQ(a.PropertyValue(L"sensor"), L"left");

    const standin::Channel& b = tree.Find(L"b");
    EXPECT_EQ(b.datatype, L"DT_DOUBLE");
    EXPECT_EQ(b.representation, L"explicit");
    EXPECT_EQ(b.values, (Values{7, kNone, -9}));
    EXPECT_EQ(ToValues(source.Request(At(L"localcolumn", L"0 1"), L"flags")), (Values{15, 0, 15}));
    EXPECT_EQ(source.Request(At(L"double_sequence", L"0 1"), L"values").GetType(), DT_LONGLONG);

    EXPECT_EQ(tree.Find(L"s").values, (Values{L"one", L"two"}));

    const standin::Channel& t = tree.Find(L"t");
    EXPECT_EQ(t.representation, L"implicit_linear");
    EXPECT_EQ(t.rows, 100U);
    EXPECT_EQ(t.values, (Values{5, 0.5}));
}

TEST_F(HostView, RelatesTheInstancesBothWays) {
    const struct {
        const wchar_t *entity, *id, *relation;
        Texts targets;
    } cases[] = {
        {L"mqx_root", L"0", L"channelgroups", {L"mqx_channelgroup>0", L"mqx_channelgroup>1"}},
        {L"mqx_channelgroup", L"1", L"channels", {L"mqx_channel>1 0"}},
        {L"mqx_channelgroup", L"0", L"submatrices", {L"submatrix>0 0", L"submatrix>0 1", L"submatrix>0 2"}},
        {L"mqx_channelgroup", L"1", L"root", {L"mqx_root>0"}},
        {L"mqx_channel", L"1 0", L"group", {L"mqx_channelgroup>1"}},
        {L"mqx_channel", L"0 2", L"local_columns", {L"localcolumn>0 2"}},
        {L"submatrix", L"1 0", L"measurement", {L"mqx_channelgroup>1"}},
        {L"submatrix", L"0 1", L"local_columns", {L"localcolumn>0 1"}},
        {L"localcolumn", L"0 1", L"measurement_quantity", {L"mqx_channel>0 1"}},
        {L"localcolumn", L"1 0", L"submatrix", {L"submatrix>1 0"}},
        {L"localcolumn", L"0 2", L"values", {L"string_sequence>0 2"}},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(standin::ToUtf8(row.relation));
        EXPECT_EQ(source.ValueCount(At(row.entity, row.id), row.relation), row.targets.size());
        EXPECT_EQ(Named(source.Related(At(row.entity, row.id), row.relation)), row.targets);
    }
}

TEST_F(HostView, CountsAndAnswersThePlainAttributes) {
    const struct {
        const wchar_t *entity, *id, *attribute;
        std::uint32_t count;
        Value first;
    } cases[] = {
        {L"mqx_root", L"0", L"name", 1, L"Korvile root"},
        {L"mqx_root", L"0", L"registercomments", 0, kNone},
        {L"mqx_channelgroup", L"1", L"name", 1, L"second"},
        {L"mqx_channelgroup", L"1", L"instance_attributes", 0, kNone},
        {L"mqx_channel", L"0 0", L"instance_attributes", 1, kNone},
        {L"mqx_channel", L"0 0", L"SENSOR", 1, L"left"},
        {L"mqx_channel", L"0 1", L"sensor", 0, kNone},
        {L"submatrix", L"0 0", L"sensor", 0, kNone},
        {L"submatrix", L"0 1", L"name", 1, L"b"},
        {L"submatrix", L"0 1", L"number_of_rows", 1, 3},
        {L"localcolumn", L"0 1", L"Name", 0, kNone},
        {L"localcolumn", L"0 1", L"global_flag", 1, 15},
        {L"localcolumn", L"0 1", L"flags", 3, 15},
        {L"localcolumn", L"0 0", L"flags", 0, 15},
        {L"localcolumn", L"0 0", L"generation_parameters", 2, 1.0},
        {L"localcolumn", L"0 1", L"generation_parameters", 0, kNone},
        {L"double_sequence", L"1 0", L"values", 2, 5},
        {L"double_sequence", L"1 0", L"name", 0, kNone},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(standin::ToUtf8(row.entity) + " " + standin::ToUtf8(row.attribute));
        EXPECT_EQ(source.ValueCount(At(row.entity, row.id), row.attribute), row.count);
        EXPECT_EQ(source.Single(At(row.entity, row.id), row.attribute), row.first);
    }
    EXPECT_EQ(source.Request(At(L"submatrix", L"0 0"), L"number_of_rows").GetType(), DT_LONG);
    EXPECT_EQ(source.Request(At(L"localcolumn", L"0 0"), L"global_flag").GetType(), DT_SHORT);
}

TEST_F(HostView, ClipsWindowsAtTheEndAndRefusesThoseBeyond) {
    const Instance sequence = At(L"float_sequence", L"0 0");
    EXPECT_EQ(ToValues(source.Request(sequence, L"values", 9, UINT32_MAX)), (Values{9, 10}));
    EXPECT_EQ(ToValues(source.Request(sequence, L"values", 0, 1)), (Values{1}));
    EXPECT_CODE(14, source.Request(sequence, L"values", 11, 1));
    EXPECT_CODE(14, source.Request(sequence, L"values", UINT32_MAX, UINT32_MAX));
    EXPECT_CODE(14, source.Request(sequence, L"values", 1, 0));

    const Instance column = At(L"localcolumn", L"0 1");
    EXPECT_EQ(ToValues(source.Request(column, L"flags", 2, 5)), (Values{0, 15}));
    EXPECT_EQ(source.Request(column, L"flags", 4, 5).GetCount(), 0);
    EXPECT_EQ(source.Request(column, L"flags", 1, 0).GetCount(), 0);
    EXPECT_CODE(14, source.Request(column, L"flags", 5, 5));

    const Instance group = At(L"mqx_channelgroup", L"0");
    EXPECT_EQ(Named(source.Related(group, L"channels", 3, 5)), Texts{L"mqx_channel>0 2"});
    EXPECT_EQ(Named(source.Related(group, L"channels", 2, 1)), Texts{L"mqx_channel>0 1"});
    EXPECT_TRUE(source.Related(group, L"channels", 4, 5).empty());
    EXPECT_CODE(14, source.Related(group, L"channels", 5, 5));

    EXPECT_EQ(Named(source.Instances(L"submatrix", 2, 3)), (Texts{L"submatrix>0 2", L"submatrix>1 0"}));
    EXPECT_EQ(Named(source.Instances(L"submatrix", 1, 1)), Texts{L"submatrix>0 1"});
    EXPECT_TRUE(source.Instances(L"submatrix", 4, 0).empty());
    EXPECT_CODE(81, source.Instances(L"submatrix", 3, 0));
    EXPECT_CODE(14, source.Instances(L"submatrix", -1, 1));
}

TEST_F(HostView, AReferenceLeadsBackToTheSameInstance) {
    const std::vector<Instance> channels = source.Instances(L"mqx_channel");
    EXPECT_EQ(source.Reference(channels[1]), L"<mqx_channel>0 1</mqx_channel>");
    const Instance resolved = source.Resolve(source.Reference(channels[1]));
    EXPECT_TRUE(resolved->IsSame(channels[1].Get()));
    EXPECT_FALSE(resolved->IsSame(channels[0].Get()));

    EXPECT_CODE(16, source.Resolve(L"mqx_root"));
    EXPECT_CODE(16, At(L"mqx_root", L"#1"));
    EXPECT_CODE(34, At(L"mqx_channelgroup", L"9"));
    EXPECT_CODE(34, At(L"float_sequence", L"0 1"));
    EXPECT_CODE(34, At(L"unknown", L"0"));
}

TEST_F(HostView, OnlySequencesGoByAnAttributesBaseName) {
    struct TwoNames : standin::HostObject<plugin::IAttributeDescriptor> {
        StringBase& GetName(StringBase& name) override { return name = L"generation_parameters"; }
        StringBase& GetBaseName(StringBase& name) override { return name = L"values"; }
    };
    const auto attribute = qo::MakeCom<TwoNames>();
    EXPECT_EQ(source.Driver().GetValueCount(At(L"localcolumn", L"0 0").Get(), attribute.Get()), 2U);
    EXPECT_EQ(source.Driver().GetValueCount(At(L"float_sequence", L"0 0").Get(), attribute.Get()), 10U);

    ToAttrRequestDa nameless;
    EXPECT_CODE(21, source.Driver().GetValues(At(L"mqx_root", L"0").Get(), &nameless));
}

TEST_F(HostView, EachRefusedAllocationIsReportedAndLeavesNoBlock) {
    Host& host = Host::Instance();
    const standin::Tree expected = run.Tree();
    const std::int64_t blocks = host.LiveBlocks();
    const std::int64_t before = host.Allocations();
    run.Tree();
    for (std::int64_t n = host.Allocations() - before; n > 0; --n) {
        host.FailAllocation(n);
        EXPECT_CODE(81, run.Tree()) << n;
        EXPECT_EQ(host.LiveBlocks(), blocks) << n;
    }
    EXPECT_TRUE(run.Tree() == expected);
}

TEST_F(HostView, EverythingGoesBackToTheHostWithTheLastRelease) {
    const std::int64_t blocks = Host::Instance().LiveBlocks();
    run.Tree();
    qo::ComPtr descriptor(&source.Model().Entity(L"mqx_channel"));
    const Instance survivor = At(L"mqx_root", L"0");
    run.Close();
    EXPECT_EQ(Host::Instance().LiveBlocks(), blocks);
    EXPECT_EQ(descriptor.Detach()->Release(), 0U);
}

TEST(HostViewOfHugeChannels, ASizeThatDoesNotFitItsFieldIsRefused) {
    const TempFolder folder;
    const std::wstring path = folder.WriteSparse(L"sparse.bin", (1ULL << 32) - 1, std::string(1, '\0'));
    ScriptRun run(R"(
        Set channels = Root.ChannelGroups.Add("g").Channels
        For Each kind In Array(eByte, eI16)
            channels.AddDirectAccessChannel File.GetBinaryBlock().Channels.Add("c", kind)
        Next)",
                  {.dataPath = path});
    standin::DataSource& source = run.Source();
    const Instance bytes = source.Instances(L"byte_sequence").at(0);
    EXPECT_CODE(14, source.ValueCount(bytes, L"values"));
    EXPECT_CODE(14, source.Request(bytes, L"values", 1, UINT32_MAX));
    EXPECT_EQ(ToValues(source.Request(bytes, L"values", UINT32_MAX, 5)), (Values{0, 0}));

    // The count of values is unsigned, the number of rows is not.
    EXPECT_EQ(source.ValueCount(source.Instances(L"short_sequence").at(0), L"values"), 1U << 31);
    EXPECT_CODE(14, source.Single(source.Instances(L"submatrix").at(1), L"number_of_rows"));
}

TEST(HostViewOfFailingChannels, ASizeThatCannotBeReadFailsAsTheReadItselfWould) {
    const struct {
        const wchar_t *entity, *attribute;
        bool countOnly;
        int code;
    } cases[] = {
        {L"long_sequence", L"values", true, 71},      {L"long_sequence", L"values", false, 71},
        {L"submatrix", L"number_of_rows", false, 71}, {L"localcolumn", L"flags", true, 0},
        {L"localcolumn", L"flags", false, 0},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(standin::ToUtf8(row.attribute));
        ScriptRun run(R"(
            Set channels = Root.ChannelGroups.Add("g").Channels
            channels.AddDirectAccessChannel File.GetStringBlock().Channels.Add("c", eI32))",
                      {.data = "1\n2\n"});
        standin::DataSource& source = run.Source();
        const Instance instance = source.Instances(row.entity).at(0);
        const ReadFailure failure(run.DataPath(), 1);
        if (row.countOnly)
            EXPECT_CODE(row.code, source.ValueCount(instance, row.attribute));
        else
            EXPECT_CODE(row.code, source.Request(instance, row.attribute));
    }
}

TEST(HostViewOfRoot, AnEmptyNameIsShownAsNoName) {
    ScriptRun run(R"(Root.Properties.Item("name").Value = "")");
    EXPECT_EQ(run.Tree().name, L"NoName");
}

}  // namespace
}  // namespace liro::test
