/*
 * Serves IEnumVARIANT over an implementation iterator. Next fetches the items one by one, lets the
 * owning collection wrap each, and hands the object over in the caller's VARIANT. Clone pairs a
 * copy of the implementation iterator with the same collection.
 */
#pragma once

#include <span>

#include "automation/wrapper/Results.h"
#include "base/RefCounted.h"
#include "base/Variant.h"
#include "liroImpl/model/com/ICollectionImpl.h"

// The enumerator behind For Each. It keeps the collection object alive, which wraps the items for it.
template <class Collection>
class tIteratorInt final : public qo::RefCounted<IEnumVARIANT> {
public:
    using Iterator = qo::qar::com::tIIteratorImpl<typename Collection::ItemImpl>;

    tIteratorInt(Iterator* iterator, Collection& owner) noexcept : m_iterator(iterator), m_owner(&owner) {}

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** out) noexcept override {
        return qo::AnswerQuery<IUnknown, IEnumVARIANT>(this, id, out);
    }

    HRESULT STDMETHODCALLTYPE Next(ULONG wanted, VARIANT* items, ULONG* fetched) noexcept override {
        // A request for no items may come with a null array: the loop then runs zero times and the
        // answer is S_OK.
        if (!items && wanted > 0)
            return E_POINTER;
        ULONG count = 0;
        for (VARIANT& slot : std::span(items, wanted)) {
            const HRESULT code = qo::dispatch::Guard([&] { return FetchInto(slot); });
            if (FAILED(code))
                return code;
            if (code == S_FALSE)
                break;
            ++count;
        }
        if (fetched)
            *fetched = count;
        // With 2 items left and 5 wanted, two slots are filled, fetched becomes 2 and the answer
        // is S_FALSE.
        return count == wanted ? S_OK : S_FALSE;
    }

    HRESULT STDMETHODCALLTYPE Skip(ULONG count) noexcept override {
        return m_iterator->Skip(static_cast<std::int32_t>(count));
    }

    HRESULT STDMETHODCALLTYPE Reset() noexcept override { return m_iterator->Reset(); }

    HRESULT STDMETHODCALLTYPE Clone(IEnumVARIANT** copy) noexcept override {
        using namespace qo::automation;
        const auto clone = [&](Iterator** iterator) { return m_iterator->Clone(iterator); };
        return AnswerWrapped<Iterator>(copy, clone, kNew<tIteratorInt>, *m_owner);
    }

private:
    // S_FALSE at the end.
    HRESULT FetchInto(VARIANT& slot) {
        qo::ComPtr<typename Collection::ItemImpl> item;
        qo::ComPtr<IDispatch> object;
        HRESULT code = m_iterator->Next(item.Put());
        // At the end Next gives S_FALSE and no item, so wrapping is skipped and the code passes
        // through to stop the loop.
        if (code == S_OK)
            code = m_owner->WrapItem(item.Get(), object.Put());
        // Detach moves the one reference into the slot, and the caller must clear it. The slot's
        // former content is overwritten, not released.
        if (code == S_OK)
            slot = qo::Variant(std::move(object)).Detach();
        return code;
    }

    qo::ComPtr<Iterator> m_iterator;
    qo::ComPtr<Collection> m_owner;
};
