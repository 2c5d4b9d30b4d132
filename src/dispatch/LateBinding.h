#pragma once

#include <span>

#include "base/WinApi.h"

// IDispatch's two working members, over a dispatch map.

namespace qo::dispatch {

class DispatchMap;

// The first name is a member's. The others would be its parameters', which have no ids.
HRESULT GetIDsOfNames(const DispatchMap& map, std::span<const LPOLESTR> names,
                      std::span<DISPID> ids) noexcept;

// Converts the arguments, calls the member on `target`, and raises what its failure code lists. The caller's
// arguments stay as they are. Trailing VARIANTs that were left out arrive as VT_ERROR. The last three
// arguments may be null. Throws std::bad_alloc when not even the error can be worded.
HRESULT Invoke(const DispatchMap& map, IDispatch& target, DISPID id, WORD flags, const DISPPARAMS& parameters,
               VARIANT* result, EXCEPINFO* exception, UINT* badArgument);

}  // namespace qo::dispatch
