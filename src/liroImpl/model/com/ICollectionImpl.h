#pragma once

#include <cstdint>
#include <string_view>

#include "base/WinApi.h"

// The interfaces of all collections. Indices count from 0, and one out of range is E_INVALIDARG. Whatever is
// handed out carries a reference for the receiver.
namespace qo::qar::com {

// Walks a collection and keeps it alive. It gives no item that was removed meanwhile and skips none that
// remains. Once it has reached the end it stays there, whatever is appended.
template <class T>
class tIIteratorImpl : public IUnknown {
public:
    // S_FALSE and null at the end.
    virtual HRESULT Next(T** item) = 0;
    // S_FALSE when fewer items remain.
    virtual HRESULT Skip(std::int32_t count) = 0;
    virtual HRESULT Reset() = 0;
    virtual HRESULT Clone(tIIteratorImpl** copy) = 0;
};

// An ordered list of items.
template <class T>
class tIReadCollectionImpl : public IUnknown {
public:
    using ItemType = T;

    virtual HRESULT Item(std::int32_t index, T** item) = 0;
    virtual HRESULT Count(std::uint32_t* count) = 0;
    virtual HRESULT NewEnum(tIIteratorImpl<T>** iterator) = 0;
};

// A list that can be changed; a read-only one answers E_NOTIMPL.
template <class T>
class tICollectionImpl : public tIReadCollectionImpl<T> {
public:
    virtual HRESULT Remove(std::int32_t index) = 0;
    virtual HRESULT RemoveAll() = 0;
    virtual HRESULT Swap(std::int32_t a, std::int32_t b) = 0;
};

// A list whose items have names that differ by more than case. An empty or unknown name is E_INVALIDARG.
template <class T>
class tINamedCollectionImpl : public tICollectionImpl<T> {
public:
    virtual HRESULT ItemByName(std::wstring_view name, T** item) = 0;
    virtual HRESULT RemoveByName(std::wstring_view name) = 0;
    virtual HRESULT Exists(std::wstring_view name, bool* exists) = 0;
};

}  // namespace qo::qar::com
