#pragma once

#include "base/InterfaceId.h"
#include "datacache/ToTimeDa.h"

namespace qo::qar::com {

// The hidden side of the script's time object.
//
// This is how every object that a script passes back is unwrapped: the automation object answers the id of
// the implementation interface with exactly one reference, so Query<Interface>(object) needs no balancing.
class IQarTimeIntern : public IUnknown {
public:
    static constexpr IID kIid = pkl::MakeGuid("{E377451C-367F-452D-9F6E-78E77C835CBF}");

    // Valid while the object lives.
    virtual const DataCache::ToTimeDa* GetTime() = 0;
};

// A new time object with its first reference, or E_OUTOFMEMORY. The automation layer supplies it.
HRESULT CreateTimeObject(const DataCache::ToTimeDa& time, IDispatch** object) noexcept;

}  // namespace qo::qar::com
