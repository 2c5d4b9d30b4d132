#pragma once

#include <initializer_list>
#include <memory>
#include <span>
#include <string_view>

#include "dispatch/DispatchEntry.h"

namespace qo::dispatch {

// The members that a script can call on one class. A class builds its map once:
//
//     static const DispatchMap map(ElementMap(), {
//         Member<&IRoot::get_ChannelGroups>(L"ChannelGroups", 2),
//         Property<&IX::get_Size, &IX::put_Size>(L"Size", 3, {}, {
//             {E_INVALIDARG, kMsgValueOutOfRange, Argument<0>, MemberName}}),
//     });
//
// The map copies the entries and their error rows. Names and fixed words must be literals.
class DispatchMap {
public:
    explicit DispatchMap(std::initializer_list<DispatchEntry> entries);
    explicit DispatchMap(std::span<const DispatchEntry> entries);
    // Also answers the members of `base`, which must outlive it. An entry hides the base's of that id.
    DispatchMap(const DispatchMap& base, std::initializer_list<DispatchEntry> entries);
    ~DispatchMap();

    // Null for an unknown member. Names are found without regard to case.
    const DispatchEntry* Find(std::wstring_view name) const noexcept;
    const DispatchEntry* Find(DISPID id) const noexcept;

private:
    struct Index;

    std::unique_ptr<Index> m_index;
};

}  // namespace qo::dispatch
