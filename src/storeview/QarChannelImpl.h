#pragma once

#include "liroImpl/model/IChannelValuesTransmitter.h"
#include "storeview/StoreChannel.h"

namespace qo::qar::liroImpl {

// A quantity of another store whose column holds its values. They stay with the host until they are asked
// for.
class CQarChannelImpl final : public tStoreChannelImpl<IChannelImpl> {
public:
    CQarChannelImpl(const ElementOrigin& origin, IChannelGroupImpl* group, IColumn& column);

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** out) override;
    HRESULT get_Values(std::uint64_t index, VARIANT* value) override;
    HRESULT get_Size(std::uint64_t* size) override;
    HRESULT get_DataType(enumDataType* type) override;
    HRESULT get_ReservedSize(std::uint64_t*) override { return E_NOTIMPL; }

private:
    // Reads each range with one call of the host, which converts to the requested type; eNoType asks for the
    // column's own. A range is cut at the end of the column, but must start inside it.
    class XChannelValuesTransmitter final : public IChannelValuesTransmitter {
    public:
        explicit XChannelValuesTransmitter(CQarChannelImpl& channel) : m_channel(channel) {}

        HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** out) override {
            return m_channel.QueryInterface(id, out);
        }
        ULONG STDMETHODCALLTYPE AddRef() override { return m_channel.AddRef(); }
        ULONG STDMETHODCALLTYPE Release() override { return m_channel.Release(); }

        HRESULT GetValues(std::uint64_t start, std::uint64_t count, enumDataType requestedType,
                          std::uint64_t* read, void* values) override;
        HRESULT GetValuesAsDouble(std::uint64_t start, std::uint64_t count, std::uint64_t* read,
                                  double* values) override;
        HRESULT GetFlags(std::uint64_t start, std::uint64_t count, std::uint16_t* flags) override;

    private:
        CQarChannelImpl& m_channel;
    };

    // Values of the column around the last one that was read by index.
    struct CachedBlock {
        bool Holds(std::uint64_t index) const { return index >= start && index - start < count; }

        ComPtr<IValueBlock> values;
        std::uint64_t start = 0;
        std::uint64_t count = 0;
    };

    HRESULT Refill(std::uint64_t index);

    ComPtr<IColumn> m_column;
    CachedBlock m_cache;
    XChannelValuesTransmitter m_transmitter{*this};
};

}  // namespace qo::qar::liroImpl
