#pragma once

#include <unordered_set>

namespace qo::qar::liroImpl {

class CachingPropertyImpl;

// The properties in which one script has stored objects. It may store any, even the element itself, and such
// a ring would keep the data file open for good, whether or not the element is part of the tree. So the end
// of this list empties them.
class ObjectHolders {
public:
    // While it lives, the script code that runs on this thread belongs to the list.
    class Watch {
    public:
        explicit Watch(ObjectHolders& holders) noexcept;
        Watch(const Watch&) = delete;
        Watch& operator=(const Watch&) = delete;
        ~Watch();

    private:
        // A script may open a store that another script reads.
        ObjectHolders* m_outer;
    };

    ObjectHolders() = default;
    ObjectHolders(const ObjectHolders&) = delete;
    ObjectHolders& operator=(const ObjectHolders&) = delete;
    ~ObjectHolders();

    // Puts the property into the watching list, if there is one, and answers that. Throws std::bad_alloc.
    static ObjectHolders* Enter(CachingPropertyImpl& property);
    void Leave(CachingPropertyImpl& property) noexcept { m_properties.erase(&property); }

private:
    std::unordered_set<CachingPropertyImpl*> m_properties;
};

}  // namespace qo::qar::liroImpl
