/*
 * Compares the type library inside LiroPlugin.dll with the objects that the plugin really makes.
 * The fixture loads the library, collects its dispatch interfaces by name and builds a matching
 * object for each, starting at IKorvile and going down through groups, channels and properties.
 * Some tests read the library's own names, help, flags and ids. The others call members through
 * the library's description with SlotCall and check the effect by name with LateCall, so a member
 * described at the wrong place gives a wrong answer.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>

#include "LateCall.h"
#include "TransportItems.h"
#include "automation/LiroPluginInt.h"
#include "automation/transport/TransportDataCollInt.h"
#include "datacache/CoreLibrary.h"
#include "liroImpl/model/LiroPluginImpl.h"
#include "liroImpl/model/PluginVersion.h"
#include "support/TempFolder.h"

namespace liro::test {
namespace {

using namespace qo;
using dispatch::TextOf;

// The instances are out of alphabetical order on purpose: b comes first until Sort is called, and
// a is element 2.
constexpr std::string_view kStore = R"(
    entity test aotest
      relation measurement_quantities quantity
    instance test b
    instance test a)";

struct Function {
    std::wstring name;
    DISPID id;
    WORD kind;
    // True for a getter that can be called without arguments. An indexed one such as Values is
    // false.
    bool isPlainGetter;
    WORD flags;
};

// The DLL is expected in the folder of the test program. REGKIND_NONE loads the library without
// registering it, so a test run leaves the registry alone. A failed load returns null, and SetUp
// stops there.
ComPtr<ITypeLib> LoadLibraryOfDll() {
    std::wstring program(MAX_PATH, L'\0');
    program.resize(GetModuleFileNameW(nullptr, program.data(), MAX_PATH));
    ComPtr<ITypeLib> library;
    const auto dll = std::filesystem::path(program).replace_filename(L"LiroPlugin.dll");
    EXPECT_EQ(LoadTypeLibEx(dll.c_str(), REGKIND_NONE, library.Put()), S_OK);
    return library;
}

// MEMBERID_NIL asks for the name of the type itself, otherwise for that of the member.
std::wstring NameOf(ITypeInfo& type, MEMBERID member = MEMBERID_NIL) {
    Bstr name;
    type.GetDocumentation(member, name.Put(), nullptr, nullptr, nullptr);
    return std::wstring(name.View());
}

std::wstring HelpOf(ITypeInfo& type, MEMBERID member = MEMBERID_NIL) {
    Bstr help;
    type.GetDocumentation(member, nullptr, help.Put(), nullptr, nullptr);
    return std::wstring(help.View());
}

// The structure belongs to the type info and must be given back, so a copy is returned. Use just
// its plain values, such as guid or cFuncs: pointers inside it are no longer valid after the
// release.
TYPEATTR AttributesOf(ITypeInfo& type) {
    TYPEATTR* attributes = nullptr;
    type.GetTypeAttr(&attributes);
    const TYPEATTR copy = *attributes;
    type.ReleaseTypeAttr(attributes);
    return copy;
}

// The interface's own members and those that it inherits, without IDispatch's seven.
std::vector<Function> FunctionsOf(ITypeInfo& type) {
    std::vector<Function> functions;
    // The dispatch view of a dual interface lists the three members of IUnknown and the four of
    // IDispatch first, at 0 to 6. A property that can be read and written appears twice, with the
    // same name and id.
    for (UINT index = 7; index < AttributesOf(type).cFuncs; ++index) {
        FUNCDESC* function = nullptr;
        type.GetFuncDesc(index, &function);
        // Everything needed is copied before the description is released.
        functions.push_back(
            {NameOf(type, function->memid), function->memid, static_cast<WORD>(function->invkind),
             function->invkind == INVOKE_PROPERTYGET && function->cParams == 0, function->wFuncFlags});
        type.ReleaseFuncDesc(function);
    }
    return functions;
}

// One object for each interface of the library, over a small tree.
class TypeLibrary : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(library);
        for (UINT index = 0; index < library->GetTypeInfoCount(); ++index) {
            ComPtr<ITypeInfo> type;
            library->GetTypeInfo(index, type.Put());
            // Enumerations and other kinds have no object to compare with and are left out.
            if (AttributesOf(*type).typekind == TKIND_DISPATCH)
                types[NameOf(*type)] = type;
        }

        plugin->SetVersion(qar::liroImpl::kVersion1_7);
        objects[L"IKorvile"] = MakeCom<CLiroPluginInt>(plugin.Get(), nullptr);
        const Variant r64(eR64);
        // The order of these calls matters: Make looks up the parent with at, which throws if it
        // has not been made yet.
        Make(L"IQarTimeDisp", L"IKorvile", L"CreateTime",
             {Variant(2009), Variant(6), Variant(1), Variant(14), Variant(9), Variant(59), Variant(250)});
        Make(L"IRoot", L"IKorvile", L"Root");
        Make(L"IChannelGroups", L"IRoot", L"ChannelGroups");
        Make(L"IChannelGroup", L"IChannelGroups", L"Add", {Variant(L"g")});
        Make(L"IChannels", L"IChannelGroup", L"Channels");
        Make(L"IChannel", L"IChannels", L"Add", {Variant(L"c"), r64});
        // The values start at 5 and grow by 6, and there are 7 of them.
        // TheMethodsSlotsReachTheRightMembers relies on these numbers.
        Make(L"IImplicitChannel", L"IChannels", L"AddImplicitChannel",
             {Variant(L"i"), Variant(5), Variant(6), Variant(7), r64});
        Make(L"IProcessedChannel", L"IChannels", L"AddProcessedChannel", {Variant(L"sum"), r64});
        Make(L"IChannelsToProcess", L"IProcessedChannel", L"Channels");
        Make(L"IProperties", L"IChannel", L"Properties");
        Make(L"IProperty", L"IProperties", L"Add", {Variant(L"p"), Variant(42)});
        Make(L"IQARSimplifiedStore", L"IKorvile", L"OpenStore", {storePath, Variant(L"StandIn")});
        Make(L"IQARElements", L"IQARSimplifiedStore", L"Children");
        objects[L"ITransportDataCollection"] =
            MakeCom<CTransportDataCollIntExQar>(MakeCom<TransportItems>().Get());
        Make(L"ITransportData", L"ITransportDataCollection", L"Add", {Variant(eText), Variant(L"text")});
        // These interfaces are bases without objects of their own, so a group or a channel stands
        // for them.
        objects[L"IAbstractChannelGroup"] = objects[L"IQARElement"] = objects[L"IChannelGroup"];
        objects[L"IAbstractChannel"] = objects[L"IAbstractExplicitChannel"] = objects[L"IChannel"];
    }

    // A failed assertion ends just this helper, not SetUp. Children of the object that was not
    // made then fail in at.
    void Make(const std::wstring& type, const std::wstring& parent, const std::wstring& member,
              std::vector<Variant> arguments = {}) {
        const Variant made = LateCall(*objects.at(parent), member, std::move(arguments));
        ASSERT_TRUE(made.vt == VT_DISPATCH && made.pdispVal) << testing::PrintToString(member);
        objects[type] = ComPtr(made.pdispVal);
    }

    // Calls the slot that the library gives for the member. A failure comes back as Null.
    Variant SlotCall(const std::wstring& type, const std::wstring& member,
                     std::vector<Variant> arguments = {},
                     WORD flags = DISPATCH_METHOD | DISPATCH_PROPERTYGET) {
        // The object translates the name into an id, and the library's type info finds the slot
        // for that id and calls it on the object. A wrong id or a wrong slot in the library
        // therefore shows up here. Arguments are given in their natural order, with the new value
        // last for a property put.
        IDispatch& object = *objects.at(type);
        Variant result;
        EXCEPINFO exception{};
        const HRESULT code = types.at(type)->Invoke(&object, IdOf(object, member), flags,
                                                    CallArguments(std::move(arguments), flags).Get(), &result,
                                                    &exception, nullptr);
        return SUCCEEDED(code) ? result : Variant::Null();
    }

    TempFolder folder;
    // Needs folder, which must stay declared above it.
    const Variant storePath{folder.Write(L"store.txt", kStore)};
    qar::CoreLibraryUse coreLibrary;
    // Loaded while the fixture is constructed, so SetUp can already check it.
    ComPtr<ITypeLib> library = LoadLibraryOfDll();
    ComPtr<qar::liroImpl::LiroPluginImpl> plugin = MakeCom<qar::liroImpl::LiroPluginImpl>(L"", L"");
    std::map<std::wstring, ComPtr<ITypeInfo>> types;
    std::map<std::wstring, ComPtr<IDispatch>> objects;
};

TEST_F(TypeLibrary, ListsItsTypesInOrderWithTheirHelp) {
    Bstr name;
    Bstr help;
    Bstr helpFile;
    // Index -1 asks for the texts of the library itself instead of one of its types.
    library->GetDocumentation(-1, name.Put(), help.Put(), nullptr, helpFile.Put());
    EXPECT_EQ(name.View(), L"LIROPLUGINLib");
    EXPECT_EQ(help.View(), L"LiroPlugin Control Module");
    EXPECT_EQ(helpFile.View(), L"LiroPlugin.hlp");

    TLIBATTR* attributes = nullptr;
    ASSERT_EQ(library->GetLibAttr(&attributes), S_OK);
    EXPECT_EQ(attributes->guid, pkl::MakeGuid("{00491E28-C90A-4FBE-A28A-46ABD82D476F}"));
    EXPECT_EQ(attributes->lcid, 0x409U);
    EXPECT_EQ(attributes->syskind, SYS_WIN32);
    EXPECT_TRUE(attributes->wLibFlags & LIBFLAG_FCONTROL);
    library->ReleaseTLibAttr(attributes);

    std::wstring listed;
    for (UINT index = 0; index < library->GetTypeInfoCount(); ++index) {
        ComPtr<ITypeInfo> type;
        library->GetTypeInfo(index, type.Put());
        // An enumeration takes two entries: a type that carries the name and has no help, then the
        // enum itself, whose own name is left out of the comparison.
        listed += AttributesOf(*type).typekind == TKIND_ENUM ? L"enum; "
                                                             : NameOf(*type) + L" " + HelpOf(*type) + L"; ";
    }
    EXPECT_EQ(
        listed,
        L"IKorvile Dispatch interface for LiroPlugin; IQARElement Element; IProperties Properties; "
        L"IProperty Property; enumDataType ; enum; ITransportDataCollection ITransportDataCollection; "
        L"enumTransportDataType ; enum; ITransportData ITransportData; IQARElements Elements; IRoot Root; "
        L"IChannelGroups ChannelGroups; IAbstractChannelGroup AbstractChannelGroup; "
        L"IChannelGroup ChannelGroup; IChannels Channels; IAbstractChannel AbstractChannel; "
        L"IAbstractExplicitChannel AbstractLiroChannel; IChannel Channel; IImplicitChannel ImplicitChannel; "
        L"IProcessedChannel ProcessedChannel; IChannelsToProcess ChannelsToProcess; "
        L"IQarTimeDisp QarTimeDisp; IQARSimplifiedStore IQARSimplifiedStore Interface; ");
}

TEST_F(TypeLibrary, HidesAndExplainsOnlyAFewMembers) {
    const std::set<std::wstring> hiddenOnElements{L"Instance", L"Path", L"TransportDataCollection"};
    for (const auto& [name, type] : types) {
        EXPECT_TRUE(AttributesOf(*type).wTypeFlags & TYPEFLAG_FDUAL) << testing::PrintToString(name);
        for (const Function& function : FunctionsOf(*type)) {
            SCOPED_TRACE(testing::PrintToString(name + L"." + function.name));
            const bool isEnumerator = function.id == DISPID_NEWENUM;
            const bool isHidden =
                isEnumerator || (name != L"IQARElements" && hiddenOnElements.contains(function.name));
            // The flags must match exactly. An enumerator is restricted and hidden, Path on a
            // channel would be hidden, and an ordinary member has no flags.
            EXPECT_EQ(function.flags,
                      (isEnumerator ? FUNCFLAG_FRESTRICTED : 0) | (isHidden ? FUNCFLAG_FHIDDEN : 0));
            const std::wstring help =
                (function.kind == INVOKE_FUNC ? L"method " : L"property ") + function.name;
            // Help is expected for enumerators and for the interfaces whose names start with
            // ITransport, and must be empty elsewhere. Getters and setters both say property.
            EXPECT_EQ(HelpOf(*type, function.id),
                      isEnumerator || name.starts_with(L"ITransport") ? help : L"");
        }
    }
}

TEST_F(TypeLibrary, ItsIdsAreThoseThatTheObjectsAnswer) {
    // Fixes the number of interfaces, since the loop below can't notice one that has dropped out
    // of the library.
    ASSERT_EQ(types.size(), 20U);
    for (const auto& [name, type] : types) {
        SCOPED_TRACE(testing::PrintToString(name));
        const ComPtr<IDispatch>& object = objects.at(name);
        ASSERT_TRUE(object);
        ComPtr<IUnknown> answer;
        // The object must also answer to the interface's guid from the library, not just to its
        // names.
        EXPECT_EQ(object->QueryInterface(AttributesOf(*type).guid, answer.PutVoid()), S_OK);
        for (const Function& function : FunctionsOf(*type))
            EXPECT_EQ(IdOf(*object, function.name), function.id) << testing::PrintToString(function.name);
    }
}

TEST_F(TypeLibrary, NewerConstantsShiftTheIdsAfterThem) {
    // From 1.4 to 1.5, eU32 moves from 1047 to 1048, while eNormal before it stays at 1025. From
    // 1.5 to 1.6, eStoreChannelGroup moves from 1053 to 1054 and eU32 stays. In 1.4
    // eStoreChannelGroup is not known at all.
    const std::pair<double, std::vector<DISPID>> cases[] = {
        {1.4, {1025, 1047, DISPID_UNKNOWN}}, {1.5, {1025, 1048, 1053}}, {1.6, {1025, 1048, 1054}}};
    // One object serves for all three versions, so it has to look at the plugin's current version
    // whenever it is asked for an id.
    IDispatch& root = *objects[L"IKorvile"];
    for (const auto& [version, ids] : cases) {
        plugin->SetVersion(version);
        EXPECT_EQ(
            (std::vector{IdOf(root, L"eNormal"), IdOf(root, L"eU32"), IdOf(root, L"eStoreChannelGroup")}),
            ids);
    }
}

TEST_F(TypeLibrary, ThePropertiesSlotsReachTheSameMembersAsTheirNames) {
    // Members whose slot may fail although the name works. A failure of another getter fails the
    // test.
    const std::set<std::wstring> refused{L"Instance",    L"Path", L"Children",   L"TransportDataCollection",
                                         L"DisplayName", L"Size", L"DataObject", L"IsIncomplete",
                                         L"MaxCount"};
    // Setters that this loop passes over. Values, for one, needs an index besides its value and is
    // written in the next test.
    const std::set<std::wstring> unwritten{L"Values", L"Name", L"MaxCount"};
    int number = 1;
    for (const auto& [type, object] : objects) {
        for (const Function& function : FunctionsOf(*types.at(type))) {
            SCOPED_TRACE(testing::PrintToString(type + L"." + function.name));
            if (function.kind == INVOKE_PROPERTYPUT && !unwritten.contains(function.name)) {
                // A new channel has reserved 1024 values already.
                const bool needsLarge = function.name == L"Year" || function.name == L"ReservedSize";
                // The small values run from 1 to 11 and start again: number 10 gives 11, and
                // number 11 gives 1. Setters that follow each other get different values, so a
                // write that reaches the neighbour is noticed.
                const Variant value(needsLarge ? 2000 : number++ % 11 + 1);
                SlotCall(type, function.name, {value}, DISPATCH_PROPERTYPUT);
                Variant read;
                // Properties come back in different types, so the answer is turned into an integer
                // before it is compared.
                read.ConvertFrom(LateCall(*object, function.name), VT_I4);
                EXPECT_EQ(read.lVal, value.lVal);
            } else if (function.isPlainGetter) {
                const Variant bySlot = SlotCall(type, function.name);
                const Variant byName = LateCall(*object, function.name);
                // True may be held differently on the two ways, so just zero or not zero counts
                // here.
                if (byName.vt == VT_BOOL)
                    EXPECT_EQ(bySlot.lVal != 0, byName.boolVal != 0);
                else if (bySlot.vt != VT_NULL)
                    EXPECT_EQ(Describe(bySlot), Describe(byName));
                else
                    EXPECT_TRUE(refused.contains(function.name));
            }
        }
    }
}

TEST_F(TypeLibrary, TheMethodsSlotsReachTheRightMembers) {
    const Variant first(1);
    // Slots count values from 0 and names from 1, so what is written at index 0 is read by name at
    // index 1.
    SlotCall(L"IChannel", L"Values", {Variant(0), Variant(2.5)}, DISPATCH_PROPERTYPUT);
    EXPECT_EQ(TextOf(LateCall(*objects[L"IChannel"], L"Values", {first})), L"2.5")
        << "slots count values from 0";
    // Index 1 is the second value: 5 + 1 * 6 = 11. Counting from 1 would give 5.
    EXPECT_EQ(TextOf(SlotCall(L"IImplicitChannel", L"Values", {first})), L"11");
    EXPECT_EQ(TextOf(SlotCall(L"IRoot", L"IsKindOf", {Variant(L"mqx_root")})), L"1");

    const Variant name(L"added");
    // The inner collections come first. Each round ends with RemoveAll, and the properties belong
    // to a channel that sits in the channels, whose group sits in the groups.
    const std::pair<std::wstring, std::vector<Variant>> collections[] = {
        {L"IProperties", {name, first}}, {L"IChannels", {name, Variant(eI16)}}, {L"IChannelGroups", {name}}};
    for (const auto& [type, arguments] : collections) {
        SCOPED_TRACE(testing::PrintToString(type));
        const LONG count = SlotCall(type, L"Count").lVal;
        EXPECT_TRUE(Describe(SlotCall(type, L"Add", arguments)).starts_with(L"added/"));
        // A new element goes to the end, and Item counts from 1. With one element before, the
        // added one is number 2.
        EXPECT_TRUE(
            Describe(SlotCall(type, L"Item", {Variant(static_cast<int>(count + 1))})).starts_with(L"added/"));
        EXPECT_EQ(TextOf(SlotCall(type, L"Exists", {name})), L"1");
        SlotCall(type, L"Remove", {name});
        EXPECT_EQ(SlotCall(type, L"Count").lVal, count);
        SlotCall(type, L"RemoveAll");
        // Asks for fewer elements, not for none. This needs at least one element from SetUp in
        // each collection.
        EXPECT_LT(SlotCall(type, L"Count").lVal, count);
    }
}

TEST_F(TypeLibrary, TheSlotsThatOrderAndRemoveReachTheRightMembers) {
    const Variant first(1);
    SlotCall(L"IQARElements", L"Sort", {Variant(L"name"), Variant::Boolean(true)});
    // The store lists b before a, so a in first place proves that Sort was reached.
    EXPECT_TRUE(Describe(SlotCall(L"IQARElements", L"Item", {first})).starts_with(L"a/"));

    const std::pair<std::wstring, std::vector<Variant>> collections[] = {
        {L"IChannelsToProcess", {Variant(objects[L"IChannel"])}},
        {L"ITransportDataCollection", {Variant(eText), Variant(L"added")}}};
    for (const auto& [type, arguments] : collections) {
        SCOPED_TRACE(testing::PrintToString(type));
        SlotCall(type, L"Add", arguments);
        const LONG count = SlotCall(type, L"Count").lVal;
        // These collections remove by number, counted from 1, and not by name as in the test
        // above. For the transport data the count goes from 2 to 1, back to 2 with the second Add,
        // and then to 0.
        SlotCall(type, L"Remove", {first});
        EXPECT_EQ(SlotCall(type, L"Count").lVal, count - 1);
        // Added again so that RemoveAll has something to remove: the channels to process are empty
        // at this point.
        SlotCall(type, L"Add", arguments);
        SlotCall(type, L"RemoveAll");
        EXPECT_EQ(SlotCall(type, L"Count").lVal, 0);
    }
}

TEST_F(TypeLibrary, TheSlotsThatMakeObjectsReachTheRightMembers) {
    // One call that returns an object. The property is then read by name from that object, and its
    // text shows whether the right member was reached.
    struct Case {
        std::wstring type;
        std::wstring member;
        std::vector<Variant> arguments;
        std::wstring property;
        std::wstring expected;
    };
    const Variant one(1);
    const Variant r64(eR64);
    const Variant channel(objects[L"IChannel"]);
    const Variant block =
        LateCall(*LateCall(*objects[L"IKorvile"], L"OpenFile", {storePath}).pdispVal, L"GetBinaryBlock");
    // A channel in a block of the opened file, which AddDirectAccessChannel below takes as its
    // source.
    const Variant direct =
        LateCall(*LateCall(*block.pdispVal, L"Channels").pdispVal, L"Add", {Variant(L"d"), r64});
    // The cases work on the same objects, so their order counts. IChannelsToProcess gets c from
    // Add before Item asks for number 1, and the transport collection already holds text, which
    // makes list number 2. New channels made from c and i, whose names are taken, are expected as
    // c_1 and i_1.
    const Case cases[] = {
        {L"IKorvile",
         L"CreateTime",
         {one, one, one, one, one, one, one, one, Variant(9)},
         L"Nanosecond",
         L"9"},
        {L"IKorvile", L"OpenFile", {storePath}, L"Position", L"0"},
        {L"IKorvile",
         L"OpenStore",
         {storePath, Variant(L"StandIn"), Variant(L"")},
         L"PluginName",
         L"StandIn"},
        {L"IChannels", L"AddDirectAccessChannel", {direct}, L"Name", L"d"},
        {L"IChannels", L"AddImplicitChannel", {Variant(L"j"), one, one, Variant(7), r64}, L"Size", L"7"},
        {L"IChannels",
         L"AddProcessedChannel",
         {channel, LateCall(*objects[L"IKorvile"], L"eAddProcessor"), one},
         L"Name",
         L"c_1"},
        {L"IChannels", L"AddStoreChannel", {Variant(objects[L"IImplicitChannel"])}, L"Name", L"i_1"},
        {L"IChannelsToProcess", L"Add", {channel}, L"Name", L"c"},
        {L"IChannelsToProcess", L"Item", {one}, L"Name", L"c"},
        {L"IQARElements", L"Item", {Variant(2)}, L"Name", L"a"},
        {L"ITransportDataCollection", L"Add", {Variant(eDefault), Variant(L"list")}, L"DataType", L"0"},
        {L"ITransportDataCollection", L"Item", {Variant(2)}, L"FormatIdentifier", L"list"},
    };
    for (const auto& [type, member, arguments, property, expected] : cases) {
        SCOPED_TRACE(testing::PrintToString(type + L"." + member));
        // The result may be typed as a plain IUnknown or as a dispatch object. Both pointers share
        // one place in the VARIANT, so punkVal serves for either, and the query then gets the
        // IDispatch that LateCall needs.
        const auto made = Query<IDispatch>(SlotCall(type, member, arguments).punkVal);
        ASSERT_TRUE(made);
        EXPECT_EQ(TextOf(LateCall(*made, property)), expected);
    }
}

}  // namespace
}  // namespace liro::test
