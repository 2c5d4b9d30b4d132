/*
 * Gives the script one object for each of the three kinds of block and forwards its calls to the
 * block's implementation. Positions and lengths are 64-bit numbers there but doubles in the
 * script, so the shared base template converts them both ways and shows the automatic length as
 * -1. Each final class answers with its own dispatch map, which extends the common one by the
 * members of its kind.
 */
#include "automation/file/BlockInt.h"

#include "automation/file/DirectAccessChannelsInt.h"
#include "automation/file/FileCalls.h"

using namespace qo;
using namespace qo::automation;
using namespace qo::qar::liroImpl;

namespace {

// kAutomaticBlockLength as the script sees it.
constexpr double kAutomaticLength = -1.0;

constexpr ErrorRow kBlockLengthErrors[] = {kBadUnsigned64};

// Built once, on first use, and the base of the maps of all three kinds. The entries they add are
// numbered 20 and 21, clear of 1 to 3 here.
const DispatchMap& AbstractBlockMap() {
    using I = IAbstractBlock;
    static const DispatchMap map({
        Member<&I::IsKindOf>(L"IsKindOf", 1),
        Member<&I::get_Channels>(L"Channels", 2),
        Property<&I::get_Position, &I::put_Position>(L"Position", 3, {},
                                                     {{E_ACCESSDENIED, kMsgBlockBeingRead}, kBadUnsigned64}),
    });
    return map;
}

// The members of IAbstractBlock, and BlockLength, which the interface of each kind declares anew.
template <class Interface, class Impl>
class CAbstractBlockInt : public tWrapperInt<Interface, Impl> {
public:
    using CAbstractBlockInt::tWrapperInt::tWrapperInt;

    HRESULT IsKindOf(LONG kind, BOOL* result) final {
        return AnswerValue(result,
                           [&] { return this->GetImpl()->IsKindOf(static_cast<enumBlockKind>(kind)); });
    }

    HRESULT get_Channels(IDispatch** result) final {
        // The temporary from Adopt lives until the end of the full expression, so the collection
        // stays alive while its wrapper is made.
        return AnswerValue(result, [&] {
            return MakeCom<CDirectAccessChannelsInt>(Adopt(this->GetImpl()->get_Channels()).Get());
        });
    }

    HRESULT get_Position(double* result) final { return this->Forward(result, &Impl::get_Position); }

    HRESULT put_Position(double value) final {
        // ToUnsigned64 drops a fraction, so 10.9 becomes 10. A negative number, NaN, or 2^64 and
        // more yields no value and ends in E_INVALIDARG without reaching the block.
        const auto position = ToUnsigned64(value);
        return position ? this->Call(&Impl::put_Position, *position) : E_INVALIDARG;
    }

    HRESULT get_BlockLength(double* result) final {
        return Answer(result, [&] {
            // Starts at 0 so that a call that fails without writing a length does not convert an
            // undefined number. A double holds lengths exactly up to 2^53; larger ones may be
            // rounded.
            std::uint64_t length = 0;
            const HRESULT code = this->GetImpl()->get_BlockLength(&length);
            *result = length == kAutomaticBlockLength ? kAutomaticLength : static_cast<double>(length);
            return code;
        });
    }

    HRESULT put_BlockLength(double value) final {
        // The test for -1 has to come first, because ToUnsigned64 refuses all negative numbers. So
        // -1 selects the automatic length, while -2 ends in E_INVALIDARG.
        const auto length = value == kAutomaticLength ? kAutomaticBlockLength : ToUnsigned64(value);
        return length ? this->Call(&Impl::put_BlockLength, *length) : E_INVALIDARG;
    }

protected:
    // Not part of AbstractBlockMap, because its getter and setter belong to Interface and not to
    // IAbstractBlock. The derived classes add it to their own maps.
    static constexpr DispatchEntry kBlockLength =
        Property<&Interface::get_BlockLength, &Interface::put_BlockLength>(L"BlockLength", 21, {},
                                                                           kBlockLengthErrors);
};

// A block of delimited lines.
class CStringBlockInt final : public CAbstractBlockInt<IStringBlock, IStringBlockImpl> {
public:
    using CAbstractBlockInt::CAbstractBlockInt;

private:
    const DispatchMap& GetDispatchMap() const override {
        static const DispatchMap map(AbstractBlockMap(), {kBlockLength});
        return map;
    }
};

// A block whose records have a width. Only that of a fixed-width block depends on the plug-in version.
template <class Interface, class Impl>
class tRecordBlockInt final : public CAbstractBlockInt<Interface, Impl> {
public:
    using tRecordBlockInt::CAbstractBlockInt::CAbstractBlockInt;

    HRESULT get_BlockWidth(LONG* result) override { return this->Forward(result, &Impl::get_BlockWidth); }
    HRESULT put_BlockWidth(LONG value) override { return this->Call(&Impl::put_BlockWidth, value); }

private:
    // Each instance of the template has its own static map. An E_NOTIMPL from the width is
    // reported with the member's name and the version in kTooOld, for reading and writing alike;
    // kBadValue applies to writing only.
    const DispatchMap& GetDispatchMap() const override {
        constexpr ErrorRow kTooOld{E_NOTIMPL, kMsgNeedsVersion, MemberName, L"1.6"};
        static const DispatchMap map(AbstractBlockMap(),
                                     {
                                         Property<&Interface::get_BlockWidth, &Interface::put_BlockWidth>(
                                             L"BlockWidth", 20, {kTooOld}, {kTooOld, kBadValue}),
                                         this->kBlockLength,
                                     });
        return map;
    }
};

using CBinaryBlockInt = tRecordBlockInt<IBinaryBlock, IBinaryBlockImpl>;
using CFixedWidthBlockInt = tRecordBlockInt<IFixedWidthBlock, IFixedWidthBlockImpl>;

}  // namespace

// The type of the pointer selects the overload at compile time, so a caller that knows its kind of
// block, such as a formatter's get_Block, needs no IsKindOf.
ComPtr<IDispatch> automation::WrapBlock(IBinaryBlockImpl* block) {
    return MakeCom<CBinaryBlockInt>(block);
}

ComPtr<IDispatch> automation::WrapBlock(IStringBlockImpl* block) {
    return MakeCom<CStringBlockInt>(block);
}

ComPtr<IDispatch> automation::WrapBlock(IFixedWidthBlockImpl* block) {
    return MakeCom<CFixedWidthBlockInt>(block);
}
