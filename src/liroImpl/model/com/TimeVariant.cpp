#include "liroImpl/model/com/TimeVariant.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/Variant.h"
#include "datacache/ErrCode.h"
#include "liroImpl/model/com/VariantConversion.h"
#include "liroImpl/model/com/VariantTypes.h"
#include "util/conv/NumberText.h"

namespace qo::qar::com {

using DataCache::ToTimeDa;

HRESULT CheckCreateTimeArguments(const DataCache::DateTimeFields& fields, IDispatch** object) noexcept {
    if (std::min({fields.month, fields.day, fields.hour, fields.minute, fields.second, fields.millisecond,
                  fields.microsecond, fields.nanosecond}) < 0)
        return E_INVALIDARG;
    // Parts of a second that add up to a second or more carry into the seconds, as a second of 60 or more
    // carries into the minutes.
    constexpr std::int64_t kThousand = 1000;
    const std::int64_t nanoseconds = DataCache::NanosecondsOf(fields);
    const std::int64_t within = nanoseconds % DataCache::kNanosecondsPerSecond;
    ToTimeDa time;
    time.SetFields(fields.year, fields.month, fields.day, fields.hour, fields.minute,
                   static_cast<std::int32_t>(fields.second + nanoseconds / DataCache::kNanosecondsPerSecond),
                   SecondsFromSubseconds(static_cast<std::uint32_t>(within / (kThousand * kThousand)),
                                         static_cast<std::uint32_t>(within / kThousand % kThousand),
                                         static_cast<std::uint32_t>(within % kThousand)));
    return CreateTimeObject(time, object);
}

HRESULT QueryTimeIntern(IUnknown* object, IQarTimeIntern** intern) noexcept {
    if (!object || !intern)
        return E_POINTER;
    *intern = Query<IQarTimeIntern>(object).Detach();
    return *intern ? S_OK : DISP_E_TYPEMISMATCH;
}

void TimeFromObject(ToTimeDa& time, IUnknown* object) {
    ComPtr<IQarTimeIntern> intern;
    if (FAILED(QueryTimeIntern(object, intern.Put())))
        throw cErrCode::kBadDataType;
    time = *intern->GetTime();
}

namespace {

// Where the digits of the year, month, day, hour, minute and second end, and those of the fraction may.
constexpr std::array<std::size_t, 6> kCompactFieldEnds{4, 6, 8, 10, 12, 14};
constexpr std::size_t kCompactTextLength = ToTimeDa::kAsamTextLength;

// Digits alone, that stop behind a whole field or within the parts of a second.
bool IsCompactTimeText(std::wstring_view text) {
    return std::ranges::all_of(text, util::conv::IsDigit) &&
           (std::ranges::find(kCompactFieldEnds, text.size()) != kCompactFieldEnds.end() ||
            text.size() > kCompactFieldEnds.back());
}

// The compact text of a time, as TimeVariantToText gives it.
std::array<char, kCompactTextLength + 1> CompactTextOf(const ToTimeDa& time) {
    std::array<char, kCompactTextLength + 1> digits{};
    time.ToAsamText(ToTimeDa::kAsamTextLength, digits.data());
    return digits;
}

}  // namespace

HRESULT CompactTextToTimeVariant(std::wstring_view text, VARIANT* result) {
    if (!IsCompactTimeText(text))
        return E_INVALIDARG;
    std::string digits(text.size(), '0');
    std::ranges::transform(text, digits.begin(), [](wchar_t digit) { return static_cast<char>(digit); });
    const ToTimeDa time(digits);
    // The calendar carries a field beyond its range into the next one (31 April is 1 May), so a time whose
    // own text does not begin with the digits given has such a field, or more digits than that text has.
    if (!std::string_view(CompactTextOf(time).data()).starts_with(digits))
        return E_INVALIDARG;
    return ValueToVariant(result, time);
}

HRESULT TimeVariantToText(const VARIANT& value, StringBase& text) {
    if (const VARTYPE type = BaseVarType(value); type != VT_DATE && type != VT_DISPATCH)
        return E_NOTIMPL;
    ToTimeDa time;
    if (FAILED(VariantToTime(time, value)))
        return E_INVALIDARG;
    text = CompactTextOf(time).data();
    return S_OK;
}

double SecondsFromSubseconds(std::uint32_t millisecond, std::uint32_t microsecond,
                             std::uint32_t nanosecond) noexcept {
    return ((nanosecond * 0.001 + microsecond) * 0.001 + millisecond) * 0.001;
}

}  // namespace qo::qar::com
