#pragma once

#include <string>

#include "dispatch/DispatchMap.h"
#include "liroImpl/model/com/VariantTypes.h"

// The words and error rows that the dispatch maps of several classes share.

namespace qo::automation {

// A file with a dispatch map needs both.
using namespace dispatch;

// The VARIANT type of an argument, such as "VT_BSTR".
template <std::size_t kIndex>
std::wstring VarTypeOfArgument(const FailedCall& call) {
    return std::wstring(qar::com::VarTypeName(call.arguments[kIndex]));
}

// The name of an argument that is a data type, such as "eR64".
template <std::size_t kIndex>
std::wstring DataTypeArgument(const FailedCall& call) {
    return std::wstring(qar::com::DataTypeName(static_cast<enumDataType>(call.arguments[kIndex].lVal)));
}

// The name of a channel object's data type, as DataTypeName or as ScriptTypeName gives it.
std::wstring DataTypeOfChannel(IDispatch& channel);
std::wstring ScriptTypeOfChannel(IDispatch& channel);

inline std::wstring DataTypeOfTarget(const FailedCall& call) {
    return DataTypeOfChannel(call.target);
}

inline constexpr ErrorRow kNotLoadedData{E_NOTIMPL, kMsgNotLoadedData};
inline constexpr ErrorRow kNotImplemented{E_NOTIMPL, kMsgNotImplemented, MemberName};
inline constexpr ErrorRow kBadIndex{E_INVALIDARG, kMsgIndexOutOfRange, Argument<0>, MemberName};
inline constexpr ErrorRow kBadValue{E_INVALIDARG, kMsgValueOutOfRange, Argument<0>, MemberName};
// A number that the type of the member's argument can't hold.
inline constexpr ErrorRow kBeyondType{DISP_E_OVERFLOW, kMsgValueOutOfRange, Argument<0>, MemberName};
inline constexpr ErrorRow kLoadingForbidden{E_ACCESSDENIED, kMsgLoadingForbidden};

inline constexpr ErrorRow kNeitherNameNorIndex{DISP_E_TYPEMISMATCH, kMsgNeitherNameNorIndex, MemberName};
inline constexpr ErrorRow kNoSuchItem{E_INVALIDARG, kMsgNoSuchItem, Argument<0>};

// The members that all collections have.
inline constexpr ErrorRow kItemErrors[] = {kNeitherNameNorIndex, kNoSuchItem};
inline constexpr ErrorRow kRemoveErrors[] = {
    kNeitherNameNorIndex, kNoSuchItem, kNotLoadedData, {E_ACCESSDENIED, kMsgPropertyReadOnly, Argument<0>}};
inline constexpr ErrorRow kRemoveAllErrors[] = {kNotLoadedData, {E_ACCESSDENIED, kMsgChannelsInUse}};

}  // namespace qo::automation
