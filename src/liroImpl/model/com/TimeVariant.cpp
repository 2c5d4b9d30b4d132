#include "liroImpl/model/com/TimeVariant.h"

#include <algorithm>
#include <array>
#include <string>

#include "base/SafeInteger.h"
#include "base/Variant.h"
#include "datacache/ErrCode.h"
#include "liroImpl/model/com/VariantConversion.h"
#include "liroImpl/model/com/VariantTypes.h"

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

HRESULT CompactTextToTimeVariant(std::wstring_view text, VARIANT* result) {
    const std::wstring terminated(text);
    std::string narrow(2 * (text.size() + 1), '\0');
    if (WideCharToMultiByte(CP_THREAD_ACP, 0, terminated.c_str(), -1, narrow.data(),
                            pkl::NumericCast<int>(narrow.size()), nullptr, nullptr) == 0)
        return E_INVALIDARG;
    narrow.resize(std::min(narrow.size(), narrow.find('\0')));
    return ValueToVariant(result, ToTimeDa(narrow));
}

HRESULT TimeVariantToText(const VARIANT& value, StringBase& text) {
    if (const VARTYPE type = BaseVarType(value); type != VT_DATE && type != VT_DISPATCH)
        return E_NOTIMPL;
    ToTimeDa time;
    if (FAILED(VariantToTime(time, value)))
        return E_INVALIDARG;
    std::array<char, ToTimeDa::kAsamTextLength + 1> digits{};
    time.ToAsamText(ToTimeDa::kAsamTextLength, digits.data());
    text = digits.data();
    return S_OK;
}

double SecondsFromSubseconds(std::uint32_t millisecond, std::uint32_t microsecond,
                             std::uint32_t nanosecond) noexcept {
    return ((nanosecond * 0.001 + microsecond) * 0.001 + millisecond) * 0.001;
}

}  // namespace qo::qar::com
