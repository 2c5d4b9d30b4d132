#pragma once

#include <optional>

#include "core/Instance.h"

namespace liro::standin::core {

// One setting of a store.
struct Option final : StorePart<Only<IOption>> {
    using StorePart::StorePart;

    bool HasValue() override { return Reply("Option::HasValue", value.has_value()); }
    bool GetBoolean() override { return Reply("Option::GetBoolean", value.value_or(true)); }

    std::wstring name;
    std::optional<bool> value;
};

// The settings of a store. A configuration is a description too, whose roots are the instances of the entity
// "browseroot".
struct Options final : StorePart<Only<IOptions>> {
    using StorePart::StorePart;

    IOption* GetOption(const StringBase& name) override;
    IUnknown* OpenConfiguration(const StringBase& key, const StringBase& client, const StringBase& request,
                                std::int32_t flags) override;

    std::deque<Option> items;
};

// All that one description holds. It lives while anybody holds it or one of its parts.
struct Store final : Object<Both<IStore, IInstanceAccess>> {
    void GetPluginName(StringBase& text) override { text = Reply("Store::GetPluginName", pluginName); }
    void GetParameter(StringBase& text) override { text = Reply("Store::GetParameter", parameter); }
    IModel* GetModel() override;
    void Close() override;
    IOptions* GetOptions() override;

    void GetAttributeText(StringBase& text, const StringBase& name) override;
    IInstance* GetRelatedInstance(const StringBase& path) override;
    IList<IInstance>* GetRelatedInstances(const StringBase& path) override;

    std::vector<Instance*> InstancesAt(std::wstring_view path);

    StringBase pluginName;
    StringBase parameter;
    Model model{static_cast<IStore&>(*this)};
    Options options{static_cast<IStore&>(*this)};
    std::deque<Instance> instances;
};

}  // namespace liro::standin::core
