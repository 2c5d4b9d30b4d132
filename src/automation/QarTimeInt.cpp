/*
 * Lets a script read and change one time value, field by field or as a DATE. The getters split the
 * stored value into fields. A setter splits it too, replaces one field and rebuilds the value:
 * calendar fields by way of whole seconds, the three fraction fields by way of a sum in
 * nanoseconds. The getters and setters take the CriticalSectionLock before they touch m_time, so
 * that reading, changing and storing it form one step.
 */
#include "automation/QarTimeInt.h"

#include "automation/wrapper/Errors.h"
#include "automation/wrapper/Results.h"
#include "base/CriticalSection.h"

using namespace qo;
using namespace qo::automation;

using DataCache::kNanosecondsPerSecond;

HRESULT qar::com::CreateTimeObject(const DataCache::ToTimeDa& time, IDispatch** object) noexcept {
    return AnswerValue(object, [&] { return MakeCom<CQarTimeInt>(time); });
}

const DispatchMap& CQarTimeInt::GetDispatchMap() const {
    using I = IQarTimeDisp;
    // Year lists no kBadValue because PutCalendarField refuses negative numbers for the other
    // fields only.
    static const DispatchMap map({
        Property<&I::get_Year, &I::put_Year>(L"Year", 1, {}, {kBeyondType}),
        Property<&I::get_Month, &I::put_Month>(L"Month", 2, {}, {kBadValue, kBeyondType}),
        Property<&I::get_Day, &I::put_Day>(L"Day", 3, {}, {kBadValue, kBeyondType}),
        Property<&I::get_Hour, &I::put_Hour>(L"Hour", 4, {}, {kBadValue, kBeyondType}),
        Property<&I::get_Minute, &I::put_Minute>(L"Minute", 5, {}, {kBadValue, kBeyondType}),
        Property<&I::get_Second, &I::put_Second>(L"Second", 6, {}, {kBadValue, kBeyondType}),
        Property<&I::get_Millisecond, &I::put_Millisecond>(L"Millisecond", 7, {}, {kBadValue, kBeyondType}),
        Property<&I::get_Microsecond, &I::put_Microsecond>(L"Microsecond", 8, {}, {kBadValue, kBeyondType}),
        Property<&I::get_Nanosecond, &I::put_Nanosecond>(L"Nanosecond", 9, {}, {kBadValue, kBeyondType}),
        Property<&I::get_VariantDate, &I::put_VariantDate>(L"VariantDate", 10).AsDate(),
    });
    return map;
}

// The cast picks the second base class, whose pointer differs from that of the dispatch interface.
// Other ids get nullptr.
IUnknown* CQarTimeInt::GetInterfaceHook(REFIID id) noexcept {
    return id == IQarTimeIntern::kIid ? static_cast<IQarTimeIntern*>(this) : nullptr;
}

HRESULT CQarTimeInt::get_VariantDate(DATE* result) {
    const CriticalSectionLock lock;
    return AnswerValue(result, [&] { return m_time.GetOleDate(); });
}

HRESULT CQarTimeInt::put_VariantDate(DATE value) {
    const CriticalSectionLock lock;
    m_time.SetOleDate(value);
    return S_OK;
}

HRESULT CQarTimeInt::GetField(Field field, SHORT* result) const noexcept {
    const CriticalSectionLock lock;
    return AnswerValue(result, [&] { return m_time.GetDateTime().*field; });
}

HRESULT CQarTimeInt::PutCalendarField(Field field, SHORT value) noexcept {
    if (value < 0 && field != &Fields::year)
        return E_INVALIDARG;
    const CriticalSectionLock lock;
    Fields fields = m_time.GetDateTime();
    fields.*field = value;

    DataCache::ToTimeDa whole;
    whole.SetFields(fields.year, fields.month, fields.day, fields.hour, fields.minute, fields.second, 0);
    auto bits = whole.GetValue();
    // Puts the raw fraction in place of the 0 passed to SetFields, so that changing a calendar
    // field keeps the part below a second bit for bit instead of rounding it through the three
    // fraction fields.
    bits.low = m_time.GetRawFraction();
    m_time = DataCache::ToTimeDa(bits);
    return S_OK;
}

HRESULT CQarTimeInt::PutFractionField(Field field, SHORT value) noexcept {
    if (value < 0)
        return E_INVALIDARG;
    const CriticalSectionLock lock;
    Fields fields = m_time.GetDateTime();
    fields.*field = value;

    // Parts that add up to a second or more carry into the seconds, as CreateTime's do. In integers, so that
    // a carry into a whole second leaves exactly 0.
    const std::int64_t nanoseconds = DataCache::NanosecondsOf(fields);
    // Setting Millisecond to 1500 with the two smaller parts at 0 gives 1,500,000,000 nanoseconds:
    // one second is added and the fraction becomes 0.5. The remainder stays below a full second,
    // so the fraction stays below 1.
    m_time.SetSecondsAndFraction(
        m_time.GetWholeSeconds() + nanoseconds / kNanosecondsPerSecond,
        static_cast<double>(nanoseconds % kNanosecondsPerSecond) / kNanosecondsPerSecond);
    return S_OK;
}
