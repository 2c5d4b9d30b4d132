/*
 * Keeps an element's properties as one list whose first slots stand for the rows of a shared
 * built-in table. A name is first made valid and then looked up in the table, where the row's
 * index is also the slot's index; other names go to the base collection. A slot stays null until
 * At makes its object, so code that walks Items() directly must expect null. Before a rename or a
 * swap, LeaveTable makes every row and enters its name in the base collection, and from then on
 * the table is not consulted.
 */
#include "liroImpl/model/properties/CachingPropertiesImpl.h"

#include <cwctype>
#include <utility>

#include "liroImpl/model/PluginVersion.h"

namespace qo::qar::liroImpl {
namespace {

constexpr std::wstring_view kForbiddenInNames = L".:,;'\\ @<>#[]%(){}|*?=!\"^$&+-/\n\t\v\b\r\f\a\u3000";

// Drops the result on purpose: an empty name just stays empty, so callers that must refuse one
// test it beforehand.
std::wstring ValidName(std::wstring_view name) {
    std::wstring valid(name);
    MakeValidPropertyName(valid);
    return valid;
}

// A row without text gives Null, while a row with an empty text gives an empty string.
Variant InitialValue(const BuiltInProperty& row) {
    return row.text ? Variant(*row.text) : Variant::Null();
}

ComPtr<CachingPropertyImpl> MakeBuiltIn(const BuiltInProperty& row, const Variant& value) {
    return MakeCom<CachingPropertyImpl>(row.name, value, PropertyTraits{true, row.type, row.readOnly});
}

}  // namespace

// Works in place and keeps the length: "1st lap" becomes "_st_lap". Different names can meet in
// one valid name, as "a.b" and "a-b" both become "a_b", and then they mean the same property.
HRESULT MakeValidPropertyName(std::wstring& name) {
    if (name.empty())
        return E_FAIL;
    if (std::iswdigit(name.front()))
        name.front() = L'_';
    for (wchar_t& character : name) {
        if (kForbiddenInNames.find(character) != std::wstring_view::npos)
            character = L'_';
    }
    return S_OK;
}

CachingPropertiesImpl::CachingPropertiesImpl(const BuiltInProperties& builtIns, std::wstring_view elementName,
                                             double version)
    : m_builtIns(&builtIns),
      m_name(MakeBuiltIn(builtIns[BuiltInProperties::kNameIndex], Variant(elementName))),
      m_defaultCount(static_cast<std::uint32_t>(builtIns.Size())),
      m_version(version) {
    // The slots start null, one for each row, and At fills them on demand.
    Items().resize(builtIns.Size());
    // The name is made at once because its value is the element's own, which the table cannot
    // supply. The list and m_name share one object, so a change through either shows in both.
    Items()[BuiltInProperties::kNameIndex] = m_name;
}

ComPtr<CachingPropertiesImpl> CachingPropertiesImpl::Of(IQARElementImpl& element) noexcept {
    ComPtr<IPropertyCollectionImpl> properties;
    element.get_Properties(properties.Put());
    // Detach gives up the reference that get_Properties handed out and Adopt takes it over, so the
    // count stays balanced.
    return Adopt(static_cast<CachingPropertiesImpl*>(properties.Detach()));
}

std::vector<ComPtr<IPropertyImpl>> CachingPropertiesImpl::CustomProperties() const {
    std::vector<ComPtr<IPropertyImpl>> custom;
    for (std::size_t index = 0; index < Items().size(); ++index) {
        // IsDefault is also true for a null slot, so no null pointer gets into the result.
        if (!IsDefault(index))
            custom.push_back(Items()[index]);
    }
    return custom;
}

std::optional<PropertyValue> CachingPropertiesImpl::ValueOf(std::wstring_view name) {
    const std::wstring validName = ValidName(name);
    const auto index = TableIndexOf(validName);
    // Reads the slot directly instead of through At. A null slot leads on to the row below, which
    // holds the value that the object would start with.
    if (IPropertyImpl* property = index ? Items()[*index].Get() : tNamedCollectionImpl::FindItem(validName))
        return ReadProperty(*property);
    if (!index)
        return std::nullopt;
    const BuiltInProperty& row = (*m_builtIns)[*index];
    return PropertyValue{InitialValue(row), row.type};
}

HRESULT CachingPropertiesImpl::AddProperty(std::wstring_view name, const VARIANT& value,
                                           PropertyTraits traits, IPropertyImpl** property) {
    *property = nullptr;
    if (name.empty())
        return E_INVALIDARG;
    return com::Guarded([&] {
        // The look-up uses the valid name, so adding "a-b" after "a.b" writes to "a_b" again.
        // put_Value applies the tests of the existing property, so a read-only one refuses.
        if (IPropertyImpl* existing = FindItem(name)) {
            const HRESULT result = existing->put_Value(value);
            return FAILED(result) ? result : HandOut(existing, property);
        }
        const std::wstring validName = ValidName(name);
        const auto added = MakeCom<CachingPropertyImpl>(validName, value, std::move(traits));
        Append(*added, validName);
        if (added->get_Default())
            ++m_defaultCount;
        return HandOut(added.Get(), property);
    });
}

HRESULT CachingPropertiesImpl::AddText(std::wstring_view name, std::wstring_view text,
                                       IPropertyImpl** property) {
    return com::Guarded([&] { return Add(name, Variant(text), property); });
}

HRESULT CachingPropertiesImpl::Add(std::wstring_view name, const VARIANT& value, IPropertyImpl** property) {
    // Empty traits make a script's own property: writable, of any type and not a default one.
    return AddProperty(name, value, {}, property);
}

HRESULT CachingPropertiesImpl::AddProperties(IPropertyCollectionImpl* source, std::wstring_view prefix) {
    if (m_version < kVersion1_5)
        return E_NOTIMPL;
    if (!source)
        return E_POINTER;
    ComPtr<com::tIIteratorImpl<IPropertyImpl>> iterator;
    if (const HRESULT result = source->NewEnum(iterator.Put()); FAILED(result))
        return result;

    // A copy onto the collection itself must not go on with what it has appended.
    std::size_t left = source == this ? Items().size() : SIZE_MAX;
    for (ComPtr<IPropertyImpl> property; left > 0; --left) {
        const HRESULT next = iterator->Next(property.Put());
        if (next != S_OK)
            return next == E_OUTOFMEMORY ? next : S_OK;
        // Only a lack of memory ends the copying. A property that fails otherwise, say because its
        // target is read-only, is skipped and the rest still follow.
        if (com::Guarded([&] { return CopyProperty(*property, prefix); }) == E_OUTOFMEMORY)
            return E_OUTOFMEMORY;
    }
    return S_OK;
}

HRESULT CachingPropertiesImpl::CopyProperty(IPropertyImpl& source, std::wstring_view prefix) {
    StringBase name;
    if (const HRESULT result = source.get_Name(name); FAILED(result))
        return result;
    Variant value;
    if (const HRESULT result = source.get_Value(value.Put()); FAILED(result))
        return result;
    ComPtr<IPropertyImpl> copy;
    // Joins the names before they are made valid, so the prefix "x." and the name "speed" give
    // "x_speed". Only name and value are copied, not the traits of the source.
    return Add(std::wstring(prefix).append(name.View()), value, copy.Put());
}

HRESULT CachingPropertiesImpl::RemoveAll() {
    // Goes from the back, so that a removal does not shift the items still to be visited. The
    // default properties refuse through CanRemove, and that result is ignored.
    for (auto index = static_cast<std::int32_t>(Items().size()); index-- > 0;)
        Remove(index);
    return S_OK;
}

IPropertyImpl* CachingPropertiesImpl::FindItem(std::wstring_view name) {
    const std::wstring validName = ValidName(name);
    // A table row is always found, and its object is made here if the slot is still null.
    if (const auto index = TableIndexOf(validName))
        return &At(*index);
    return tNamedCollectionImpl::FindItem(validName);
}

HRESULT CachingPropertiesImpl::Rename(std::wstring_view oldName, std::wstring_view newName,
                                      StringBase& finalName) {
    if (newName.empty())
        return E_INVALIDARG;
    return com::Guarded([&] {
        // The table knows a built-in property only by its fixed name and would go on finding it
        // under the old one. The table is left for good, even if the rename then fails.
        LeaveTable();
        return tNamedCollectionImpl::Rename(oldName, newName, finalName);
    });
}

std::wstring CachingPropertiesImpl::MakeItemName(std::wstring_view name) {
    return ValidName(name);
}

IPropertyImpl& CachingPropertiesImpl::At(std::size_t index) {
    ComPtr<IPropertyImpl>& item = Items()[index];
    // Only a slot of the table can be null, and only while m_builtIns is set, since LeaveTable
    // fills them all before it clears the pointer. The new object is stored, so later calls give
    // the same one.
    if (!item) {
        const BuiltInProperty& row = (*m_builtIns)[index];
        item = MakeBuiltIn(row, InitialValue(row));
    }
    return *item;
}

HRESULT CachingPropertiesImpl::CanRemove(std::size_t index) {
    return IsDefault(index) ? E_ACCESSDENIED : S_OK;
}

void CachingPropertiesImpl::SwapNodes(std::size_t a, std::size_t b) {
    // The table takes a row's index for its slot, which a swap would make untrue.
    LeaveTable();
    tNamedCollectionImpl::SwapNodes(a, b);
}

std::optional<std::size_t> CachingPropertiesImpl::TableIndexOf(std::wstring_view validName) const {
    return m_builtIns ? m_builtIns->IndexOf(validName) : std::nullopt;
}

bool CachingPropertiesImpl::IsDefault(std::size_t index) const {
    // A null slot is a row not yet made, and MakeBuiltIn marks each row as default, so the answer
    // is known without making it.
    return !Items()[index] || Items()[index]->get_Default();
}

// Makes the built-in properties ordinary items, before one of them gets another place or name.
void CachingPropertiesImpl::LeaveTable() {
    // At still needs the table to make a missing object, so the pointer is cleared only after the
    // loop. A second call finds it null and does nothing.
    for (std::size_t index = 0; m_builtIns && index < m_builtIns->Size(); ++index)
        Names().Enter((*m_builtIns)[index].name, At(index));
    m_builtIns = nullptr;
}

}  // namespace qo::qar::liroImpl
