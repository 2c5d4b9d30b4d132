/*
 * Prints a data source as an indented text for people, with a few values per channel. TreeReport
 * reads the tree with a cap on the values, then writes the root, the groups and the channels in
 * order. MeantValue turns stored values into meant ones: it computes implicit channels from a
 * start and an increment, applies offset and factor to scaled ones, and passes others to
 * ForReading.
 */
#include <algorithm>
#include <array>
#include <charconv>
#include <limits>

#include "qarhost/Reports.h"

namespace liro::standin {
namespace {

// Also the cap on the values pulled per channel. It must stay at 2 or more, since an implicit
// linear channel needs both its start and its increment.
constexpr std::uint32_t kShownValues = 5;

std::string ForReading(const Value& value) {
    std::string text = value.ToString();
    if (std::holds_alternative<Time>(value.Get())) {
        std::ranges::replace(text, 'T', ' ');
        // "10:20:30.500000000" becomes "10:20:30.5". For "10:20:00.000000000" the point stops the
        // erasing, so the zeros of the seconds survive, and then the point itself goes.
        text.erase(text.find_last_not_of('0') + 1);
        if (text.ends_with('.'))
            text.pop_back();
    }
    return text;
}

// A number that we computed, without the last digits that only show the rounding of what it came from.
std::string Computed(double number, const Value& origin) {
    // 7 digits for a float, 15 for a double or an integer: 0.1f widened to double is
    // 0.10000000149..., and prints as 0.1.
    const int digits = std::holds_alternative<float>(origin.Get()) ? std::numeric_limits<float>::digits10 + 1
                                                                   : std::numeric_limits<double>::digits10;
    std::array<char, 32> text;
    return {text.data(),
            std::to_chars(text.data(), text.data() + text.size(), number, std::chars_format::general, digits)
                .ptr};
}

std::string ImplicitValue(const Value& start, const Value& increment, std::uint32_t index) {
    if (const auto* first = std::get_if<std::int64_t>(&start.Get())) {
        // Integers are computed without sign, because signed overflow is undefined while this
        // wraps. A start of 10 and a step of -3 give 4 at index 2. The increment must be an
        // integer too, or std::get throws.
        const auto step = static_cast<std::uint64_t>(std::get<std::int64_t>(increment.Get()));
        return std::to_string(static_cast<std::int64_t>(static_cast<std::uint64_t>(*first) + index * step));
    }
    // Each value is computed from the start, not from its predecessor, so rounding errors don't
    // add up.
    return Computed(start.Number() + index * increment.Number(), start);
}

std::string MeantValue(const Channel& channel, std::uint32_t index) {
    // Here values holds the start and the increment, not one entry per row.
    if (channel.representation == L"implicit_linear")
        return ImplicitValue(channel.values.at(0), channel.values.at(1), index);
    // A channel may have more rows than values were received; the missing ones show as "-".
    const Value raw = index < channel.values.size() ? channel.values[index] : Value();
    const Values& scaling = channel.generationParameters;
    if (scaling.empty() || !raw.IsNumber())
        return ForReading(raw);
    // The offset comes first and the factor second: parameters 5 and 2 turn a raw 3 into 11.
    return Computed(raw.Number() * scaling.at(1).Number() + scaling.at(0).Number(), raw);
}

std::string PropertyLines(const Element& element, const std::string& indent) {
    std::string lines;
    for (const auto& [name, value] : element.properties) {
        // The name and the unit are left to the heading. An empty description or author is
        // dropped, but other empty properties are still listed.
        const bool inHeading = name == L"name" || name == L"unit_string";
        const bool unset = (name == L"description" || name == L"author") && value == L"";
        if (!inHeading && !unset)
            lines += indent + ToUtf8(name) + " = " + ForReading(value) + '\n';
    }
    return lines;
}

std::string ChannelLines(const Channel& channel) {
    std::string lines = "    channel " + ToUtf8(channel.name);
    const Value unit = channel.PropertyValue(L"unit_string");
    if (const auto* text = std::get_if<std::wstring>(&unit.Get()); text && !text->empty())
        lines += " [" + ToUtf8(*text) + ']';
    lines += ": " + ToUtf8(channel.datatype) + ", " + std::to_string(channel.rows);
    lines += channel.rows == 1 ? " row" : " rows";
    if (channel.representation != L"explicit")
        lines += channel.representation == L"raw_linear" ? ", scaled" : ", implicit";
    lines += '\n' + PropertyLines(channel, "      ");
    if (channel.rows == 0)
        return lines;
    // Bounded by the rows, not by the stored values, of which an implicit channel has two for any
    // number of rows.
    for (std::uint32_t i = 0; i < std::min(channel.rows, kShownValues); ++i)
        lines += (i == 0 ? "      " : ", ") + MeantValue(channel, i);
    return lines + (channel.rows > kShownValues ? ", ...\n" : "\n");
}

}  // namespace

std::string TreeReport(DataSource& source) {
    const Tree tree = ReadTree(source, {.maxValues = kShownValues});
    std::string report = ToUtf8(tree.name) + '\n' + PropertyLines(tree, "  ");
    for (const Group& group : tree.groups) {
        report += "  group " + ToUtf8(group.name) + '\n' + PropertyLines(group, "    ");
        for (const Channel& channel : group.channels)
            report += ChannelLines(channel);
    }
    return report;
}

}  // namespace liro::standin
