/*
 * Lays out binary records from the types of a block's channels and tells the file about that
 * layout. Field bounds are summed on demand and cached; the record width builds on the last bound,
 * and the record count on the width and the file size. The hooks for added, removed and swapped
 * channels drop just what has gone stale, and DescribeRecords passes the layout on again only
 * after a change.
 */
#include "liroImpl/blocks/binary/BinaryBlockImpl.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "datacache/ErrCode.h"
#include "liroImpl/blocks/AbstractBlockImpl.h"
#include "liroImpl/blocks/FileTypes.h"
#include "liroImpl/blocks/binary/BinaryDAChannelImpl.h"

namespace qo::qar::liroImpl {
namespace {

namespace bin = util::file::bin;

constexpr std::int32_t kAutomaticBlockWidth = -1;
// No count is larger, so that an automatic length takes every record that the file holds.
static_assert(kAutomaticBlockLength == UINT64_MAX);

// Records that hold one value of each channel, in the order of the channels, and then any spare bytes.
class BinaryBlockImpl final : public AbstractBlockImpl<IBinaryBlockImpl>, public ILiroBinaryBlock {
public:
    BinaryBlockImpl(bin::IFile* file, std::uint64_t position, PoolList& pools, enumByteOrder byteOrder,
                    double pluginVersion)
        : AbstractBlockImpl(position, pools, pluginVersion), m_file(file), m_byteOrder(byteOrder) {}

    HRESULT get_BlockWidth(std::int32_t* width) override {
        *width = m_blockWidth;
        return S_OK;
    }

    HRESULT put_BlockWidth(std::int32_t width) override {
        // 0 passes too and acts like -1, since the effective width never falls below what the
        // channels take up.
        if (width < kAutomaticBlockWidth)
            return E_INVALIDARG;
        m_blockWidth = width;
        return S_OK;
    }

    std::uint64_t GetPosition() const override { return m_position; }
    std::uint64_t GetChannelOffset(std::uint32_t index) override { return FieldBounds()[index]; }

    std::uint64_t GetEffectiveBlockLength() override {
        const std::uint64_t width = GetEffectiveBlockWidth();
        const std::uint64_t fileSize = m_file->GetFileSize();
        // The two tests keep a zero width from dividing and a position past the end from wrapping
        // the unsigned difference. With 100 bytes, position 20 and width 12, held is 6 and the 8
        // bytes left over are not counted.
        const std::uint64_t held = width == 0 || m_position > fileSize ? 0 : (fileSize - m_position) / width;
        return std::min(m_blockLength, held);
    }

    std::uint64_t GetEffectiveBlockWidth() override {
        return std::max(FieldBounds().back(), static_cast<std::uint64_t>(std::max(m_blockWidth, 0)));
    }

    bin::IFile& GetFile() const override { return *m_file; }

    void DescribeRecords() override {
        const Extent extent{m_position, GetEffectiveBlockWidth(), GetEffectiveBlockLength()};
        // A new position, block width or file size does not reset m_described, so it has to show
        // up in this comparison.
        if (m_described != extent) {
            m_file->DescribeRecords({extent.position, extent.width, extent.length, FieldBounds()});
            // Stored after the call, so that a description that threw is tried again.
            m_described = extent;
        }
    }

private:
    struct Extent {
        std::uint64_t position;
        std::uint64_t width;
        std::uint64_t length;

        bool operator==(const Extent&) const = default;
    };

    ComPtr<IDirectAccessChannelImpl> CreateChannel(const ChannelSeat& seat, enumDataType type) override {
        if (!IsBinaryValueType(type, PluginVersion()))
            throw com::cErrCode::kBadDataType;
        return CreateBinaryChannel(seat, type, *this, m_byteOrder);
    }

    // The bounds found so far still hold, because a new channel comes after the others.
    void OnChannelAdded() noexcept override { m_described.reset(); }
    void OnChannelRemoved(std::uint32_t index) noexcept override { ForgetFieldsFrom(index); }
    void OnAllChannelsRemoved() noexcept override { ForgetFieldsFrom(0); }
    void OnChannelsSwapped(std::uint32_t first, std::uint32_t second) noexcept override {
        ForgetFieldsFrom(std::min(first, second));
    }

    void ForgetFieldsFrom(std::size_t index) noexcept {
        // The bound at index is where the first changed channel starts, and it still holds: with
        // bounds 0, 2, 10, 14, removing channel 1 leaves 0, 2. The min lets the vector only
        // shrink, so no zero bounds are added and nothing is allocated in this noexcept method.
        m_fieldBounds.resize(std::min(m_fieldBounds.size(), index + 1));
        m_described.reset();
    }

    // The offset of each channel, and last where the last one ends.
    const std::vector<std::uint64_t>& FieldBounds() {
        // Runs until there is one bound more than there are channels; sizes 2 and 8 give 0, 2, 10.
        while (m_fieldBounds.size() <= Items().size()) {
            enumDataType type = eNoType;
            Items()[m_fieldBounds.size() - 1]->get_DataType(&type);
            m_fieldBounds.push_back(m_fieldBounds.back() + util::file::GetDataTypeSize(ToFileDataType(type)));
        }
        return m_fieldBounds;
    }

    ComPtr<bin::IFile> m_file;
    enumByteOrder m_byteOrder;
    std::int32_t m_blockWidth = kAutomaticBlockWidth;
    // As far as they were asked for and still hold, so that no question has to walk all channels.
    std::vector<std::uint64_t> m_fieldBounds{0};
    // What the file was told, unless the channels have changed since.
    std::optional<Extent> m_described;
};

}  // namespace

ComPtr<IBinaryBlockImpl> CreateBinaryBlock(bin::IFile* file, std::uint64_t position, PoolList& pools,
                                           enumByteOrder byteOrder, double pluginVersion) {
    return MakeCom<BinaryBlockImpl>(file, position, pools, byteOrder, pluginVersion);
}

}  // namespace qo::qar::liroImpl
