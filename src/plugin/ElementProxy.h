#pragma once

#include <algorithm>
#include <cstdint>
#include <span>
#include <string_view>

#include "hostapi/IModelDefinition.h"
#include "plugin/InstElemHelper.h"

namespace PLUGIN::InstElemHelper {

// Where an element stands in the tree, counted from 0.
struct Position {
    std::uint32_t group = 0;
    std::uint32_t channel = 0;
};

// An instance that stands for one element of the tree, and answers from a table of attributes. It caches
// nothing and holds no reference: the tree keeps the element alive as long as the model.
template <class Interface>
class tElementProxy : public DataCache::InstElem {
public:
    struct Attribute {
        std::wstring_view name;
        void (*write)(const tElementProxy&, ToAttrRequestDa&);  // null: it never has values
        std::uint32_t (*count)(const tElementProxy&) = [](const tElementProxy&) { return 1U; };
    };

    // What an attribute outside the table is.
    enum class Others { kProperties, kNothing };

    Interface& Element() const noexcept { return m_element; }
    Position Where() const noexcept { return m_position; }

    void GetValues(ToAttrRequestDa& request) final {
        const StringBase name = AttributeName(*request.GetDescriptor());
        if (const Attribute* attribute = Find(name)) {
            if (attribute->write)
                attribute->write(*this, request);
        } else if (m_others == Others::kProperties) {
            WritePropertyValue(m_element, name, request.Values());
        }
    }

    std::uint32_t GetValueCount(DataCache::plugin::IAttributeDescriptor& descriptor) final {
        const StringBase name = AttributeName(descriptor);
        if (const Attribute* attribute = Find(name))
            return attribute->count(*this);
        return m_others == Others::kProperties ? CountPropertyValues(m_element, name) : 0;
    }

    void GetInstanceAttributes(qo::pkl::Vector<DataCache::ToNamedValuesDa>& attributes) final {
        AppendCustomProperties(m_element, attributes);
    }

    // The rows that several tables have.
    static constexpr Attribute NameRow() {
        return {L"name", [](const tElementProxy& self, ToAttrRequestDa& request) {
                    if (StringBase name; Delivered(self.m_element.get_Name(name)))
                        request.Values().SetValue(name);
                }};
    }
    static constexpr Attribute InstanceAttributesRow() {
        return {L"instance_attributes", nullptr,
                [](const tElementProxy& self) { return CountCustomProperties(self.m_element); }};
    }

protected:
    tElementProxy(DataCache::EntityElem& owner, Interface& element, Position position,
                  std::span<const Attribute> attributes, Others others) noexcept
        : InstElem(owner),
          m_element(element),
          m_position(position),
          m_attributes(attributes),
          m_others(others) {}

private:
    virtual StringBase AttributeName(DataCache::plugin::IAttributeDescriptor& descriptor) const {
        StringBase name;
        descriptor.GetName(name);
        return name;
    }

    const Attribute* Find(std::wstring_view name) const noexcept {
        const auto found = std::ranges::find(m_attributes, name, &Attribute::name);
        return found != m_attributes.end() ? &*found : nullptr;
    }

    Interface& m_element;
    Position m_position;
    std::span<const Attribute> m_attributes;
    Others m_others;
};

}  // namespace PLUGIN::InstElemHelper
