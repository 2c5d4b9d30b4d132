/*
 * Receives the host's calls for one data source and hands them to the model. The calls have an
 * order: SetParameter twice, then CreateModel, then LoadModel; a question that needs the model
 * before it is made ends in kWrongState. Entities are found by the name in the host's descriptor,
 * and instances through the handles given out earlier. Work on the model runs inside ServeHost,
 * while checks outside it throw a cErrCodeDa directly, which the host can catch as it is.
 */
#include "plugin/ToDriver.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <new>

#include "datacache/ErrCode.h"
#include "datacache/ToIntMsgDa.h"
#include "datacache/entity/ToIPluginInstanceImp.h"
#include "hostapi/IAttributeSink.h"
#include "plugin/GlobalObj.h"
#include "plugin/HostBoundary.h"
#include "script/LiroPluginHelper.h"

namespace PLUGIN {

using namespace DataCache;

namespace {

constexpr std::size_t kParameterCount = 2;
constexpr std::array<std::uint32_t, 5> kCapabilities{0, 1, 3, 4, 6};

// Turns a null pointer from the host into kNoData, so that callers can go on with a reference.
template <class T>
T& Required(T* argument) {
    if (!argument)
        throw cErrCodeDa::kNoData;
    return *argument;
}

StringBase EntityName(plugin::IEntityDescriptor* descriptor) {
    StringBase name;
    Required(descriptor).GetName(name);
    return name;
}

// The source name and line are part of the message as hosts know it, not a place in this code.
template <class T>
qo::ComPtr<T> MakeForHost(const char* source, std::uint32_t line, const wchar_t* failureText) {
    try {
        return qo::MakeCom<T>();
    } catch (const std::bad_alloc&) {
        // Thrown as a ToIntMsgDa because RethrowForHost passes that type on unchanged; a plain
        // bad_alloc would reach the host as a bare code without this text.
        throw ToIntMsgDa().SetHeader(source, line, cErrCodeDa::kOutOfMemory).Append(failureText);
    }
}

// Works on a local list and hands it back only when every request has been answered. If one fails,
// the sink gets no answers at all from this call.
void AnswerRequests(InstElem& instance, plugin::IAttributeSink& sink) {
    qo::pkl::Vector<ToAttrRequestDa> requests;
    sink.GetRequests(requests);
    try {
        for (ToAttrRequestDa& request : requests)
            instance.GetValues(request);
    } catch (...) {
        // The host will never see the handles made so far.
        for (ToAttrRequestDa& request : requests)
            request.Values().ReleaseAndClear();
        throw;
    }
    sink.PutRequests(requests);
}

void DeliverInstanceAttributes(InstElem& instance, plugin::IAttributeSink& sink) {
    qo::pkl::Vector<ToNamedValuesDa> attributes;
    // Collected in full before the sink is told to begin, so a failure here does not leave it with
    // a list that was started and not finished.
    instance.GetInstanceAttributes(attributes);
    sink.BeginInstanceAttributes();
    for (ToNamedValuesDa& attribute : attributes)
        sink.AddInstanceAttribute(&attribute.GetName(), &attribute.Values());
}

}  // namespace

qo::ComPtr<plugin::IInterface> CreateToDriver() {
    return MakeForHost<ToDriver>("main", 65, L"Unable to create Plugin interface! No memory left!");
}

// The constructor and destructor are defined here because the header only declares BaseElement,
// and the unique_ptr needs the complete type to delete it.
ToDriver::ToDriver() = default;
ToDriver::~ToDriver() = default;

HRESULT ToDriver::QueryInterface(REFIID id, void** out) {
    // A null out takes this way too, so the code below can write through it.
    if (!out || id != ILiroPluginHelper::kIid)
        return qo::AnswerQuery<plugin::IInterface, plugin::IInfo>(this, id, out);
    return ServeHost([&] {
        // Each query makes a new helper with its own count; it is a separate object and not
        // another interface of this driver. Detach passes the reference on to the caller.
        qo::ComPtr<ILiroPluginHelper> helper = MakeForHost<CLiroPluginHelper>(
            "liroPluginHelperC", 37, L"Unable to create LiroPluginHelper! No memory left!");
        *out = helper.Detach();
        return S_OK;
    });
}

BaseElement& ToDriver::GetModel() const {
    if (!m_model)
        throw cErrCodeDa::kWrongState;
    return *m_model;
}

EntityElem& ToDriver::EntityByName(const StringBase& name) const {
    return GetModel().EntityByName(name);
}

void ToDriver::SetParameter(const StringBase& text) {
    if (m_parameters.size() == kParameterCount)
        throw cErrCodeDa::kWrongState;
    ServeHost([&] { m_parameters.push_back(text); });
}

void ToDriver::CreateModel() {
    // The model is made once, and from exactly two texts. If its constructor throws, m_model stays
    // empty and the call can be made again.
    if (m_parameters.size() != kParameterCount || m_model)
        throw cErrCodeDa::kWrongState;
    ServeHost([&] { m_model = std::make_unique<GlobalObj>(m_parameters.front(), m_parameters.back()); });
}

void ToDriver::LoadModel(plugin::IModelDefinition* definition) {
    // The model is fetched before the argument is checked, so without a model the error is
    // kWrongState even when the definition is null.
    ServeHost([&] { GetModel().Load(Required(definition)); });
}

void ToDriver::LoadAll() {
    ServeHost([&] {
        try {
            GetModel().LoadAllEntities();
        } catch (qo::qar::com::cErrCode) {
            // Left to ServeHost, a cErrCode for a lack of memory would become kOutOfMemory. Here
            // each cErrCode becomes kFailed.
            throw cErrCodeDa::kFailed;
        }
    });
}

std::uint32_t ToDriver::QueryCapability(const std::uint32_t* key) {
    return std::ranges::find(kCapabilities, Required(key)) != kCapabilities.end() ? 1 : 0;
}

std::uint32_t ToDriver::GetInstanceCount(IEntityDescriptor* entity, const void*) {
    return ServeHost([&] { return EntityByName(EntityName(entity)).GetInstanceCount(); });
}

void ToDriver::GetInstances(IEntityDescriptor* entity, const void*, const std::int32_t* start,
                            const std::int32_t* maxCount, ToValuesDa* out) {
    ServeHost([&] {
        const std::span<InstElem* const> instances = EntityByName(EntityName(entity)).GetInstances();
        const auto total = static_cast<std::int32_t>(instances.size());
        const std::int32_t first = Required(start);
        if (first < 0)
            throw cErrCodeDa::kOutOfRange;
        // A start at or behind the end is no error: the call returns without looking at maxCount
        // or out. This also covers an entity without instances.
        if (first >= total)
            return;
        const auto rest = instances.subspan(static_cast<std::size_t>(first));
        // The capacity is limited by the total, the number written also by what is left after the
        // start. With 10 instances, a start of 8 and a maxCount of 5, the capacity is 5 and 2
        // handles are written.
        const std::int32_t capacity = std::min(total, Required(maxCount));
        WriteHandles(Required(out), capacity, std::min(capacity, total - first),
                     [rest](std::size_t index) -> InstElem& { return *rest[index]; });
    });
}

std::uint32_t ToDriver::GetValueCount(IPluginInstanceDa* instance, IAttributeDescriptor* attribute) {
    return ServeHost([&] { return InstElemOf(instance).GetValueCount(Required(attribute)); });
}

void ToDriver::GetValues(IPluginInstanceDa* instance, ToAttrRequestDa* request) {
    ServeHost([&] { InstElemOf(instance).GetValues(Required(request)); });
}

void ToDriver::GetAttributes(IPluginInstanceDa* instance, plugin::IAttributeSink* sink) {
    ServeHost([&] {
        InstElem& element = InstElemOf(instance);
        // Required rejects a null sink here, which is why the next line can use the pointer
        // directly.
        AnswerRequests(element, Required(sink));
        DeliverInstanceAttributes(element, *sink);
    });
}

void ToDriver::GetReference(IPluginInstanceDa* instance, StringBase& reference) {
    ServeHost([&] { reference = GetModel().ReferenceOf(InstElemOf(instance)); });
}

void ToDriver::GetInstanceByReference(const StringBase& reference, IPluginInstanceDa** out) {
    // Checked before the model is asked for, so an empty reference gives kBadReference even when
    // there is no model.
    if (reference.IsEmpty())
        throw cErrCodeDa::kBadReference;
    ServeHost([&] {
        auto handle = GetModel().ResolveReference(reference).CreatePluginInstance();
        // The smart pointer still owns the handle while out is checked, so a null out throws
        // without leaking it. Detach then gives the reference to the caller.
        IPluginInstanceDa*& slot = Required(out);
        slot = handle.Detach();
    });
}

void ToDriver::GetNameAndDescription(StringBase& name, StringBase& description) {
    ServeHost([&] {
        name = GetModel().GetName();
        description = GetModel().GetDescription();
    });
}

StringBase& ToDriver::GetDataFilePath(StringBase& path) {
    ServeHost([&] { path = GetModel().GetDataFilePath(); });
    return path;
}

}  // namespace PLUGIN
