#include "host/Tree.h"

#include <algorithm>
#include <stdexcept>

namespace liro::standin {

Value Element::PropertyValue(std::wstring_view propertyName) const {
    const auto property = std::ranges::find(properties, propertyName, &Property::name);
    return property == properties.end() ? Value() : property->value;
}

const Channel& Tree::Find(std::wstring_view channelName) const {
    for (const Group& group : groups) {
        const auto channel = std::ranges::find(group.channels, channelName, &Channel::name);
        if (channel != group.channels.end())
            return *channel;
    }
    throw std::out_of_range("no channel " + Quoted(channelName));
}

}  // namespace liro::standin
