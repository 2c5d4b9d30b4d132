/*
 * Tests the transport data collection over the in-memory store TransportItems, both by name
 * through LateCall and directly through its interface. Items go in through the collection, which
 * wraps them in objects according to their kind. The tests then follow those objects and the
 * enumerator after the collection has been emptied or released, and check how errors from the
 * store reach the caller.
 */
#include <gtest/gtest.h>

#include "LateCall.h"
#include "TransportItems.h"
#include "automation/transport/TransportDataCollInt.h"
#include "dispatch/ErrorRow.h"

namespace liro::test {
namespace {

using namespace qo;
using namespace qo::transportData;
using dispatch::TextOf;

class TransportData : public testing::Test {
protected:
    // A refused call doesn't throw here: LateCall hands back a text that starts with the error
    // number, which Failures reads with TextOf.
    Variant Add(enumTransportDataType type, std::wstring_view identifier) {
        return LateCall(*collection, L"Add", {Variant(type), Variant(identifier)});
    }

    ComPtr<TransportItems> items = MakeCom<TransportItems>();
    ComPtr<ITransportDataCollection> collection = MakeCom<CTransportDataCollIntExQar>(items.Get());
};

TEST_F(TransportData, EachKindGetsItsOwnObject) {
    const Variant text = Add(eText, L"text");
    const Variant list = Add(eDefault, L"list");
    // The store accepts this kind, but the collection has no object for it and answers with a null
    // pointer instead of an error.
    EXPECT_EQ(Add(eTransportDataFile, L"file").pdispVal, nullptr);
    ASSERT_TRUE(text.pdispVal && list.pdispVal);

    // A second collection over the same store. It finds the text item by name but gives null for
    // number 2, the list, because items are counted from 1 and this class makes no object for that
    // kind.
    const auto textsOnly = MakeCom<CTransportDataCollIntEx>(items.Get());
    EXPECT_NE(LateCall(*textsOnly, L"Item", {Variant(L"text")}).pdispVal, nullptr);
    EXPECT_EQ(LateCall(*textsOnly, L"Item", {Variant(2)}).pdispVal, nullptr);

    // The objects keep their items alive.
    LateCall(*collection, L"RemoveAll");
    EXPECT_EQ(LateCall(*collection, L"Count").lVal, 0);
    LateCall(*text.pdispVal, L"Text", {Variant(L"hello")}, DISPATCH_PROPERTYPUT);
    LateCall(*text.pdispVal, L"FormatIdentifier", {Variant(L"greeting")}, DISPATCH_PROPERTYPUT);
    EXPECT_EQ(TextOf(LateCall(*text.pdispVal, L"Text")), L"hello");
    EXPECT_EQ(TextOf(LateCall(*text.pdispVal, L"FormatIdentifier")), L"greeting");
    EXPECT_EQ(TextOf(LateCall(*text.pdispVal, L"DataType")), L"1");
    EXPECT_EQ(TextOf(LateCall(*list.pdispVal, L"DataType")), L"0");
    const Variant instances = LateCall(*list.pdispVal, L"InstList");
    EXPECT_TRUE(instances.vt == VT_UNKNOWN && instances.punkVal);
}

TEST_F(TransportData, Failures) {
    ComPtr<ITransportData> added;
    EXPECT_EQ(collection->Add(eText, nullptr, added.Put()), E_INVALIDARG);
    EXPECT_EQ(collection->Add(eText, Bstr(L"x").Get(), nullptr), E_POINTER);
    EXPECT_EQ(TextOf(Add(eQueryConditions, L"x")),
              L"212: The text x is not a valid value for the argument FormatIdentifier of the method Add.");
    EXPECT_TRUE(TextOf(LateCall(*collection, L"DataObject")).starts_with(L"240: The administrator"));
    // None of the refused calls may leave an item behind, not even the one with a valid kind and
    // name but no place for the result.
    EXPECT_EQ(LateCall(*collection, L"Count").lVal, 0);
}

// All collections share this enumerator; For Each uses only a part of it.
TEST_F(TransportData, Enumerator) {
    for (const wchar_t* name : {L"a", L"b", L"c"})
        Add(eText, name);
    const auto enumerator = Query<IEnumVARIANT>(LateCall(*collection, L"_NewEnum").punkVal);
    ASSERT_TRUE(enumerator);
    EXPECT_FALSE(Query<IDispatch>(enumerator.Get()));
    // The enumerator has to work on without the collection that made it.
    collection.Reset();

    const auto next = [](IEnumVARIANT& from, ULONG wanted, HRESULT expected) {
        std::vector<Variant> objects(wanted);
        // A Next that forgets to write the count leaves 99, and objects.at then throws instead of
        // reading past the end.
        ULONG fetched = 99;
        EXPECT_EQ(from.Next(wanted, objects.data(), &fetched), expected);
        std::wstring names;
        for (ULONG i = 0; i < fetched; ++i)
            names += TextOf(LateCall(*objects.at(i).pdispVal, L"FormatIdentifier"));
        return names;
    };
    EXPECT_EQ(next(*enumerator, 0, S_OK), L"");
    EXPECT_EQ(next(*enumerator, 1, S_OK), L"a");
    ComPtr<IEnumVARIANT> clone;
    // The clone starts after a, where the original stands. The original then reads b and c, and
    // S_FALSE reports two instead of three. The clone still has its own place: it skips b and
    // reads c.
    ASSERT_EQ(enumerator->Clone(clone.Put()), S_OK);
    EXPECT_EQ(next(*enumerator, 3, S_FALSE), L"bc");
    EXPECT_EQ(clone->Skip(1), S_OK);
    EXPECT_EQ(next(*clone, 1, S_OK), L"c");

    // The item goes straight into the store, as the collection is gone. Add returns a reference
    // that the caller owns, which Adopt takes over.
    Adopt(items->Add(eTransportDataFile, L"unknown kind"));
    ASSERT_EQ(enumerator->Reset(), S_OK);
    Variant objects[4];
    EXPECT_EQ(enumerator->Next(4, objects, nullptr), E_UNEXPECTED);
}

}  // namespace
}  // namespace liro::test
