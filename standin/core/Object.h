#pragma once

#include <algorithm>
#include <cwctype>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/RefCounted.h"
#include "core/Control.h"
#include "hostapi/QarException.h"
#include "hostapi/store/IList.h"

// What the objects of the stand-in core library are built from.
namespace liro::standin::core {

using namespace qo::qar;
using qo::ComPtr;
using qo::MakeCom;

[[noreturn]] inline void Fail(const std::wstring& text) {
    throw Exception(StringBase(text), Exception::kUnexpected);
}

inline bool SameName(std::wstring_view a, std::wstring_view b) {
    return std::ranges::equal(a, b,
                              [](wchar_t x, wchar_t y) { return std::towlower(x) == std::towlower(y); });
}

// An operation that answers a value.
template <class T>
T Reply(std::string_view call, T value) {
    Control::Instance().Enter(call);
    return value;
}

// An operation that answers an object with a reference for the caller. `find` gives a pointer or a ComPtr.
template <class Find>
auto ReplyObject(std::string_view call, Find find) {
    return Control::Instance().Enter(call) ? ComPtr(find()).Detach() : nullptr;
}

// Objects that offer a second interface derive from this, which joins the two IUnknowns.
template <class First, class Second>
struct Both : First, Second {
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** out) final {
        return qo::AnswerQuery<Second>(this, id, out);
    }
    ULONG STDMETHODCALLTYPE AddRef() override = 0;
    ULONG STDMETHODCALLTYPE Release() override = 0;
};

// Those that offer none derive from this.
template <class Interface>
struct Only : Interface {
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** out) final {
        *out = nullptr;
        return E_NOINTERFACE;
    }
};

// An object with a life of its own. It counts as live until its last release.
template <class Base>
class Object : public qo::RefCounted<Base> {
public:
    Object() { Control::Instance().CountObjects(1); }

protected:
    ~Object() override { Control::Instance().CountObjects(-1); }
};

// A part of a store. A reference on it is one on the store, so the parts can point to each other freely.
template <class Base>
class StorePart : public Base {
public:
    explicit StorePart(IUnknown& store) : m_store(store) {}

    ULONG STDMETHODCALLTYPE AddRef() final { return m_store.AddRef(); }
    ULONG STDMETHODCALLTYPE Release() final { return m_store.Release(); }

private:
    IUnknown& m_store;
};

// A list of entities or instances.
template <class Item>
class List final : public Object<Only<IList<Item>>> {
public:
    explicit List(const auto& items) : m_items(items.begin(), items.end()) {}

    std::uint32_t GetCount() override { return Reply("List::GetCount", std::uint32_t(m_items.size())); }
    void Reset() override { m_next = Reply("List::Reset", 0u); }

    // Null would mean the end, so a fault does not give it.
    Item* Next() override {
        Control::Instance().Enter("List::Next");
        return m_next < m_items.size() ? ComPtr(m_items[m_next++]).Detach() : nullptr;
    }

private:
    std::vector<ComPtr<Item>> m_items;
    std::size_t m_next = 0;
};

// A list of attribute names.
class NameList final : public Object<Only<INameList>> {
public:
    void Add(std::wstring_view name) { m_names.emplace_back(name); }

    std::uint32_t GetCount() override { return Reply("NameList::GetCount", std::uint32_t(m_names.size())); }
    const StringBase* GetNames() override { return Reply("NameList::GetNames", m_names.data()); }

private:
    std::vector<StringBase> m_names;
};

}  // namespace liro::standin::core
