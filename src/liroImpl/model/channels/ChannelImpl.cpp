#include "liroImpl/model/channels/ChannelImpl.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "liroImpl/model/channels/ChannelBase.h"
#include "liroImpl/model/com/VariantConversion.h"
#include "liroImpl/model/com/VariantTypes.h"

namespace qo::qar::liroImpl {
namespace {

constexpr std::uint64_t kInitialReservedSize = 1024;
constexpr std::uint64_t kMaxReservedSize = INT32_MAX;

// An explicit channel. It has no flags until the first value is missing, and then keeps them for good.
template <class T>
class ChannelImpl final : public RefCounted<tChannelImpl<T, IChannelImpl>> {
    using Base = RefCounted<tChannelImpl<T, IChannelImpl>>;

public:
    ChannelImpl(std::wstring_view name, IChannelGroupImpl* group, double version)
        : Base(kExplicitChannelKind, name, group, version) {}

    // A value that T cannot hold is an error, and leaves no value behind: neither the old one nor a valid 0.
    HRESULT put_Values(std::uint64_t index, const VARIANT& value) override {
        bool empty = false;
        if (!com::IsVariantOfDataType(com::DataTypeOf<T>(), empty, value))
            return DISP_E_TYPEMISMATCH;
        if (index >= m_values.max_size())
            return E_OUTOFMEMORY;
        return com::Guarded([&] {
            T converted{};
            const HRESULT result = empty ? S_OK : com::VariantToValue(converted, value);
            if (result == E_OUTOFMEMORY)
                return result;
            Store(index, std::move(converted), !empty && SUCCEEDED(result));
            return SUCCEEDED(result) ? S_OK : E_UNEXPECTED;
        });
    }

    HRESULT get_Size(std::uint64_t* size) override {
        *size = m_values.size();
        return S_OK;
    }

    HRESULT get_ReservedSize(std::uint64_t* size) override {
        *size = m_reservedSize;
        return S_OK;
    }

    // Less than the size cuts the channel.
    HRESULT put_ReservedSize(std::uint64_t size) override {
        if (size > kMaxReservedSize)
            return E_OUTOFMEMORY;
        return com::Guarded([&] {
            m_values.reserve(size);
            m_values.resize(std::min(size, m_values.size()));
            m_flags.resize(std::min(size, m_flags.size()));
            m_reservedSize = std::max(size, m_reservedSize);
            return S_OK;
        });
    }

    HRESULT GetFlags(std::uint64_t start, std::uint64_t count, std::uint16_t* flags) override {
        if (count == 0 || !IsRangeWithin(start, count, m_values.size()))
            return E_INVALIDARG;
        if (HasFlags())
            std::copy_n(m_flags.data() + start, count, flags);
        else
            std::fill_n(flags, count, kValidFlag);
        return S_OK;
    }

    HRESULT GetValues(std::uint64_t start, std::uint64_t count, enumDataType, std::uint64_t* read,
                      T* values) override {
        if (count > 0 && !IsRangeWithin(start, count, m_values.size()))
            return E_INVALIDARG;
        return com::Guarded([&] {
            if (count > 0)
                std::copy_n(m_values.data() + start, count, values);
            *read = count;
            return S_OK;
        });
    }

private:
    bool HasFlags() const { return this->m_flagState == kPerValueFlags; }

    void Store(std::size_t index, T value, bool valid) {
        const std::size_t size = m_values.size();
        if (!HasFlags() && (!valid || index > size)) {
            m_flags.assign(size, kValidFlag);
            this->m_flagState = kPerValueFlags;
        }
        if (index >= size) {
            // The flags grow first: when memory runs out, no value is left without one.
            if (HasFlags())
                m_flags.resize(index + 1, kNoValueFlag);
            m_values.resize(index + 1);
            if (index >= m_reservedSize)
                m_reservedSize = std::max(2 * size, index + 1);
        }
        m_values[index] = std::move(value);
        if (HasFlags())
            m_flags[index] = valid ? kValidFlag : kNoValueFlag;
    }

    std::vector<T> m_values;
    std::vector<std::uint16_t> m_flags;
    // What the script is told. Thousands of short channels must not really take so much each.
    std::uint64_t m_reservedSize = kInitialReservedSize;
};

}  // namespace

ComPtr<IChannelImpl> CreateExplicitChannel(std::wstring_view name, enumDataType type,
                                           IChannelGroupImpl* group, double version) {
    if (!com::IsElementType(type))
        return nullptr;
    return com::VisitElementType(type, [&]<class T>(std::type_identity<T>) -> ComPtr<IChannelImpl> {
        if constexpr (com::kIsScriptNumber<T> || !std::is_arithmetic_v<T>)
            return MakeCom<ChannelImpl<T>>(name, group, version);
        else
            return nullptr;
    });
}

}  // namespace qo::qar::liroImpl
