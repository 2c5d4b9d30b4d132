#pragma once

#include "base/StringBase.h"
#include "base/Vector.h"
#include "base/WinApi.h"

namespace DataCache {
class ToAttrRequestDa;
class ToValuesDa;
}  // namespace DataCache

namespace DataCache::plugin {

// The host's side of IInterface::GetAttributes, which calls GetRequests, PutRequests,
// BeginInstanceAttributes and then AddInstanceAttribute for each custom property. The plug-in frees the
// arrays afterwards: a host that wants one swaps it out, copies it or detaches it during the call. Handles
// in them are the host's to release in any case.
struct IAttributeSink : IUnknown {
    virtual void Reserved() = 0;
    virtual void AddInstanceAttribute(const StringBase* name, ToValuesDa* values) = 0;
    virtual void BeginInstanceAttributes() = 0;

    // Appends the attributes that the host wants.
    virtual void GetRequests(qo::pkl::Vector<ToAttrRequestDa>& requests) = 0;

    // The same requests with their values.
    virtual void PutRequests(qo::pkl::Vector<ToAttrRequestDa>& requests) = 0;
};

}  // namespace DataCache::plugin
