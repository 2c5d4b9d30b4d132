#include "liroImpl/blocks/delimited/StringBlockImpl.h"

#include "datacache/ErrCode.h"
#include "liroImpl/blocks/AbstractBlockImpl.h"
#include "liroImpl/blocks/FileTypes.h"
#include "liroImpl/blocks/delimited/StringDAChannelImpl.h"

namespace qo::qar::liroImpl {
namespace {

using util::file::ICsvBlock;
using util::file::ICsvChannels;

static_assert(kAutomaticBlockLength == ICsvChannels::kAllRows);

// Only a new channel drops the cell cache. Until then the cache keeps the position, length and number of
// columns that it was made with, and each channel reads the column of its current index.
class StringBlockImpl final : public AbstractBlockImpl<IStringBlockImpl>, public ILiroStringBlock {
public:
    StringBlockImpl(ICsvBlock* tokenizer, std::uint64_t position, PoolList& pools, double pluginVersion)
        : AbstractBlockImpl(position, pools, pluginVersion), m_tokenizer(tokenizer) {}

    ICsvChannels& GetCsvChannels() override {
        if (!m_cells) {
            const auto columns = static_cast<std::uint32_t>(Items().size());
            m_cells = util::file::CreateCsvChannels(m_position, m_tokenizer.Get(), columns, m_blockLength);
        }
        return *m_cells;
    }

private:
    ComPtr<IDirectAccessChannelImpl> CreateChannel(const ChannelSeat& seat, enumDataType type) override {
        if (!IsDelimitedValueType(type, PluginVersion()))
            throw com::cErrCode::kBadDataType;
        return CreateStringChannel(seat, type, *this);
    }

    void OnChannelAdded() noexcept override { m_cells.Reset(); }

    ComPtr<ICsvBlock> m_tokenizer;
    ComPtr<ICsvChannels> m_cells;
};

}  // namespace

ComPtr<IStringBlockImpl> CreateStringBlock(ICsvBlock* tokenizer, std::uint64_t position, PoolList& pools,
                                           double pluginVersion) {
    return MakeCom<StringBlockImpl>(tokenizer, position, pools, pluginVersion);
}

}  // namespace qo::qar::liroImpl
