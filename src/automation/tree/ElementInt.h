/*
 * Implements the members common to elements once, as a class template from which wrappers such as
 * the root's derive. A getter takes the critical section, then passes its result pointer and the
 * matching implementation method to Forward; getters that yield an object add a function that
 * wraps it. The methods are final, so a derived class extends the element with members of its own
 * and overrides GetDispatchMap to list them.
 */
#pragma once

#include "automation/transport/ITransportDataImpl.h"
#include "automation/wrapper/Wrap.h"
#include "automation/wrapper/Wrapper.h"

namespace qo::automation {
const dispatch::DispatchMap& ElementMap();
}

// The members of IQARElement, for an interface that is or extends it. Without arguments it is the object of
// an element of no more specific kind.
template <class Interface = IQARElement, class Impl = qo::qar::liroImpl::IQARElementImpl>
class CQARElementInt : public qo::qar::com::CQARHiddenInterfaceHook<tWrapperInt<Interface, Impl>,
                                                                    qo::qar::liroImpl::IQARElementImpl> {
public:
    using CQARElementInt::CQARHiddenInterfaceHook::CQARHiddenInterfaceHook;

    HRESULT get_Instance(IUnknown** result) final {
        const CriticalSectionLock lock;
        return this->Forward(result, &Impl::get_Instance);
    }

    HRESULT get_Path(BSTR* result) final {
        const CriticalSectionLock lock;
        return this->Forward(result, &Impl::get_Path);
    }

    HRESULT IsKindOf(BSTR type, BOOL* result) final {
        const CriticalSectionLock lock;
        return qo::automation::Answer(result, [&] {
            // Starts as false, so a failed call that leaves it alone answers FALSE. The extra
            // variable is needed because the implementation writes a bool and the interface a
            // BOOL, which differ in size.
            bool isOfKind = false;
            const HRESULT code = this->GetImpl()->IsKindOf(qo::automation::NameFrom(type), &isOfKind);
            *result = isOfKind;
            return code;
        });
    }

    HRESULT get_Properties(IProperties** result) final {
        const CriticalSectionLock lock;
        return this->Forward(result, &Impl::get_Properties, qo::automation::WrapProperties);
    }

    HRESULT get_Name(BSTR* result) final {
        const CriticalSectionLock lock;
        return this->Forward(result, &Impl::get_Name);
    }

    // Takes no critical section here, unlike the getters. A null value passes through NameFrom,
    // but is then refused with E_POINTER before the implementation is asked.
    HRESULT put_Name(BSTR value) final {
        return qo::dispatch::Guard([&] {
            StringBase name(qo::automation::NameFrom(value));
            return value ? this->GetImpl()->put_Name(name) : E_POINTER;
        });
    }

    HRESULT get_TransportDataCollection(ITransportDataCollection** result) final {
        const CriticalSectionLock lock;
        return this->Forward(result, &Impl::get_TransportDataCollection, qo::automation::WrapTransportData);
    }

    HRESULT get_Children(IQARElements** result) final {
        const CriticalSectionLock lock;
        return this->Forward(result, &Impl::get_Children, qo::automation::WrapElements);
    }

    HRESULT get_Type(BSTR* result) final {
        const CriticalSectionLock lock;
        return this->Forward(result, &Impl::get_Type);
    }

protected:
    const qo::dispatch::DispatchMap& GetDispatchMap() const override { return qo::automation::ElementMap(); }
};
