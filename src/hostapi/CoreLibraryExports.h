#pragma once

#include <cstdint>

#include "base/StringBase.h"

// What qarex.dll, the host's core library, exports. It counts as missing unless it has all five functions.
namespace qo::qar {

struct IEnvironment;

// "Init" and "Cleanup". They are called in pairs, which may nest.
using CoreLifeFunction = void();

// "qarGetEnvironment": the environment, with a reference for the caller. A failure sets `*error`.
using GetEnvironmentFunction = IEnvironment*(std::int32_t version, const StringBase* text,
                                             std::int32_t client, std::int32_t* error);

// "qarCreateContainer" and "qarCreateInstList". What the arguments mean is between caller and library.
using CoreCreateFunction = void*(std::int32_t* error, void* first, void* second, void* third);

}  // namespace qo::qar
