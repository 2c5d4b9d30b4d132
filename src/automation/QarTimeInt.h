#pragma once

#include <cstdint>

#include "automation/interfaces/TreeInterfaces.h"
#include "datacache/ToTimeDa.h"
#include "dispatch/CmdTarget.h"
#include "liroImpl/model/com/IQarTimeIntern.h"

// A time as the script sees it. It owns its value: a time that was stored from it earlier is a copy.
// Only the year may be negative. A field beyond its range carries into the next larger one, except that the
// fraction never carries into the seconds.
class CQarTimeInt final : public qo::dispatch::CCmdTarget<IQarTimeDisp>, public qo::qar::com::IQarTimeIntern {
public:
    explicit CQarTimeInt(const DataCache::ToTimeDa& time) noexcept : m_time(time) {}

    // Both interfaces share one identity and one count.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** out) noexcept override {
        return CCmdTarget::QueryInterface(id, out);
    }
    ULONG STDMETHODCALLTYPE AddRef() noexcept override { return CCmdTarget::AddRef(); }
    ULONG STDMETHODCALLTYPE Release() noexcept override { return CCmdTarget::Release(); }

    const DataCache::ToTimeDa* GetTime() override { return &m_time; }

    HRESULT get_Year(SHORT* result) override { return GetField(&Fields::year, result); }
    HRESULT put_Year(SHORT value) override { return PutCalendarField(&Fields::year, value); }
    HRESULT get_Month(SHORT* result) override { return GetField(&Fields::month, result); }
    HRESULT put_Month(SHORT value) override { return PutCalendarField(&Fields::month, value); }
    HRESULT get_Day(SHORT* result) override { return GetField(&Fields::day, result); }
    HRESULT put_Day(SHORT value) override { return PutCalendarField(&Fields::day, value); }
    HRESULT get_Hour(SHORT* result) override { return GetField(&Fields::hour, result); }
    HRESULT put_Hour(SHORT value) override { return PutCalendarField(&Fields::hour, value); }
    HRESULT get_Minute(SHORT* result) override { return GetField(&Fields::minute, result); }
    HRESULT put_Minute(SHORT value) override { return PutCalendarField(&Fields::minute, value); }
    HRESULT get_Second(SHORT* result) override { return GetField(&Fields::second, result); }
    HRESULT put_Second(SHORT value) override { return PutCalendarField(&Fields::second, value); }
    HRESULT get_Millisecond(SHORT* result) override { return GetField(&Fields::millisecond, result); }
    HRESULT put_Millisecond(SHORT value) override { return PutFractionField(&Fields::millisecond, value); }
    HRESULT get_Microsecond(SHORT* result) override { return GetField(&Fields::microsecond, result); }
    HRESULT put_Microsecond(SHORT value) override { return PutFractionField(&Fields::microsecond, value); }
    HRESULT get_Nanosecond(SHORT* result) override { return GetField(&Fields::nanosecond, result); }
    HRESULT put_Nanosecond(SHORT value) override { return PutFractionField(&Fields::nanosecond, value); }
    // Whole seconds only, both ways.
    HRESULT get_VariantDate(DATE* result) override;
    HRESULT put_VariantDate(DATE value) override;

private:
    using Fields = DataCache::DateTimeFields;
    using Field = std::int16_t Fields::*;

    const qo::dispatch::DispatchMap& GetDispatchMap() const override;
    IUnknown* GetInterfaceHook(REFIID id) noexcept override;

    HRESULT GetField(Field field, SHORT* result) const noexcept;
    HRESULT PutCalendarField(Field field, SHORT value) noexcept;
    HRESULT PutFractionField(Field field, SHORT value) noexcept;

    DataCache::ToTimeDa m_time;
};
