/*
 * Exercises the collections of the channel tree and of a delimited file: lookup by index and name,
 * enumeration, swapping, renaming, removal and lifetime. CollectionTest starts from the tree that
 * TreeFixture builds, while BlockCollection opens a file and works on the channels of its block.
 * Out values are preset to something recognisable, so that a call that leaves them alone can be
 * told from one that clears them. Reference counts and lookups after a removal show what a
 * collection still holds.
 */
#include "FailingAllocation.h"
#include "TreeFixture.h"
#include "base/Variant.h"
#include "liroImpl/blocks/IBlockImpl.h"
#include "liroImpl/blocks/IDirectAccessChannelCollectionImpl.h"
#include "liroImpl/blocks/IFileImpl.h"
#include "liroImpl/model/com/CollectionImpl.h"
#include "liroImpl/model/properties/CachingPropertyImpl.h"
#include "storeview/ElementsCollectionImpl.h"
#include "support/TempFolder.h"

namespace qo::qar::liroImpl {
namespace {

using Iterator = com::tIIteratorImpl<IChannelImpl>;
using ChannelList = com::tICollectionImpl<IChannelImpl>;
using ReadOnlyList = RefCounted<com::tReadCollectionImpl<ChannelList>>;

// The list that the changeable collections share, counting what it lets go.
class CountingList final : public RefCounted<com::tCollectionImpl<ChannelList>> {
public:
    // Raised once for each OnRemove call, so it tells Remove, which makes that call, from
    // RemoveAll, which does not.
    int letGo = 0;

private:
    void OnRemove(IChannelImpl& /*channel*/) override { ++letGo; }
};

// AddRef and Release cancel out, and Release returns the count that is left. The result is useful
// only for comparing, as it includes the references of the caller.
ULONG References(IUnknown& object) {
    object.AddRef();
    return object.Release();
}

class CollectionTest : public TreeFixture {
protected:
    // Each letter becomes the whole name of one channel, so "abc" puts a, b and c at 0, 1 and 2.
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

    // Moves the caller's iterator to its end, so a second call gives an empty text unless Reset
    // comes between.
    static std::wstring Rest(const ComPtr<Iterator>& iterator) {
        std::wstring names;
        for (ComPtr<IChannelImpl> channel; iterator->Next(channel.Put()) == S_OK;)
            names += NameOf(channel);
        return names;
    }

    // Answers the name that the item itself bears, which can differ from the searched one in case
    // or after a rename in the collection.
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
    // The clone takes over position 1, and later skips of its source do not move it.
    ComPtr<Iterator> clone;
    ASSERT_EQ(iterator->Clone(clone.Put()), S_OK);
    EXPECT_EQ(iterator->Skip(3), S_OK);
    // 1 + 3 has passed all four channels, so not even one more can be skipped.
    EXPECT_EQ(iterator->Skip(1), S_FALSE);
    EXPECT_EQ(Rest(clone), L"bcd");

    iterator->Reset();
    // A skip that is too long still moves to the end, as the empty rest shows.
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

            // The names still ahead, less the removed one. With passed 1 and removed 0 this is
            // "bcd": b slides to index 0, yet the iterator must neither miss it nor repeat
            // anything.
            std::wstring expected = all.substr(passed);
            std::erase(expected, all[removed]);
            // An iterator with nothing ahead after the removal stays at its end and does not see
            // the later z. With passed 3 and removed 3, "d" becomes empty and so must the rest.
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
    // Lookup ignores case, and must find a at its new index 2.
    EXPECT_EQ(Find(*m_channels, L"A"), L"a");

    // If the index still led to the old places, this would take c from index 0. Afterwards
    // Remove(0) takes c, and b is left.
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
    // A change of case only does not clash with the entry's own name, so no suffix is added.
    EXPECT_EQ(m_root->Rename(L"h", L"H", given), S_OK);
    EXPECT_STREQ(given.CStr(), L"H");
    // G is already taken, so the entry gets a suffix. The last argument reports the name that was
    // really given.
    EXPECT_EQ(m_root->Rename(L"h", L"G", given), S_OK);
    EXPECT_STREQ(given.CStr(), L"G_1");
    // The index knows the new name while the group still calls itself h.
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
    // The built-in properties fill 0 to 24, so the added one is at 25. After the swap a built-in
    // one stands there, and its removal is refused by what it is, not by its place.
    ASSERT_EQ(properties->Swap(3, 25), S_OK);
    // A space matches the underscore, and case does not count.
    EXPECT_EQ(Find(*properties, L"UNIT STRING"), L"unit_string");
    EXPECT_EQ(properties->Remove(25), E_ACCESSDENIED);
    EXPECT_EQ(properties->CustomProperties(), std::vector{property});

    StringBase given;
    // The dot is replaced by an underscore, so callers must go on with the name they are given
    // back.
    EXPECT_EQ(properties->Rename(L"minimum", L"low.limit", given), S_OK);
    EXPECT_STREQ(given.CStr(), L"low_limit");
    // Takes away the added property only. The built-in ones stay, each under its current index
    // name.
    EXPECT_EQ(properties->RemoveAll(), S_OK);
    EXPECT_EQ(Find(*properties, L"own"), L"(none)");
    EXPECT_EQ(Find(*properties, L"low_limit"), L"minimum");
    EXPECT_EQ(Find(*properties, L"maximum"), L"maximum");
}

TEST_F(CollectionTest, ReadingABuiltInPropertyDoesNotMakeIt) {
    const auto properties = MakeCom<CachingPropertiesImpl>(BuiltInProperties::OfChannel(), L"c", kVersion1_7);
    EXPECT_FALSE(properties->ValueOf(L"unknown"));
    // The value and type are answered although no property object exists yet.
    const auto minimum = properties->ValueOf(L"MINIMUM");
    ASSERT_TRUE(minimum);
    EXPECT_EQ(minimum->value.vt, VT_NULL);
    EXPECT_EQ(minimum->type, eR64);

    // So it is still to be made, and that takes memory.
    ComPtr<IPropertyImpl> property;
    // With 0 successes the very first allocation fails.
    const FailingAllocation failure(0);
    EXPECT_EQ(properties->Item(4, property.Put()), E_OUTOFMEMORY);
}

TEST_F(CollectionTest, RemoveAllReleasesEveryItemButLetsNoneGo) {
    const auto a = AddChannel(L"a");
    const auto b = AddChannel(L"b");
    const ULONG held = References(*a);
    const auto readOnly = MakeCom<ReadOnlyList>();
    const auto changeable = MakeCom<CountingList>();
    readOnly->Append(*a);
    readOnly->Append(*b);
    changeable->Append(*a);
    changeable->Append(*b);
    changeable->Append(*a);
    // One entry in the read-only list and two in the changeable one: a duplicate holds its own
    // reference.
    EXPECT_EQ(References(*a), held + 3);

    EXPECT_EQ(readOnly->Remove(0), E_NOTIMPL);
    EXPECT_EQ(readOnly->Swap(0, 1), E_NOTIMPL);
    // Unlike removing or swapping single items, emptying the whole list is allowed here.
    EXPECT_EQ(readOnly->RemoveAll(), S_OK);
    std::uint32_t count = 9;
    EXPECT_EQ(readOnly->Count(&count), S_OK);
    EXPECT_EQ(count, 0u);

    EXPECT_EQ(changeable->Remove(0), S_OK);
    EXPECT_EQ(changeable->letGo, 1);
    EXPECT_EQ(changeable->RemoveAll(), S_OK);
    // Still 1 from the Remove above, though the two entries that were left have been released.
    EXPECT_EQ(changeable->letGo, 1);
    EXPECT_EQ(References(*a), held);
    EXPECT_EQ(References(*b), held);

    // A group's channels and a block's do let each one go.
    ASSERT_EQ(m_channels->RemoveAll(), S_OK);
    ComPtr<IChannelGroupImpl> group;
    // Having no group is not an error: the answer is S_OK with null.
    EXPECT_EQ(b->get_ChannelGroup(group.Put()), S_OK);
    EXPECT_FALSE(group);
}

TEST_F(CollectionTest, OnlyListsThatChangeNullTheItemOfABadIndex) {
    const auto a = AddChannel(L"a");
    const auto readOnly = MakeCom<ReadOnlyList>();
    readOnly->Append(*a);
    const auto elements = MakeCom<CElementsCollectionImpl>();
    elements->Append(*a);
    for (const std::int32_t index : {-1, 1}) {
        // An uncounted pointer, preset so that an untouched out value differs from a nulled one.
        // The failed calls hand out no reference, so there is none to release.
        IChannelImpl* channel = a.Get();
        EXPECT_EQ(readOnly->Item(index, &channel), E_INVALIDARG);
        EXPECT_EQ(channel, a.Get());
        IQARElementImpl* element = a.Get();
        EXPECT_EQ(elements->Item(index, &element), E_INVALIDARG);
        EXPECT_EQ(element, a.Get());
        EXPECT_EQ(m_channels->Item(index, &channel), E_INVALIDARG);
        EXPECT_EQ(channel, nullptr);
    }
    // The elements of a store stay what the store gave.
    EXPECT_EQ(elements->RemoveAll(), E_NOTIMPL);
    std::uint32_t count = 0;
    EXPECT_EQ(elements->Count(&count), S_OK);
    EXPECT_EQ(count, 1u);
}

// The channels of a delimited block.
class BlockCollection : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(CreateFileImpl(m_folder.Write(L"data.csv", "1;2\n").c_str(), kVersion1_7, m_file.Put()),
                  S_OK);
        m_block = Adopt(m_file->GetStringBlock());
        m_channels = Adopt(m_block->get_Channels());
    }

    static std::wstring NameOf(IDirectAccessChannelImpl& channel) {
        StringBase name;
        EXPECT_EQ(channel.get_Name(name), S_OK);
        return name.CStr();
    }

    // Goes through the property collection, so that the tests can compare the name stored there
    // with the one from get_Name.
    static ComPtr<IPropertyImpl> NameProperty(IDirectAccessChannelImpl& channel) {
        ComPtr<IPropertyCollectionImpl> properties;
        ComPtr<IPropertyImpl> property;
        EXPECT_EQ(channel.get_Properties(properties.Put()), S_OK);
        EXPECT_EQ(properties->ItemByName(L"name", property.Put()), S_OK);
        return property;
    }

    static std::wstring NamePropertyOf(IDirectAccessChannelImpl& channel) {
        Variant value;
        EXPECT_EQ(NameProperty(channel)->get_Value(value.Put()), S_OK);
        return value.vt == VT_BSTR ? value.bstrVal : L"(no text)";
    }

    // The reference ends with this function, so the pointer is for comparing only and relies on
    // the collection to hold the channel.
    IDirectAccessChannelImpl* Find(std::wstring_view name) {
        ComPtr<IDirectAccessChannelImpl> channel;
        return SUCCEEDED(m_channels->ItemByName(name, channel.Put())) ? channel.Get() : nullptr;
    }

    liro::test::TempFolder m_folder;
    ComPtr<IFileImpl> m_file;
    ComPtr<IStringBlockImpl> m_block;
    ComPtr<IDirectAccessChannelCollectionImpl> m_channels;
};

TEST_F(BlockCollection, QueriesLeaveTheirOutValueAndRemoveAllLetsEveryChannelGo) {
    for (IUnknown* object :
         {static_cast<IUnknown*>(m_block.Get()), static_cast<IUnknown*>(m_channels.Get())}) {
        // The address of something that is no COM object, to show that a refused query does not
        // write here.
        void* out = &m_folder;
        EXPECT_EQ(object->QueryInterface(IID_IUnknown, &out), E_NOTIMPL);
        EXPECT_EQ(out, &m_folder);
    }

    const auto first = m_channels->AddChannel(L"x", eI32);
    const auto second = m_channels->AddChannel(L"y", eI32);
    ASSERT_EQ(m_channels->RemoveAll(), S_OK);
    // Only a channel that has left its block answers so.
    for (const auto& channel : {first, second})
        EXPECT_EQ(channel->AttachToGroup(nullptr), E_HANDLE);
    EXPECT_EQ(Find(L"x"), nullptr);
}

TEST_F(BlockCollection, TheFileObjectRefusesEveryQueryWithANullOutValue) {
    for (const IID& id : {IID_IUnknown, IID_IDispatch}) {
        // Preset in the same way, but the file object does clear it, unlike its block and
        // channels.
        void* out = &m_folder;
        EXPECT_EQ(m_file->QueryInterface(id, &out), E_NOTIMPL);
        EXPECT_EQ(out, nullptr);
    }
}

TEST_F(BlockCollection, ARenameChangesNothingOrNameIndexAndPropertyAlike) {
    const auto channel = m_channels->AddChannel(L"a", eI32);
    m_channels->AddChannel(L"b", eI32);
    StringBase name(L"A");
    // The channel's own name in another case is accepted and changes nothing: the old spelling
    // stays.
    EXPECT_EQ(channel->put_Name(name), S_OK);
    EXPECT_STREQ(name.CStr(), L"A");
    EXPECT_EQ(NameOf(*channel), L"a");

    // The name is held in three places, and a failed rename must leave all three at the old one.
    const auto expectUnchanged = [&](const char* when) {
        EXPECT_EQ(NameOf(*channel), L"a") << when;
        EXPECT_EQ(NamePropertyOf(*channel), L"a") << when;
        EXPECT_EQ(Find(L"a"), channel.Get()) << when;
    };
    // The temporary reference ends with this line, so the pointer relies on the channel's property
    // collection to keep the property.
    auto* const property = dynamic_cast<CachingPropertyImpl*>(NameProperty(*channel).Get());
    ASSERT_TRUE(property);
    property->SetReadOnly(true);
    name = L"b";
    EXPECT_EQ(channel->put_Name(name), E_ACCESSDENIED);
    expectUnchanged("with the property read-only");
    property->SetReadOnly(false);

    // Each allocation of the rename fails in turn.
    for (std::size_t successes = 0;; ++successes) {
        // Set afresh for each attempt, because put_Name writes the name it gave back into its
        // argument.
        name = L"b";
        HRESULT result = S_OK;
        {
            // Confined to this block, so that the checks below can allocate freely.
            const FailingAllocation failure(successes);
            result = channel->put_Name(name);
        }
        // Reached once all the allocations of a rename have been let through, so each of them has
        // failed in an earlier round.
        if (SUCCEEDED(result))
            break;
        ASSERT_EQ(result, E_OUTOFMEMORY);
        expectUnchanged("out of memory");
    }
    // The other channel already has the name b, hence the suffix.
    EXPECT_TRUE(name.View().starts_with(L"b_"));
    EXPECT_EQ(NameOf(*channel), name.CStr());
    EXPECT_EQ(NamePropertyOf(*channel), name.CStr());
    EXPECT_EQ(Find(name), channel.Get());
    EXPECT_EQ(Find(L"a"), nullptr);
}

TEST_F(CollectionTest, AProcessedChannelHasItsProcessorBeforeItsNameAndType) {
    ComPtr<IProcessedChannelImpl> channel;
    {
        const FailingAllocation failure(0);
        // The first allocation comes before the check of the type, so lack of memory is reported
        // and not the unsuitable eU64.
        EXPECT_EQ(m_channels->AddProcessedChannel(L"p", eU64, nullptr, channel.Put()), E_OUTOFMEMORY);
    }
    EXPECT_EQ(m_channels->AddProcessedChannel(L"p", eU64, nullptr, channel.Put()), E_INVALIDARG);
    EXPECT_EQ(m_channels->AddProcessedChannel(L"p", eR64, nullptr, channel.Put()), S_OK);
}

TEST_F(CollectionTest, ElementsOutliveTheirParents) {
    const auto channel = AddChannel(L"a");
    const auto iterator = Begin();
    ComPtr<IChannelGroupImpl> removed;
    m_root->AddChannelGroup(L"removed", removed.Put());
    m_root->RemoveByName(L"removed");
    ComPtr<IRootImpl> root;
    // A removed group can still reach the root as long as something else keeps that alive.
    EXPECT_EQ(removed->get_Root(root.Put()), S_OK);

    root.Reset();
    m_root.Reset();
    // Groups do not hold the root: once its last outside reference is gone, they can only report
    // that.
    EXPECT_EQ(m_group->get_Root(root.Put()), E_UNEXPECTED);
    EXPECT_EQ(removed->get_Root(root.Put()), E_UNEXPECTED);

    m_group.Reset();
    m_channels.Reset();
    ComPtr<IChannelGroupImpl> group;
    // Nor does a channel hold its group, but here the loss shows as null with S_OK.
    EXPECT_EQ(channel->get_ChannelGroup(group.Put()), S_OK);
    EXPECT_FALSE(group);
    // The iterator alone still reaches the channels after the collection has been released.
    EXPECT_EQ(Rest(iterator), L"a");
}

}  // namespace
}  // namespace qo::qar::liroImpl
