#pragma once

#include "base/StringBase.h"

namespace PlgCfg {

// Not empty, and without any of / ' . ; = + < > | [ ] " and the backslash.
bool IsValidSourceTypeName(const StringBase& name);

// One of the types that come with the host.
bool IsBuiltInSourceType(const StringBase& name);

// A section is a registration when it names both its type and its plug-in.
bool IsValidTypeSection(const StringBase& name, const StringBase& file);

// Taken are the names that the host reserves and those of registrations. Any other section of the name is a
// leftover, and is deleted to free it.
bool IsSourceTypeTaken(const StringBase& name, const StringBase& file);

}  // namespace PlgCfg
