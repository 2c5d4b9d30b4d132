#include <utility>

#include "liroImpl/model/PluginVersion.h"
#include "liroImpl/model/channels/ChannelBase.h"
#include "liroImpl/model/com/CollectionImpl.h"
#include "liroImpl/processors/ProcessorFactory.h"
#include "liroImpl/processors/ProcessorInput.h"

namespace qo::qar::liroImpl {
namespace {

// The inputs of one processed channel. They stay in their own groups, and may be listed more than once.
class ProcessedChannelCollectionImpl final
    : public RefCounted<com::tCollectionImpl<IProcessedChannelCollectionImpl>> {
public:
    ProcessedChannelCollectionImpl(enumDataType type, double version) : m_type(type), m_version(version) {}

    HRESULT Add(IChannelImpl* input) override {
        if (!input)
            return E_POINTER;
        return com::Guarded([&] {
            const HRESULT result = Check(*input);
            if (SUCCEEDED(result))
                Append(*input);
            return result;
        });
    }

private:
    HRESULT Check(IChannelImpl& input) const {
        if (IsOfKind(input, kProcessedChannelKind))
            return E_ACCESSDENIED;
        const bool takesAnyNumber = m_version >= kVersion1_7;
        enumDataType type = eNoType;
        if (FAILED(GetInputType(input, type)) || (takesAnyNumber && type == eNoType))
            return E_UNEXPECTED;
        // A text or a time channel would pass over the numbers of another input and report success.
        return type == m_type || (takesAnyNumber && !IsTextOrTime(type) && !IsTextOrTime(m_type))
                   ? S_OK
                   : E_INVALIDARG;
    }

    static bool IsTextOrTime(enumDataType type) { return type == eString || type == eTime; }

    enumDataType m_type;
    double m_version;
};

// Keeps no values: every answer is the processor's, over the inputs of that moment.
class ProcessedChannelImpl final : public RefCounted<tChannelBase<IProcessedChannelImpl>> {
public:
    ProcessedChannelImpl(std::wstring_view name, enumDataType type, ComPtr<IChannelProcessorIntern> processor,
                         IChannelGroupImpl* group, double version)
        : RefCounted(kProcessedChannelKind, name, type, group, version),
          m_processor(std::move(processor)),
          m_inputs(MakeCom<ProcessedChannelCollectionImpl>(type, version)) {
        m_flagState = kPerValueFlags;
    }

    HRESULT get_Channels(IProcessedChannelCollectionImpl** inputs) override {
        return HandOut(m_inputs.Get(), inputs);
    }

    HRESULT get_Size(std::uint64_t* size) override { return m_processor->GetSize(m_inputs.Get(), size); }

    HRESULT get_Values(std::uint64_t index, VARIANT* value) override {
        std::uint64_t size = 0;
        if (const HRESULT result = get_Size(&size); FAILED(result))
            return result;
        return index < size ? tChannelBase::get_Values(index, value) : E_INVALIDARG;
    }

    // Unlike those that hold their values, a channel of texts or times tells the host of a scaling too.
    bool IsScaled() override { return HasScaling(); }

    HRESULT GetFlags(std::uint64_t start, std::uint64_t count, std::uint16_t* flags) override {
        return m_processor->GetFlags(m_inputs.Get(), start, count, flags);
    }

private:
    HRESULT GetUntypedValues(std::uint64_t start, std::uint64_t count, enumDataType requestedType,
                             std::uint64_t* read, void* values) override {
        return m_processor->GetValues(m_inputs.Get(), start, count, requestedType, read, values);
    }

    ComPtr<IChannelProcessorIntern> m_processor;
    ComPtr<IProcessedChannelCollectionImpl> m_inputs;
};

}  // namespace

ComPtr<IProcessedChannelImpl> CreateProcessedChannel(std::wstring_view name, enumDataType type,
                                                     IChannelProcessorImpl& processor,
                                                     IChannelGroupImpl* group, double version) {
    if (version >= kVersion1_7 && com::IsNumericType(type))
        type = eR64;
    ComPtr<IChannelProcessorIntern> intern;
    if (FAILED(processor.GetProcessorIntern(type, intern.Put())) || !intern)
        throw com::cErrCode::kOutOfMemory;
    return MakeCom<ProcessedChannelImpl>(name, type, std::move(intern), group, version);
}

}  // namespace qo::qar::liroImpl
