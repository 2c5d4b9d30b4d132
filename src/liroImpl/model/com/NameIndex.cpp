#include "liroImpl/model/com/NameIndex.h"

#include "base/StringCompare.h"

namespace qo::qar::com {
namespace {

constexpr std::wstring_view kDefaultName = L"NoName";

}  // namespace

IUnknown* NameIndex::Find(std::wstring_view name) const {
    if (name.empty() || !m_tables)
        return nullptr;
    const auto found = m_tables->items.find(pkl::NoCaseKey(name));
    return found == m_tables->items.end() ? nullptr : found->second;
}

void NameIndex::Enter(std::wstring_view name, IUnknown& item) {
    if (!m_tables)
        m_tables = std::make_unique<Tables>();
    const std::string*& key = m_tables->keys[&item];
    auto& [newKey, owner] = *m_tables->items.try_emplace(pkl::NoCaseKey(name)).first;
    if (owner == &item)
        return;
    m_tables->keys.erase(owner);
    if (key)
        m_tables->items.erase(m_tables->items.find(*key));
    owner = &item;
    key = &newKey;
}

void NameIndex::Erase(const IUnknown& item) noexcept {
    if (!m_tables)
        return;
    const auto entry = m_tables->keys.extract(&item);
    if (entry && entry.mapped())
        m_tables->items.erase(m_tables->items.find(*entry.mapped()));
}

void NameIndex::Clear() noexcept {
    if (!m_tables)
        return;
    m_tables->keys.clear();
    m_tables->items.clear();
}

std::wstring NameIndex::MakeUniqueName(std::wstring_view name) {
    std::wstring base(name.empty() ? kDefaultName : name);
    if (!Find(base))
        return base;

    // The first clash of a name leaves its counter at 1, so "_1" is the one suffix that can be given twice.
    // The default name has its counter from the start.
    const auto [entry, isFirstClash] = m_tables->counters.try_emplace(pkl::NoCaseKey(base), 1);
    std::uint64_t& counter = entry->second;
    bool advance = !isFirstClash || pkl::EqualsNoCase(base, kDefaultName);
    std::wstring candidate;
    do {
        candidate = base + L'_' + std::to_wstring(advance ? counter++ : counter);
        advance = true;
    } while (Find(candidate));
    return candidate;
}

}  // namespace qo::qar::com
