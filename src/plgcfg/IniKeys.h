#pragma once

// The keys and values of the configuration files that more than one operation uses.
namespace PlgCfg {

// Of a source type, whose section bears its name.
namespace typeKey {
inline constexpr wchar_t kType[] = L"type";
inline constexpr wchar_t kPlugIn[] = L"PlugIn";
inline constexpr wchar_t kAlias[] = L"alias";
inline constexpr wchar_t kDefaultCfg[] = L"DefaultCfg";
inline constexpr wchar_t kCaching[] = L"Caching";
inline constexpr wchar_t kReadOnly[] = L"ReadOnly";
inline constexpr wchar_t kDefaultFileFilter[] = L"DefaultFileFilter";
inline constexpr wchar_t kFileFilter[] = L"FileFilter";
inline constexpr wchar_t kUserFileFilter[] = L"UserFileFilter";
inline constexpr wchar_t kOcx[] = L"ocx";
inline constexpr wchar_t kClsid[] = L"clsid";
inline constexpr wchar_t kProgId[] = L"ProgId";
inline constexpr wchar_t kIcon[] = L"Icon";
inline constexpr wchar_t kVersion[] = L"version";
inline constexpr wchar_t kHelpFile[] = L"HelpFile";
inline constexpr wchar_t kHelpId[] = L"HelpId";
inline constexpr wchar_t kSystem[] = L"System";
inline constexpr wchar_t kRefCount[] = L"RefCount";
inline constexpr wchar_t kDescription[] = L"Description";
inline constexpr wchar_t kModelType[] = L"ModelType";
inline constexpr wchar_t kProtected[] = L"Protected";
inline constexpr wchar_t kEditMode[] = L"EditMode";
inline constexpr wchar_t kLiroPluginParam[] = L"LiroPluginParam";
inline constexpr wchar_t kDefaultFilterCase[] = L"DefaultFilterCase";
}  // namespace typeKey

// Of a data source, likewise.
namespace sourceKey {
inline constexpr wchar_t kType[] = L"Type";
inline constexpr wchar_t kName[] = L"Name";
inline constexpr wchar_t kParams[] = L"Params";
inline constexpr wchar_t kProtected[] = L"Protected";
}  // namespace sourceKey

inline constexpr wchar_t kYes[] = L"YES";
inline constexpr wchar_t kNo[] = L"NO";

// The PlugIn of the types that scripts define.
inline constexpr wchar_t kOwnModuleName[] = L"LiroPlugin.dll";

inline constexpr wchar_t kTrovenarIndexType[] = L"TrovenarIndex";

}  // namespace PlgCfg
