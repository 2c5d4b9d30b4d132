#include "dispatch/DispatchMap.h"

#include <algorithm>
#include <forward_list>
#include <unordered_map>
#include <vector>

namespace qo::dispatch {
namespace {

// Members have ASCII names.
constexpr wchar_t Fold(wchar_t letter) noexcept {
    return letter >= L'A' && letter <= L'Z' ? static_cast<wchar_t>(letter - L'A' + L'a') : letter;
}

struct FoldedHash {
    std::size_t operator()(std::wstring_view name) const noexcept {
        constexpr std::size_t kMultiplier = 31;
        std::size_t hash = 0;
        for (const wchar_t letter : name)
            hash = hash * kMultiplier + Fold(letter);
        return hash;
    }
};

struct FoldedEqual {
    bool operator()(std::wstring_view left, std::wstring_view right) const noexcept {
        return std::ranges::equal(left, right, {}, Fold, Fold);
    }
};

template <class Map, class Key>
const DispatchEntry* Lookup(const Map& map, Key key) noexcept {
    const auto found = map.find(key);
    return found == map.end() ? nullptr : found->second;
}

}  // namespace

struct DispatchMap::Index {
    std::forward_list<DispatchEntry> entries;
    std::forward_list<std::vector<ErrorRow>> errors;
    std::unordered_map<std::wstring_view, const DispatchEntry*, FoldedHash, FoldedEqual> byName;
    std::unordered_map<DISPID, const DispatchEntry*> byId;
};

DispatchMap::DispatchMap(std::span<const DispatchEntry> entries) : m_index(std::make_unique<Index>()) {
    for (const DispatchEntry& given : entries) {
        DispatchEntry& entry = m_index->entries.emplace_front(given);
        for (ErrorRows* rows : {&entry.getter.errors, &entry.setter.errors})
            *rows = ErrorRows(m_index->errors.emplace_front(rows->begin(), rows->end()));
        m_index->byName.emplace(entry.name, &entry);
        m_index->byId.emplace(entry.id, &entry);
    }
}

DispatchMap::DispatchMap(std::initializer_list<DispatchEntry> entries)
    : DispatchMap(std::span(entries.begin(), entries.size())) {}

DispatchMap::DispatchMap(const DispatchMap& base, std::initializer_list<DispatchEntry> entries)
    : DispatchMap(entries) {
    m_index->byName.insert(base.m_index->byName.begin(), base.m_index->byName.end());
    m_index->byId.insert(base.m_index->byId.begin(), base.m_index->byId.end());
}

DispatchMap::~DispatchMap() = default;

const DispatchEntry* DispatchMap::Find(std::wstring_view name) const noexcept {
    return Lookup(m_index->byName, name);
}

const DispatchEntry* DispatchMap::Find(DISPID id) const noexcept {
    return Lookup(m_index->byId, id);
}

}  // namespace qo::dispatch
