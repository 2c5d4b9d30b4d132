#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "liroImpl/model/ElementKinds.h"
#include "liroImpl/model/IChannelGroupImpl.h"
#include "liroImpl/model/IChannelValuesTransmitter.h"
#include "liroImpl/model/KorvileElementImpl.h"
#include "liroImpl/model/ValueFlags.h"
#include "liroImpl/model/com/ElementType.h"

namespace qo::qar::liroImpl {

// All of a channel that does not depend on its element type. It is compiled once for each of the four channel
// interfaces; channels derive from tChannelImpl.
template <class I>
class tChannelBase : public tKorvileElementImpl<I> {
public:
    tChannelBase(std::wstring_view kind, std::wstring_view name, enumDataType type, IChannelGroupImpl* group,
                 double version);

    // Answers IChannelImpl, I where that has an id, and the two ids of the transmitter.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** out) override;
    HRESULT get_Name(StringBase& name) override;
    HRESULT IsContainer(bool* result) override;
    HRESULT get_ChannelGroup(IChannelGroupImpl** group) override;
    // E_INVALIDARG also when GetFlags or GetValues succeeds without giving anything for the index.
    HRESULT get_Values(std::uint64_t index, VARIANT* value) override;
    HRESULT get_DataType(enumDataType* type) override;
    HRESULT put_Factor(double factor) override;
    HRESULT get_Factor(double* factor) override;
    HRESULT put_Offset(double offset) override;
    HRESULT get_Offset(double* offset) override;

    // These three suit a channel whose values the script cannot write.
    HRESULT put_Values(std::uint64_t, const VARIANT&) override { return E_NOTIMPL; }
    HRESULT put_ReservedSize(std::uint64_t) override { return E_NOTIMPL; }
    HRESULT get_ReservedSize(std::uint64_t* size) override { return this->get_Size(size); }

    // The value times `factor` plus `offset`; E_UNEXPECTED for texts and times.
    HRESULT GetScaledValue(std::uint64_t index, double factor, double offset, double* value);

    // By default HasScaling for a numeric channel, and false for texts and times.
    virtual bool IsScaled();
    // A direct-access channel gives the script its values scaled, every other raw.
    virtual bool IsDirectAccess() { return std::is_same_v<I, IDirectAccessChannelImpl>; }
    virtual HRESULT GetFlags(std::uint64_t start, std::uint64_t count, std::uint16_t* flags) = 0;
    virtual void ClearChannelGroup() { m_group = nullptr; }

    ComPtr<CChannelIntern> GetChannelIntern() { return ComPtr<CChannelIntern>(&m_intern); }

protected:
    ~tChannelBase() = default;

    // A NaN counts as a scaling, an offset of -0.0 does not.
    bool HasScaling() const { return m_factor != 1.0 || m_offset != 0.0; }

    std::wstring m_name;
    IChannelGroupImpl* m_group;  // Not counted: the group clears it.
    std::uint32_t m_flagState = kAllValuesValid;

private:
    // The value transmitter. It is a part of its channel and has no count of its own.
    class ChannelInternImpl final : public CChannelIntern {
    public:
        explicit ChannelInternImpl(tChannelBase& channel) : m_channel(channel) {}

        HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** out) override;
        ULONG STDMETHODCALLTYPE AddRef() override;
        ULONG STDMETHODCALLTYPE Release() override;
        HRESULT GetValues(std::uint64_t start, std::uint64_t count, enumDataType requestedType,
                          std::uint64_t* read, void* values) override;
        HRESULT GetValuesAsDouble(std::uint64_t start, std::uint64_t count, std::uint64_t* read,
                                  double* values) override;
        HRESULT GetFlags(std::uint64_t start, std::uint64_t count, std::uint16_t* flags) override;
        void ClearChannelGroup() override;
        std::uint32_t GetFlagState() override;
        void GetScaling(DataCache::ToValuesDa& values) override;
        bool IsScaled() override;

    private:
        tChannelBase& m_channel;
    };

    virtual HRESULT GetUntypedValues(std::uint64_t start, std::uint64_t count, enumDataType requestedType,
                                     std::uint64_t* read, void* values) = 0;

    const enumDataType m_dataType;
    double m_offset = 0.0;
    double m_factor = 1.0;
    ChannelInternImpl m_intern{*this};
};

extern template class tChannelBase<IChannelImpl>;
extern template class tChannelBase<IImplicitChannelImpl>;
extern template class tChannelBase<IProcessedChannelImpl>;
extern template class tChannelBase<IDirectAccessChannelImpl>;

// A channel of element type T behind the interface I. The concrete kind adds get_Size, GetFlags, GetValues
// and the counting, for which most derive from RefCounted<tChannelImpl<T, I>>.
template <class T, class I>
class tChannelImpl : public tChannelBase<I> {
public:
    // `kind` is one of ElementKinds.h; `group` may be null.
    tChannelImpl(std::wstring_view kind, std::wstring_view name, IChannelGroupImpl* group, double version)
        : tChannelBase<I>(kind, name, com::DataTypeOf<T>(), group, version) {}

    // Always delivers T; the requested type, eNoType for the channel's own, matters only to processors.
    virtual HRESULT GetValues(std::uint64_t start, std::uint64_t count, enumDataType requestedType,
                              std::uint64_t* read, T* values) = 0;

protected:
    ~tChannelImpl() = default;

private:
    HRESULT GetUntypedValues(std::uint64_t start, std::uint64_t count, enumDataType requestedType,
                             std::uint64_t* read, void* values) final {
        return GetValues(start, count, requestedType, read, static_cast<T*>(values));
    }
};

// Whether `count` values from `start` on lie within `size` values.
constexpr bool IsRangeWithin(std::uint64_t start, std::uint64_t count, std::uint64_t size) noexcept {
    return start <= size && count <= size - start;
}

}  // namespace qo::qar::liroImpl
