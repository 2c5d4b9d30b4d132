#pragma once

#include <cstdint>

#include "base/StringBase.h"
#include "util/file/DataTypeCode.h"

namespace qo::util::file::bin {

enum class ByteOrder : std::uint32_t { FileDefault = 0, LittleEndian = 1, BigEndian = 2 };

// Where the values of a channel lie in its file.
struct ChannelInfo {
    std::uint64_t count = 0;
    std::uint64_t reserved = 0;      // the values that the channel's range has room for
    std::uint64_t recordOffset = 0;  // of the channel's values inside a record
    std::uint64_t position = 0;      // of the data, or of the first record
    std::uint64_t stride = 0;        // the width of a record; 0 for values that follow one another
    std::uint64_t valuesPerBlock = 1;
    StringBase path;
    DataTypeCode dataType = DataTypeCode::None;
    ByteOrder byteOrder = ByteOrder::FileDefault;
    bool fixedSize = true;  // otherwise the size follows from the file's, not from `count`

    std::uint64_t ValueSize() const { return GetDataTypeSize(dataType); }

    // Whether other data lie between the values.
    bool IsBlockMode() const { return stride != 0 && stride != ValueSize(); }

    // Leaves a channel of the same type without values.
    void Reset() {
        count = reserved = position = stride = 0;
        valuesPerBlock = 1;
        path = L"";
        fixedSize = true;
    }
};

}  // namespace qo::util::file::bin
