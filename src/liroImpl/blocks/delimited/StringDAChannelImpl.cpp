#include "liroImpl/blocks/delimited/StringDAChannelImpl.h"

#include <algorithm>
#include <span>
#include <type_traits>
#include <vector>

#include "liroImpl/blocks/BlockDirectAccessChannelImpl.h"
#include "liroImpl/blocks/ChannelFormatterImpl.h"
#include "liroImpl/blocks/FileTypes.h"
#include "util/file/Exception.h"

namespace qo::qar::liroImpl {
namespace {

using DataCache::ToTimeDa;
using util::file::ICsvChannels;

using StringChannelFormatterImpl = ChannelFormatterImpl<IStringChannelFormatterImpl>;

// Times pass through their calendar fields, so many at a time.
constexpr std::size_t kTimeChunkSize = 4096;

std::size_t ReadTimes(ICsvChannels& cells, std::uint32_t column, std::uint64_t start,
                      std::span<ToTimeDa> times) {
    std::vector<util::conv::TimeFields> fields(std::min(times.size(), kTimeChunkSize));
    std::size_t done = 0;
    while (done < times.size()) {
        const auto chunk = std::span(fields).first(std::min(fields.size(), times.size() - done));
        const std::size_t read = cells.GetValues(column, start + done, chunk);
        std::ranges::transform(chunk.first(read), times.subspan(done).begin(), util::conv::ToTime);
        done += read;
        if (read < chunk.size())
            break;
    }
    return done;
}

// A text that gives no time has no value.
void FlagNoTimes(ICsvChannels& cells, std::uint32_t column, std::uint64_t start,
                 std::span<std::uint16_t> flags) {
    std::vector<ToTimeDa> times(std::min(flags.size(), kTimeChunkSize));
    for (std::size_t done = 0; done < flags.size();) {
        const auto chunk = std::span(times).first(std::min(times.size(), flags.size() - done));
        const std::size_t read = ReadTimes(cells, column, start + done, chunk);
        for (std::size_t i = 0; i < read; ++i)
            flags[done + i] = chunk[i] == ToTimeDa() ? std::uint16_t{0} : flags[done + i];
        done += read;
        if (read < chunk.size())
            break;
    }
}

// A column of a string block. Each of its values has a flag of its own, since a cell may be empty or missing.
template <class T>
class StringDAChannelImpl final : public BlockDirectAccessChannelImpl<T> {
public:
    StringDAChannelImpl(const ChannelSeat& seat, ILiroStringBlock& block)
        : BlockDirectAccessChannelImpl<T>(seat), m_stringBlock(block) {
        this->m_flagState = kPerValueFlags;
    }

    IAbstractChannelFormatterImpl* get_Formatter() override { return m_formatter.Share(); }

    HRESULT GetFlags(std::uint64_t start, std::uint64_t count, std::uint16_t* flags) override {
        return this->WithBlock([&] {
            const std::size_t flagged = CellsFrom(start).GetValueFlags(
                this->m_index, ToFileDataType(com::DataTypeOf<T>()), start, {flags, count}, kValidFlag);
            if constexpr (std::is_same_v<T, ToTimeDa>)
                FlagNoTimes(CellsFrom(start), this->m_index, start, {flags, flagged});
            return S_OK;
        });
    }

private:
    std::uint64_t CountValues() override { return m_stringBlock.GetCsvChannels().GetRowCount(); }

    std::uint64_t ReadValues(std::uint64_t start, std::span<T> values) override {
        if constexpr (std::is_same_v<T, ToTimeDa>)
            return ReadTimes(CellsFrom(start), this->m_index, start, values);
        else
            return CellsFrom(start).GetValues(this->m_index, start, values);
    }

    // A range may run past the last line, but not start beyond its end.
    ICsvChannels& CellsFrom(std::uint64_t start) {
        if (start > CountValues())
            throw util::file::Exception(util::file::tStatus::InvalidArgument, L"Start beyond the block!");
        return m_stringBlock.GetCsvChannels();
    }

    ILiroStringBlock& m_stringBlock;
    StringChannelFormatterImpl m_formatter{*this};
};

}  // namespace

ComPtr<IDirectAccessChannelImpl> CreateStringChannel(const ChannelSeat& seat, enumDataType type,
                                                     ILiroStringBlock& block) {
    return com::VisitElementType(
        type, [&]<class T>(std::type_identity<T>) -> ComPtr<IDirectAccessChannelImpl> {
            if constexpr (std::is_same_v<T, ToTimeDa> ||
                          std::is_constructible_v<util::file::CellValues, std::span<T>>)
                return MakeCom<StringDAChannelImpl<T>>(seat, block);
            else
                throw com::cErrCode::kBadDataType;
        });
}

}  // namespace qo::qar::liroImpl
