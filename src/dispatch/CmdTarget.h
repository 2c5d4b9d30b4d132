#pragma once

#include "base/RefCounted.h"
#include "dispatch/Guard.h"
#include "dispatch/LateBinding.h"

namespace qo::dispatch {

// The base of every object that a script calls. It implements IUnknown and IDispatch of the dual interface
// `Interface`; the derived class implements the rest and gives the dispatch map. A dual interface names its
// id `kIid` and the interface that it extends `Base`.
template <class Interface>
class CCmdTarget : public RefCounted<Interface> {
public:
    // Refuses IDispatchEx like any other foreign id, so the engine falls back to IDispatch.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** out) noexcept override {
        if (!out)
            return E_POINTER;
        IUnknown* answer = Extends<Interface>(id) ? this : GetInterfaceHook(id);
        *out = ComPtr(answer).Detach();
        return answer ? S_OK : E_NOINTERFACE;
    }

    // The type library serves tools; it plays no part in calls.
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) noexcept final {
        if (!count)
            return E_POINTER;
        *count = 0;
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo** info) noexcept final {
        if (!info)
            return E_POINTER;
        *info = nullptr;
        return DISP_E_BADINDEX;
    }

    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID,
                                            DISPID* ids) noexcept final {
        if (!names || !ids)
            return E_POINTER;
        return Guard([&] { return dispatch::GetIDsOfNames(GetDispatchMap(), {names, count}, {ids, count}); });
    }

    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* parameters,
                                     VARIANT* result, EXCEPINFO* exception,
                                     UINT* badArgument) noexcept final {
        if (!parameters)
            return E_POINTER;
        return Guard([&] {
            return dispatch::Invoke(GetDispatchMap(), *this, id, flags, *parameters, result, exception,
                                    badArgument);
        });
    }

protected:
    virtual const DispatchMap& GetDispatchMap() const = 0;

    // Answers an id that is none of the dual interfaces', without adding a reference. The answer may be
    // another object: QueryInterface counts on what it hands out, and on nothing else.
    virtual IUnknown* GetInterfaceHook(REFIID) noexcept { return nullptr; }

private:
    template <class Level>
    static bool Extends(REFIID id) noexcept {
        if constexpr (std::same_as<Level, IDispatch>)
            return id == IID_IDispatch || id == IID_IUnknown;
        else
            return id == Level::kIid || Extends<typename Level::Base>(id);
    }
};

}  // namespace qo::dispatch
