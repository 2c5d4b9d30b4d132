#include "host/DataSource.h"

#include <array>
#include <cstdio>
#include <type_traits>

#include "datacache/ToAttrRequestDa.h"
#include "hostapi/IAttributeSink.h"

namespace liro::standin {
namespace {

using namespace DataCache;

Time ToTime(const ToTimeDa& time) {
    const DateTimeFields f = time.GetDateTime();
    std::array<char, 80> text;
    std::snprintf(text.data(), text.size(), "%04d-%02d-%02dT%02d:%02d:%02d.%03d%03d%03d", f.year, f.month,
                  f.day, f.hour, f.minute, f.second, f.millisecond, f.microsecond, f.nanosecond);
    return {text.data()};
}

std::vector<Instance> AdoptHandles(const ToValuesDa& array) {
    std::vector<Instance> instances;
    for (IPluginInstanceDa* handle : array.Elements<IPluginInstanceDa*>())
        instances.push_back(qo::Adopt(handle));
    return instances;
}

// Asks for an entity's built-in properties, and collects them with the custom ones.
class PropertySink final : public HostObject<plugin::IAttributeSink> {
public:
    explicit PropertySink(const Attributes& builtIn) : m_builtIn(builtIn) {}

    void Reserved() override {}
    void BeginInstanceAttributes() override {}
    void AddInstanceAttribute(const StringBase* name, ToValuesDa* values) override { Add(*name, *values); }

    void GetRequests(qo::pkl::Vector<ToAttrRequestDa>& requests) override {
        requests.Reserve(static_cast<std::uint32_t>(m_builtIn.size()));
        for (const auto& attribute : m_builtIn)
            requests.PushBack(ToAttrRequestDa(attribute.Get(), 1, 1));
    }

    void PutRequests(qo::pkl::Vector<ToAttrRequestDa>& requests) override {
        for (const ToAttrRequestDa& request : requests) {
            if (request.Values().GetCount() > 0)
                Add(request.GetAttributeName(), request.Values());
        }
    }

    std::vector<Property> properties;

private:
    void Add(std::wstring_view name, const ToValuesDa& array) {
        properties.push_back({std::wstring(name), array.GetCount() > 0 ? ToValues(array).front() : Value()});
    }

    const Attributes& m_builtIn;
};

}  // namespace

template <class Question>
void DataSource::Ask(Question question) {
    const auto start = std::chrono::steady_clock::now();
    try {
        question();
    } catch (cErrCodeDa code) {
        throw PluginError(ToIntMsgDa(code));
    } catch (const ToIntMsgDa& message) {
        throw PluginError(message);
    }
    m_inside += std::chrono::steady_clock::now() - start;
}

DataSource::DataSource(const PluginLibrary& library) : m_driver(library.NewDriver()) {}

void DataSource::Load(std::wstring_view definition, std::wstring_view parameterization) {
    Ask([&] {
        m_driver->SetParameter(StringBase(definition));
        m_driver->SetParameter(StringBase(parameterization));
        m_driver->CreateModel();
        m_driver->LoadModel(m_model.Get());
    });
}

std::uint32_t DataSource::InstanceCount(std::wstring_view entity) {
    std::uint32_t count = 0;
    Ask([&] { count = m_driver->GetInstanceCount(&m_model->Entity(entity), nullptr); });
    return count;
}

std::vector<Instance> DataSource::Instances(std::wstring_view entity, std::int32_t start,
                                            std::int32_t maxCount) {
    ToValuesDa handles;
    Ask([&] { m_driver->GetInstances(&m_model->Entity(entity), nullptr, &start, &maxCount, &handles); });
    return AdoptHandles(handles);
}

std::uint32_t DataSource::ValueCount(const Instance& instance, std::wstring_view attribute) {
    const auto descriptor = AttributeOf(instance, attribute);
    std::uint32_t count = 0;
    Ask([&] { count = m_driver->GetValueCount(instance.Get(), descriptor.Get()); });
    return count;
}

ToValuesDa DataSource::Request(const Instance& instance, std::wstring_view attribute, std::uint32_t start,
                               std::uint32_t count) {
    const auto descriptor = AttributeOf(instance, attribute);
    ToAttrRequestDa request(descriptor.Get(), start, count);
    Ask([&] { m_driver->GetValues(instance.Get(), &request); });
    return std::move(request.Values());
}

Value DataSource::Single(const Instance& instance, std::wstring_view attribute) {
    const Values values = ToValues(Request(instance, attribute, 1, 1));
    return values.empty() ? Value() : values.front();
}

std::vector<Instance> DataSource::Related(const Instance& instance, std::wstring_view attribute,
                                          std::uint32_t start, std::uint32_t count) {
    return AdoptHandles(Request(instance, attribute, start, count));
}

std::vector<Property> DataSource::Properties(const Instance& instance) {
    const auto sink = qo::MakeCom<PropertySink>(EntityOf(instance).Properties());
    Ask([&] { m_driver->GetAttributes(instance.Get(), sink.Get()); });
    return std::move(sink->properties);
}

std::wstring DataSource::Reference(const Instance& instance) {
    StringBase reference;
    Ask([&] { m_driver->GetReference(instance.Get(), reference); });
    return std::wstring(reference.View());
}

Instance DataSource::Resolve(std::wstring_view reference) {
    Instance instance;
    Ask([&] { m_driver->GetInstanceByReference(StringBase(reference), instance.Put()); });
    return instance;
}

EntityDescriptor& DataSource::EntityOf(const Instance& instance) {
    StringBase name;
    Ask([&] { instance->GetEntityName(name); });
    return m_model->Entity(name);
}

qo::ComPtr<AttributeDescriptor> DataSource::AttributeOf(const Instance& instance, std::wstring_view name) {
    // A host may also ask by a name that its model lacks, such as a custom property's.
    const qo::ComPtr<AttributeDescriptor> declared(EntityOf(instance).Find(name));
    return declared ? declared : qo::MakeCom<AttributeDescriptor>(name);
}

Values ToValues(const ToValuesDa& array) {
    Values values;
    if (array.GetCount() <= 0)
        return values;
    VisitElementType(array.GetType(), [&]<class T>(std::type_identity<T>) {
        for (const T& element : array.Elements<T>()) {
            if constexpr (std::is_arithmetic_v<T>)
                values.emplace_back(element);
            else if constexpr (std::is_same_v<T, StringBase>)
                values.emplace_back(std::wstring(element.View()));
            else if constexpr (std::is_same_v<T, ToTimeDa>)
                values.emplace_back(ToTime(element));
        }
    });
    return values;
}

}  // namespace liro::standin
