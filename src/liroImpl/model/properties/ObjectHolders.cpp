/*
 * Tracks, for each thread, which list collects the properties that store objects; nested watches
 * restore the outer list when they end.
 */
#include "liroImpl/model/properties/ObjectHolders.h"

#include <utility>

#include "liroImpl/model/properties/CachingPropertyImpl.h"

namespace qo::qar::liroImpl {
namespace {

thread_local ObjectHolders* g_watching = nullptr;

}  // namespace

ObjectHolders::Watch::Watch(ObjectHolders& holders) noexcept : m_outer(std::exchange(g_watching, &holders)) {}

ObjectHolders::Watch::~Watch() {
    g_watching = m_outer;
}

ObjectHolders::~ObjectHolders() {
    // Emptying one property may destroy others.
    while (!m_properties.empty())
        (*m_properties.begin())->ReleaseObjects();
}

ObjectHolders* ObjectHolders::Enter(CachingPropertyImpl& property) {
    // Without a watch the property is entered nowhere, and null tells it that it has no list to
    // leave.
    if (g_watching)
        g_watching->m_properties.insert(&property);
    return g_watching;
}

}  // namespace qo::qar::liroImpl
