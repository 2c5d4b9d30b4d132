#include "datacache/ToValuesDa.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <limits>

#include "datacache/ErrCode.h"
#include "datacache/HostMemory.h"
#include "datacache/HostMemoryTest.h"
#include "datacache/ToAttrRequestDa.h"
#include "datacache/ToValuesBufferDa.h"

namespace DataCache {
namespace {

using ValueArray = liro::test::HostMemoryTest;

template <class T>
ToValuesDa Array(std::initializer_list<T> elements) {
    return ToValuesDa(kDataTypeOf<T>, static_cast<std::int32_t>(elements.size()), elements.begin());
}

ToValuesDa Texts(std::initializer_list<StringBase> texts) {
    return Array(texts);
}

TEST(DataTypeDa, GivesEachScriptTypeItsCodeSizeAndNames) {
    const struct {
        int script;
        std::uint32_t code, size;
        std::wstring_view name, attribute, sequence;
    } cases[] = {
        {0, 0, 0, L"DT_UNKNOWN", L"", L""},
        {1, 14, 1, L"DT_UNKNOWN", L"", L"short_sequence"},
        {2, 2, 2, L"DT_SHORT", L"short_attribute", L"short_sequence"},
        {3, 3, 4, L"DT_LONG", L"long_attribute", L"long_sequence"},
        {4, 4, 8, L"DT_LONGLONG", L"", L"double_sequence"},
        {5, 1, 1, L"DT_BYTE", L"byte_attribute", L"byte_sequence"},
        {6, 13, 2, L"DT_UNKNOWN", L"", L"double_sequence"},
        {7, 12, 4, L"DT_UNKNOWN", L"", L"double_sequence"},
        {8, 11, 8, L"DT_UNKNOWN", L"", L"double_sequence"},
        {9, 5, 4, L"DT_FLOAT", L"float_attribute", L"float_sequence"},
        {10, 6, 8, L"DT_DOUBLE", L"double_attribute", L"double_sequence"},
        {23, 8, 24, L"DT_STRING", L"string_attribute", L"string_sequence"},
        {30, 7, 16, L"DT_DATE", L"time_attribute", L"time_sequence"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.script);
        const DataTypeDa type = ToDataCacheType(static_cast<enumDataType>(row.script));
        EXPECT_EQ(type, row.code);
        EXPECT_EQ(ElementSize(type), row.size);
        EXPECT_EQ(DataTypeName(type), row.name);
        EXPECT_EQ(AttributeName(type), row.attribute);
        EXPECT_EQ(SequenceName(type), row.sequence);
        EXPECT_EQ(DataTypeFromAttributeName(row.attribute.data()), row.attribute.empty() ? 0 : row.code);
        EXPECT_EQ(DataTypeFromName(row.name), row.name == L"DT_UNKNOWN" ? 0 : row.code);
    }
    EXPECT_THROW(ToDataCacheType(enumDataType{11}), qo::qar::com::cErrCode);
    EXPECT_EQ(DataTypeFromName(L"DT_BOOLEAN"), DT_SHORT);
    EXPECT_EQ(DataTypeFromName(L"dt_long"), DT_UNKNOWN);
    EXPECT_EQ(DataTypeFromAttributeName(nullptr), DT_UNKNOWN);
}

TEST_F(ValueArray, CopiesDeeplyEvenFromItsOwnBlock) {
    ToValuesDa values = Texts({L"a", L"b", L"c"});
    const ToValuesDa copy = values;
    values.SetValues(DT_STRING, values.ElementAt(1), 2);
    EXPECT_EQ(values, Texts({L"b", L"c"}));
    EXPECT_EQ(copy.GetString(0), L"a");
    EXPECT_EQ(Blocks(), 2);

    values.SetValues(DT_BLOB, "x", 1);
    EXPECT_EQ(values.GetCount(), 2);
    values.SetValues(DT_LONG, nullptr, 0);
    EXPECT_EQ(ToValuesDa(values).GetType(), DT_LONG);
    values.SetValues(DT_LONG, nullptr, 1);
    EXPECT_EQ(values.GetType(), DT_UNKNOWN);
    EXPECT_EQ(values.SetValue(static_cast<const char*>(nullptr)), Texts({L""}));
}

TEST_F(ValueArray, IsHiddenWhileReserved) {
    ToValuesDa values = Array({1.5});
    auto* block = static_cast<std::int32_t*>(values.Reserve(DT_LONG, 2));
    ASSERT_TRUE(block);
    block[0] = 7;
    block[1] = 8;
    EXPECT_TRUE(values.GetCount() == 0 && values.GetType() == DT_UNKNOWN && !values.GetData());
    values.SetValue(1.0);
    values = Array({2.0});
    values.ClearUnlessReserved();
    EXPECT_FALSE(values.Reserve(DT_LONG, 1) || values.Detach() || values.Attach(DT_LONG, 1, block));
    EXPECT_CODE(65, values.Truncate(1));
    EXPECT_CODE(20, values.ElementAt(0));

    values.Commit(5);
    values.Abort();
    EXPECT_EQ(values, Array({7, 8}));
    EXPECT_EQ(values.Truncate(1), 1);
    EXPECT_FALSE(values.Reserve(DT_LONG, 0));

    { const ValuesWriter abandoned(values, DT_STRING, 3); }
    EXPECT_FALSE(values.IsReserved());
    EXPECT_EQ(Blocks(), 0);
}

TEST_F(ValueArray, FreesOnlyWhatItOwns) {
    ToValuesDa values = Array({1, 2});
    EXPECT_TRUE(values.Detach());
    EXPECT_FALSE(values.Detach());
    void* block = values.GetData();
    values.Clear();
    EXPECT_TRUE(values.Attach(DT_LONG, 2, block));
    EXPECT_EQ(values.GetAs<int>(1), 2);
    values.SetValue(3);
    EXPECT_EQ(Blocks(), 2);
    const ToValuesDa adopter(DT_LONG, 2, block, true);
}

TEST_F(ValueArray, StaysAsItWasWhenTheHostHasNoMemory) {
    ToValuesDa values = Array({1, 2});
    const ToValuesDa other = Array({3, 4, 5});
    const std::function<void()> operations[] = {
        [&] { values.SetValue(L"text"); },
        [&] { values = other; },
        [&] { ToValuesDa{other}; },
        [&] { values.WriteAt(1, other); },
        [&] { other.GetRange(0, 1, values); },
    };
    for (const auto& operation : operations) {
        host.FailAllocation(1);
        EXPECT_CODE(81, operation());
        EXPECT_EQ(values, Array({1, 2}));
    }
    host.FailAllocation(1);
    EXPECT_FALSE(values.Reserve(DT_LONG, 1));
    EXPECT_EQ(values, Array({1, 2}));
}

TEST_F(ValueArray, NeedsAHost) {
    ReleaseHostInterface();
    EXPECT_CODE(62, Array({1}));
    StoreHostInterface(&host);
}

TEST_F(ValueArray, ConvertsNumbersAndRefusesOtherReads) {
    EXPECT_EQ(Array({UINT64_MAX}).GetAs<double>(), 0x1p64);
    EXPECT_EQ(Array<std::int16_t>({-1}).GetAs<std::uint8_t>(), 255);
    EXPECT_EQ(Array<std::int8_t>({0, -3}).GetAs<std::int64_t>(1), -3);
    EXPECT_EQ(Array({-2.7F}).GetAs<std::int32_t>(), -2);
    EXPECT_EQ(Array({1e19}).GetAs<std::uint64_t>(), 10'000'000'000'000'000'000U);
    EXPECT_NO_THROW(Array({1e300}).GetAs<std::int16_t>());
    EXPECT_TRUE(Array({ToTimeDa("2007")}).GetTime() == ToTimeDa("2007"));

    EXPECT_CODE(14, Array({1}).GetAs<int>(1));
    EXPECT_CODE(14, Texts({L"a"}).GetString(-1));
    EXPECT_CODE(23, Texts({L"1"}).GetAs<int>());
    EXPECT_CODE(23, Array({1}).GetString(5));
    ToValuesDa hollow;
    hollow.Attach(DT_DATE, 1, nullptr);
    EXPECT_CODE(26, hollow.GetTime());
    EXPECT_CODE(21, hollow.GetAs<int>());
    EXPECT_CODE(21, ToAttrRequestDa(static_cast<const ToAttrRequestDa&>(ToAttrRequestDa())));
}

TEST_F(ValueArray, ComparesFloatingPointByClassAndLastBit) {
    using Limits = std::numeric_limits<double>;
    const struct {
        double a, b;
        bool equal;
    } cases[] = {
        {1, 1 + 0x1p-52, true},
        {1, 1 + 0x1p-51, false},
        {0.0, -0.0, false},
        {Limits::quiet_NaN(), -Limits::quiet_NaN(), true},
        {Limits::quiet_NaN(), Limits::signaling_NaN(), false},
        {Limits::infinity(), Limits::infinity(), true},
        {Limits::infinity(), -Limits::infinity(), false},
        {Limits::min(), Limits::min() - Limits::denorm_min(), false},
    };
    for (const auto& row : cases)
        EXPECT_EQ(Array({5.0, row.a}) == Array({5.0, row.b}), row.equal) << row.a << " " << row.b;
    EXPECT_EQ(Array({1.0F}), Array({1 + 0x1p-23F}));
    EXPECT_NE(Array({1}), Array({1U}));
    EXPECT_NE(Texts({L"a"}), Texts({L"A"}));
}

TEST_F(ValueArray, ReadsAndWritesRanges) {
    ToValuesDa values;
    values.WriteAt(0, Texts({L"a", L"b"}));
    values.WriteAt(2, Texts({L"c"}));
    values.WriteAt(0, Texts({L"x"}));
    values.WriteAt(2, Texts({L"y", L"z"}));
    EXPECT_EQ(values, Texts({L"x", L"b", L"y", L"z"}));

    ToValuesDa range;
    values.GetRange(2, 9, range);
    EXPECT_EQ(range, Texts({L"y", L"z"}));
    values.GetRange(4, 9, range);
    EXPECT_EQ(range, ToValuesDa());

    EXPECT_CODE(14, values.GetRange(5, 1, range));
    EXPECT_CODE(65, values.GetRange(0, 1, values));
    EXPECT_CODE(14, values.WriteAt(5, range));
    EXPECT_CODE(65, values.WriteAt(0, values));
    EXPECT_CODE(23, values.WriteAt(0, Array({1})));
    EXPECT_CODE(20, ToValuesDa::CopyValues(DT_BLOB, nullptr, nullptr, 1));
}

TEST_F(ValueArray, ABufferKeepsItsBlockWhileTheElementsFit) {
    ToValuesBufferDa buffer;
    Array({1, 2, 3}).GetRange(0, 3, buffer);
    const void* block = buffer.GetData();
    buffer.SetValue(4);
    buffer.WriteAt(1, Array({5, 6}));
    EXPECT_EQ(buffer.Values(), Array({4, 5, 6}));
    EXPECT_EQ(buffer.Reserve(DT_LONG, 2), block);
    buffer.Commit(2);
    EXPECT_EQ(buffer.GetCapacity(), 3);

    buffer.WriteAt(2, Array({7, 8}));
    EXPECT_EQ(ToValuesBufferDa(buffer).Values(), Array({4, 5, 7, 8}));
    EXPECT_EQ(buffer.GetCapacity(), 4);
    EXPECT_EQ(buffer.SetValue(0.5).GetCapacity(), 1);
    buffer.Clear();
    EXPECT_EQ(buffer.GetCapacity(), 0);

    EXPECT_EQ(ToValuesBufferDa(DT_LONG, 0, 8, HostAllocate(DT_LONG, 8), false).GetCapacity(), 8);
}

}  // namespace
}  // namespace DataCache
