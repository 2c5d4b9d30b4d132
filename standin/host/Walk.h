#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "host/DataSource.h"

// The steps of a host's walk from the root to the values. They throw PluginError.
namespace liro::standin {

Instance RootOf(DataSource& source);
std::wstring TextOf(DataSource& source, const Instance& instance, std::wstring_view attribute);

// The channels of all groups, in order.
std::vector<Instance> AllChannels(DataSource& source);

std::uint32_t RowsOf(DataSource& source, const Instance& channel);

// Gets one window of values with a flag for each, 0 for no value; no flags when all are valid.
using WindowVisitor =
    std::function<void(const DataCache::ToValuesDa& values, std::span<const std::int16_t> flags)>;

void PullValues(DataSource& source, const Instance& channel, const WalkOptions& options,
                const WindowVisitor& visit);

Channel ReadChannel(DataSource& source, const Instance& channel, const WalkOptions& options = {});

// What is left of a channel when its values are pulled and not kept.
struct ChannelSummary {
    std::wstring name;
    std::uint32_t rows = 0;
    std::uint32_t valid = 0;
    double sum = 0;  // of the valid raw numbers
};

ChannelSummary Summarize(DataSource& source, const Instance& channel);

}  // namespace liro::standin
