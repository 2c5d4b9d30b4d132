#include "core/Series.h"

#include <any>
#include <list>
#include <span>
#include <type_traits>

#include "core/Object.h"

namespace liro::standin::core {
namespace {

using DataCache::Int128;

template <class T>
T As(const Cell& cell) {
    const auto convert = []<class Stored>(const Stored& value) -> T {
        constexpr bool kIsNumber = (std::is_integral_v<Stored> && std::is_arithmetic_v<T>) ||
                                   (std::is_floating_point_v<Stored> && std::is_floating_point_v<T>);
        constexpr bool kIsText = std::is_same_v<Stored, std::wstring> && std::is_same_v<T, StringBase>;
        if constexpr (kIsNumber || kIsText || std::is_same_v<Stored, T>)
            return static_cast<T>(value);
        else
            Fail(L"the value has another type");
    };
    return std::visit(convert, cell.value);
}

class Attribute final : public Object<Both<IAttribute, IAttributeValues>> {
public:
    explicit Attribute(std::shared_ptr<const Series> series) : m_series(std::move(series)) {}

    std::uint32_t GetCount() override {
        return Reply("Attribute::GetCount", std::uint32_t(m_series->cells.size()));
    }
    std::int32_t GetDataType() override { return Reply("Attribute::GetDataType", m_series->type); }
    std::uint8_t GetUInt8(std::int32_t index) override { return Get<std::uint8_t>(index); }
    std::uint16_t GetUInt16(std::int32_t index) override { return Get<std::uint16_t>(index); }
    std::uint32_t GetUInt32(std::int32_t index) override { return Get<std::uint32_t>(index); }
    std::int16_t GetInt16(std::int32_t index) override { return Get<std::int16_t>(index); }
    std::int32_t GetInt32(std::int32_t index) override { return Get<std::int32_t>(index); }
    float GetFloat(std::int32_t index) override { return Get<float>(index); }
    double GetDouble(std::int32_t index) override { return Get<double>(index); }
    void GetText(StringBase& text, std::int32_t index) override { text = Get<StringBase>(index); }
    void GetTime(Int128& time, std::int32_t index) override { time = Get<Int128>(index); }
    std::uint16_t GetFlags(std::int32_t index) override {
        return Reply("Attribute::GetFlags", m_series->cells.at(index).flags);
    }

private:
    template <class T>
    T Get(std::int32_t index) const {
        return Reply("Attribute::GetValue", As<T>(m_series->cells.at(index)));
    }

    std::shared_ptr<const Series> m_series;
};

// Each array is made on first use, with not an element to spare.
class Block final : public Object<Only<IValueBlock>> {
public:
    Block(std::shared_ptr<const Series> series, std::size_t first, std::size_t count)
        : m_series(std::move(series)), m_cells(std::span(m_series->cells).subspan(first, count)) {
        m_flags.reserve(count);
        for (const Cell& cell : m_cells)
            m_flags.push_back(cell.flags);
    }

    std::uint32_t GetCount() override { return Reply("Block::GetCount", std::uint32_t(m_cells.size())); }
    std::int32_t GetDataType() override { return Reply("Block::GetDataType", m_series->type); }
    const std::uint8_t* GetUInt8s() override { return Get<std::uint8_t>(); }
    const std::uint16_t* GetUInt16s() override { return Get<std::uint16_t>(); }
    const std::uint32_t* GetUInt32s() override { return Get<std::uint32_t>(); }
    const std::int8_t* GetInt8s() override { return Get<std::int8_t>(); }
    const std::int16_t* GetInt16s() override { return Get<std::int16_t>(); }
    const std::int32_t* GetInt32s() override { return Get<std::int32_t>(); }
    const std::int64_t* GetInt64s() override { return Get<std::int64_t>(); }
    const float* GetFloats() override { return Get<float>(); }
    const double* GetDoubles() override { return Get<double>(); }
    const StringBase* GetTexts() override { return Get<StringBase>(); }
    const Int128* GetTimes() override { return Get<Int128>(); }
    const std::uint16_t* GetFlags() override {
        return Control::Instance().Enter("Block::GetFlags") ? m_flags.data() : nullptr;
    }

private:
    template <class T>
    const T* Get() {
        if (!Control::Instance().Enter("Block::GetValues"))
            return nullptr;
        for (const std::any& array : m_arrays) {
            if (const auto* made = std::any_cast<std::vector<T>>(&array))
                return made->data();
        }
        std::vector<T> values(m_cells.size());
        std::ranges::transform(m_cells, values.begin(), As<T>);
        return std::any_cast<std::vector<T>&>(m_arrays.emplace_back(std::move(values))).data();
    }

    std::shared_ptr<const Series> m_series;
    std::span<const Cell> m_cells;
    std::vector<std::uint16_t> m_flags;
    std::list<std::any> m_arrays;
};

class Column final : public Object<Both<IColumn, IColumnRepresentation>> {
public:
    explicit Column(ColumnData data) : m_data(std::move(data)) {}

    std::uint32_t GetCount() override { return Reply("Column::GetCount", m_data.count); }
    std::int32_t GetDataType() override { return Reply("Column::GetDataType", m_data.series->type); }

    IValueBlock* ReadBlock(std::uint64_t first, std::uint64_t count) override {
        return ReplyObject("Column::ReadBlock", [&] {
            if (IsLinear() || first > m_data.count || count > m_data.count - first)
                Fail(L"the column has no such values");
            return MakeCom<Block>(m_data.series, first,
                                  std::min<std::uint64_t>(count, Control::Instance().BlockLimit()));
        });
    }

    IValueBlock* GetRepresentation(Representation& representation) override {
        representation = m_data.representation;
        return ReplyObject("Column::GetRepresentation", [&] {
            return MakeCom<Block>(m_data.series, 0, IsLinear() ? m_data.series->cells.size() : 0);
        });
    }

private:
    bool IsLinear() const { return m_data.representation == Representation::ImplicitLinear; }

    ColumnData m_data;
};

}  // namespace

ComPtr<IAttribute> MakeAttribute(std::shared_ptr<const Series> series) {
    return MakeCom<Attribute>(std::move(series));
}

ComPtr<IColumn> MakeColumn(ColumnData data) {
    return MakeCom<Column>(std::move(data));
}

}  // namespace liro::standin::core
