#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "base/ComPtr.h"
#include "datacache/Int128.h"
#include "hostapi/store/IColumn.h"
#include "hostapi/store/IInstance.h"

namespace liro::standin::core {

// One value with its flags.
struct Cell {
    std::variant<std::int64_t, double, std::wstring, DataCache::Int128> value;
    std::uint16_t flags = 15;
};

// The values of an attribute or a column. They are given as the type that is asked for: an integer as any
// number, a real number as a float or a double, and the rest only as what they are.
struct Series {
    std::int32_t type = 0;
    std::vector<Cell> cells;
};

// The values of one quantity.
struct ColumnData {
    qo::qar::Representation representation = qo::qar::Representation::Stored;
    std::uint32_t count = 0;
    // The values of a stored column, or the parameters of any other.
    std::shared_ptr<const Series> series;
};

qo::ComPtr<qo::qar::IAttribute> MakeAttribute(std::shared_ptr<const Series> series);
qo::ComPtr<qo::qar::IColumn> MakeColumn(ColumnData data);

}  // namespace liro::standin::core
