#pragma once

#include "base/Variant.h"
#include "storeview/StoreChannel.h"

namespace qo::qar::liroImpl {

// A quantity of another store whose column is a start value and an increment. It computes no values; it only
// tells what a script needs to make the same channel in its own tree.
class CQarImplicitChannelImpl final : public tStoreChannelImpl<IImplicitChannelImpl> {
public:
    // Throws qo::qar::Exception when the two parameters cannot be read.
    CQarImplicitChannelImpl(const ElementOrigin& origin, IChannelGroupImpl* group, IValueBlock& parameters,
                            std::uint64_t length);

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** out) override;
    // Its kinds are those of its instance behind the word "implicit_linear", and no others.
    HRESULT IsKindOf(std::wstring_view kind, bool* result) override;
    HRESULT get_ReservedSize(std::uint64_t* size) override;
    HRESULT get_DataType(enumDataType* type) override;
    HRESULT get_StartValue(VARIANT* start) override;
    HRESULT get_Increment(VARIANT* increment) override;

    HRESULT get_Values(std::uint64_t, VARIANT*) override { return E_NOTIMPL; }
    HRESULT get_Size(std::uint64_t*) override { return E_NOTIMPL; }
    HRESULT put_StartValue(const VARIANT&) override { return E_NOTIMPL; }
    HRESULT put_Increment(const VARIANT&) override { return E_NOTIMPL; }

private:
    Variant m_start;
    Variant m_increment;
    std::uint64_t m_length;
    enumDataType m_type;
};

}  // namespace qo::qar::liroImpl
