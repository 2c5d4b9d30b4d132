#include "liroImpl/processors/ProcessorInput.h"

#include <algorithm>

#include "liroImpl/model/ValueFlags.h"
#include "liroImpl/model/com/VariantTypes.h"

namespace qo::qar::liroImpl {
namespace {

bool MayHaveGaps(IChannelImpl& channel) {
    const auto intern = Query<CChannelIntern>(&channel);
    return !intern || intern->GetFlagState() != kAllValuesValid;
}

}  // namespace

HRESULT ProcessorInput::OpenAll(IProcessedChannelCollectionImpl& list, enumDataType type,
                                ProcessorVariant variant, std::vector<ProcessorInput>& inputs) {
    const bool asDoubles = variant == ProcessorVariant::kScaled && type == eR64;
    ComPtr<com::tIIteratorImpl<IChannelImpl>> iterator;
    if (const HRESULT result = list.NewEnum(iterator.Put()); FAILED(result))
        return result;
    for (ComPtr<IChannelImpl> channel; iterator->Next(channel.Put()) == S_OK;) {
        enumDataType inputType = eNoType;
        std::uint64_t size = 0;
        HRESULT result = GetInputType(*channel, inputType);
        // The list takes texts and times only into channels of their own type, so the doubles are numbers.
        const bool serves = inputType == type || asDoubles;
        if (SUCCEEDED(result) && serves)
            result = channel->get_Size(&size);
        if (FAILED(result) && result != E_HANDLE)
            return result;
        if (SUCCEEDED(result) && serves)
            inputs.push_back(ProcessorInput(*channel, size, type, asDoubles));
    }
    return S_OK;
}

ProcessorInput::ProcessorInput(IChannelImpl& channel, std::uint64_t size, enumDataType type, bool asDoubles)
    : m_transmitter(Query<IChannelValuesTransmitter>(&channel)),
      m_size(size),
      m_type(type),
      m_asDoubles(asDoubles),
      m_hasFlags(!m_transmitter || MayHaveGaps(channel)) {}

HRESULT ProcessorInput::ReadInputValues(std::uint64_t start, std::uint64_t count, void* values) const {
    if (!m_transmitter)
        return S_OK;
    std::uint64_t delivered = 0;
    const HRESULT result =
        m_asDoubles ? m_transmitter->GetValuesAsDouble(start, count, &delivered, static_cast<double*>(values))
                    : m_transmitter->GetValues(start, count, m_type, &delivered, values);
    return SUCCEEDED(result) && delivered < count ? E_UNEXPECTED : result;
}

HRESULT ProcessorInput::ReadFlags(std::uint64_t start, std::span<std::uint16_t> flags) const {
    if (!m_transmitter) {
        std::ranges::fill(flags, kNoValueFlag);
        return S_OK;
    }
    return flags.empty() ? S_OK : m_transmitter->GetFlags(start, flags.size(), flags.data());
}

HRESULT GetInputType(IChannelImpl& channel, enumDataType& type) {
    const HRESULT result = channel.get_DataType(&type);
    if (type == com::kHostTextType)
        type = eString;
    return result;
}

}  // namespace qo::qar::liroImpl
