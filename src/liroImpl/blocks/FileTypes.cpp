/*
 * Maps script types to the codes of the file library and decides, by plug-in version, which types
 * a script may read from binary or delimited data.
 */
#include "liroImpl/blocks/FileTypes.h"

#include "liroImpl/model/PluginVersion.h"
#include "liroImpl/model/com/ElementType.h"

namespace qo::qar::liroImpl {

util::file::DataTypeCode ToFileDataType(enumDataType type) {
    using enum util::file::DataTypeCode;
    switch (type) {
    case eNoType:
    case eTime:
        return None;
    case eI8:
        return Int8;
    case eI16:
        return Int16;
    case eI32:
        return Int32;
    case eI64:
        return Int64;
    case eByte:
        return UInt8;
    case eU16:
        return UInt16;
    case eU32:
        return UInt32;
    case eU64:
        return UInt64;
    case eR32:
        return Float32;
    case eR64:
        return Float64;
    case eString:
        return String;
    }
    // Each case above returns, so only a value that none of them lists gets here.
    throw com::cErrCode::kBadDataType;
}

bool IsBinaryValueType(enumDataType type, double pluginVersion) noexcept {
    return type == eI8 ? pluginVersion >= kVersion1_4 : com::IsNumericType(type);
}

bool IsDelimitedValueType(enumDataType type, double pluginVersion) noexcept {
    // The version gates eByte here but not in binary data, while eU16 and eU32 are refused in
    // delimited text at any version.
    if (type == eI8 || type == eByte)
        return pluginVersion >= kVersion1_4;
    return com::IsElementType(type) && type != eU16 && type != eU32;
}

}  // namespace qo::qar::liroImpl
