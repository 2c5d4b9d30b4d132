#include "liroImpl/model/channels/ChannelBase.h"

#include <algorithm>
#include <array>
#include <memory>
#include <type_traits>

#include "datacache/ToValuesDa.h"
#include "liroImpl/model/com/VariantConversion.h"

namespace qo::qar::liroImpl {
namespace {

// Values converted to doubles at a time: many for each read, yet few enough to stay in the processor's cache.
constexpr std::uint64_t kChunkSize = 65536;

// Neither kValidFlag nor kNoValueFlag.
constexpr std::uint16_t kUnwrittenFlag = 0xFFFF;

struct Scaling {
    double factor = 1.0;
    double offset = 0.0;

    template <class T>
    double operator()(T value) const {
        return static_cast<double>(value) * factor + offset;
    }
};

template <class T>
HRESULT ReadOne(CChannelIntern& channel, std::uint64_t index, T& value) {
    std::uint64_t read = 0;
    const HRESULT result = channel.GetValues(index, 1, eNoType, &read, &value);
    return SUCCEEDED(result) && read == 0 ? E_INVALIDARG : result;
}

HRESULT ReadVariant(CChannelIntern& channel, enumDataType type, std::uint64_t index, VARIANT* out) {
    return com::VisitElementType(type, [&]<class T>(std::type_identity<T>) {
        T value{};
        const HRESULT result = ReadOne(channel, index, value);
        return FAILED(result) ? result : com::ValueToVariant(out, value);
    });
}

HRESULT ReadScaled(CChannelIntern& channel, enumDataType type, std::uint64_t index, Scaling scaling,
                   double* out) {
    return com::VisitElementType(type, [&]<class T>(std::type_identity<T>) {
        if constexpr (std::is_arithmetic_v<T>) {
            T value{};
            const HRESULT result = ReadOne(channel, index, value);
            if (SUCCEEDED(result))
                *out = scaling(value);
            return result;
        } else {
            return E_UNEXPECTED;
        }
    });
}

template <class T>
HRESULT ReadAsDoubles(CChannelIntern& channel, std::uint64_t start, std::uint64_t count, Scaling scaling,
                      std::uint64_t* read, double* values) {
    const auto chunk = std::make_unique_for_overwrite<T[]>(std::min(count, kChunkSize));
    std::uint64_t done = 0;
    do {
        const std::uint64_t wanted = std::min(count - done, kChunkSize);
        std::uint64_t got = 0;
        if (const HRESULT result = channel.GetValues(start + done, wanted, eR64, &got, chunk.get());
            FAILED(result))
            return result;
        std::transform(chunk.get(), chunk.get() + got, values + done, scaling);
        done += got;
        if (got < wanted)
            break;
    } while (done < count);
    *read = done;
    return S_OK;
}

HRESULT ReadAsDoubles(CChannelIntern& channel, enumDataType type, std::uint64_t start, std::uint64_t count,
                      Scaling scaling, std::uint64_t* read, double* values) {
    return com::VisitElementType(type, [&]<class T>(std::type_identity<T>) {
        if constexpr (std::is_arithmetic_v<T>)
            return ReadAsDoubles<T>(channel, start, count, scaling, read, values);
        else
            return E_NOTIMPL;
    });
}

}  // namespace

template <class I>
tChannelBase<I>::tChannelBase(std::wstring_view kind, std::wstring_view name, enumDataType type,
                              IChannelGroupImpl* group, double version)
    : tKorvileElementImpl<I>(kind, BuiltInProperties::OfChannel(), name, version),
      m_name(name),
      m_group(group),
      m_dataType(type) {}

template <class I>
HRESULT tChannelBase<I>::QueryInterface(REFIID id, void** out) {
    if (id == CChannelIntern::kIid || id == IChannelValuesTransmitter::kIid)
        return AnswerQuery<CChannelIntern, IChannelValuesTransmitter>(&m_intern, id, out);
    if constexpr (std::is_same_v<I, IProcessedChannelImpl>)
        return AnswerQuery<IChannelImpl>(this, id, out);
    else
        return AnswerQuery<IChannelImpl, I>(this, id, out);
}

template <class I>
HRESULT tChannelBase<I>::get_Name(StringBase& name) {
    return com::CopyText(m_name, name);
}

template <class I>
HRESULT tChannelBase<I>::IsContainer(bool* result) {
    *result = false;
    return S_OK;
}

template <class I>
HRESULT tChannelBase<I>::get_ChannelGroup(IChannelGroupImpl** group) {
    return HandOut(m_group, group);
}

template <class I>
HRESULT tChannelBase<I>::get_Values(std::uint64_t index, VARIANT* value) {
    std::uint16_t flag = kUnwrittenFlag;
    if (const HRESULT result = GetFlags(index, 1, &flag); FAILED(result))
        return result;
    if (flag == kUnwrittenFlag)
        return E_INVALIDARG;
    if (flag != kValidFlag) {
        *value = Variant::Null().Detach();
        return S_OK;
    }
    if (!IsDirectAccess() || !IsScaled())
        return ReadVariant(m_intern, m_dataType, index, value);
    double scaled = 0;
    const HRESULT result = GetScaledValue(index, m_factor, m_offset, &scaled);
    return FAILED(result) ? result : com::ValueToVariant(value, scaled);
}

template <class I>
HRESULT tChannelBase<I>::get_DataType(enumDataType* type) {
    *type = m_dataType;
    return S_OK;
}

template <class I>
HRESULT tChannelBase<I>::put_Factor(double factor) {
    m_factor = factor;
    return S_OK;
}

template <class I>
HRESULT tChannelBase<I>::get_Factor(double* factor) {
    *factor = m_factor;
    return S_OK;
}

template <class I>
HRESULT tChannelBase<I>::put_Offset(double offset) {
    m_offset = offset;
    return S_OK;
}

template <class I>
HRESULT tChannelBase<I>::get_Offset(double* offset) {
    *offset = m_offset;
    return S_OK;
}

template <class I>
HRESULT tChannelBase<I>::GetScaledValue(std::uint64_t index, double factor, double offset, double* value) {
    return ReadScaled(m_intern, m_dataType, index, {factor, offset}, value);
}

template <class I>
bool tChannelBase<I>::IsScaled() {
    return com::IsNumericType(m_dataType) && HasScaling();
}

template <class I>
HRESULT tChannelBase<I>::ChannelInternImpl::QueryInterface(REFIID id, void** out) {
    return m_channel.QueryInterface(id, out);
}

template <class I>
ULONG tChannelBase<I>::ChannelInternImpl::AddRef() {
    return m_channel.AddRef();
}

template <class I>
ULONG tChannelBase<I>::ChannelInternImpl::Release() {
    return m_channel.Release();
}

template <class I>
HRESULT tChannelBase<I>::ChannelInternImpl::GetValues(std::uint64_t start, std::uint64_t count,
                                                      enumDataType requestedType, std::uint64_t* read,
                                                      void* values) {
    return m_channel.GetUntypedValues(start, count, requestedType, read, values);
}

template <class I>
HRESULT tChannelBase<I>::ChannelInternImpl::GetValuesAsDouble(std::uint64_t start, std::uint64_t count,
                                                              std::uint64_t* read, double* values) {
    const Scaling scaling = IsScaled() ? Scaling{m_channel.m_factor, m_channel.m_offset} : Scaling{};
    return com::Guarded(
        [&] { return ReadAsDoubles(*this, m_channel.m_dataType, start, count, scaling, read, values); });
}

template <class I>
HRESULT tChannelBase<I>::ChannelInternImpl::GetFlags(std::uint64_t start, std::uint64_t count,
                                                     std::uint16_t* flags) {
    return m_channel.GetFlags(start, count, flags);
}

template <class I>
void tChannelBase<I>::ChannelInternImpl::ClearChannelGroup() {
    m_channel.ClearChannelGroup();
}

template <class I>
std::uint32_t tChannelBase<I>::ChannelInternImpl::GetFlagState() {
    return m_channel.m_flagState;
}

template <class I>
void tChannelBase<I>::ChannelInternImpl::GetScaling(DataCache::ToValuesDa& values) {
    if (!IsScaled())
        return;
    const std::array pair{m_channel.m_offset, m_channel.m_factor};
    values.SetDoubles(static_cast<std::int32_t>(pair.size()), pair.data());
}

template <class I>
bool tChannelBase<I>::ChannelInternImpl::IsScaled() {
    return m_channel.IsScaled();
}

template class tChannelBase<IChannelImpl>;
template class tChannelBase<IImplicitChannelImpl>;
template class tChannelBase<IProcessedChannelImpl>;
template class tChannelBase<IDirectAccessChannelImpl>;

}  // namespace qo::qar::liroImpl
