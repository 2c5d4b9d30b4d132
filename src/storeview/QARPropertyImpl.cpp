/*
 * Answers name, type and size from the description given at construction, and turns to the
 * attribute's values only when a value is asked for.
 */
#include "storeview/QARPropertyImpl.h"

#include "base/Variant.h"
#include "liroImpl/model/com/CollectionImpl.h"
#include "liroImpl/model/com/HostValues.h"

namespace qo::qar::liroImpl {

HRESULT CQARPropertyImpl::QueryInterface(REFIID, void** out) {
    return com::RefuseQuery(out);
}

HRESULT CQARPropertyImpl::get_Name(StringBase& name) {
    return com::CopyText(m_description.name, name);
}

HRESULT CQARPropertyImpl::get_Value(VARIANT* value) {
    if (m_description.count != 0)
        return get_Values(0, value);
    *value = Variant::Null().Detach();
    return S_OK;
}

HRESULT CQARPropertyImpl::get_Values(std::uint32_t index, VARIANT* value) {
    // With a count of 3 the indexes 0 to 2 pass. A count of 0 refuses every index, which is why
    // get_Value tests for it first.
    if (index >= m_description.count)
        return E_INVALIDARG;
    return com::HostValueToVariant(value, *m_values, m_description.type, static_cast<std::int32_t>(index));
}

HRESULT CQARPropertyImpl::get_DataType(enumDataType* type) {
    *type = m_description.type;
    return S_OK;
}

HRESULT CQARPropertyImpl::get_Size(std::uint32_t* count) {
    *count = m_description.count;
    return S_OK;
}

}  // namespace qo::qar::liroImpl
