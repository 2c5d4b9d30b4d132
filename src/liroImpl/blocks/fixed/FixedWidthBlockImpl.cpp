/*
 * Offers a block of fixed-width lines whose position, length, width and columns are kept by one
 * reader. The factory makes that reader, gives it the line feeds and trim characters, and then
 * moves it into the block. Channels are made over the same reader and add their columns to it. The
 * hooks for removal and swapping repeat each such change of the block's channel list there, so
 * that an index means the same channel on both sides.
 */
#include "liroImpl/blocks/fixed/FixedWidthBlockImpl.h"

#include <utility>

#include "liroImpl/blocks/AbstractBlockImpl.h"
#include "liroImpl/blocks/fixed/FixedWidthDAChannelImpl.h"
#include "liroImpl/model/PluginVersion.h"
#include "liroImpl/model/com/ElementType.h"
#include "liroImpl/model/com/Guarded.h"

namespace qo::qar::liroImpl {
namespace {

using namespace util::file::fixedWidth;

// Lengths pass to and from the reader unconverted, so the number that stands for an automatic
// length has to be the same on both sides.
static_assert(kAutomaticBlockLength == kAllLines);

// The block's settings live in its reader, whose channels it keeps in step with its own.
class FixedWidthBlockImpl final : public AbstractBlockImpl<IFixedWidthBlockImpl> {
public:
    // The base is initialized before the member, so the position is read while the parameter still
    // holds the reader. Later positions go to the reader alone, which is why the getters ask it
    // too.
    FixedWidthBlockImpl(ComPtr<IFixedWidthBlockReader> reader, PoolList& pools, double pluginVersion)
        : AbstractBlockImpl(reader->get_Position(), pools, pluginVersion), m_reader(std::move(reader)) {}

    HRESULT get_BlockLength(std::uint64_t* length) override {
        *length = m_reader->get_BlockLength();
        return S_OK;
    }

    HRESULT get_Position(std::uint64_t* position) override {
        *position = m_reader->get_Position();
        return S_OK;
    }

    HRESULT put_BlockLength(std::uint64_t length) override { return m_reader->put_BlockLength(length); }
    HRESULT put_Position(std::uint64_t position) override { return m_reader->put_Position(position); }
    HRESULT get_BlockWidth(std::int32_t* width) override { return m_reader->get_BlockWidth(width); }
    HRESULT put_BlockWidth(std::int32_t width) override { return m_reader->put_BlockWidth(width); }

private:
    ComPtr<IDirectAccessChannelImpl> CreateChannel(const ChannelSeat& seat, enumDataType type) override {
        // Types that aren't numeric need version 1.5 or later. The test comes before the channel
        // is made, so a refused type adds no columns to the reader.
        if (!com::IsNumericType(type) && PluginVersion() < kVersion1_5)
            throw com::cErrCode::kBadDataType;
        return CreateFixedWidthChannel(seat, type, *m_reader);
    }

    void OnChannelRemoved(std::uint32_t index) noexcept override { m_reader->Remove(index); }
    void OnAllChannelsRemoved() noexcept override { m_reader->RemoveAll(); }
    void OnChannelsSwapped(std::uint32_t first, std::uint32_t second) noexcept override {
        m_reader->Swap(first, second);
    }

    ComPtr<IFixedWidthBlockReader> m_reader;
};

}  // namespace

HRESULT CreateFixedWidthBlock(util::file::IFileIO* file, std::uint64_t position,
                              util::file::Encoding encoding, util::conv::INumericFormat* numericFormat,
                              util::conv::ITimeFormat* timeFormat, std::wstring_view lineFeeds,
                              std::wstring_view trimCharacters, PoolList& pools, double pluginVersion,
                              IFixedWidthBlockImpl** block) {
    return com::Guarded([&] {
        auto reader =
            CreateFixedWidthBlockReader(file, position, encoding, numericFormat, timeFormat, pluginVersion);
        reader->SetLineFeeds(lineFeeds);
        reader->SetTrimCharacters(trimCharacters);
        const ComPtr<IFixedWidthBlockImpl> made =
            MakeCom<FixedWidthBlockImpl>(std::move(reader), pools, pluginVersion);
        return HandOut(made.Get(), block);
    });
}

}  // namespace qo::qar::liroImpl
