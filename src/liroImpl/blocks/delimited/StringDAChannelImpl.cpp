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

// Times pass through their calendar fields, so many at a time. Hands `visit` each row's fields, and answers
// how many rows there were.
template <class Visit>
std::size_t VisitTimeFields(ICsvChannels& cells, std::uint32_t column, std::uint64_t start, std::size_t count,
                            Visit visit) {
    constexpr std::size_t kChunkSize = 4096;
    std::vector<util::conv::TimeFields> fields(std::min(count, kChunkSize));
    std::size_t done = 0;
    while (done < count) {
        const auto chunk = std::span(fields).first(std::min(fields.size(), count - done));
        const std::size_t read = cells.GetValues(column, start + done, chunk);
        for (std::size_t i = 0; i < read; ++i)
            visit(done + i, chunk[i]);
        done += read;
        if (read < chunk.size())
            break;
    }
    return done;
}

// Which texts of a column gave no time when its times were last read. A host asks for the flags of the range
// whose values it has just read, and they then need no second parse. What decided them is kept with them, so
// that they serve only while it is the same, and they serve once.
class TimesRead {
public:
    std::size_t Read(ICsvChannels& cells, std::uint32_t column, std::uint64_t start,
                     std::span<ToTimeDa> times) {
        Forget();
        std::vector<bool> none(times.size());
        const std::size_t read = VisitTimeFields(cells, column, start, times.size(),
                                                 [&](std::size_t i, const util::conv::TimeFields& f) {
                                                     times[i] = util::file::ToTime(f);
                                                     none[i] = !util::file::GaveTime(f);
                                                 });
        const util::file::ICsvBlock& tokenizer = *cells.GetCsvBlock();
        m_cells = ComPtr(&cells);
        m_format = ComPtr(tokenizer.GetTimeFormat());
        m_patternCount = m_format->PatternCount();
        m_encoding = tokenizer.GetCharacterFormat();
        m_column = column;
        m_start = start;
        none.resize(read);
        m_none = std::move(none);
        return read;
    }

    // Clears the flags of the texts that give no time.
    void Flag(ICsvChannels& cells, std::uint32_t column, std::uint64_t start,
              std::span<std::uint16_t> flags) {
        const util::file::ICsvBlock& tokenizer = *cells.GetCsvBlock();
        const bool known = m_cells.Get() == &cells && m_format.Get() == tokenizer.GetTimeFormat() &&
                           m_patternCount == m_format->PatternCount() &&
                           m_encoding == tokenizer.GetCharacterFormat() && m_column == column &&
                           start >= m_start && start - m_start + flags.size() <= m_none.size();
        if (known) {
            for (std::size_t i = 0; i < flags.size(); ++i)
                flags[i] = m_none[start - m_start + i] ? std::uint16_t{0} : flags[i];
        } else {
            VisitTimeFields(cells, column, start, flags.size(),
                            [&](std::size_t i, const util::conv::TimeFields& f) {
                                flags[i] = util::file::GaveTime(f) ? flags[i] : std::uint16_t{0};
                            });
        }
        Forget();
    }

    void Forget() noexcept {
        m_cells = nullptr;
        m_format = nullptr;
        m_none.clear();
    }

private:
    ComPtr<ICsvChannels> m_cells;
    ComPtr<util::conv::ITimeFormat> m_format;
    std::uint32_t m_patternCount = 0;
    util::file::Encoding m_encoding{};
    std::uint32_t m_column = 0;
    std::uint64_t m_start = 0;
    std::vector<bool> m_none;
};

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
                m_times.Flag(CellsFrom(start), this->m_index, start, {flags, flagged});
            return S_OK;
        });
    }

private:
    std::uint64_t CountValues() override { return m_stringBlock.GetCsvChannels().GetRowCount(); }

    // What it noted of the block's cells is let go with the block.
    void OnDetach() noexcept override { m_times.Forget(); }

    std::uint64_t ReadValues(std::uint64_t start, std::span<T> values) override {
        if constexpr (std::is_same_v<T, ToTimeDa>)
            return m_times.Read(CellsFrom(start), this->m_index, start, values);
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
    TimesRead m_times;  // for a channel of times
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
