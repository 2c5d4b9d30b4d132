/*
 * Serves the root's dual interface over an IRootImpl and keeps its factory by plain reference, so
 * the factory must outlive the wrapper.
 */
#pragma once

#include "automation/tree/ElementInt.h"
#include "liroImpl/model/IRootImpl.h"

// The root of a tree.
class CRootInt final : public CQARElementInt<IRoot, qo::qar::liroImpl::IRootImpl> {
public:
    CRootInt(Impl* root, const WrapperFactory& factory) noexcept;

    HRESULT get_ChannelGroups(IChannelGroups** result) override;

private:
    const qo::dispatch::DispatchMap& GetDispatchMap() const override;

    const WrapperFactory& m_factory;
};
