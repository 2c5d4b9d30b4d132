/*
 * Writes a data source as JSON text, built by joining strings from the innermost value outwards.
 * JsonReport reads the whole tree first and then nests groups, channels and values, each level
 * passing its writer to Joined. SummaryReport keeps no values: it pulls channel after channel and
 * writes the totals of each. Both send their single values through Json, which keeps numbers exact
 * and turns what JSON can't express into strings.
 */
#include <cmath>

#include "host/Process.h"
#include "host/Walk.h"
#include "qarhost/Reports.h"

namespace liro::standin {
namespace {

std::string Json(const Value& value) {
    if (value.IsNone())
        return "null";
    // JSON has no NaN or infinity, so these go out as strings, as times do. A text counts as the
    // number 0, passes this test and the next, and gets its quotes from ToString.
    if (!std::isfinite(value.Number()) || std::holds_alternative<Time>(value.Get()))
        return '"' + value.ToString() + '"';
    // Some readers take "-0" for an integer, and lose the sign.
    if (value.Number() == 0 && std::signbit(value.Number()))
        return "-0.0";
    // Readers take a number as a double, so a float needs all the digits of one to come back exactly.
    return std::holds_alternative<float>(value.Get()) ? Value(value.Number()).ToString() : value.ToString();
}

template <class Range, class Writer>
std::string Joined(const Range& items, const char* separator, Writer write) {
    // The separator depends on the text so far being empty, so a writer must not return an empty
    // string for the first item, or the separator after it would be lost.
    std::string text;
    for (const auto& item : items)
        text.append(text.empty() ? "" : separator).append(write(item));
    return text;
}

std::string ListJson(const Values& values) {
    return '[' + Joined(values, ", ", Json) + ']';
}

// Leaves the object open for the element's further members.
std::string BeginElement(const Element& element) {
    const auto member = [](const Property& property) {
        return Quoted(property.name) + ": " + Json(property.value);
    };
    return "{\"name\": " + Quoted(element.name) + ", \"properties\": {" +
           Joined(element.properties, ", ", member) + '}';
}

std::string ChannelJson(const Channel& channel) {
    // The line feed comes before each channel, which is why the caller's separator is a bare
    // comma.
    return "\n    " + BeginElement(channel) + ", \"datatype\": " + Quoted(channel.datatype) +
           ", \"representation\": " + Quoted(channel.representation) +
           ", \"rows\": " + std::to_string(channel.rows) +
           ", \"generation_parameters\": " + ListJson(channel.generationParameters) +
           ", \"values\": " + ListJson(channel.values) + '}';
}

std::string GroupJson(const Group& group) {
    return "\n  " + BeginElement(group) + ", \"channels\": [" + Joined(group.channels, ",", ChannelJson) +
           "]}";
}

}  // namespace

std::string JsonReport(DataSource& source) {
    const Tree tree = ReadTree(source);
    return BeginElement(tree) + ", \"groups\": [" + Joined(tree.groups, ",", GroupJson) + "]}\n";
}

std::string SummaryReport(DataSource& source) {
    // All channels are pulled before the return statement is evaluated, so the seconds and peak
    // bytes read there include that work.
    const std::string channels = Joined(AllChannels(source), ",", [&](const Instance& channel) {
        const ChannelSummary summary = Summarize(source, channel);
        return "\n  {\"name\": " + Quoted(summary.name) + ", \"rows\": " + std::to_string(summary.rows) +
               ", \"valid\": " + std::to_string(summary.valid) + ", \"sum\": " + Json(summary.sum) + '}';
    });
    return "{\"seconds\": " + Json(source.Seconds()) + ", \"peak_bytes\": " + std::to_string(PeakBytes()) +
           ", \"channels\": [" + channels + "]}\n";
}

}  // namespace liro::standin
