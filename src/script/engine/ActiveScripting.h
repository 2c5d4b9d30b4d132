#pragma once

// The platform's Active Scripting interfaces.

#include "base/WinApi.h"

#include <activscp.h>
