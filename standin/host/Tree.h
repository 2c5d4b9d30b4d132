#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "host/Value.h"

namespace liro::standin {

class DataSource;

struct Property {
    std::wstring name;
    Value value;
    bool operator==(const Property&) const = default;
};

struct Element {
    std::wstring name;
    // The built-in properties that have a value, then the custom ones.
    std::vector<Property> properties;

    // None when there is no such property.
    Value PropertyValue(std::wstring_view propertyName) const;
    bool operator==(const Element&) const = default;
};

struct Channel : Element {
    std::wstring datatype;        // such as "DT_DOUBLE"
    std::wstring representation;  // "explicit", "raw_linear" or "implicit_linear"
    std::uint32_t rows = 0;
    Values generationParameters;  // offset and factor of a scaled channel
    // The sequence as delivered: unscaled, and start and increment for an implicit channel.
    Values values;

    bool operator==(const Channel&) const = default;
};

struct Group : Element {
    std::vector<Channel> channels;
    bool operator==(const Group&) const = default;
};

// All that the host was given for one data source.
struct Tree : Element {
    std::vector<Group> groups;

    // The first channel of that name in any group. Throws std::out_of_range when there is none.
    const Channel& Find(std::wstring_view channelName) const;
    bool operator==(const Tree&) const = default;
};

// How many values a host asks for at a time, unless told otherwise.
inline constexpr std::uint32_t kWindow = 1'048'576;

struct WalkOptions {
    std::uint32_t window = kWindow;
    std::uint32_t maxValues = UINT32_MAX;  // of each channel
};

// Walks from the root to the values as a host does. Throws PluginError.
Tree ReadTree(DataSource& source, const WalkOptions& options = {});

}  // namespace liro::standin
