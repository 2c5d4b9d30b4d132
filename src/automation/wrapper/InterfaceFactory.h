#pragma once

#include "base/WinApi.h"

namespace qo::qar::liroImpl {

class IDirectAccessChannelImpl;

// Makes the script's object for an implementation object. Factories have no state and are never destroyed,
// so a wrapper keeps a plain reference to one and passes it on to the wrappers that it makes.
class ICqarInterfaceFactory {
public:
    // A null object gives Nothing; one that is no element gives E_UNEXPECTED.
    virtual HRESULT CreateWrapper(IUnknown* impl, IDispatch** result) const noexcept = 0;

    // `object` is a direct-access channel or a wrapper of one, else DISP_E_TYPEMISMATCH. `channel` may be
    // null; it receives the channel without a reference of its own.
    virtual HRESULT CreateDirectAccessChannelWrapper(IUnknown* object, IDispatch** result,
                                                     IDirectAccessChannelImpl** channel) const noexcept = 0;

protected:
    ~ICqarInterfaceFactory() = default;
};

// The factory for the elements of other stores. It knows no direct-access channels (E_NOTIMPL), and it makes
// the object of an explicit channel for an implicit one too.
class CCqarInterfaceFactory : public ICqarInterfaceFactory {
public:
    static const ICqarInterfaceFactory& Instance() noexcept;

    HRESULT CreateWrapper(IUnknown* impl, IDispatch** result) const noexcept override;
    HRESULT CreateDirectAccessChannelWrapper(IUnknown* object, IDispatch** result,
                                             IDirectAccessChannelImpl** channel) const noexcept override;
};

// The factory for the script's own tree.
class CDAChannelFactory final : public CCqarInterfaceFactory {
public:
    static const ICqarInterfaceFactory& Instance() noexcept;

    HRESULT CreateWrapper(IUnknown* impl, IDispatch** result) const noexcept override;
    HRESULT CreateDirectAccessChannelWrapper(IUnknown* object, IDispatch** result,
                                             IDirectAccessChannelImpl** channel) const noexcept override;
};

}  // namespace qo::qar::liroImpl

using WrapperFactory = qo::qar::liroImpl::ICqarInterfaceFactory;
