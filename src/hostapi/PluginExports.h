#pragma once

#include <cstdint>

#include "base/InterfaceId.h"

namespace DataCache {
class ToIntMsgDa;
}

// The two functions that the DLL exports. They throw nothing: failures are written into the status.
namespace DataCache::plugin {

struct IHost;

enum DriverInitReason : std::int16_t { kDriverStart = 0, kDriverStop = 1 };

// The host calls it with kDriverStart and a clear status before it loads any data source.
using DriverInitFunction = void(void* unused, std::int16_t reason, ToIntMsgDa* status);
inline constexpr char kDriverInitName[] = "QAR_130_DriverInit";

// For the id of IInterface it makes a new object, with one reference. Success does not touch the status.
using QueryPluginFunction = void(IHost* host, void* unused, const IID* id, void** out, ToIntMsgDa* status);
inline constexpr char kQueryPluginName[] = "QAR_130_QAP";

// An interface that a plug-in need not have. Ours answers null, and no failure.
inline constexpr IID kOptionalInterfaceId = qo::pkl::MakeGuid("{96F63459-F9F7-48AF-B664-11A6E884F427}");

}  // namespace DataCache::plugin
