#pragma once

#include "automation/wrapper/Arguments.h"
#include "automation/wrapper/Results.h"
#include "base/CriticalSection.h"
#include "dispatch/CmdTarget.h"

// An object that serves the dual interface `Interface` over one implementation object, which it keeps alive.
// It holds no data of the model: every read makes a new wrapper, and all of them see the same object.
template <class Interface, class Implementation>
class tWrapperInt : public qo::dispatch::CCmdTarget<Interface> {
public:
    using Impl = Implementation;

    explicit tWrapperInt(Impl* impl) noexcept : m_impl(impl) {}

protected:
    Impl* GetImpl() const noexcept { return m_impl.Get(); }
    void SetImpl(Impl* impl) noexcept { m_impl = qo::ComPtr(impl); }

    // Answers with what a getter of the implementation writes through its pointer.
    template <class Result, class Owner, class Value>
    HRESULT Forward(Result* result, HRESULT (Owner::*getter)(Value*)) const noexcept {
        return qo::automation::Answer(result, [&] {
            Value value{};
            const HRESULT code = (GetImpl()->*getter)(&value);
            return FAILED(code) ? code : qo::automation::SetResult(result, value);
        });
    }

    template <class Owner>
    HRESULT Forward(BSTR* result, HRESULT (Owner::*getter)(StringBase&)) const noexcept {
        return qo::automation::Answer(result, [&] {
            StringBase text;
            const HRESULT code = (GetImpl()->*getter)(text);
            return FAILED(code) ? code : qo::automation::SetResult(result, text);
        });
    }

    // Answers with `wrap(child, more...)`.
    template <class Result, class Owner, class Child, class Wrap, class... More>
    HRESULT Forward(Result** result, HRESULT (Owner::*getter)(Child**), Wrap&& wrap,
                    More&... more) const noexcept {
        const auto fetch = [&](Child** child) { return (GetImpl()->*getter)(child); };
        return qo::automation::AnswerWrapped<Child>(result, fetch, wrap, more...);
    }

    // Calls an operation of the implementation that has no result.
    template <class Operation, class... Arguments>
    HRESULT Call(Operation operation, const Arguments&... arguments) const noexcept {
        return qo::dispatch::Guard([&] { return (GetImpl()->*operation)(arguments...); });
    }

private:
    qo::ComPtr<Impl> m_impl;
};

namespace qo::qar::com {

// Lets Query<Hidden>(wrapper) unwrap an object that the script passes back. The one reference that the query
// gives is on the implementation object.
template <class Wrapper, class Hidden>
class CQARHiddenInterfaceHook : public Wrapper {
public:
    using Wrapper::Wrapper;

protected:
    IUnknown* GetInterfaceHook(REFIID id) noexcept override {
        return id == Hidden::kIid ? static_cast<Hidden*>(this->GetImpl()) : Wrapper::GetInterfaceHook(id);
    }
};

}  // namespace qo::qar::com
