#pragma once

#include <utility>

#include "base/ComPtr.h"

namespace qo {

// The counting base: implements AddRef and Release of `Base`. An object starts with its creator's reference
// and deletes itself with the last. The count is not atomic; an object belongs to one thread at a time.
template <class Base>
class RefCounted : public Base {
public:
    using Base::Base;
    RefCounted() = default;
    RefCounted(const RefCounted&) = delete;
    RefCounted& operator=(const RefCounted&) = delete;

    ULONG STDMETHODCALLTYPE AddRef() noexcept override { return ++m_refCount; }

    ULONG STDMETHODCALLTYPE Release() noexcept override {
        const ULONG left = --m_refCount;
        if (left == 0)
            Destroy();
        return left;
    }

protected:
    // NOLINTNEXTLINE(modernize-use-override): only some bases have a virtual destructor.
    virtual ~RefCounted() = default;

    ULONG ReferenceCount() const noexcept { return m_refCount; }

private:
    // Virtual, and so not inlined: GCC takes two releases of one object in a row for a use after free.
    virtual void Destroy() noexcept { delete this; }

    ULONG m_refCount = 1;
};

// The body of a QueryInterface that answers the listed interfaces of `object` and no other, not even
// IUnknown unless it is listed.
template <class... Interfaces, class T>
HRESULT AnswerQuery(T* object, REFIID id, void** out) noexcept {
    if (!out)
        return E_POINTER;
    *out = nullptr;
    const bool found =
        ((id == pkl::IidOf<Interfaces>() && (*out = ComPtr<Interfaces>(object).Detach())) || ...);
    return found ? S_OK : E_NOINTERFACE;
}

}  // namespace qo
