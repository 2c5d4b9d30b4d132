/*
 * Holds the tables of predefined properties for the root, a channel group and a channel, and finds
 * a property's row by name. Each table starts with the same three rows from the constructor,
 * followed by those of its level. A parallel list of case-insensitive keys is built along with the
 * rows, and IndexOf falls back on it when the exact spelling is not found. The tables are constant
 * once built, so their indices stay valid.
 */
#include "liroImpl/model/properties/BuiltInProperties.h"

#include <algorithm>

#include "base/StringCompare.h"

namespace qo::qar::liroImpl {
namespace {

// Occupies the name of one of the host's reference attributes, so that a script can't shadow it.
BuiltInProperty Reserved(std::wstring_view name) {
    // The refusal stands where other rows have their text, with the name in front: for "root" it
    // begins "root: Thou shalt not". The final true makes the row read-only.
    return {name, eString,
            std::wstring(name) +
                L": Thou shalt not set reference attributes. Thou hast model attributes and custom "
                L"attributes in abundance; these attributes are reserved for me.",
            true};
}

}  // namespace

// Built on the first call and kept until the program ends, so callers may hold on to the
// reference. The false leaves the root's name writable, unlike that of groups and channels.
const BuiltInProperties& BuiltInProperties::OfRoot() {
    static const BuiltInProperties kTable(false, {{L"title", eString, L"Korvile"},
                                                  {L"author", eString, L""},
                                                  {L"datetime", eTime},
                                                  {L"registertxt1"},
                                                  {L"registertxt2"},
                                                  {L"registertxt3"},
                                                  Reserved(L"channelgroups"),
                                                  Reserved(L"registercomments"),
                                                  Reserved(L"children")});
    return kTable;
}

// The true makes the group's name read-only.
const BuiltInProperties& BuiltInProperties::OfChannelGroup() {
    static const BuiltInProperties kTable(true, {{L"registertxt1"},
                                                 {L"registertxt2"},
                                                 {L"registertxt3"},
                                                 Reserved(L"root"),
                                                 Reserved(L"channels"),
                                                 Reserved(L"submatrices"),
                                                 Reserved(L"test"),
                                                 Reserved(L"measurement_quantities")});
    return kTable;
}

// Rows given by name alone take their type from the defaults of BuiltInProperty; the numeric ones
// state theirs.
const BuiltInProperties& BuiltInProperties::OfChannel() {
    static const BuiltInProperties kTable(
        true, {{L"unit_string"},        {L"minimum", eR64},         {L"maximum", eR64},
               {L"registerint1", eI32}, {L"registerint2", eI32},    {L"registerint3", eI32},
               {L"registerint4", eI32}, {L"registerint5", eI32},    {L"registerint6", eI32},
               {L"registerval1", eR64}, {L"registerval2", eR64},    {L"registerval3", eR64},
               {L"registerval4", eR64}, {L"registerval5", eR64},    {L"registerval6", eR64},
               {L"registertxt1"},       {L"registertxt2"},          {L"registertxt3"},
               Reserved(L"group"),      Reserved(L"local_columns"), Reserved(L"datatype"),
               Reserved(L"measurement")});
    return kTable;
}

// The common rows take indices 0 to 2, so the rows of a level start at 3. An index belongs to one
// table: "registertxt1" is 6 for the root but 3 for a channel group.
BuiltInProperties::BuiltInProperties(bool nameIsReadOnly, std::initializer_list<BuiltInProperty> furtherRows)
    : m_rows{{L"description", eString, L""},
             Reserved(L"instance_attributes"),
             {L"name", eString, std::nullopt, nameIsReadOnly}} {
    m_rows.insert(m_rows.end(), furtherRows);
    // Runs after the last row is in place, because m_keys must match m_rows position by position:
    // IndexOf returns a position in either list as the same index.
    for (const BuiltInProperty& row : m_rows)
        m_keys.push_back(pkl::NoCaseKey(row.name));
}

// Gives the position of the row, or nullopt for a name that is not built in. Reserved names are
// found like the others.
std::optional<std::size_t> BuiltInProperties::IndexOf(std::wstring_view name) const {
    // Nearly every name that is found is spelt as in the table, and that needs no collation.
    if (const auto row = std::ranges::find(m_rows, name, &BuiltInProperty::name); row != m_rows.end())
        return row - m_rows.begin();
    // For the root, "Title" misses the exact search, but its key equals that of "title" and gives
    // index 3.
    if (const auto key = std::ranges::find(m_keys, pkl::NoCaseKey(name)); key != m_keys.end())
        return key - m_keys.begin();
    return std::nullopt;
}

}  // namespace qo::qar::liroImpl
