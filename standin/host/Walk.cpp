/*
 * Walks a loaded data source from its root through the channel groups to the channels and their
 * values, asking the source anew at each step and caching nothing. ReadTree builds the whole tree
 * by calling ReadChannel for each channel, while Summarize reduces one channel to a count and a
 * sum. Both get their values from PullValues, which hands a visitor one window at a time, so
 * memory for a summary doesn't grow with the channel. The visitors share one convention: an empty
 * span of flags means that each value is valid.
 */
#include "host/Walk.h"

#include <algorithm>
#include <stdexcept>
#include <type_traits>

namespace liro::standin {
namespace {

using DataCache::ToValuesDa;

// Takes the first related instance and ignores further ones; at() throws if there is none, so
// callers needn't check.
Instance RelatedOne(DataSource& source, const Instance& instance, std::wstring_view attribute) {
    return source.Related(instance, attribute).at(0);
}

void ReadElement(DataSource& source, const Instance& instance, Element& element) {
    element.name = TextOf(source, instance, L"name");
    element.properties = source.Properties(instance);
}

}  // namespace

Instance RootOf(DataSource& source) {
    return source.Instances(L"mqx_root").at(0);
}

std::wstring TextOf(DataSource& source, const Instance& instance, std::wstring_view attribute) {
    const ToValuesDa texts = source.Request(instance, attribute);
    // An attribute without a value reads as an empty text, so the first string is asked for only
    // when there is one.
    return texts.GetCount() > 0 ? std::wstring(texts.GetString().View()) : std::wstring();
}

std::vector<Instance> AllChannels(DataSource& source) {
    std::vector<Instance> channels;
    for (const Instance& group : source.Related(RootOf(source), L"channelgroups"))
        std::ranges::move(source.Related(group, L"channels"), std::back_inserter(channels));
    return channels;
}

std::uint32_t RowsOf(DataSource& source, const Instance& channel) {
    // The row count belongs to the submatrix, two relations away from the channel: channel, local
    // column, submatrix.
    const Instance submatrix =
        RelatedOne(source, RelatedOne(source, channel, L"local_columns"), L"submatrix");
    return source.Request(submatrix, L"number_of_rows").GetAs<std::uint32_t>();
}

void PullValues(DataSource& source, const Instance& channel, const WalkOptions& options,
                const WindowVisitor& visit) {
    const Instance column = RelatedOne(source, channel, L"local_columns");
    const Instance sequence = RelatedOne(source, column, L"values");
    // With a size of 0 the loop is skipped and the visitor is never called.
    const std::uint32_t size = std::min(source.ValueCount(sequence, L"values"), options.maxValues);
    for (std::uint32_t done = 0; done < size;) {
        // Requests count from 1, done from 0. With a window of 1000 and 2500 values, they start at
        // 1, 1001 and 2001 and ask for 1000, 1000 and 500.
        const ToValuesDa values =
            source.Request(sequence, L"values", done + 1, std::min(options.window, size - done));
        // The count received, not the one asked for, sizes the flags request and moves the loop
        // on, so a short window leaves no gap before the next.
        const auto count = static_cast<std::uint32_t>(values.GetCount());
        // A channel may hold fewer values than it announced.
        if (count == 0)
            return;
        // Flags hang on the column, the values on its sequence, so the two are requested from
        // different instances.
        const bool hasFlags = source.ValueCount(column, L"flags") > 0;
        const ToValuesDa flags = hasFlags ? source.Request(column, L"flags", done + 1, count) : ToValuesDa();
        // Visitors index the flags by the position of the value, so a shorter array would be read
        // past its end.
        if (hasFlags && flags.GetCount() != values.GetCount())
            throw std::runtime_error("the plug-in gave more values than flags");
        visit(values, flags.Elements<std::int16_t>());
        done += count;
    }
}

Channel ReadChannel(DataSource& source, const Instance& channel, const WalkOptions& options) {
    Channel result;
    ReadElement(source, channel, result);
    const Instance column = RelatedOne(source, channel, L"local_columns");
    result.datatype = TextOf(source, channel, L"datatype");
    result.representation = TextOf(source, column, L"sequence_representation");
    result.rows = RowsOf(source, channel);
    result.generationParameters = ToValues(source.Request(column, L"generation_parameters"));
    // A value whose flag is 0 is kept as an empty Value rather than dropped, so that the index in
    // result.values still matches the row.
    PullValues(source, channel, options, [&](const ToValuesDa& array, std::span<const std::int16_t> flags) {
        Values values = ToValues(array);
        for (std::size_t i = 0; i < values.size(); ++i)
            result.values.push_back(flags.empty() || flags[i] != 0 ? std::move(values[i]) : Value());
    });
    return result;
}

ChannelSummary Summarize(DataSource& source, const Instance& channel) {
    ChannelSummary summary{TextOf(source, channel, L"name"), RowsOf(source, channel)};
    PullValues(source, channel, {}, [&](const ToValuesDa& array, std::span<const std::int16_t> flags) {
        // Flags 1, 0, 1, 1 for four values add 3. Without flags the count of zeros is 0, so the
        // whole window is valid.
        summary.valid += static_cast<std::uint32_t>(array.GetCount() - std::ranges::count(flags, 0));
        VisitElementType(array.GetType(), [&]<class T>(std::type_identity<T>) {
            // Values of other types, such as texts, count as valid but add nothing to the sum.
            if constexpr (std::is_arithmetic_v<T>) {
                const std::span<const T> numbers = array.Elements<T>();
                for (std::size_t i = 0; i < numbers.size(); ++i)
                    summary.sum += flags.empty() || flags[i] != 0 ? static_cast<double>(numbers[i]) : 0;
            }
        });
    });
    return summary;
}

Tree ReadTree(DataSource& source, const WalkOptions& options) {
    Tree tree;
    const Instance root = RootOf(source);
    ReadElement(source, root, tree);
    for (const Instance& instance : source.Related(root, L"channelgroups")) {
        Group& group = tree.groups.emplace_back();
        ReadElement(source, instance, group);
        for (const Instance& channel : source.Related(instance, L"channels"))
            group.channels.push_back(ReadChannel(source, channel, options));
    }
    return tree;
}

}  // namespace liro::standin
