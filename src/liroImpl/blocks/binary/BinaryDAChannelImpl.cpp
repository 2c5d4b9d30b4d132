#include "liroImpl/blocks/binary/BinaryDAChannelImpl.h"

#include <algorithm>
#include <span>
#include <type_traits>

#include "liroImpl/blocks/BlockDirectAccessChannelImpl.h"
#include "liroImpl/blocks/FileTypes.h"
#include "liroImpl/blocks/binary/BinaryChannelFormatterImpl.h"

namespace qo::qar::liroImpl {
namespace {

namespace bin = util::file::bin;

ComPtr<bin::IChannel> CreateReader(ILiroBinaryBlock& block, std::uint32_t index, enumDataType type,
                                   std::int32_t byteOrder) {
    bin::IFile& file = block.GetFile();
    return file.CreateChannel({.count = block.GetEffectiveBlockLength(),
                               .recordOffset = block.GetChannelOffset(index),
                               .position = block.GetPosition(),
                               .stride = block.GetEffectiveBlockWidth(),
                               .path = file.GetPath(),
                               .dataType = ToFileDataType(type),
                               .byteOrder = static_cast<bin::ByteOrder>(byteOrder)});
}

// A field of a binary block. The first read fixes its place, byte order and number of values for good; its
// bit mask goes on following the settings. Its size is the lesser of that number and the block's length now,
// and it delivers no value beyond its size: a block made longer later gives it no more values, and a block
// made shorter leaves the bytes behind its new end unread.
template <class T>
class BinaryDAChannelImpl final : public BlockDirectAccessChannelImpl<T> {
public:
    BinaryDAChannelImpl(const ChannelSeat& seat, ILiroBinaryBlock& block, enumByteOrder byteOrder)
        : BlockDirectAccessChannelImpl<T>(seat),
          m_binaryBlock(block),
          m_formatter(*this, byteOrder, seat.pluginVersion) {}

    IAbstractChannelFormatterImpl* get_Formatter() override { return m_formatter.Share(); }
    bool IsFormatChangeable() override { return !m_reader; }

private:
    std::uint64_t CountValues() override {
        const std::uint64_t length = m_binaryBlock.GetEffectiveBlockLength();
        return m_reader ? std::min(length, m_reader->GetSize()) : length;
    }

    std::uint64_t ReadValues(std::uint64_t start, std::span<T> values) override {
        bin::IChannel& reader = EnsureReader();
        const std::uint64_t size = CountValues();
        values = values.first(start < size ? std::min<std::uint64_t>(values.size(), size - start) : 0);
        // A script may look at a value of each channel as it adds them, and shares nothing by that.
        if (values.size() > 1)
            m_binaryBlock.DescribeRecords();
        const std::uint64_t read =
            reader.ReadValues(reader.GetInfo().dataType, start, values.size(), values.data());
        if constexpr (std::is_integral_v<T>)
            m_formatter.ApplyBitMask(values.first(read));
        return read;
    }

    // The reader over the block's layout as it is at the first read.
    bin::IChannel& EnsureReader() {
        if (!m_reader)
            m_reader =
                CreateReader(m_binaryBlock, this->m_index, com::DataTypeOf<T>(), m_formatter.get_ByteOrder());
        return *m_reader;
    }

    void OnDetach() noexcept override { m_reader.Reset(); }

    ILiroBinaryBlock& m_binaryBlock;
    BinaryChannelFormatterImpl m_formatter;
    ComPtr<bin::IChannel> m_reader;
};

}  // namespace

ComPtr<IDirectAccessChannelImpl> CreateBinaryChannel(const ChannelSeat& seat, enumDataType type,
                                                     ILiroBinaryBlock& block, enumByteOrder byteOrder) {
    return com::VisitElementType(type,
                                 [&]<class T>(std::type_identity<T>) -> ComPtr<IDirectAccessChannelImpl> {
                                     if constexpr (std::is_arithmetic_v<T>)
                                         return MakeCom<BinaryDAChannelImpl<T>>(seat, block, byteOrder);
                                     else
                                         throw com::cErrCode::kBadDataType;
                                 });
}

}  // namespace qo::qar::liroImpl
