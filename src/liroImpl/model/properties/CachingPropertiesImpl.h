#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "liroImpl/model/IQARElementImpl.h"
#include "liroImpl/model/com/NamedCollectionImpl.h"
#include "liroImpl/model/properties/BuiltInProperties.h"
#include "liroImpl/model/properties/CachingPropertyImpl.h"

namespace qo::qar::liroImpl {

// Replaces a leading digit, and every character that the host allows in no name, by '_'. E_FAIL when empty.
HRESULT MakeValidPropertyName(std::wstring& name);

// The properties of an element of the script's tree. Every name passes MakeValidPropertyName, also in a
// look-up. A built-in property is made when somebody first asks for the object; most never are.
class CachingPropertiesImpl final : public RefCounted<com::tNamedCollectionImpl<IPropertyCollectionImpl>> {
public:
    CachingPropertiesImpl(const BuiltInProperties& builtIns, std::wstring_view elementName, double version);

    // Those of an element of the script's tree, which always keeps them in this class.
    static ComPtr<CachingPropertiesImpl> Of(IQARElementImpl& element) noexcept;

    CachingPropertyImpl& NameProperty() const { return *m_name; }
    std::uint32_t GetDefaultCount() const { return m_defaultCount; }
    // Those that are no default properties, in order. Unlike an enumerator, it makes no built-in one.
    std::vector<ComPtr<IPropertyImpl>> CustomProperties() const;
    // What the property of that name holds, if there is one. Unlike ItemByName, it makes no built-in one.
    // Throws std::bad_alloc.
    std::optional<PropertyValue> ValueOf(std::wstring_view name);

    // When the name exists, that property takes the value and keeps its traits.
    HRESULT AddProperty(std::wstring_view name, const VARIANT& value, PropertyTraits traits,
                        IPropertyImpl** property);

    HRESULT AddText(std::wstring_view name, std::wstring_view text, IPropertyImpl** property) override;
    HRESULT Add(std::wstring_view name, const VARIANT& value, IPropertyImpl** property) override;
    HRESULT AddProperties(IPropertyCollectionImpl* source, std::wstring_view prefix) override;
    // Leaves the default properties.
    HRESULT RemoveAll() override;
    IPropertyImpl* FindItem(std::wstring_view name) override;
    HRESULT Rename(std::wstring_view oldName, std::wstring_view newName, StringBase& finalName) override;

private:
    IPropertyImpl& At(std::size_t index) override;
    HRESULT CanRemove(std::size_t index) override;
    void SwapNodes(std::size_t a, std::size_t b) override;
    std::wstring MakeItemName(std::wstring_view name) override;

    std::optional<std::size_t> TableIndexOf(std::wstring_view validName) const;
    bool IsDefault(std::size_t index) const;
    void LeaveTable();
    HRESULT CopyProperty(IPropertyImpl& source, std::wstring_view prefix);

    // While set, the list begins with the table's rows, null until they are made, and the table finds them.
    const BuiltInProperties* m_builtIns;
    ComPtr<CachingPropertyImpl> m_name;
    std::uint32_t m_defaultCount;
    double m_version;
};

}  // namespace qo::qar::liroImpl
