#pragma once

#include <cstdint>

#include "base/WinApi.h"

namespace qo::qar::com {

// VARCMP_LT, VARCMP_EQ or VARCMP_GT.
HRESULT CompareShort(std::int16_t a, std::int16_t b) noexcept;

// The same, or what else VarCmp answers. Texts ignore case; times sort after all other values, and Null and
// Empty last.
HRESULT CompareVariants(const VARIANT& a, const VARIANT& b);

}  // namespace qo::qar::com
