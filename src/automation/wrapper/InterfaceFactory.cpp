/*
 * Chooses the script's wrapper for an implementation object by querying it for one interface after
 * another and taking the first that answers. CDAChannelFactory tries the direct-access wrapper
 * first and falls back on its base's choice. The wrappers that the fallback makes receive the
 * derived factory through *this, so they pass the same behaviour on.
 */
#include "automation/wrapper/InterfaceFactory.h"

#include "automation/tree/ChannelGroupInt.h"
#include "automation/tree/ChannelInt.h"
#include "automation/tree/ImplicitChannelInt.h"
#include "automation/tree/RootInt.h"

namespace qo::qar::liroImpl {

using namespace automation;

const ICqarInterfaceFactory& CCqarInterfaceFactory::Instance() noexcept {
    static constexpr CCqarInterfaceFactory kFactory;
    return kFactory;
}

HRESULT CCqarInterfaceFactory::CreateWrapper(IUnknown* impl, IDispatch** result) const noexcept {
    return Answer(result, [&] {
        // An implicit channel answers this id too, so it never becomes a CImplicitChannelInt here.
        if (const auto channel = Query<IChannelImpl>(impl))
            return SetResult(result, MakeCom<CChannelInt>(channel.Get(), *this));
        if (const auto group = Query<IChannelGroupImpl>(impl))
            return SetResult(result, MakeCom<CChannelGroupInt>(group.Get(), *this));
        if (const auto root = Query<IRootImpl>(impl))
            return SetResult(result, MakeCom<CRootInt>(root.Get(), *this));
        if (const auto implicit = Query<IImplicitChannelImpl>(impl))
            return SetResult(result, MakeCom<CImplicitChannelInt>(implicit.Get(), *this));
        // Takes what none of the earlier queries claimed; this wrapper needs no factory.
        if (const auto element = Query<IQARElementImpl>(impl))
            return SetResult(result, MakeCom<CQARElementInt<>>(element.Get()));
        // For a null impl the result is the null that Answer has already stored.
        return impl ? E_UNEXPECTED : S_OK;
    });
}

HRESULT CCqarInterfaceFactory::CreateDirectAccessChannelWrapper(IUnknown*, IDispatch**,
                                                                IDirectAccessChannelImpl**) const noexcept {
    // Leaves both out parameters untouched.
    return E_NOTIMPL;
}

const ICqarInterfaceFactory& CDAChannelFactory::Instance() noexcept {
    static constexpr CDAChannelFactory kFactory;
    return kFactory;
}

HRESULT CDAChannelFactory::CreateWrapper(IUnknown* impl, IDispatch** result) const noexcept {
    // Whatever does not become a direct-access channel's object, for any reason, becomes the plain one.
    const HRESULT code = CreateDirectAccessChannelWrapper(impl, result, nullptr);
    // The qualified name calls the base's version directly, where a plain call would recurse
    // without end. Answer clears the result again there.
    return FAILED(code) ? CCqarInterfaceFactory::CreateWrapper(impl, result) : code;
}

HRESULT CDAChannelFactory::CreateDirectAccessChannelWrapper(
    IUnknown* object, IDispatch** result, IDirectAccessChannelImpl** channel) const noexcept {
    return Answer(result, [&] {
        const auto impl = Query<IDirectAccessChannelImpl>(object);
        if (!impl)
            return DISP_E_TYPEMISMATCH;
        // This can throw, so it comes before the channel is handed out: on failure *channel stays
        // as it was.
        SetResult(result, WrapDirectAccessChannel(impl.Get()));
        if (channel)
            *channel = impl.Get();
        return S_OK;
    });
}

}  // namespace qo::qar::liroImpl
