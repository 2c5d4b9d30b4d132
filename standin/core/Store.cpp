#include "core/Store.h"

#include "core/Description.h"
#include "datacache/ToTagStringDa.h"

namespace liro::standin::core {

IOption* Options::GetOption(const StringBase& name) {
    return ReplyObject("Options::GetOption", [&] { return FindNamed(items, name); });
}

IUnknown* Options::OpenConfiguration(const StringBase& key, const StringBase& client,
                                     const StringBase& request, std::int32_t) {
    Control::Instance().NoteConfigurationRequest(std::wstring((key + L"|" + client + L"|" + request).View()));
    return ReplyObject("Options::OpenConfiguration", [&] {
        return ComPtr<IStore>(ReadDescription(DataCache::ToTagStringDa(request).GetFileName().path));
    });
}

IModel* Store::GetModel() {
    return ReplyObject("Store::GetModel", [&] { return &model; });
}

void Store::Close() {
    Control::Instance().Enter("Store::Close");
}

IOptions* Store::GetOptions() {
    return ReplyObject("Store::GetOptions", [&] { return &options; });
}

void Store::GetAttributeText(StringBase&, const StringBase&) {
    Fail(L"a store has no attributes");
}

IInstance* Store::GetRelatedInstance(const StringBase& path) {
    const auto found = InstancesAt(path);
    return ReplyObject("Store::GetRelatedInstance", [&] { return found.empty() ? nullptr : found[0]; });
}

IList<IInstance>* Store::GetRelatedInstances(const StringBase& path) {
    return ReplyObject("Store::GetRelatedInstances",
                       [&] { return MakeCom<List<IInstance>>(InstancesAt(path)); });
}

std::vector<Instance*> Store::InstancesAt(std::wstring_view path) {
    constexpr std::wstring_view kAllOf = L"/#";
    const Entity* entity = path.starts_with(kAllOf) ? model.Find(path.substr(kAllOf.size())) : nullptr;
    std::vector<Instance*> found;
    for (Instance& instance : instances) {
        if (instance.entity.Is(entity))
            found.push_back(&instance);
    }
    return found;
}

}  // namespace liro::standin::core
