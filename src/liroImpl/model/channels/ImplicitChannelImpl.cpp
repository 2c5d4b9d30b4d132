#include "liroImpl/model/channels/ImplicitChannelImpl.h"

#include <algorithm>
#include <array>
#include <limits>

#include "liroImpl/model/channels/ChannelBase.h"
#include "liroImpl/model/com/VariantConversion.h"
#include "liroImpl/model/com/VariantTypes.h"

namespace qo::qar::liroImpl {
namespace {

// Only the script sees the computed values. The transmitter gives the stored form: start, then increment.
template <class T>
class ImplicitChannelImpl final : public RefCounted<tChannelImpl<T, IImplicitChannelImpl>> {
    using Base = RefCounted<tChannelImpl<T, IImplicitChannelImpl>>;

public:
    ImplicitChannelImpl(std::wstring_view name, const VARIANT& start, const VARIANT& increment,
                        std::uint64_t length, IChannelGroupImpl* group, double version)
        : Base(kImplicitChannelKind, name, group, version), m_length(length) {
        if (FAILED(Assign(m_stored[kStart], start)) || FAILED(Assign(m_stored[kIncrement], increment)))
            throw com::cErrCode::kBadDataType;
    }

    HRESULT get_Values(std::uint64_t index, VARIANT* value) override {
        if (index >= m_length)
            return E_INVALIDARG;
        if constexpr (std::is_floating_point_v<T>) {
            return com::ValueToVariant(value, Compute<T>(index));
        } else {
            // Like the script's own arithmetic, a result that outgrows its type becomes a double.
            using Limits = std::numeric_limits<T>;
            const auto result = Compute<double>(index);
            const bool fits = result >= Limits::min() && result < -static_cast<double>(Limits::min());
            return fits ? com::ValueToVariant(value, static_cast<T>(result))
                        : com::ValueToVariant(value, result);
        }
    }

    HRESULT get_Size(std::uint64_t* size) override {
        *size = m_stored.size();
        return S_OK;
    }

    HRESULT put_ReservedSize(std::uint64_t length) override {
        m_length = length;
        return S_OK;
    }

    HRESULT get_ReservedSize(std::uint64_t* length) override {
        *length = m_length;
        return S_OK;
    }

    HRESULT get_Increment(VARIANT* value) override {
        return com::ValueToVariant(value, m_stored[kIncrement]);
    }
    HRESULT put_Increment(const VARIANT& value) override { return Assign(m_stored[kIncrement], value); }
    HRESULT get_StartValue(VARIANT* value) override { return com::ValueToVariant(value, m_stored[kStart]); }
    HRESULT put_StartValue(const VARIANT& value) override { return Assign(m_stored[kStart], value); }

    bool IsScaled() override { return false; }

    HRESULT GetFlags(std::uint64_t, std::uint64_t count, std::uint16_t* flags) override {
        std::fill_n(flags, count, kValidFlag);
        return S_OK;
    }

    HRESULT GetValues(std::uint64_t start, std::uint64_t count, enumDataType, std::uint64_t* read,
                      T* values) override {
        if (count > 0 && !IsRangeWithin(start, count, m_stored.size()))
            return E_INVALIDARG;
        for (std::size_t i = 0; i < count; ++i)
            values[i] = m_stored[start + i];
        *read = count;
        return S_OK;
    }

private:
    static constexpr std::size_t kStart = 0;
    static constexpr std::size_t kIncrement = 1;

    static HRESULT Assign(T& field, const VARIANT& value) {
        bool empty = false;
        T converted{};
        if (!com::IsVariantOfDataType(com::DataTypeOf<T>(), empty, value) || empty ||
            FAILED(com::VariantToValue(converted, value)))
            return DISP_E_TYPEMISMATCH;
        field = converted;
        return S_OK;
    }

    template <class Real>
    Real Compute(std::uint64_t index) const {
        return static_cast<Real>(index) * static_cast<Real>(m_stored[kIncrement]) +
               static_cast<Real>(m_stored[kStart]);
    }

    std::array<T, 2> m_stored{};
    std::uint64_t m_length;
};

}  // namespace

ComPtr<IImplicitChannelImpl> CreateImplicitChannel(std::wstring_view name, const VARIANT& start,
                                                   const VARIANT& increment, enumDataType type,
                                                   std::uint64_t length, IChannelGroupImpl* group,
                                                   double version) {
    return com::VisitElementType(type, [&]<class T>(std::type_identity<T>) -> ComPtr<IImplicitChannelImpl> {
        if constexpr (com::kIsScriptNumber<T>)
            return MakeCom<ImplicitChannelImpl<T>>(name, start, increment, length, group, version);
        else
            throw com::cErrCode::kBadDataType;
    });
}

}  // namespace qo::qar::liroImpl
