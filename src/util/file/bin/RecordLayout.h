#pragma once

#include <cstdint>
#include <vector>

namespace qo::util::file::bin {

// A run of records, and the fields that lie side by side in each.
struct RecordLayout {
    std::uint64_t position = 0;
    std::uint64_t stride = 0;
    std::uint64_t count = 0;
    // The offset of each field inside a record, and last where the last field ends.
    std::vector<std::uint64_t> fieldBounds;

    bool operator==(const RecordLayout&) const = default;
};

}  // namespace qo::util::file::bin
