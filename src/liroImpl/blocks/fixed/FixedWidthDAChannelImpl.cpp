#include "liroImpl/blocks/fixed/FixedWidthDAChannelImpl.h"

#include <algorithm>
#include <type_traits>

#include "liroImpl/blocks/BlockDirectAccessChannelImpl.h"
#include "liroImpl/blocks/ChannelFormatterImpl.h"

namespace qo::qar::liroImpl {
namespace {

using namespace util::file::fixedWidth;

constexpr std::uint32_t kDefaultCharacterCount = 10;

// The columns of a fixed-width channel, which its reader keeps. They can change at any time.
class FixedWidthChannelFormatterImpl final : public ChannelFormatterImpl<IFixedWidthChannelFormatterImpl> {
public:
    template <class Channel>
    FixedWidthChannelFormatterImpl(Channel& channel, IFixedWidthChannelReaderBase& reader)
        : ChannelFormatterImpl(channel), m_reader(reader) {}

    HRESULT get_CharacterCount(std::uint32_t* count) override {
        *count = m_reader.get_CharacterCount();
        return S_OK;
    }

    HRESULT put_CharacterCount(std::uint32_t count) override {
        m_reader.put_CharacterCount(count);
        return S_OK;
    }

    HRESULT get_SampleWidth(std::uint32_t* width) override {
        *width = m_reader.get_SampleWidth();
        return S_OK;
    }

    HRESULT put_SampleWidth(std::uint32_t width) override {
        m_reader.put_SampleWidth(width);
        return S_OK;
    }

private:
    IFixedWidthChannelReaderBase& m_reader;
};

// A channel of a fixed-width block. Scripts rely on all of its numbers and texts being valid, blank ones too;
// a text that gives no time has no value, and neither has an integer of a word for no finite number, which a
// float keeps as NaN or an infinity.
template <class T>
class FixedWidthDAChannelImpl final : public BlockDirectAccessChannelImpl<T> {
public:
    // Adding the reader is the last step that can fail.
    FixedWidthDAChannelImpl(const ChannelSeat& seat, IFixedWidthBlockReader& blockReader)
        : BlockDirectAccessChannelImpl<T>(seat), m_reader(blockReader.AddChannel<T>(kDefaultCharacterCount)) {
        if constexpr (kMayLackValues<T>)
            this->m_flagState = kPerValueFlags;
    }

    IAbstractChannelFormatterImpl* get_Formatter() override { return m_formatter.Share(); }

    HRESULT GetFlags(std::uint64_t start, std::uint64_t count, std::uint16_t* flags) override {
        if constexpr (!kMayLackValues<T>) {
            return BlockDirectAccessChannelImpl<T>::GetFlags(start, count, flags);
        } else {
            return this->WithBlock([&] {
                std::fill_n(flags, count, kValidFlag);
                m_reader->GetValueFlags(start, {flags, count}, kValidFlag);
                return S_OK;
            });
        }
    }

private:
    std::uint64_t CountValues() override { return m_reader->GetValueCount(); }

    std::uint64_t ReadValues(std::uint64_t start, std::span<T> values) override {
        return m_reader->GetValues(start, values.size(), values.data());
    }

    ComPtr<IFixedWidthChannelReader<T>> m_reader;
    FixedWidthChannelFormatterImpl m_formatter{*this, *m_reader};
};

}  // namespace

ComPtr<IDirectAccessChannelImpl> CreateFixedWidthChannel(const ChannelSeat& seat, enumDataType type,
                                                         IFixedWidthBlockReader& reader) {
    return com::VisitElementType(type,
                                 [&]<class T>(std::type_identity<T>) -> ComPtr<IDirectAccessChannelImpl> {
                                     return MakeCom<FixedWidthDAChannelImpl<T>>(seat, reader);
                                 });
}

}  // namespace qo::qar::liroImpl
