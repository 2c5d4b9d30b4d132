#pragma once

#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "liroImpl/model/PluginVersion.h"
#include "liroImpl/model/RootImpl.h"

namespace qo::qar::liroImpl {

// A root with one group.
class TreeFixture : public testing::Test {
protected:
    TreeFixture() {
        EXPECT_EQ(m_root->AddChannelGroup(L"g", m_group.Put()), S_OK);
        EXPECT_EQ(m_group->get_Channels(m_channels.Put()), S_OK);
    }

    ComPtr<IChannelImpl> AddChannel(std::wstring_view name, enumDataType type = eR64) {
        ComPtr<IChannelImpl> channel;
        EXPECT_EQ(m_channels->Add(name, type, channel.Put()), S_OK);
        return channel;
    }

    template <class Item>
    static std::wstring NameOf(const ComPtr<Item>& item) {
        StringBase name;
        EXPECT_EQ(item->get_Name(name), S_OK);
        return name.CStr();
    }

    ComPtr<RootImpl> m_root = MakeCom<RootImpl>(L"root", kVersion1_7);
    ComPtr<IChannelGroupImpl> m_group;
    ComPtr<IChannelCollectionImpl> m_channels;
};

}  // namespace qo::qar::liroImpl
