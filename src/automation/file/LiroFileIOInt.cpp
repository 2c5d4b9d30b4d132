/*
 * Lets a script read an open data file. Calls go to the file object behind GetImpl, mostly inside
 * AnswerFileCall, which turns exceptions into codes and the outcome into the result. The reading
 * position and the format settings live in that object, so the order of reads and skips matters,
 * and a change made through a formatter affects later reads. Formatter, info and blocks are handed
 * out as objects of their own, made anew on each call.
 */
#include "automation/file/LiroFileIOInt.h"

#include "automation/file/BlockInt.h"
#include "automation/file/FileCalls.h"
#include "automation/file/FileInfoInt.h"
#include "automation/file/FormatterInt.h"
#include "automation/wrapper/Wrap.h"

using namespace qo;
using namespace qo::automation;
using namespace qo::qar::liroImpl;

// Makes a new wrapper on each call, so two calls for one file give two script objects that share
// one position.
ComPtr<IDispatch> automation::WrapFile(IFileImpl* file) {
    return MakeCom<CLiroFileIOInt>(file);
}

// Ties script names and ids to the members. The data type is the first argument of the two value
// readers, hence kBadDataType<0>.
const DispatchMap& CLiroFileIOInt::GetDispatchMap() const {
    using I = IMeasurementFileIO;
    // Serves the three members that take a count as their first argument: SkipLines, SkipValues
    // and GetCharacters.
    constexpr ErrorRow kBadNumber{E_INVALIDARG, kMsgInvalidArgumentValue, Argument<0>, L"Number", MemberName};
    static const DispatchMap map({
        Member<&I::get_Formatter>(L"Formatter", 1),
        Member<&I::get_Info>(L"Info", 2),
        Member<&I::get_Size>(L"Size", 3),
        Property<&I::get_Position, &I::put_Position>(L"Position", 4, {}, {kBadUnsigned64}),
        Member<&I::GetNextBinaryValue>(L"GetNextBinaryValue", 5, {kBadDataType<0>}),
        Member<&I::GetNextStringValue>(L"GetNextStringValue", 6, {kBadDataType<0>}),
        Member<&I::SkipLine>(L"SkipLine", 7),
        Member<&I::SkipLines>(L"SkipLines", 8, {kBadNumber}),
        Member<&I::SkipValue>(L"SkipValue", 9),
        Member<&I::SkipValues>(L"SkipValues", 10, {kBadNumber}),
        Member<&I::GetBinaryBlock>(L"GetBinaryBlock", 11),
        Member<&I::GetStringBlock>(L"GetStringBlock", 12),
        Member<&I::GetFixedWidthBlock>(L"GetFixedWidthBlock", 13,
                                       {{E_NOTIMPL, kMsgNeedsVersion, MemberName, L"1.4"}}),
        Member<&I::GetNextLine>(L"GetNextLine", 14),
        Member<&I::GetCharacters>(L"GetCharacters", 15, {kBadNumber}),
    });
    return map;
}

// The formatter wraps the same file object, so two formatters of one file show the same settings.
HRESULT CLiroFileIOInt::get_Formatter(IDispatch** result) {
    return AnswerValue(result, [&] { return MakeCom<CFormatterInt>(GetImpl()); });
}

// Only the file name is passed on, so the info object does not need the file to stay open.
HRESULT CLiroFileIOInt::get_Info(IDispatch** result) {
    return AnswerValue(result, [&] { return MakeCom<CFileInfoInt>(GetImpl()->get_FileName()); });
}

// The size is given as a double, which holds whole numbers exactly up to 2^53.
HRESULT CLiroFileIOInt::get_Size(double* result) {
    return Forward(result, &Impl::get_Size);
}

HRESULT CLiroFileIOInt::get_Position(double* result) {
    return Forward(result, &Impl::get_Position);
}

// A fraction is cut off, so 12.9 moves to 12. NaN or -1 gives E_INVALIDARG, and the position stays
// where it was.
HRESULT CLiroFileIOInt::put_Position(double value) {
    const auto position = ToUnsigned64(value);
    return position ? Call(&Impl::put_Position, *position) : E_INVALIDARG;
}

// The file object writes the VARIANT and returns its own code, which AnswerFileCall passes on.
HRESULT CLiroFileIOInt::GetNextBinaryValue(enumDataType dataType, VARIANT* result) {
    return AnswerFileCall(result, [&] { return GetImpl()->GetNextBinaryValue(dataType, result); });
}

HRESULT CLiroFileIOInt::GetNextStringValue(enumDataType dataType, VARIANT* result) {
    return AnswerFileCall(result, [&] { return GetImpl()->GetNextStringValue(dataType, result); });
}

// Skips through the counting member: a count of 1 gives True, and a count of 0 at the end of the
// data gives False.
HRESULT CLiroFileIOInt::SkipLine(BOOL* result) {
    return AnswerFileCall(result, [&] { return SetResult(result, GetImpl()->SkipLines(1) == 1); });
}

// The result is the number of lines skipped, not the number asked for: with 3 lines left, a
// request for 10 gives 3.
HRESULT CLiroFileIOInt::SkipLines(LONG number, LONG* result) {
    return AnswerFileCall(result, [&] { return SetResult(result, GetImpl()->SkipLines(number)); });
}

HRESULT CLiroFileIOInt::SkipValue(BOOL* result) {
    return AnswerFileCall(result, [&] { return SetResult(result, GetImpl()->SkipValues(1) == 1); });
}

HRESULT CLiroFileIOInt::SkipValues(LONG number, LONG* result) {
    return AnswerFileCall(result, [&] { return SetResult(result, GetImpl()->SkipValues(number)); });
}

// Adopt takes over the reference that the file object returns. The temporary lives until the end
// of the full expression, so the raw pointer stays valid while WrapBlock uses it, and the adopted
// reference is released afterwards.
HRESULT CLiroFileIOInt::GetBinaryBlock(IDispatch** result) {
    return AnswerValue(result, [&] { return WrapBlock(Adopt(GetImpl()->GetBinaryBlock()).Get()); });
}

HRESULT CLiroFileIOInt::GetStringBlock(IDispatch** result) {
    return AnswerFileCall(
        result, [&] { return SetResult(result, WrapBlock(Adopt(GetImpl()->GetStringBlock()).Get())); });
}

// This block arrives through an out pointer with a code of its own. A failure, such as E_NOTIMPL
// for which the map has a row, is returned unchanged and nothing is wrapped. On success the local
// ComPtr holds the block until the wrapper exists.
HRESULT CLiroFileIOInt::GetFixedWidthBlock(IDispatch** result) {
    return AnswerFileCall(result, [&] {
        ComPtr<IFixedWidthBlockImpl> block;
        const HRESULT code = GetImpl()->GetFixedWidthBlock(block.Put());
        return FAILED(code) ? code : SetResult(result, WrapBlock(block.Get()));
    });
}

// The script cannot give a limit here, so the largest LONG is passed.
HRESULT CLiroFileIOInt::GetNextLine(BSTR* result) {
    return AnswerFileCall(result, [&] { return SetResult(result, GetImpl()->GetNextLine(INT32_MAX)); });
}

// The sign must be checked before the cast, since -1 would become 4294967295. A count of 0 is
// passed on.
HRESULT CLiroFileIOInt::GetCharacters(LONG number, BSTR* result) {
    return AnswerFileCall(result, [&] {
        return number < 0 ? E_INVALIDARG
                          : SetResult(result, GetImpl()->GetCharacters(static_cast<std::uint32_t>(number)));
    });
}
