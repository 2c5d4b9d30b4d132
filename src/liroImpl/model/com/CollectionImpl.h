#pragma once

#include <cstddef>
#include <cstdint>
#include <list>
#include <type_traits>
#include <utility>
#include <vector>

#include "base/RefCounted.h"
#include "liroImpl/model/com/Guarded.h"
#include "liroImpl/model/com/ICollectionImpl.h"

// The collections, each over a collection interface C. They leave AddRef and Release to the concrete class:
// most derive from RefCounted<tCollectionImpl<C>>. A list holds ComPtrs, or plain pointers where the items
// are kept alive some other way.
namespace qo::qar::com {

// The QueryInterface of an object that offers no interface this way.
inline HRESULT RefuseQuery(void** out) noexcept {
    if (out)
        *out = nullptr;
    return E_NOTIMPL;
}

template <class Collection>
class tIteratorImpl;

// A list that only its concrete class changes.
template <class C, class Holder = ComPtr<typename C::ItemType>>
class tReadCollectionImpl : public C {
public:
    using ItemType = typename C::ItemType;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** out) override { return RefuseQuery(out); }

    // An index out of range leaves `item` as it was.
    HRESULT Item(std::int32_t index, ItemType** item) override {
        return IsInRange(index) ? Guarded([&] { return HandOut(&At(index), item); }) : E_INVALIDARG;
    }

    HRESULT Count(std::uint32_t* count) override {
        *count = static_cast<std::uint32_t>(m_items.size());
        return S_OK;
    }

    HRESULT NewEnum(tIIteratorImpl<ItemType>** iterator) override { return NewEnumAt(0, iterator); }

    // Releases every item. A concrete class that must not lose its items refuses this.
    HRESULT RemoveAll() override {
        ForgetAllNames();
        TakeAll();
        return S_OK;
    }

    HRESULT Remove(std::int32_t) override { return E_NOTIMPL; }
    HRESULT Swap(std::int32_t, std::int32_t) override { return E_NOTIMPL; }

    void Append(ItemType& item) { m_items.emplace_back(&item); }

protected:
    ~tReadCollectionImpl() = default;

    // A collection that makes its items on demand overrides this.
    virtual ItemType& At(std::size_t index) { return *m_items[index]; }

    bool IsInRange(std::int32_t index) const { return index >= 0 && std::cmp_less(index, m_items.size()); }

    // Entries may be reordered or replaced through this, but must leave by Take or TakeAll.
    std::vector<Holder>& Items() { return m_items; }
    const std::vector<Holder>& Items() const { return m_items; }

    Holder Take(std::size_t index) noexcept {
        Holder item = std::move(m_items[index]);
        m_items.erase(m_items.begin() + static_cast<std::ptrdiff_t>(index));
        for (std::size_t& position : m_iteratorPositions) {
            if (position != kEnd)
                position = PositionOrEnd(position > index ? position - 1 : position);
        }
        return item;
    }

    std::vector<Holder> TakeAll() noexcept {
        for (std::size_t& position : m_iteratorPositions)
            position = kEnd;
        return std::exchange(m_items, {});
    }

    // Empties the name index of a named list; the counters of its unique names stay.
    virtual void ForgetAllNames() noexcept {}

private:
    friend tIteratorImpl<tReadCollectionImpl>;

    static constexpr std::size_t kEnd = SIZE_MAX;

    std::size_t PositionOrEnd(std::size_t index) const { return index < m_items.size() ? index : kEnd; }

    HRESULT NewEnumAt(std::size_t index, tIIteratorImpl<ItemType>** iterator) {
        *iterator = nullptr;
        return Guarded([&] {
            *iterator = MakeCom<tIteratorImpl<tReadCollectionImpl>>(*this, index).Detach();
            return S_OK;
        });
    }

    std::vector<Holder> m_items;
    // The next item of each living iterator. Kept here, so that a removal can move them.
    std::list<std::size_t> m_iteratorPositions;
};

// The enumerator of every collection.
template <class Collection>
class tIteratorImpl final : public RefCounted<tIIteratorImpl<typename Collection::ItemType>> {
public:
    using ItemType = typename Collection::ItemType;

    tIteratorImpl(Collection& collection, std::size_t index)
        : m_collection(&collection),
          m_position(collection.m_iteratorPositions.insert(collection.m_iteratorPositions.end(),
                                                           collection.PositionOrEnd(index))) {}

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** out) override { return RefuseQuery(out); }

    HRESULT Next(ItemType** item) override {
        *item = nullptr;
        if (*m_position == Collection::kEnd)
            return S_FALSE;
        const HRESULT result = m_collection->Item(static_cast<std::int32_t>(*m_position), item);
        if (SUCCEEDED(result))
            MoveTo(*m_position + 1);
        return result;
    }

    HRESULT Skip(std::int32_t count) override {
        if (count <= 0)
            return count == 0 ? S_OK : E_INVALIDARG;
        if (*m_position == Collection::kEnd)
            return S_FALSE;
        const std::size_t target = *m_position + static_cast<std::size_t>(count);
        MoveTo(target);
        return target <= m_collection->m_items.size() ? S_OK : S_FALSE;
    }

    HRESULT Reset() override {
        MoveTo(0);
        return S_OK;
    }

    HRESULT Clone(tIIteratorImpl<ItemType>** copy) override {
        return m_collection->NewEnumAt(*m_position, copy);
    }

private:
    ~tIteratorImpl() override { m_collection->m_iteratorPositions.erase(m_position); }

    void MoveTo(std::size_t index) { *m_position = m_collection->PositionOrEnd(index); }

    ComPtr<Collection> m_collection;
    std::list<std::size_t>::iterator m_position;
};

// A list whose users may remove and swap items.
template <class C, class Holder = ComPtr<typename C::ItemType>>
class tCollectionImpl : public tReadCollectionImpl<C, Holder> {
public:
    using ItemType = typename C::ItemType;

    // Unlike a read-only list, nulls `item` for an index out of range.
    HRESULT Item(std::int32_t index, ItemType** item) override {
        *item = nullptr;
        return tReadCollectionImpl<C, Holder>::Item(index, item);
    }

    HRESULT Remove(std::int32_t index) override {
        if (!this->IsInRange(index))
            return E_INVALIDARG;
        if (const HRESULT result = CanRemove(index); FAILED(result))
            return result;
        LetGo(this->Take(index));
        return S_OK;
    }

    HRESULT Swap(std::int32_t a, std::int32_t b) override {
        if (!this->IsInRange(a) || !this->IsInRange(b))
            return E_INVALIDARG;
        return Guarded([&] {
            SwapNodes(a, b);
            return S_OK;
        });
    }

protected:
    ~tCollectionImpl() = default;

    // A failure refuses the removal, and becomes its result.
    virtual HRESULT CanRemove(std::size_t /*index*/) { return S_OK; }

    // For each item that has just left the list by Remove or RemoveByName, but not by RemoveAll or the list's
    // destruction. The item is not touched afterwards, except to release it.
    virtual void OnRemove(ItemType& /*item*/) {}

    // A RemoveAll that lets each item go as Remove does, in list order. Does not ask CanRemove.
    void RemoveAllLettingGo() {
        this->ForgetAllNames();
        for (Holder& item : this->TakeAll()) {
            OnRemove(*item);
            item = Holder();
        }
    }

    virtual void SwapNodes(std::size_t a, std::size_t b) { std::swap(this->Items()[a], this->Items()[b]); }

private:
    virtual void ForgetName(ItemType& /*item*/) noexcept {}

    void LetGo(Holder item) {
        ForgetName(*item);
        OnRemove(*item);
    }
};

}  // namespace qo::qar::com
