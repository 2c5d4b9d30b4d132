#pragma once

#include "datacache/EnumDataType.h"
#include "util/file/DataTypeCode.h"

// The script's element types as data files hold them.
namespace qo::qar::liroImpl {

// None for eNoType and eTime. Throws cErrCode::kBadDataType for a code that names no type.
util::file::DataTypeCode ToFileDataType(enumDataType type);

// Whether a script of that plug-in version can read the type from binary data, and from delimited text.
bool IsBinaryValueType(enumDataType type, double pluginVersion) noexcept;
bool IsDelimitedValueType(enumDataType type, double pluginVersion) noexcept;

}  // namespace qo::qar::liroImpl
