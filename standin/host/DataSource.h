#pragma once

#include <chrono>
#include <cstdint>
#include <string_view>
#include <vector>

#include "datacache/ToValuesDa.h"
#include "host/HostModel.h"
#include "host/PluginError.h"
#include "host/PluginLibrary.h"
#include "host/Tree.h"
#include "hostapi/IPluginInstanceDa.h"

namespace liro::standin {

using Instance = qo::ComPtr<DataCache::IPluginInstanceDa>;

// One plug-in object, and the questions that a host asks it. Its failures are thrown as PluginError.
// The library must outlive it and the instances that it gave.
class DataSource {
public:
    explicit DataSource(const PluginLibrary& library);

    // Sets both texts, creates the model and runs the script.
    void Load(std::wstring_view definition, std::wstring_view parameterization);

    std::uint32_t InstanceCount(std::wstring_view entity);
    // `start` counts from 0 here and from 1 for an attribute's values, as in the host's interface.
    std::vector<Instance> Instances(std::wstring_view entity, std::int32_t start = 0,
                                    std::int32_t maxCount = INT32_MAX);

    std::uint32_t ValueCount(const Instance& instance, std::wstring_view attribute);
    DataCache::ToValuesDa Request(const Instance& instance, std::wstring_view attribute,
                                  std::uint32_t start = 1, std::uint32_t count = INT32_MAX);
    // The first value of an attribute, or none.
    Value Single(const Instance& instance, std::wstring_view attribute);
    std::vector<Instance> Related(const Instance& instance, std::wstring_view attribute,
                                  std::uint32_t start = 1, std::uint32_t count = INT32_MAX);

    // The built-in properties that have a value, then the custom ones.
    std::vector<Property> Properties(const Instance& instance);

    std::wstring Reference(const Instance& instance);
    Instance Resolve(std::wstring_view reference);

    DataCache::plugin::IInterface& Driver() const { return *m_driver; }
    HostModel& Model() const { return *m_model; }

    // The time spent inside the plug-in's calls.
    double Seconds() const { return m_inside.count(); }

private:
    template <class Question>
    void Ask(Question question);
    EntityDescriptor& EntityOf(const Instance& instance);
    qo::ComPtr<AttributeDescriptor> AttributeOf(const Instance& instance, std::wstring_view name);

    qo::ComPtr<HostModel> m_model = qo::MakeCom<HostModel>();
    qo::ComPtr<DataCache::plugin::IInterface> m_driver;
    std::chrono::duration<double> m_inside{};
};

// The elements of an array of numbers, texts or times.
Values ToValues(const DataCache::ToValuesDa& array);

}  // namespace liro::standin
