#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>

#include "LateCall.h"
#include "automation/LiroPluginInt.h"
#include "automation/transport/TransportDataInt.h"
#include "automation/wrapper/Wrap.h"
#include "dispatch/ErrorRow.h"
#include "liroImpl/model/LiroPluginImpl.h"
#include "liroImpl/model/PluginVersion.h"

namespace liro::test {
namespace {

using namespace qo;
using dispatch::TextOf;

struct Function {
    std::wstring name;
    DISPID id;
    WORD kind;
    bool isPlainGetter;
};

ComPtr<ITypeLib> LoadLibraryOfDll() {
    std::wstring program(MAX_PATH, L'\0');
    program.resize(GetModuleFileNameW(nullptr, program.data(), MAX_PATH));
    ComPtr<ITypeLib> library;
    const auto dll = std::filesystem::path(program).replace_filename(L"LiroPlugin.dll");
    EXPECT_EQ(LoadTypeLibEx(dll.c_str(), REGKIND_NONE, library.Put()), S_OK);
    return library;
}

std::wstring NameOf(ITypeInfo& type, MEMBERID member = MEMBERID_NIL) {
    Bstr name;
    type.GetDocumentation(member, name.Put(), nullptr, nullptr, nullptr);
    return std::wstring(name.View());
}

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
    for (UINT index = 7; index < AttributesOf(type).cFuncs; ++index) {
        FUNCDESC* function = nullptr;
        type.GetFuncDesc(index, &function);
        functions.push_back({NameOf(type, function->memid), function->memid,
                             static_cast<WORD>(function->invkind),
                             function->invkind == INVOKE_PROPERTYGET && function->cParams == 0});
        type.ReleaseFuncDesc(function);
    }
    return functions;
}

// Tells values apart by their text and objects by their members; an object that failed to come is "".
std::wstring Describe(const Variant& value) {
    if (value.vt != VT_DISPATCH && value.vt != VT_UNKNOWN)
        return TextOf(value);
    const auto object = Query<IDispatch>(value.punkVal);
    if (!object)
        return value.punkVal ? L"object" : L"";
    return TextOf(LateCall(*object, L"Name")) + L"/" + TextOf(LateCall(*object, L"Count"));
}

// One object for each interface of the library, over a small tree.
class TypeLibrary : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(library);
        for (UINT index = 0; index < library->GetTypeInfoCount(); ++index) {
            ComPtr<ITypeInfo> type;
            library->GetTypeInfo(index, type.Put());
            if (AttributesOf(*type).typekind == TKIND_DISPATCH)
                types[NameOf(*type)] = type;
        }

        plugin->SetVersion(qar::liroImpl::kVersion1_7);
        objects[L"IKorvile"] = MakeCom<CLiroPluginInt>(plugin.Get(), nullptr);
        const Variant r64(eR64);
        Make(L"IQarTimeDisp", L"IKorvile", L"CreateTime",
             {Variant(2009), Variant(6), Variant(1), Variant(14), Variant(9), Variant(59), Variant(250)});
        Make(L"IRoot", L"IKorvile", L"Root");
        Make(L"IChannelGroups", L"IRoot", L"ChannelGroups");
        Make(L"IChannelGroup", L"IChannelGroups", L"Add", {Variant(L"g")});
        Make(L"IChannels", L"IChannelGroup", L"Channels");
        Make(L"IChannel", L"IChannels", L"Add", {Variant(L"c"), r64});
        Make(L"IImplicitChannel", L"IChannels", L"AddImplicitChannel",
             {Variant(L"i"), Variant(5), Variant(6), Variant(7), r64});
        Make(L"IProcessedChannel", L"IChannels", L"AddProcessedChannel", {Variant(L"sum"), r64});
        Make(L"IChannelsToProcess", L"IProcessedChannel", L"Channels");
        Make(L"IProperties", L"IChannel", L"Properties");
        Make(L"IProperty", L"IProperties", L"Add", {Variant(L"p"), Variant(42)});
        objects[L"IAbstractChannelGroup"] = objects[L"IQARElement"] = objects[L"IChannelGroup"];
        objects[L"IAbstractChannel"] = objects[L"IAbstractExplicitChannel"] = objects[L"IChannel"];
    }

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
        IDispatch& object = *objects.at(type);
        Variant result;
        EXCEPINFO exception{};
        const HRESULT code = types.at(type)->Invoke(&object, IdOf(object, member), flags,
                                                    CallArguments(std::move(arguments), flags).Get(), &result,
                                                    &exception, nullptr);
        return SUCCEEDED(code) ? result : Variant::Null();
    }

    ComPtr<ITypeLib> library = LoadLibraryOfDll();
    ComPtr<qar::liroImpl::LiroPluginImpl> plugin = MakeCom<qar::liroImpl::LiroPluginImpl>(L"", L"");
    std::map<std::wstring, ComPtr<ITypeInfo>> types;
    std::map<std::wstring, ComPtr<IDispatch>> objects;
};

TEST_F(TypeLibrary, ItsIdsAreThoseThatTheObjectsAnswer) {
    // Asking for ids does not touch what an object stands for.
    objects[L"IQARSimplifiedStore"] = automation::WrapStore(nullptr);
    objects[L"IQARElements"] = automation::WrapElements(nullptr);
    objects[L"ITransportDataCollection"] = automation::WrapTransportData(nullptr);
    objects[L"ITransportData"] = MakeCom<transportData::CTransportTextIntEx>(nullptr);

    EXPECT_EQ(library->GetTypeInfoCount(), 24U);
    ASSERT_EQ(types.size(), 20U);
    for (const auto& [name, type] : types) {
        SCOPED_TRACE(testing::PrintToString(name));
        const ComPtr<IDispatch>& object = objects.at(name);
        ASSERT_TRUE(object);
        ComPtr<IUnknown> answer;
        EXPECT_EQ(object->QueryInterface(AttributesOf(*type).guid, answer.PutVoid()), S_OK);
        for (const Function& function : FunctionsOf(*type))
            EXPECT_EQ(IdOf(*object, function.name), function.id) << testing::PrintToString(function.name);
    }
}

TEST_F(TypeLibrary, NewerConstantsShiftTheIdsAfterThem) {
    const std::pair<double, std::vector<DISPID>> cases[] = {
        {1.4, {1025, 1047, DISPID_UNKNOWN}}, {1.5, {1025, 1048, 1053}}, {1.6, {1025, 1048, 1054}}};
    IDispatch& root = *objects[L"IKorvile"];
    for (const auto& [version, ids] : cases) {
        plugin->SetVersion(version);
        EXPECT_EQ(
            (std::vector{IdOf(root, L"eNormal"), IdOf(root, L"eU32"), IdOf(root, L"eStoreChannelGroup")}),
            ids);
    }
}

TEST_F(TypeLibrary, ThePropertiesSlotsReachTheSameMembersAsTheirNames) {
    int number = 1;
    for (const auto& [type, object] : objects) {
        for (const Function& function : FunctionsOf(*types.at(type))) {
            SCOPED_TRACE(testing::PrintToString(type + L"." + function.name));
            if (function.kind == INVOKE_PROPERTYPUT && function.name != L"Values" &&
                function.name != L"Name") {
                // A new channel has reserved 1024 values already.
                const bool needsLarge = function.name == L"Year" || function.name == L"ReservedSize";
                const Variant value(needsLarge ? 2000 : number++ % 11 + 1);
                SlotCall(type, function.name, {value}, DISPATCH_PROPERTYPUT);
                Variant read;
                read.ConvertFrom(LateCall(*object, function.name), VT_I4);
                EXPECT_EQ(read.lVal, value.lVal);
            } else if (function.isPlainGetter) {
                const Variant bySlot = SlotCall(type, function.name);
                const Variant byName = LateCall(*object, function.name);
                if (byName.vt == VT_BOOL)
                    EXPECT_EQ(bySlot.lVal != 0, byName.boolVal != 0);
                else if (bySlot.vt != VT_NULL)
                    EXPECT_EQ(Describe(bySlot), Describe(byName));
                else
                    EXPECT_TRUE((std::set<std::wstring>{L"Instance", L"Path", L"Children",
                                                        L"TransportDataCollection", L"DisplayName", L"Size"}
                                     .contains(function.name)));
            }
        }
    }
}

TEST_F(TypeLibrary, TheMethodsSlotsReachTheRightMembers) {
    const Variant first(1);
    SlotCall(L"IChannel", L"Values", {Variant(0), Variant(2.5)}, DISPATCH_PROPERTYPUT);
    EXPECT_EQ(TextOf(LateCall(*objects[L"IChannel"], L"Values", {first})), L"2.5")
        << "slots count values from 0";
    EXPECT_EQ(TextOf(SlotCall(L"IImplicitChannel", L"Values", {first})), L"11");
    EXPECT_EQ(TextOf(SlotCall(L"IRoot", L"IsKindOf", {Variant(L"mqx_root")})), L"1");

    const Variant name(L"added");
    const std::pair<std::wstring, std::vector<Variant>> collections[] = {
        {L"IProperties", {name, first}}, {L"IChannels", {name, Variant(eI16)}}, {L"IChannelGroups", {name}}};
    for (const auto& [type, arguments] : collections) {
        SCOPED_TRACE(testing::PrintToString(type));
        const LONG count = SlotCall(type, L"Count").lVal;
        EXPECT_TRUE(Describe(SlotCall(type, L"Add", arguments)).starts_with(L"added/"));
        EXPECT_TRUE(
            Describe(SlotCall(type, L"Item", {Variant(static_cast<int>(count + 1))})).starts_with(L"added/"));
        EXPECT_EQ(TextOf(SlotCall(type, L"Exists", {name})), L"1");
        SlotCall(type, L"Remove", {name});
        EXPECT_EQ(SlotCall(type, L"Count").lVal, count);
        SlotCall(type, L"RemoveAll");
        EXPECT_LT(SlotCall(type, L"Count").lVal, count);
    }
}

}  // namespace
}  // namespace liro::test
