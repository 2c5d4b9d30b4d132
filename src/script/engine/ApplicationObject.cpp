/*
 * Holds one process-wide pointer to the application object, without owning it; being atomic, it
 * can be read from any thread.
 */
#include "script/engine/ApplicationObject.h"

#include <atomic>

namespace qo::script {
namespace {

std::atomic<IApplicationObject*> application = nullptr;

}  // namespace

IApplicationObject* GetApplicationObject() noexcept {
    return application;
}

void SetApplicationObject(IApplicationObject* object) noexcept {
    application = object;
}

}  // namespace qo::script
