#include "liroImpl/processors/ProcessorIntern.h"

#include "liroImpl/model/com/Guarded.h"

namespace qo::qar::liroImpl {

ProcessorIntern::ProcessorIntern(IChannelProcessorImpl& outer, enumDataType type, ProcessorVariant variant)
    : m_outer(outer), m_type(type), m_variant(variant) {}

template <class Operation>
HRESULT ProcessorIntern::WithInputs(IProcessedChannelCollectionImpl& list,
                                    Operation operation) const noexcept {
    return com::Guarded([&] {
        std::vector<ProcessorInput> inputs;
        const HRESULT result = ProcessorInput::OpenAll(list, m_type, m_variant, inputs);
        return FAILED(result) ? result : operation(inputs);
    });
}

HRESULT ProcessorIntern::GetSize(IProcessedChannelCollectionImpl* list, std::uint64_t* size) {
    *size = 0;
    return WithInputs(*list, [&](Inputs inputs) {
        for (const ProcessorInput& input : inputs)
            *size = CombineSizes(*size, input.Size());
        return S_OK;
    });
}

HRESULT ProcessorIntern::GetValues(IProcessedChannelCollectionImpl* list, std::uint64_t start,
                                   std::uint64_t count, enumDataType requestedType, std::uint64_t* read,
                                   void* values) {
    return WithInputs(*list, [&](Inputs inputs) {
        return ComputeValues(Serves(requestedType) ? inputs : Inputs(), start, count, *read, values);
    });
}

HRESULT ProcessorIntern::GetFlags(IProcessedChannelCollectionImpl* list, std::uint64_t start,
                                  std::uint64_t count, std::uint16_t* flags) {
    return WithInputs(*list, [&](Inputs inputs) { return ComputeFlags(inputs, start, {flags, count}); });
}

// The newer variant gives numbers as doubles only.
bool ProcessorIntern::Serves(enumDataType requestedType) const {
    const enumDataType type = requestedType == eNoType ? m_type : requestedType;
    return m_variant == ProcessorVariant::kRaw || m_type == eR64 || type == eString || type == eTime;
}

}  // namespace qo::qar::liroImpl
