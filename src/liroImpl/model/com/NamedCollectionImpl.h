#pragma once

#include <algorithm>
#include <string>
#include <string_view>

#include "base/StringBase.h"
#include "liroImpl/model/com/CollectionImpl.h"
#include "liroImpl/model/com/NameIndex.h"

namespace qo::qar::com {

// Adds the look-up by name to a list.
template <class List>
class tNamedItems : public List {
public:
    using ItemType = typename List::ItemType;

    HRESULT ItemByName(std::wstring_view name, ItemType** item) override {
        return Guarded([&] {
            ItemType* found = FindItem(name);
            return found ? HandOut(found, item) : E_INVALIDARG;
        });
    }

    HRESULT RemoveByName(std::wstring_view) override { return E_NOTIMPL; }

    HRESULT Exists(std::wstring_view name, bool* exists) override {
        return Guarded([&] {
            *exists = Contains(name);
            return S_OK;
        });
    }

    // Null when there is none. Adds no reference.
    virtual ItemType* FindItem(std::wstring_view name) { return static_cast<ItemType*>(m_names.Find(name)); }

    bool Contains(std::wstring_view name) { return FindItem(name) != nullptr; }

    // An earlier item of that name stays in the list, but is no longer found. A failure changes nothing.
    void Append(ItemType& item, std::wstring_view name) {
        List::Append(item);
        try {
            m_names.Enter(name, item);
        } catch (...) {
            this->Take(this->Items().size() - 1);
            throw;
        }
    }

protected:
    ~tNamedItems() = default;

    NameIndex& Names() { return m_names; }

    void ForgetAllNames() noexcept final { m_names.Clear(); }

private:
    NameIndex m_names;
};

template <class C>
using tNamedReadCollectionImpl = tNamedItems<tReadCollectionImpl<C>>;

// A list whose users may remove and swap items, and that keeps their names unique.
template <class C, class Holder = ComPtr<typename C::ItemType>>
class tNamedCollectionImpl : public tNamedItems<tCollectionImpl<C, Holder>> {
public:
    using ItemType = typename C::ItemType;

    // Goes through Remove, so an override of that one serves both.
    HRESULT RemoveByName(std::wstring_view name) override {
        return Guarded([&] {
            const ItemType* item = this->FindItem(name);
            if (!item)
                return E_INVALIDARG;
            const auto& items = this->Items();
            const auto place =
                std::ranges::find_if(items, [item](const Holder& held) { return held && &*held == item; });
            return this->Remove(static_cast<std::int32_t>(place - items.begin()));
        });
    }

    // The name under which to append a new item; see NameIndex::MakeUniqueName.
    std::wstring MakeUniqueName(std::wstring_view name) { return this->Names().MakeUniqueName(name); }

    // The same in place.
    HRESULT MakeNameUnique(StringBase& name) {
        return Guarded([&] { return CopyText(MakeUniqueName(name), name); });
    }

    // Moves an item's entry in the index; the caller gives the item itself the final name. A change of case
    // alone changes nothing. E_INVALIDARG for an unknown old name.
    virtual HRESULT Rename(std::wstring_view oldName, std::wstring_view newName, StringBase& finalName) {
        return Guarded([&] {
            if (pkl::EqualsNoCase(oldName, newName)) {
                finalName = newName;
                return S_OK;
            }
            ItemType* item = this->FindItem(oldName);
            if (!item)
                return E_INVALIDARG;
            StringBase name(MakeItemName(newName));
            this->Names().Enter(name, *item);
            finalName = std::move(name);
            return S_OK;
        });
    }

protected:
    ~tNamedCollectionImpl() = default;

    // What Rename makes of the name that was asked for.
    virtual std::wstring MakeItemName(std::wstring_view name) { return MakeUniqueName(name); }

private:
    void ForgetName(ItemType& item) noexcept final { this->Names().Erase(item); }
};

}  // namespace qo::qar::com
