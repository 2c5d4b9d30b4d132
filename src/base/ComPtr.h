#pragma once

#include <concepts>
#include <cstddef>
#include <utility>

#include "base/InterfaceId.h"

namespace qo {

template <class From, class To>
concept PointerConvertibleTo = std::convertible_to<From*, To*>;

// Owns one reference on anything that has AddRef and Release.
template <class T>
class ComPtr {
public:
    ComPtr() noexcept = default;
    ComPtr(std::nullptr_t) noexcept {}

    // Takes a reference of its own; see Adopt for one that the caller already holds.
    explicit ComPtr(T* object) noexcept : m_object(object) {
        if (m_object)
            m_object->AddRef();
    }

    ComPtr(const ComPtr& other) noexcept : ComPtr(other.m_object) {}
    ComPtr(ComPtr&& other) noexcept : m_object(other.Detach()) {}

    template <PointerConvertibleTo<T> U>
    ComPtr(ComPtr<U> other) noexcept : m_object(other.Detach()) {}

    ~ComPtr() { Reset(); }

    ComPtr& operator=(ComPtr other) noexcept {
        std::swap(m_object, other.m_object);
        return *this;
    }

    T* Get() const noexcept { return m_object; }
    T* operator->() const noexcept { return m_object; }
    T& operator*() const noexcept { return *m_object; }
    explicit operator bool() const noexcept { return m_object != nullptr; }
    bool operator==(const ComPtr&) const noexcept = default;

    void Reset() noexcept {
        if (T* object = Detach())
            object->Release();
    }

    // Hands the reference to the caller.
    [[nodiscard]] T* Detach() noexcept { return std::exchange(m_object, nullptr); }

    // Lets go of the object and gives the slot for an out argument to fill.
    T** Put() noexcept {
        Reset();
        return &m_object;
    }
    void** PutVoid() noexcept { return reinterpret_cast<void**>(Put()); }

private:
    T* m_object = nullptr;
};

// Takes over a reference that the caller holds.
template <class T>
ComPtr<T> Adopt(T* object) noexcept {
    ComPtr<T> owner;
    *owner.Put() = object;
    return owner;
}

// Makes an object that starts with one reference, and owns that reference.
template <class T, class... Arguments>
ComPtr<T> MakeCom(Arguments&&... arguments) {
    return Adopt(new T(std::forward<Arguments>(arguments)...));
}

// Fills an out argument with the object, which may be null, and a reference for the receiver.
template <class T, class Out>
HRESULT HandOut(T* object, Out** out) noexcept {
    if (!out)
        return E_POINTER;
    *out = ComPtr<T>(object).Detach();
    return S_OK;
}

// Null when there is no object or it does not offer the interface.
template <class Interface, class T>
ComPtr<Interface> Query(T* object) {
    void* answer = nullptr;
    if (!object || FAILED(object->QueryInterface(pkl::IidOf<Interface>(), &answer)))
        return nullptr;
    return Adopt(static_cast<Interface*>(answer));
}

}  // namespace qo
