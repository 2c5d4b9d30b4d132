#pragma once

#include "datacache/entity/EntityElem.h"
#include "plugin/ChannelInstances.h"
#include "plugin/GlobalObj.h"

namespace PLUGIN {

// An entity whose instances stand for elements of the script's tree.
class TreeEntity : public DataCache::EntityElem {
public:
    TreeEntity(GlobalObj& model, DataCache::plugin::IEntityDescriptor* descriptor) noexcept
        : EntityElem(model, descriptor), m_model(model) {}

protected:
    qo::qar::liroImpl::IRootImpl& Root() const { return m_model.GetRoot(); }

private:
    GlobalObj& m_model;
};

// Has the one root.
class E_mqx_root final : public TreeEntity {
public:
    using TreeEntity::TreeEntity;

private:
    void LoadInstances() override;
};

// Has an instance for each channel group.
class E_mqx_channelgroup final : public TreeEntity {
public:
    using TreeEntity::TreeEntity;

private:
    void LoadInstances() override;
};

// Has an `Instance` for each channel that it accepts.
template <class Instance>
class tChanneledEntity : public TreeEntity {
public:
    using TreeEntity::TreeEntity;

private:
    void LoadInstances() override;
    virtual bool AcceptsChannel(qo::qar::liroImpl::IChannelImpl&) const { return true; }
};

using E_mqx_channel = tChanneledEntity<I_mqx_channel>;
using E_submatrix = tChanneledEntity<I_submatrix>;
using E_localcolumn = tChanneledEntity<I_localcolumn>;

// Has the channels whose values travel in the sequence of one type.
class E_xx_sequence final : public tChanneledEntity<I_xx_sequence> {
public:
    E_xx_sequence(GlobalObj& model, DataCache::plugin::IEntityDescriptor* descriptor,
                  DataCache::DataTypeDa type) noexcept
        : tChanneledEntity(model, descriptor), m_type(type) {}

private:
    bool AcceptsChannel(qo::qar::liroImpl::IChannelImpl& channel) const override;

    DataCache::DataTypeDa m_type;
};

}  // namespace PLUGIN
