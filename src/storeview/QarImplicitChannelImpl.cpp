/*
 * Describes a channel by a start value, an increment and a length, which are taken at
 * construction, so their getters need no host. Kind queries lose their first word and go on to the
 * element's own test.
 */
#include "storeview/QarImplicitChannelImpl.h"

#include "hostapi/QarException.h"
#include "liroImpl/model/com/Guarded.h"
#include "liroImpl/model/com/HostValues.h"

namespace qo::qar::liroImpl {
namespace {

Variant ParameterAt(IValueBlock& parameters, std::uint64_t index) {
    Variant value;
    // The constructor has no result to return, so the failure leaves as an exception and no
    // channel comes into being.
    if (FAILED(com::HostArrayValueToVariant(&value, parameters, index)))
        throw Exception::Unexpected();
    return value;
}

HRESULT HandOutCopy(const Variant& value, VARIANT* result) {
    // Emptied first, so the caller gets a valid empty VARIANT even when the copy fails. The member
    // is copied because Detach gives its content away.
    VariantInit(result);
    return com::Guarded([&] {
        *result = Variant(value).Detach();
        return S_OK;
    });
}

}  // namespace

CQarImplicitChannelImpl::CQarImplicitChannelImpl(const ElementOrigin& origin, IChannelGroupImpl* group,
                                                 IValueBlock& parameters, std::uint64_t length)
    : tStoreChannelImpl(origin, group),
      m_start(ParameterAt(parameters, 0)),
      m_increment(ParameterAt(parameters, 1)),
      m_length(length),
      m_type{parameters.GetDataType()} {}

HRESULT CQarImplicitChannelImpl::QueryInterface(REFIID id, void** out) {
    return AnswerQuery<IImplicitChannelImpl, IChannelImpl>(this, id, out);
}

HRESULT CQarImplicitChannelImpl::IsKindOf(std::wstring_view kind, bool* result) {
    *result = false;
    const std::size_t blank = kind.find(L' ');
    // For "implicit_linear mqx_channel" the base is asked about "mqx_channel". The first word is
    // compared without regard to case, and a kind without a blank, such as "mqx_channel", is
    // answered with false.
    if (blank == std::wstring_view::npos || !pkl::EqualsNoCase(kind.substr(0, blank), L"implicit_linear"))
        return S_OK;
    return tStoreChannelImpl::IsKindOf(kind.substr(blank + 1), result);
}

HRESULT CQarImplicitChannelImpl::get_ReservedSize(std::uint64_t* size) {
    *size = m_length;
    return S_OK;
}

HRESULT CQarImplicitChannelImpl::get_DataType(enumDataType* type) {
    *type = m_type;
    return S_OK;
}

HRESULT CQarImplicitChannelImpl::get_StartValue(VARIANT* start) {
    return HandOutCopy(m_start, start);
}

HRESULT CQarImplicitChannelImpl::get_Increment(VARIANT* increment) {
    return HandOutCopy(m_increment, increment);
}

}  // namespace qo::qar::liroImpl
