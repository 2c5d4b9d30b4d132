#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "base/Variant.h"
#include "datacache/HostMemory.h"
#include "datacache/ToValuesDa.h"
#include "host/Host.h"
#include "liroImpl/model/com/TimeVariant.h"
#include "liroImpl/model/com/VariantCompare.h"
#include "liroImpl/model/com/VariantConversion.h"
#include "liroImpl/model/com/VariantTypes.h"
#include "liroImpl/model/properties/CachingPropertyImpl.h"

namespace qo::qar::com {
namespace {

VARIANT OfType(int type) {
    VARIANT value{};
    value.vt = static_cast<VARTYPE>(type);
    return value;
}

VARIANT ReferenceTo(void* target, VARTYPE type) {
    VARIANT reference = OfType(type | VT_BYREF);
    reference.byref = target;
    return reference;
}

Variant Date(double days) {
    Variant value(days);
    value.vt = VT_DATE;
    return value;
}

Variant FromText(VARTYPE type, std::wstring_view text) {
    Variant value;
    EXPECT_EQ(TextToVariant(type, text, value.Put()), S_OK);
    return value;
}

std::wstring Display(const VARIANT& value) {
    StringBase text;
    return SUCCEEDED(VariantToDisplayText(value, text)) ? text.CStr() : L"(refused)";
}

TEST(VariantTypes, EachKindFitsItsElementTypes) {
    // One mark for each of these that accepts the kind.
    constexpr enumDataType kTargets[] = {eNoType, eI16, eR32, eR64, eString, eTime};
    const struct {
        std::vector<int> kinds;
        std::string accepted;
        enumDataType own;
    } cases[] = {
        {{VT_EMPTY, VT_NULL}, "xxxxxx", eString},
        {{VT_I1}, ".xxxx.", eI8},
        {{VT_UI1}, ".xxxx.", eByte},
        {{VT_I2}, ".xxxx.", eI16},
        {{VT_I4, VT_UI2, VT_INT, VT_UINT, VT_I4 | VT_BYREF}, ".xxxx.", eI32},
        {{VT_R4}, ".xxxx.", eR32},
        {{VT_R8, VT_UI4}, ".xxxx.", eR64},
        {{VT_BOOL}, ".xxx..", eI32},
        {{VT_DECIMAL}, "..xxxx", eR64},
        {{VT_BSTR}, "....x.", eString},
        {{VT_DATE, VT_DISPATCH, VT_UNKNOWN}, ".....x", eTime},
        {{VT_CY, VT_ERROR, VT_I8, VT_UI8, VT_ARRAY | VT_I4}, "......", eNoType},
    };
    for (const auto& each : cases) {
        for (const int kind : each.kinds) {
            VARIANT value = OfType(kind);
            VARIANT inner = ReferenceTo(&value, VT_VARIANT);
            const VARIANT outer = ReferenceTo(&inner, VT_VARIANT);
            std::string accepted;
            bool empty = false;
            for (const enumDataType target : kTargets)
                accepted += IsVariantOfDataType(target, empty, outer) ? 'x' : '.';
            EXPECT_EQ(accepted, each.accepted) << kind;
            EXPECT_EQ(empty, kind <= VT_NULL) << kind;
            enumDataType own = eU64;
            EXPECT_EQ(VarTypeToDataType(own, outer), each.own == eNoType ? E_FAIL : S_OK) << kind;
            EXPECT_EQ(own, each.own) << kind;
        }
    }
}

// A script writes each type by its constant, and should be told of it so.
TEST(VariantTypes, EveryTypeHasTheNameThatAScriptWrites) {
    const std::pair<enumDataType, const wchar_t*> names[] = {
        {eNoType, L"eNoType"},
        {eI8, L"eI8"},
        {eI16, L"eI16"},
        {eI32, L"eI32"},
        {eI64, L"eI64"},
        {eByte, L"eByte"},
        {eU16, L"eU16"},
        {eU32, L"eU32"},
        {eU64, L"eU64"},
        {eR32, L"eR32"},
        {eR64, L"eR64"},
        {eString, L"eString"},
        {kHostTextType, L"eString"},
        {eTime, L"eTime"},
    };
    for (const auto& [type, name] : names)
        EXPECT_STREQ(ScriptTypeName(type).CStr(), name) << type;
    EXPECT_STREQ(ScriptTypeName(enumDataType{-1}).CStr(), L"4294967295");
}

// Messages name eight types, and give every other code, the signed byte among them, as its unsigned number.
TEST(VariantTypes, MessagesNameEightTypes) {
    const std::pair<enumDataType, const wchar_t*> names[] = {
        {eNoType, L"eNoType"},  {eI8, L"1"},     {eI16, L"eI16"},
        {eI32, L"eI32"},        {eI64, L"eI64"}, {eByte, L"eByte"},
        {eU16, L"6"},           {eU32, L"7"},    {eU64, L"8"},
        {eR32, L"eR32"},        {eR64, L"eR64"}, {eString, L"eString"},
        {kHostTextType, L"24"}, {eTime, L"30"},  {enumDataType{-1}, L"4294967295"},
    };
    for (const auto& [type, name] : names)
        EXPECT_STREQ(DataTypeName(type).CStr(), name) << type;
}

TEST(VariantTypes, UnlistedTypesHaveNoName) {
    EXPECT_STREQ(VarTypeName(OfType(VT_ARRAY | VT_I4)).CStr(), L"unknown type");
    EXPECT_STREQ(VarTypeName(OfType(VT_BSTR | VT_BYREF)).CStr(), L"VT_BSTR");

    // A reference to a value is named by the value, but a reference to a reference is not.
    Variant text(L"x");
    VARIANT reference = ReferenceTo(&text, VT_VARIANT);
    EXPECT_STREQ(VarTypeName(reference).CStr(), L"VT_BSTR");
    EXPECT_STREQ(VarTypeName(ReferenceTo(&reference, VT_VARIANT)).CStr(), L"unknown type");
    EXPECT_STREQ(VarTypeName(OfType(VT_VARIANT)).CStr(), L"unknown type");
}

TEST(VariantConversion, TypedReferencesAreReadAndNotKept) {
    LONG number = 7;
    const auto property =
        MakeCom<liroImpl::CachingPropertyImpl>(L"p", ReferenceTo(&number, VT_I4), liroImpl::PropertyTraits{});
    number = 8;
    Variant value;
    property->get_Value(value.Put());
    EXPECT_EQ(Display(value), L"7");

    double real = 0;
    EXPECT_EQ(VariantToDouble(real, ReferenceTo(&number, VT_I4)), S_OK);
    EXPECT_EQ(real, 8);

    DATE days = 2.5;
    VARIANT date = ReferenceTo(&days, VT_DATE);
    DataCache::ToTimeDa time;
    EXPECT_EQ(VariantToTime(time, ReferenceTo(&date, VT_VARIANT)), S_OK);
    EXPECT_EQ(time.GetDateTime(), (DataCache::DateTimeFields{1900, 1, 1, 12}));
}

TEST(VariantConversion, PropertyValuesBecomeHostArrays) {
    DataCache::StoreHostInterface(&liro::standin::Host::Instance());
    DataCache::ToValuesDa values;
    bool empty = false;
    VARIANT signedByte = OfType(VT_I1);
    signedByte.cVal = -5;
    ASSERT_EQ(VariantToTaggedValue(values, empty, signedByte, eI8), S_OK);
    EXPECT_EQ(values.GetType(), DataCache::DT_SHORT);

    EXPECT_EQ(VariantToTaggedValue(values, empty, Variant::Boolean(true), eString), E_FAIL);
    EXPECT_EQ(VariantToTaggedValue(values, empty, Variant(1), eU16), E_FAIL);
    EXPECT_EQ(VariantToTaggedValue(values, empty, Variant(1), eU64), E_FAIL);
    EXPECT_EQ(VariantToTaggedValue(values, empty, Variant(1e19), eI64), DISP_E_OVERFLOW);
    EXPECT_EQ(values.GetAs<std::int16_t>(), -5);

    ASSERT_EQ(VariantToTaggedValue(values, empty, Variant::Null(), eR64), S_OK);
    EXPECT_TRUE(empty);
    EXPECT_EQ(values.GetType(), DataCache::DT_DOUBLE);
    EXPECT_EQ(values.GetCount(), 0);
}

TEST(VariantConversion, ParameterTextsGoThereAndBack) {
    const struct {
        VARTYPE requested;
        const wchar_t* text;
        VARTYPE type;
        const wchar_t* display;
    } cases[] = {
        {VT_I4, L" -12\n", VT_I4, L"-12"},
        {VT_I4, L"1.2e+03", VT_I4, L"1200"},
        {VT_R8, L"1.5", VT_R8, L"1.5"},
        {VT_R8, L"INF", VT_NULL, L""},
        {VT_BOOL, L"True", VT_BOOL, L"true"},
        {VT_BOOL, L"0", VT_BOOL, L"false"},
        {VT_BSTR, L" a ", VT_BSTR, L" a "},
        {VT_DATE, L"20240229235958123456789", VT_DISPATCH, L"20240229235958123456789"},
    };
    for (const auto& each : cases) {
        const Variant value = FromText(each.requested, each.text);
        EXPECT_EQ(value.vt, each.type) << each.text;
        EXPECT_EQ(Display(value), each.display);
    }
    Variant value;
    EXPECT_EQ(TextToVariant(VT_BOOL, L"yes", value.Put()), E_INVALIDARG);
    // A text with more than a value of its type is none.
    EXPECT_TRUE(FAILED(TextToVariant(VT_I4, L"-12 apples", value.Put())));
    EXPECT_TRUE(FAILED(TextToVariant(VT_R8, L"1.5.2", value.Put())));
    EXPECT_TRUE(FAILED(TextToVariant(VT_DATE, L"20240229235958123456789 ", value.Put())));
    EXPECT_EQ(TextToVariant(VT_I2, L"1", value.Put()), E_NOTIMPL);
    EXPECT_EQ(Display(OfType(VT_I2)), L"(refused)");
    EXPECT_EQ(Display(Date(0)), L"18991230000000000000000");
}

TEST(VariantCompare, SortsValuesThenTimesThenEmpties) {
    // The values of one row are equal.
    const std::vector<std::vector<Variant>> rows = {
        {Variant(-1.5)},
        {Variant(2), Variant(2.0)},
        {Variant(L"a"), Variant(L"A")},
        {Variant(L"B")},
        {Date(2), Date(2 + 0.4 / 86400), FromText(VT_DATE, L"19000101")},
        {FromText(VT_DATE, L"19000101000000000000001")},
        {Date(3)},
        {Variant(), Variant::Null()},
    };
    for (int i = 0; i < std::ssize(rows); ++i) {
        for (int j = 0; j < std::ssize(rows); ++j) {
            for (const Variant& a : rows[i]) {
                for (const Variant& b : rows[j])
                    EXPECT_EQ(CompareVariants(a, b), VARCMP_EQ + std::clamp(i - j, -1, 1)) << i << ", " << j;
            }
        }
    }
}

TEST(VariantCompare, TakesOnlyDatesAndTimeObjectsAsTimes) {
    const Variant time = FromText(VT_DATE, L"19000101");
    ASSERT_EQ(time.vt, VT_DISPATCH);
    Variant unknown;
    unknown.vt = VT_UNKNOWN;
    unknown.punkVal = time.pdispVal;
    unknown.punkVal->AddRef();
    EXPECT_EQ(CompareVariants(unknown, time), VARCMP_LT);
    EXPECT_EQ(CompareVariants(time, unknown), VARCMP_GT);
    // Against anything else, an object that is not offered as a time object compares as the system says.
    for (const Variant& other : {Variant(2), unknown}) {
        Variant a;
        Variant b;
        ASSERT_EQ(a.CopyFrom(unknown), S_OK);
        ASSERT_EQ(b.CopyFrom(other), S_OK);
        EXPECT_EQ(CompareVariants(unknown, other), VarCmp(&a, &b, GetUserDefaultLCID(), NORM_IGNORECASE));
    }
}

}  // namespace
}  // namespace qo::qar::com
