#pragma once

#include <string_view>

// What the elements of the script's tree answer to get_Type and IsKindOf.
namespace qo::qar::liroImpl {

inline constexpr std::wstring_view kRootKind = L"mqx_root";
inline constexpr std::wstring_view kChannelGroupKind = L"mqx_channelgroup";
inline constexpr std::wstring_view kExplicitChannelKind = L"aomeasurementquantity";
inline constexpr std::wstring_view kImplicitChannelKind = L"implicit_linear aomeasurementquantity";
inline constexpr std::wstring_view kProcessedChannelKind = L"processed aomeasurementquantity";
inline constexpr std::wstring_view kDirectAccessChannelKind = L"directaccess aomeasurementquantity";

}  // namespace qo::qar::liroImpl
