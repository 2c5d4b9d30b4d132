#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "host/Host.h"
#include "support/ThrownCode.h"

namespace liro::test {

// Gives value arrays a host, and fails a test that leaves one of its blocks.
class HostMemoryTest : public testing::Test {
protected:
    void TearDown() override { EXPECT_EQ(Blocks(), 0); }

    std::int64_t Blocks() const { return host.LiveBlocks() - m_blocksBefore; }

    standin::Host& host = standin::Host::Instance();

private:
    std::int64_t m_blocksBefore = host.LiveBlocks();
};

}  // namespace liro::test
