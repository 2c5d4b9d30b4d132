/*
 * Tests the plug-in's root automation object and the factory that wraps implementation objects for
 * scripts. The fixture stands in for the object's parent: it records reported errors and decides
 * whether the script counts as interrupted. Calls go through LateCall where a script's view
 * matters, which turns a failure into a text with number and description, and directly where the
 * HRESULT itself is checked. Two tests make memory run out, one by rerouting a system function and
 * one by failing an allocation, each within a block that ends before the results are examined.
 */
#include <gtest/gtest.h>

#include "FailingAllocation.h"
#include "LateCall.h"
#include "automation/LiroPluginInt.h"
#include "automation/interfaces/FileInterfaces.h"
#include "automation/wrapper/InterfaceFactory.h"
#include "dispatch/ErrorRow.h"
#include "liroImpl/blocks/IBlockImpl.h"
#include "liroImpl/blocks/IDirectAccessChannelCollectionImpl.h"
#include "liroImpl/blocks/IFileImpl.h"
#include "liroImpl/model/IRootImpl.h"
#include "liroImpl/model/LiroPluginImpl.h"
#include "liroImpl/model/PluginVersion.h"
#include "support/ImportRoute.h"
#include "support/TempFolder.h"

namespace liro::test {
namespace {

using namespace qo;
using namespace qo::qar::liroImpl;

// Release returns the count that is left, so the added reference cancels out and the result is the
// count before the call.
ULONG ReferencesOn(IUnknown& object) {
    object.AddRef();
    return object.Release();
}

// The fixture is itself the parent passed to korvile. plugin must be declared before korvile,
// whose initializer uses it.
class RootObject : public testing::Test, public ILiroPluginParent {
protected:
    RootObject() { plugin->SetVersion(kVersion1_7); }

    bool RaiseError(std::wstring_view text) override {
        // Reports are appended, so a test sees their order as well as any that came twice or not
        // at all.
        reports += text;
        return canInterrupt;
    }
    bool RaiseFormatError() override { return RaiseError(L"<format>"); }

    std::wstring reports;
    bool canInterrupt = true;
    ComPtr<LiroPluginImpl> plugin = MakeCom<LiroPluginImpl>(L"", L"");
    ComPtr<CLiroPluginInt> korvile = MakeCom<CLiroPluginInt>(plugin.Get(), this);
};

// Wine's engine cannot be interrupted, so no script shows the first half.
TEST_F(RootObject, RaiseErrorFailsOnlyWhenTheScriptRunsOn) {
    // Without an argument the call ends up in RaiseFormatError, hence "<format>" in the reports
    // below.
    const Variant status = LateCall(*korvile, L"RaiseError");
    EXPECT_TRUE(status.vt == VT_ERROR && status.scode == S_OK);
    canInterrupt = false;
    // Called directly, since LateCall would replace the HRESULT with a text.
    EXPECT_EQ(korvile->RaiseError(Variant(42)), E_ABORT);
    // Both errors reached the parent, whichever way it answered.
    EXPECT_EQ(reports, L"<format>42");
}

TEST_F(RootObject, DisconnectLetsGoOfThePluginAndTheParent) {
    korvile->Disconnect();
    // The one reference left is the fixture's own.
    EXPECT_EQ(ReferencesOn(*plugin), 1U);
    ComPtr<IRoot> root;
    ComPtr<IDispatch> file;
    EXPECT_EQ(korvile->get_Root(root.Put()), E_UNEXPECTED);
    EXPECT_EQ(korvile->OpenFile(nullptr, file.Put()), E_UNEXPECTED);
    EXPECT_EQ(korvile->RaiseError(Variant(1)), E_UNEXPECTED);
    // The RaiseError after the disconnect must fail without reaching the former parent.
    EXPECT_EQ(reports, L"");
}

// vbNullString is a null text on Windows, but an empty one under Wine.
TEST_F(RootObject, ANullNameIsNotAnEmptyOne) {
    // Made in place, since a copy of a null text is an empty one too.
    const auto nullAnd = [](std::vector<Variant> rest) {
        // A fresh Variant holds no text, so setting its type alone makes a null BSTR. It goes in
        // front because the name is the first argument of each member called here.
        rest.emplace(rest.begin())->vt = VT_BSTR;
        // The vector is moved out, which leaves its elements where they are and so keeps the null.
        return rest;
    };
    const Variant root = LateCall(*korvile, L"Root");
    const Variant groups = LateCall(*root.pdispVal, L"ChannelGroups");
    const Variant properties = LateCall(*root.pdispVal, L"Properties");
    const Variant channels =
        LateCall(*LateCall(*groups.pdispVal, L"Add", {Variant(L"g")}).pdispVal, L"Channels");

    const std::wstring tail = L" NULL is not a valid value for the argument Name of the method Add.";
    // The members differ in number and wording: 209 for setting a name, 213 for adding a group or
    // a channel, 212 for adding a property. Exists raises no error and answers 0.
    const std::pair<Variant, std::wstring> cases[] = {
        {LateCall(*root.pdispVal, L"Name", nullAnd({}), DISPATCH_PROPERTYPUT),
         L"209: The text NULL is not a valid value for the property Name."},
        {LateCall(*groups.pdispVal, L"Add", nullAnd({})), L"213: The value" + tail},
        {LateCall(*channels.pdispVal, L"Add", nullAnd({Variant(eR64)})), L"213: The value" + tail},
        {LateCall(*properties.pdispVal, L"Add", nullAnd({Variant(1)})), L"212: The text" + tail},
        {LateCall(*groups.pdispVal, L"Exists", nullAnd({})), L"0"},
    };
    for (const auto& [result, expected] : cases)
        EXPECT_EQ(dispatch::TextOf(result), expected);
}

// The system's conversion of a text, which copies the text first, as if that copy found no memory.
HRESULT WINAPI ConvertWithoutMemory(VARIANT* result, VARIANT* value, USHORT flags, VARTYPE type) {
    // This program's own calls come here too.
    static const auto convert = reinterpret_cast<decltype(&VariantChangeType)>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"oleaut32.dll"), "VariantChangeType")));
    // VT_BYREF is masked out so that a text passed by reference fails too; other types go to the
    // real function.
    return (value->vt & ~VT_BYREF) == VT_BSTR ? E_OUTOFMEMORY : convert(result, value, flags, type);
}

// Memory that runs out while an argument is converted is no fault of the argument's.
TEST_F(RootObject, CreateTimeTellsMemoryThatRunsOutFromAnArgumentThatIsNoNumber) {
    // Declared outside the block, so that both results are examined after the rerouting has ended.
    Variant fromText;
    Variant fromNumber;
    {
        const ImportRoute route(GetModuleHandleW(nullptr), "VariantChangeType", ConvertWithoutMemory);
        fromText = LateCall(*korvile, L"CreateTime", {Variant(2024), Variant(L"5")});
        // The counterpart: with the same rerouting in place, a month given as a number still
        // yields an object, so the failure above comes from the text.
        fromNumber = LateCall(*korvile, L"CreateTime", {Variant(2024), Variant(5)});
    }
    EXPECT_EQ(dispatch::TextOf(fromText), L"207: The application is out of memory.");
    EXPECT_EQ(fromNumber.vt, VT_DISPATCH);
}

TEST_F(RootObject, TheFactoryChoosesByInterfaceAndUnwrappingKeepsTheCounts) {
    ComPtr<IChannelGroupCollectionImpl> groups;
    ComPtr<IChannelGroupImpl> group;
    ComPtr<IChannelCollectionImpl> channels;
    ComPtr<IImplicitChannelImpl> implicit;
    // Each object comes from the one before it, since the factory is to be tried on the root, a
    // group and a channel.
    plugin->GetRoot()->get_ChannelGroups(groups.Put());
    groups->AddChannelGroup(L"g", group.Put());
    group->get_Channels(channels.Put());
    channels->AddImplicitChannel(L"i", Variant(0), Variant(1), eR64, 1, implicit.Put());

    // Checks the result code of each call and returns the object, empty on failure, for the caller
    // to examine.
    const auto wrap = [](IUnknown* impl, HRESULT expected = S_OK) {
        ComPtr<IDispatch> object;
        EXPECT_EQ(CDAChannelFactory::Instance().CreateWrapper(impl, object.Put()), expected);
        return object;
    };
    // No implementation object is no error: the default S_OK is expected, with an empty result.
    EXPECT_FALSE(wrap(nullptr));
    // The plug-in object is a valid COM object but of a kind that the factory has no wrapper for.
    EXPECT_FALSE(wrap(plugin.Get(), E_UNEXPECTED));
    EXPECT_TRUE(Query<IRoot>(wrap(plugin->GetRoot()).Get()));
    EXPECT_TRUE(Query<IChannelGroup>(wrap(group.Get()).Get()));

    const ULONG before = ReferencesOn(*implicit);
    ComPtr<IDispatch> channel = wrap(implicit.Get());
    EXPECT_TRUE(Query<IChannel>(channel.Get()));
    // Asking the wrapper for the implementation's interface must yield the wrapped object itself.
    // The queried pointers are temporaries, gone by the next line, so a count of 1 there shows
    // that the queries left nothing behind.
    EXPECT_EQ(Query<IChannelImpl>(channel.Get()).Get(), implicit.Get());
    EXPECT_EQ(ReferencesOn(*channel), 1U);
    // The wrapper must go first, as it holds the implementation object; then the count has to be
    // back at its earlier value.
    channel.Reset();
    EXPECT_EQ(ReferencesOn(*implicit), before);
}

TEST(WrapperFactory, MakesTheObjectOfAPlainChannelWhenThatOfADirectAccessChannelFails) {
    TempFolder folder;
    ComPtr<IFileImpl> file;
    ASSERT_EQ(CreateFileImpl(folder.Write(L"data.csv", "1\n").c_str(), kVersion1_7, file.Put()), S_OK);
    const auto block = Adopt(file->GetStringBlock());
    const auto channels = Adopt(block->get_Channels());
    const auto channel = channels->AddChannel(L"c", eR64);

    ComPtr<IDispatch> object;
    {
        const FailingAllocation failure(0);
        ASSERT_EQ(CDAChannelFactory::Instance().CreateWrapper(channel.Get(), object.Put()), S_OK);
        // Without this check the test could pass with no allocation having failed, since S_OK is
        // expected either way.
        EXPECT_TRUE(failure.HasFailed());
    }
    // The missing interface shows that the plain object was made, and the next line that it still
    // wraps the same channel.
    EXPECT_FALSE(Query<IDirectAccessChannel>(object.Get()));
    EXPECT_EQ(Query<IChannelImpl>(object.Get()).Get(), Query<IChannelImpl>(channel.Get()).Get());
}

}  // namespace
}  // namespace liro::test
