#include "FailingAllocation.h"
#include "TreeFixture.h"

namespace qo::qar::liroImpl {
namespace {

using Iterator = com::tIIteratorImpl<IChannelImpl>;

class CollectionTest : public TreeFixture {
protected:
    void Fill(std::wstring_view letters) {
        m_channels->RemoveAll();
        for (const wchar_t letter : letters)
            AddChannel({&letter, 1});
    }

    ComPtr<Iterator> Begin() {
        ComPtr<Iterator> iterator;
        EXPECT_EQ(m_channels->NewEnum(iterator.Put()), S_OK);
        return iterator;
    }

    static std::wstring Rest(const ComPtr<Iterator>& iterator) {
        std::wstring names;
        for (ComPtr<IChannelImpl> channel; iterator->Next(channel.Put()) == S_OK;)
            names += NameOf(channel);
        return names;
    }

    template <class Collection>
    static std::wstring Find(Collection& collection, std::wstring_view name) {
        ComPtr<typename Collection::ItemType> item;
        return SUCCEEDED(collection.ItemByName(name, item.Put())) ? NameOf(item) : L"(none)";
    }
};

TEST_F(CollectionTest, EnumeratorSkipsResetsAndClones) {
    Fill(L"abcd");
    const auto iterator = Begin();
    EXPECT_EQ(iterator->Skip(-1), E_INVALIDARG);
    EXPECT_EQ(iterator->Skip(0), S_OK);
    EXPECT_EQ(iterator->Skip(1), S_OK);
    ComPtr<Iterator> clone;
    ASSERT_EQ(iterator->Clone(clone.Put()), S_OK);
    EXPECT_EQ(iterator->Skip(3), S_OK);
    EXPECT_EQ(iterator->Skip(1), S_FALSE);
    EXPECT_EQ(Rest(clone), L"bcd");

    iterator->Reset();
    EXPECT_EQ(iterator->Skip(5), S_FALSE);
    EXPECT_EQ(Rest(iterator), L"");
    iterator->Reset();
    EXPECT_EQ(Rest(iterator), L"abcd");
}

TEST_F(CollectionTest, EnumeratorSurvivesEveryRemovalAtEveryPosition) {
    const std::wstring all = L"abcd";
    for (std::int32_t passed = 0; passed <= 4; ++passed) {
        for (std::int32_t removed = 0; removed < 4; ++removed) {
            Fill(all);
            const auto iterator = Begin();
            iterator->Skip(passed);
            ASSERT_EQ(m_channels->Remove(removed), S_OK);
            AddChannel(L"z");

            std::wstring expected = all.substr(passed);
            std::erase(expected, all[removed]);
            if (!expected.empty())
                expected += L'z';
            EXPECT_EQ(Rest(iterator), expected) << "passed " << passed << ", removed " << removed;
        }
    }
}

TEST_F(CollectionTest, SwappedItemsKeepTheirNames) {
    Fill(L"abc");
    EXPECT_EQ(m_channels->Swap(0, 3), E_INVALIDARG);
    EXPECT_EQ(m_channels->Swap(-1, 0), E_INVALIDARG);
    ASSERT_EQ(m_channels->Swap(0, 2), S_OK);
    EXPECT_EQ(Rest(Begin()), L"cba");
    EXPECT_EQ(Find(*m_channels, L"A"), L"a");

    EXPECT_EQ(m_channels->RemoveByName(L"a"), S_OK);
    EXPECT_EQ(m_channels->Remove(0), S_OK);
    EXPECT_EQ(Rest(Begin()), L"b");
    EXPECT_EQ(Find(*m_channels, L"c"), L"(none)");
}

TEST_F(CollectionTest, RenameMovesOnlyTheIndexEntry) {
    ComPtr<IChannelGroupImpl> other;
    m_root->AddChannelGroup(L"h", other.Put());
    StringBase given;
    EXPECT_EQ(m_root->Rename(L"unknown", L"x", given), E_INVALIDARG);
    EXPECT_EQ(m_root->Rename(L"h", L"H", given), S_OK);
    EXPECT_STREQ(given.CStr(), L"H");
    EXPECT_EQ(m_root->Rename(L"h", L"G", given), S_OK);
    EXPECT_STREQ(given.CStr(), L"G_1");
    EXPECT_EQ(Find(*m_root, L"g_1"), L"h");
    EXPECT_EQ(Find(*m_root, L"h"), L"(none)");

    // The entry goes with its item, though the item never took the name.
    EXPECT_EQ(m_root->Remove(1), S_OK);
    EXPECT_EQ(Find(*m_root, L"g_1"), L"(none)");
}

TEST_F(CollectionTest, BuiltInPropertiesCanChangePlaceAndName) {
    const auto properties = MakeCom<CachingPropertiesImpl>(BuiltInProperties::OfChannel(), L"c", kVersion1_7);
    ComPtr<IPropertyImpl> property;
    ASSERT_EQ(properties->AddText(L"own", L"x", property.Put()), S_OK);
    ASSERT_EQ(properties->Swap(3, 25), S_OK);
    EXPECT_EQ(Find(*properties, L"UNIT STRING"), L"unit_string");
    EXPECT_EQ(properties->Remove(25), E_ACCESSDENIED);
    EXPECT_EQ(properties->CustomProperties(), std::vector{property});

    StringBase given;
    EXPECT_EQ(properties->Rename(L"minimum", L"low.limit", given), S_OK);
    EXPECT_STREQ(given.CStr(), L"low_limit");
    EXPECT_EQ(properties->RemoveAll(), S_OK);
    EXPECT_EQ(Find(*properties, L"own"), L"(none)");
    EXPECT_EQ(Find(*properties, L"low_limit"), L"minimum");
    EXPECT_EQ(Find(*properties, L"maximum"), L"maximum");
}

TEST_F(CollectionTest, ReadingABuiltInPropertyDoesNotMakeIt) {
    const auto properties = MakeCom<CachingPropertiesImpl>(BuiltInProperties::OfChannel(), L"c", kVersion1_7);
    EXPECT_FALSE(properties->ValueOf(L"unknown"));
    const auto minimum = properties->ValueOf(L"MINIMUM");
    ASSERT_TRUE(minimum);
    EXPECT_EQ(minimum->value.vt, VT_NULL);
    EXPECT_EQ(minimum->type, eR64);

    // So it is still to be made, and that takes memory.
    ComPtr<IPropertyImpl> property;
    const FailingAllocation failure(0);
    EXPECT_EQ(properties->Item(4, property.Put()), E_OUTOFMEMORY);
}

TEST_F(CollectionTest, ElementsOutliveTheirParents) {
    const auto channel = AddChannel(L"a");
    const auto iterator = Begin();
    ComPtr<IChannelGroupImpl> removed;
    m_root->AddChannelGroup(L"removed", removed.Put());
    m_root->RemoveByName(L"removed");
    ComPtr<IRootImpl> root;
    EXPECT_EQ(removed->get_Root(root.Put()), S_OK);

    root.Reset();
    m_root.Reset();
    EXPECT_EQ(m_group->get_Root(root.Put()), E_UNEXPECTED);
    EXPECT_EQ(removed->get_Root(root.Put()), E_UNEXPECTED);

    m_group.Reset();
    m_channels.Reset();
    ComPtr<IChannelGroupImpl> group;
    EXPECT_EQ(channel->get_ChannelGroup(group.Put()), S_OK);
    EXPECT_FALSE(group);
    EXPECT_EQ(Rest(iterator), L"a");
}

}  // namespace
}  // namespace qo::qar::liroImpl
