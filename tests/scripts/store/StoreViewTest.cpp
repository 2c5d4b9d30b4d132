#include <array>

#include "StoreFixture.h"
#include "base/ComPtr.h"
#include "base/Variant.h"
#include "datacache/CoreLibrary.h"
#include "liroImpl/model/IChannelValuesTransmitter.h"
#include "liroImpl/model/IQARSimplifiedStoreImpl.h"
#include "storeview/HostCalls.h"
#include "storeview/IBrowseConfig.h"
#include "storeview/PropertyCollectionImpl.h"

// What no script can reach.
namespace liro::test {
namespace {

using namespace qo;
using namespace qo::qar;
using namespace qo::qar::liroImpl;

class StoreView : public StoreFixture {
protected:
    void SetUp() override {
        const StringBase path(folder.Write(L"store.txt", kOneMeasurement + R"(
            instance mqx_channel C measurement M
              column R32 1 2@14 3)"));
        ASSERT_EQ(OpenSimplifiedStore(L"StandIn", path, {}, store.Put()), S_OK);
        test = FirstChild(*store);
        channel = FirstChild(*FirstChild(*test));
    }

    static ComPtr<IQARElementImpl> FirstChild(auto& parent) {
        ComPtr<IQARElementsImpl> children;
        ComPtr<IQARElementImpl> child;
        parent.get_Children(children.Put());
        Required(children.Get())->Item(0, child.Put());
        return child;
    }

    static std::wstring NameOfParent(IQARElementImpl& element) {
        ComPtr<IQARElementImpl> parent;
        StringBase name = L"none";
        EXPECT_EQ(element.GetRelatedElement(parent.Put()), S_OK);
        if (parent)
            parent->get_Name(name);
        return name.CStr();
    }

    CoreLibraryUse use;
    ComPtr<IQARSimplifiedStoreImpl> store;
    ComPtr<IQARElementImpl> test;
    ComPtr<IQARElementImpl> channel;
};

TEST_F(StoreView, ParentIsTheCreatorOrComesFromTheHost) {
    EXPECT_EQ(NameOfParent(*test), L"none");
    EXPECT_EQ(NameOfParent(*channel), L"M");

    ComPtr<IUnknown> object;
    EXPECT_EQ(channel->GetEntity(L"aotest", object.Put()), E_FAIL);
    EXPECT_EQ(channel->GetEntity(L"unknown", object.Put()), E_FAIL);
    ASSERT_EQ(channel->GetEntity(L"aomeasurementquantity", object.Put()), S_OK);
    auto* instance = static_cast<IInstance*>(object.Get());
    const auto config = CreateBrowseConfig(*Adopt(instance->GetStore()), {});
    ComPtr<IQARElementImpl> orphan;
    ASSERT_EQ(
        store->CreateElement(instance, config->GetEntityByName(L"mqx_channel").Get(), nullptr, orphan.Put()),
        S_OK);
    EXPECT_EQ(NameOfParent(*orphan), L"M");

    EXPECT_EQ(config->GetFirstRootPath(), L"/#mqx_root");
    EXPECT_EQ(config->GetFirstRoot()->GetFirstChildPath(), L"children");
    EXPECT_EQ(config->GetNextRootPath(), L"");
}

TEST_F(StoreView, RefreshReloadsTheNamesOfTheSameProperties) {
    ComPtr<IPropertyCollectionImpl> properties;
    core.SetFault({.code = kHostError, .call = "Entity::GetAttributeNames", .times = 1});
    ASSERT_EQ(test->get_Properties(properties.Put()), S_OK);
    std::uint32_t before = 9;
    std::uint32_t after = 9;
    properties->Count(&before);
    EXPECT_EQ(test->Refresh(), S_OK);
    properties->Count(&after);
    EXPECT_EQ(std::pair(before, after), std::pair(0u, 1u));

    core.SetFault({kHostBusy});
    EXPECT_EQ(test->Refresh(), E_PENDING);
    EXPECT_EQ(store->Close(), E_UNEXPECTED);
}

TEST_F(StoreView, PropertiesOfSeveralInstancesFollowEachOther) {
    const auto names = std::make_shared<tListInstPropNames>();
    for (const auto& element : {test, channel}) {
        ComPtr<IUnknown> instance;
        element->get_Instance(instance.Put());
        names->emplace_back(static_cast<IInstance&>(*instance));
    }
    const auto properties = MakeCom<CPropertyCollectionImpl>(names, HiddenNames());
    ComPtr<com::tIIteratorImpl<IPropertyImpl>> first;
    ComPtr<com::tIIteratorImpl<IPropertyImpl>> clone;
    ComPtr<IPropertyImpl> property;
    const auto text = [&] {
        Variant value;
        Required(property.Get())->get_Value(&value);
        return std::wstring(value.bstrVal);
    };
    properties->NewEnum(first.Put());
    EXPECT_EQ(first->Skip(1), S_OK);
    first->Clone(clone.Put());
    EXPECT_EQ(first->Skip(1), S_FALSE);
    EXPECT_EQ(first->Next(property.Put()), S_FALSE);
    ASSERT_EQ(clone->Next(property.Put()), S_OK);
    EXPECT_EQ(text(), L"C");
    ASSERT_EQ(properties->ItemByName(L"measurement.name", property.Put()), S_OK);
    EXPECT_EQ(text(), L"M");
}

TEST_F(StoreView, EnumeratorsAndElementsOutliveWhatMadeThem) {
    ComPtr<IQARElementsImpl> roots;
    ComPtr<com::tIIteratorImpl<IQARElementImpl>> first;
    ComPtr<com::tIIteratorImpl<IQARElementImpl>> clone;
    store->get_Children(roots.Put());
    roots->NewEnum(first.Put());
    first->Clone(clone.Put());
    first.Reset();
    roots.Reset();
    store.Reset();
    channel.Reset();
    ASSERT_EQ(clone->Next(test.Put()), S_OK);
    EXPECT_EQ(NameOfParent(*FirstChild(*test)), L"T");
}

TEST_F(StoreView, TransmitterCutsRangesAndTellsFailuresApart) {
    const auto transmitter = Query<IChannelValuesTransmitter>(channel.Get());
    std::uint64_t read = 0;
    std::array<float, 3> values{9, 9, 9};
    std::array<std::uint16_t, 3> flags{9, 9, 9};
    EXPECT_EQ(transmitter->GetValues(1, 100, eNoType, &read, values.data()), S_OK);
    EXPECT_EQ(transmitter->GetFlags(1, 100, flags.data()), S_OK);
    EXPECT_EQ(read, 2u);
    EXPECT_EQ(values, (std::array<float, 3>{2, 3, 9}));
    EXPECT_EQ(flags, (std::array<std::uint16_t, 3>{14, 15, 9}));

    const auto readOne = [&](enumDataType type) {
        return transmitter->GetValues(0, 1, type, &read, &values);
    };
    EXPECT_EQ(transmitter->GetValues(3, 0, eR32, &read, values.data()), E_INVALIDARG);
    EXPECT_EQ(readOne(eU64), DISP_E_TYPEMISMATCH);
    EXPECT_EQ(readOne(eI16), DISP_E_TYPEMISMATCH);
    for (const auto& [code, result] :
         {std::pair{kHostOutOfMemory, E_OUTOFMEMORY}, {kHostBusy, E_PENDING}, {kHostError, E_UNEXPECTED}}) {
        core.SetFault({code, "Column::ReadBlock"});
        EXPECT_EQ(readOne(eR32), result);
    }
}

}  // namespace
}  // namespace liro::test
