// GCC's runtime library, which is linked into the DLL, expects to live as long as the process. With MinGW's
// thread library under it, each unloading would leave behind one of the process's 1,088 thread slots, handles
// for each thread that threw, and the reserve of memory for exceptions. So the few thread functions that the
// runtime calls are supplied here, and everything is given back.
#ifdef __MINGW32__

#include <cerrno>
#include <utility>

#include <pthread.h>

#include "base/WinApi.h"

namespace __gnu_cxx {       // NOLINT(bugprone-reserved-identifier)
void __freeres() noexcept;  // NOLINT(bugprone-reserved-identifier)
}

namespace {

// Made before every other static object of the DLL, and so destroyed after them all.
struct Runtime {
    Runtime() noexcept { InitializeCriticalSection(&section); }
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;
    ~Runtime() {
        __gnu_cxx::__freeres();
        // This frees the data of the threads that still run, too.
        if (slot != FLS_OUT_OF_INDEXES)
            FlsFree(slot);
        DeleteCriticalSection(&section);
    }

    // The runtime holds a mutex only for moments, so one lock and one condition stand for all.
    CRITICAL_SECTION section;
    CONDITION_VARIABLE changed = CONDITION_VARIABLE_INIT;
    // All thread-local variables share one key.
    DWORD slot = FLS_OUT_OF_INDEXES;
};

[[gnu::init_priority(101)]] Runtime g_runtime;

}  // namespace

int pthread_mutex_init(pthread_mutex_t*, const pthread_mutexattr_t*) {
    return 0;
}

int pthread_mutex_destroy(pthread_mutex_t*) {
    return 0;
}

int pthread_mutex_lock(pthread_mutex_t*) {
    EnterCriticalSection(&g_runtime.section);
    return 0;
}

int pthread_mutex_unlock(pthread_mutex_t*) {
    LeaveCriticalSection(&g_runtime.section);
    return 0;
}

int pthread_cond_wait(pthread_cond_t*, pthread_mutex_t*) {
    SleepConditionVariableCS(&g_runtime.changed, &g_runtime.section, INFINITE);
    return 0;
}

int pthread_cond_broadcast(pthread_cond_t*) {
    WakeAllConditionVariable(&g_runtime.changed);
    return 0;
}

int pthread_once(pthread_once_t* once, void (*initialize)()) {
    pthread_mutex_lock(nullptr);
    if (std::exchange(*once, 1) == PTHREAD_ONCE_INIT)
        initialize();
    return pthread_mutex_unlock(nullptr);
}

int pthread_key_create(pthread_key_t* key, void (*destroy)(void*)) {
    if (g_runtime.slot != FLS_OUT_OF_INDEXES)
        return EAGAIN;
    *key = g_runtime.slot = FlsAlloc(destroy);
    return *key == FLS_OUT_OF_INDEXES ? EAGAIN : 0;
}

void* pthread_getspecific(pthread_key_t key) {
    // Throwing comes here, and must not change the error that a handler is about to ask for.
    const DWORD error = GetLastError();
    void* const value = FlsGetValue(key);
    SetLastError(error);
    return value;
}

int pthread_setspecific(pthread_key_t key, const void* value) {
    return FlsSetValue(key, const_cast<void*>(value)) ? 0 : ENOMEM;
}

#endif
