#pragma once

#include <cstdint>
#include <vector>

#include "storeview/IBrowseConfig.h"

namespace qo::qar::liroImpl {

// The roots of a configuration or the children of an entity. It holds no references, since they may be
// cyclic.
class BrowseEntityList {
public:
    void Append(IBrowseConfigEntity& entity) { m_entities.push_back(&entity); }
    std::uint32_t Count() const { return static_cast<std::uint32_t>(m_entities.size()); }

    ComPtr<IBrowseConfigEntity> FirstItem() { return ItemAt(m_itemCursor = 0); }
    ComPtr<IBrowseConfigEntity> NextItem() { return ItemAt(++m_itemCursor); }
    StringBase FirstPath() { return PathAt(m_pathCursor = 0); }
    StringBase NextPath() { return PathAt(++m_pathCursor); }

private:
    ComPtr<IBrowseConfigEntity> ItemAt(std::uint32_t index) const {
        return ComPtr(index < Count() ? m_entities[index] : nullptr);
    }
    StringBase PathAt(std::uint32_t index) const {
        return index < Count() ? m_entities[index]->GetPath() : StringBase();
    }

    std::vector<IBrowseConfigEntity*> m_entities;
    std::uint32_t m_itemCursor = 0;
    std::uint32_t m_pathCursor = 0;
};

}  // namespace qo::qar::liroImpl
