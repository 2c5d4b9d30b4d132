/*
 * Checks that the members of file, block, channel and transport objects sit at fixed places in
 * their vtables. The fixture opens a small text file through the plugin, and the tests pass
 * objects taken from it, or from a transport collection, to ExpectSlots together with a table of
 * slot numbers and names. ExpectSlots calls a member by name through LateCall and by place through
 * CallSlot, then compares the two answers. A value in the table is written through the setter's
 * slot before either read.
 */
#include <gtest/gtest.h>

#include "LateCall.h"
#include "TransportItems.h"
#include "automation/LiroPluginInt.h"
#include "automation/transport/TransportDataCollInt.h"
#include "liroImpl/model/LiroPluginImpl.h"
#include "liroImpl/model/PluginVersion.h"
#include "support/TempFolder.h"

// The dual interfaces that the type library does not describe, called by slot number.

namespace liro::test {
namespace {

using namespace qo;

// A member without arguments. With a value it is a property, whose setter has the next slot.
struct Slot {
    // Counted from 0 over the whole vtable. IUnknown takes slots 0 to 2 and IDispatch 3 to 6, so
    // an interface's own members begin at 7.
    int number;
    std::wstring name;
    Variant value{};
};

// DispCallFunc wants a byte offset into the vtable, so slot 10 is at 80 where pointers have eight
// bytes. The member must take exactly one argument, either the new value or the address for the
// result.
void CallSlot(IDispatch& object, int number, VARIANT argument) {
    VARIANT* arguments = &argument;
    Variant code;
    ASSERT_EQ(
        DispCallFunc(&object, number * sizeof(void*), CC_STDCALL, VT_I4, 1, &argument.vt, &arguments, &code),
        S_OK);
    // The S_OK above says just that the call was made. The member's own HRESULT arrives in code.
    EXPECT_EQ(code.lVal, S_OK);
}

void ExpectSlots(const Variant& target, const std::vector<Slot>& slots) {
    ASSERT_TRUE(target.vt == VT_DISPATCH && target.pdispVal);
    IDispatch& object = *target.pdispVal;
    for (const auto& [number, name, value] : slots) {
        SCOPED_TRACE(testing::PrintToString(name));
        // With {10, L"Position", 5.0}, slot 11 writes 5.0 and the read by name has to give it
        // back. Slot 10 is then compared with the name as well.
        if (value.vt != VT_EMPTY) {
            CallSlot(object, number + 1, value);
            EXPECT_EQ(Describe(LateCall(object, name)), Describe(value));
        }
        const Variant byName = LateCall(object, name);
        Variant bySlot;
        // The slot gets the address of the eight bytes that the members of the VARIANT union
        // share, so a number, string or object pointer lands where its own field is read. A member
        // that returns a whole VARIANT would write past them and can't be listed.
        VARIANT result{};
        result.vt = VT_BYREF | VT_I8;
        result.byref = &bySlot.llVal;
        CallSlot(object, number, result);
        // The slot leaves a bare value without a type. The type is borrowed from the answer by
        // name, and has to be set before Describe reads the value.
        bySlot.vt = byName.vt;
        EXPECT_EQ(Describe(bySlot), Describe(byName));
    }
}

Variant Call(const Variant& object, const std::wstring& name, std::vector<Variant> arguments = {}) {
    return LateCall(*object.pdispVal, name, std::move(arguments));
}

class SlotOrder : public testing::Test {
protected:
    SlotOrder() {
        plugin->SetVersion(qar::liroImpl::kVersion1_7);
        // GetNextLine is called twice, by name and by slot, and each call moves on by a line. Two
        // equal lines make the answers comparable.
        file = LateCall(*MakeCom<CLiroPluginInt>(plugin.Get(), nullptr), L"OpenFile",
                        {Variant(folder.Write(L"data.txt", "same\nsame\n"))});
    }

    static Variant AddChannel(const Variant& block) {
        return Call(Call(block, L"Channels"), L"Add", {Variant(L"c"), Variant(eI32)});
    }

    // Declared first and so destroyed last, after the file that was opened in it has been let go.
    TempFolder folder;
    ComPtr<qar::liroImpl::LiroPluginImpl> plugin = MakeCom<qar::liroImpl::LiroPluginImpl>(L"", L"");
    Variant file;
};

TEST_F(SlotOrder, OfAFileAndItsFormatter) {
    // GetNextLine stands before Position because writing 5.0 moves past the first line, "same" and
    // its line feed, and would leave one line for two calls.
    ExpectSlots(file, {{7, L"Formatter"},
                       {8, L"Info"},
                       {9, L"Size"},
                       {21, L"GetNextLine"},
                       {10, L"Position", Variant(5.0)},
                       {18, L"GetBinaryBlock"},
                       {19, L"GetStringBlock"},
                       {20, L"GetFixedWidthBlock"}});
    ExpectSlots(Call(file, L"Info"),
                {{7, L"FullPath"}, {8, L"Drive"}, {9, L"Directory"}, {10, L"FileName"}, {11, L"Extension"}});
    // The text properties get different values, so a setter that lands on a neighbour shows up
    // when the name is read back.
    ExpectSlots(Call(file, L"Formatter"), {{8, L"ByteOrder", Variant(2)},
                                           {10, L"CharacterFormat", Variant(0)},
                                           {12, L"Delimiters", Variant(L"a")},
                                           {14, L"TimeFormat", Variant(L"YYYY")},
                                           {16, L"LineFeeds", Variant(L"b")},
                                           {18, L"TrimCharacters", Variant(L"c")},
                                           {20, L"StringSign", Variant(L"d")},
                                           {22, L"CommentSign", Variant(L"f")},
                                           {24, L"DecimalPoint", Variant(L"g")},
                                           {26, L"ThousandSeparator", Variant(L"h")},
                                           {30, L"ExponentSeparator", Variant(L"i")},
                                           {32, L"NoValueSign", Variant(L"j")}});
}

TEST_F(SlotOrder, OfBlocksAndTheirChannels) {
    const Variant binary = Call(file, L"GetBinaryBlock");
    const Variant delimited = Call(file, L"GetStringBlock");
    const Variant fixed = Call(file, L"GetFixedWidthBlock");
    for (const Variant& block : {binary, fixed}) {
        ExpectSlots(block, {{8, L"Channels"},
                            {9, L"Position", Variant(1.0)},
                            {11, L"BlockWidth", Variant(8)},
                            {13, L"BlockLength", Variant(2.0)}});
    }
    // Without BlockWidth and its setter, BlockLength moves up from slot 13 to 11.
    ExpectSlots(delimited,
                {{8, L"Channels"}, {9, L"Position", Variant(1.0)}, {11, L"BlockLength", Variant(2.0)}});

    ExpectSlots(Call(AddChannel(binary), L"Formatter"),
                {{8, L"Block"}, {9, L"DataType"}, {10, L"ByteOrder", Variant(2)}, {12, L"BitMask"}});
    ExpectSlots(Call(AddChannel(delimited), L"Formatter"), {{8, L"Block"}, {9, L"DataType"}});
    ExpectSlots(Call(AddChannel(fixed), L"Formatter"), {{8, L"Block"},
                                                        {9, L"DataType"},
                                                        {10, L"CharacterCount", Variant(4)},
                                                        {12, L"SampleWidth", Variant(5)}});
    ExpectSlots(AddChannel(binary),
                {{11, L"Name"}, {20, L"Factor", Variant(2.5)}, {23, L"Formatter"}, {24, L"Index"}});
    ExpectSlots(Call(binary, L"Channels"), {{10, L"Count"}, {11, L"_NewEnum"}});
}

// Slot 10 means Text on a text item and InstList on a default one, so each kind needs a table of
// its own.
TEST_F(SlotOrder, OfTransportData) {
    const Variant items(MakeCom<CTransportDataCollIntExQar>(MakeCom<TransportItems>().Get()));
    ExpectSlots(Call(items, L"Add", {Variant(eText), Variant(L"text")}), {{10, L"Text", Variant(L"hello")}});
    ExpectSlots(Call(items, L"Add", {Variant(eDefault), Variant(L"list")}), {{10, L"InstList"}});
}

}  // namespace
}  // namespace liro::test
