#include "script/XmlPlatform.h"

#include <cstdint>

#include <xercesc/util/PlatformUtils.hpp>

#include "base/CriticalSection.h"

namespace qo::script {
namespace {

struct XmlPlatform {
    pkl::osdep::CriticalSection section;
    std::uint32_t users = 0;
    // Xerces counts a start that throws, and would answer the next at once with half of its tables missing.
    bool broken = false;
};

XmlPlatform& Platform() noexcept {
    static XmlPlatform platform;
    return platform;
}

}  // namespace

XmlPlatformGuard::XmlPlatformGuard(bool startAtOnce) {
    // Made before this guard is complete, it outlives a static guard too.
    Platform();
    if (startAtOnce)
        InitXmlPlatform();
}

bool XmlPlatformGuard::InitXmlPlatform() {
    const CriticalSectionLock lock(Platform().section);
    if (m_counted)
        return true;
    if (Platform().broken)
        return false;
    try {
        if (Platform().users == 0)
            xercesc::XMLPlatformUtils::Initialize("en_US");
    } catch (...) {
        Platform().broken = true;
        return false;
    }
    ++Platform().users;
    m_counted = true;
    return true;
}

void XmlPlatformGuard::TerminateXmlPlatform() noexcept {
    const CriticalSectionLock lock(Platform().section);
    try {
        if (m_counted && --Platform().users == 0)
            xercesc::XMLPlatformUtils::Terminate();
    } catch (...) {
        // Nobody is left to tell.
    }
}

bool IsXmlPlatformStarted() {
    const CriticalSectionLock lock(Platform().section);
    return Platform().users > 0;
}

}  // namespace qo::script
