/*
 * Turns a channel formatter into the script object that fits its kind. WrapChannelFormatter asks
 * the formatter for its kind at run time and casts it down to the matching implementation, which
 * the new wrapper then forwards to. A base template serves the members that all kinds share; the
 * binary and fixed-width wrappers add two properties each and extend the base's dispatch map,
 * while the string wrapper uses the base as it is.
 */
#include "automation/file/ChannelFormatterInt.h"

#include <array>
#include <cstdint>
#include <cwchar>
#include <string>

#include "automation/file/BlockInt.h"
#include "automation/file/FileCalls.h"
#include "automation/interfaces/FileInterfaces.h"
#include "automation/wrapper/Wrapper.h"

using namespace qo;
using namespace qo::automation;
using namespace qo::qar::liroImpl;

namespace {

// The members of IAbstractChannelFormatter, and those that the interface of each kind declares anew.
template <class Interface, class Impl>
class CAbstractChannelFormatterInt : public tWrapperInt<Interface, Impl> {
public:
    using CAbstractChannelFormatterInt::tWrapperInt::tWrapperInt;

    HRESULT IsKindOf(LONG kind, BOOL* result) final {
        return AnswerValue(result,
                           [&] { return this->GetImpl()->IsKindOf(static_cast<enumBlockKind>(kind)); });
    }

    HRESULT get_Block(IDispatch** result) final {
        // The generic lambda leaves the choice of the WrapBlock overload until Forward passes the
        // block, whose type depends on Impl. This lets one body serve all three kinds.
        return this->Forward(result, &Impl::get_Block, [](auto* block) { return WrapBlock(block); });
    }

    HRESULT get_DataType(enumDataType* result) final { return this->Forward(result, &Impl::get_DataType); }

protected:
    // Left open to overriding, unlike the members above: the binary and fixed-width formatters
    // call it by its qualified name and build their larger maps on the result.
    const DispatchMap& GetDispatchMap() const override {
        static const DispatchMap map({
            Member<&IAbstractChannelFormatter::IsKindOf>(L"IsKindOf", 1),
            Member<&Interface::get_Block>(L"Block", 21, {{E_HANDLE, kMsgInvalidDirectChannel}}),
            Member<&Interface::get_DataType>(L"DataType", 22),
        });
        return map;
    }
};

using CStringChannelFormatterInt =
    CAbstractChannelFormatterInt<IStringChannelFormatter, IStringChannelFormatterImpl>;

// Decimal, octal or hexadecimal as in C; all ones for a number that is too large, and 0 for no number.
std::uint32_t ParseBitMask(BSTR text) noexcept {
    // Base 0 lets the prefix decide, so "31", "037" and "0x1F" all give 31. Reading stops at the
    // first character that does not fit: "12abc" gives 12. On Windows unsigned long has 32 bits,
    // so the overflow result equals UINT32_MAX, which put_BitMask tests for.
    return text ? std::wcstoul(text, nullptr, 0) : 0;
}

// Shows the parsed number, not the text that the script passed. As put_BitMask refuses only 0 and
// all ones, the signed conversion makes its message say 0 or -1.
std::wstring BitMaskArgument(const FailedCall& call) {
    return std::to_wstring(static_cast<std::int32_t>(ParseBitMask(call.arguments[0].bstrVal)));
}

// The formatter of a field of binary records.
class CBinaryChannelFormatterInt final
    : public CAbstractChannelFormatterInt<IBinaryChannelFormatter, IBinaryChannelFormatterImpl> {
public:
    using CAbstractChannelFormatterInt::CAbstractChannelFormatterInt;

    HRESULT get_ByteOrder(LONG* result) override {
        return AnswerValue(result, [&] { return GetImpl()->get_ByteOrder(); });
    }

    HRESULT put_ByteOrder(LONG value) override {
        // The implementation's setter reports no result of its own, so a failure can only come as
        // an exception, and S_OK is reached only when none was thrown.
        return GuardFileCall([&] {
            GetImpl()->put_ByteOrder(value);
            return S_OK;
        });
    }

    HRESULT get_BitMask(BSTR* result) override {
        // The sizeof counts the terminating null, which leaves room for the longest text, ten
        // characters. There is no padding: a mask of 255 reads as "0xff".
        std::array<wchar_t, sizeof "0xffffffff"> text{};
        std::swprintf(text.data(), text.size(), L"0x%x", GetImpl()->get_BitMask());
        return AnswerValue(result, [&] { return std::wstring_view(text.data()); });
    }

    // The two masks that are refused cannot be told from a text that is no mask.
    HRESULT put_BitMask(BSTR value) override {
        const std::uint32_t mask = ParseBitMask(value);
        // "abc" parses to 0 and "0x1ffffffff" overflows to all ones, so "0" and "0xffffffff" are
        // refused along with them. The formatter then keeps its old mask.
        if (mask == 0 || mask == UINT32_MAX)
            return E_INVALIDARG;
        GetImpl()->put_BitMask(mask);
        return S_OK;
    }

private:
    const DispatchMap& GetDispatchMap() const override {
        using I = IBinaryChannelFormatter;
        static const DispatchMap map(
            CAbstractChannelFormatterInt::GetDispatchMap(),
            {
                Property<&I::get_ByteOrder, &I::put_ByteOrder>(L"ByteOrder", 23, {}, {kBadByteOrder}),
                Property<&I::get_BitMask, &I::put_BitMask>(
                    L"BitMask", 24, {}, {{E_INVALIDARG, kMsgValueOutOfRange, BitMaskArgument, MemberName}}),
            });
        return map;
    }
};

// The formatter of a fixed-width column.
class CFixedWidthChannelFormatterInt final
    : public CAbstractChannelFormatterInt<IFixedWidthChannelFormatter, IFixedWidthChannelFormatterImpl> {
public:
    using CAbstractChannelFormatterInt::CAbstractChannelFormatterInt;

    HRESULT get_CharacterCount(ULONG* result) override { return Forward(result, &Impl::get_CharacterCount); }
    // Neither setter checks its number here; whether it is accepted is up to the implementation,
    // whose result is passed on through Call.
    HRESULT put_CharacterCount(ULONG value) override { return Call(&Impl::put_CharacterCount, value); }
    HRESULT get_SampleWidth(ULONG* result) override { return Forward(result, &Impl::get_SampleWidth); }
    HRESULT put_SampleWidth(ULONG value) override { return Call(&Impl::put_SampleWidth, value); }

private:
    const DispatchMap& GetDispatchMap() const override {
        using I = IFixedWidthChannelFormatter;
        static const DispatchMap map(
            CAbstractChannelFormatterInt::GetDispatchMap(),
            {
                Property<&I::get_CharacterCount, &I::put_CharacterCount>(L"CharacterCount", 23),
                Property<&I::get_SampleWidth, &I::put_SampleWidth>(L"SampleWidth", 24),
            });
        return map;
    }
};

// The static_cast checks nothing at run time. Call it only after IsKindOf has confirmed the kind
// that Wrapper stands for, or the wrapper would use an object of the wrong type.
template <class Wrapper>
ComPtr<IDispatch> WrapAs(IAbstractChannelFormatterImpl* formatter) {
    return MakeCom<Wrapper>(static_cast<typename Wrapper::Impl*>(formatter));
}

}  // namespace

// The result must be cleared beforehand, because both E_UNEXPECTED paths leave it as it is. A new
// kind needs its own branch here, or its formatters end at the last line.
HRESULT automation::WrapChannelFormatter(IAbstractChannelFormatterImpl* formatter, IDispatch** result) {
    if (!formatter)
        return E_UNEXPECTED;
    if (formatter->IsKindOf(eBinaryBlock))
        return SetResult(result, WrapAs<CBinaryChannelFormatterInt>(formatter));
    if (formatter->IsKindOf(eStringBlock))
        return SetResult(result, WrapAs<CStringChannelFormatterInt>(formatter));
    if (formatter->IsKindOf(eFixedWidthBlock))
        return SetResult(result, WrapAs<CFixedWidthChannelFormatterInt>(formatter));
    return E_UNEXPECTED;
}
