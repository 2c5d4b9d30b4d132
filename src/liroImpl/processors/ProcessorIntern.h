#pragma once

#include <cstdint>
#include <span>

#include "liroImpl/model/IChannelProcessorImpl.h"
#include "liroImpl/processors/ProcessorInput.h"

namespace qo::qar::liroImpl {

// What the inner processors of all kinds and types share: the outer object's count, and the way to the
// inputs. It keeps nothing between requests, and lets no exception out.
class ProcessorIntern : public IChannelProcessorIntern {
public:
    ProcessorIntern(IChannelProcessorImpl& outer, enumDataType type, ProcessorVariant variant);
    virtual ~ProcessorIntern() = default;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** out) final {
        return m_outer.QueryInterface(id, out);
    }
    ULONG STDMETHODCALLTYPE AddRef() final { return m_outer.AddRef(); }
    ULONG STDMETHODCALLTYPE Release() final { return m_outer.Release(); }

    HRESULT GetSize(IProcessedChannelCollectionImpl* list, std::uint64_t* size) final;
    HRESULT GetValues(IProcessedChannelCollectionImpl* list, std::uint64_t start, std::uint64_t count,
                      enumDataType requestedType, std::uint64_t* read, void* values) final;
    HRESULT GetFlags(IProcessedChannelCollectionImpl* list, std::uint64_t start, std::uint64_t count,
                     std::uint16_t* flags) final;

protected:
    using Inputs = std::span<const ProcessorInput>;

private:
    // The size of the result when an input of `inputSize` joins those that gave `size`.
    virtual std::uint64_t CombineSizes(std::uint64_t size, std::uint64_t inputSize) const = 0;

    // Both give the failure of an input's read as their own.
    virtual HRESULT ComputeValues(Inputs inputs, std::uint64_t start, std::uint64_t count,
                                  std::uint64_t& read, void* values) const = 0;
    virtual HRESULT ComputeFlags(Inputs inputs, std::uint64_t start,
                                 std::span<std::uint16_t> flags) const = 0;

    template <class Operation>
    HRESULT WithInputs(IProcessedChannelCollectionImpl& list, Operation operation) const noexcept;
    bool Serves(enumDataType requestedType) const;

    IChannelProcessorImpl& m_outer;
    enumDataType m_type;
    ProcessorVariant m_variant;
};

}  // namespace qo::qar::liroImpl
