#pragma once

// The entities of the host's model through which the tree is seen; SequenceName gives the rest.
namespace PLUGIN {

inline constexpr wchar_t kRootEntity[] = L"mqx_root";
inline constexpr wchar_t kGroupEntity[] = L"mqx_channelgroup";
inline constexpr wchar_t kChannelEntity[] = L"mqx_channel";
inline constexpr wchar_t kSubmatrixEntity[] = L"submatrix";
inline constexpr wchar_t kLocalColumnEntity[] = L"localcolumn";

}  // namespace PLUGIN
