/*
 * Builds the one table that ties the script names and ids of an element's common members to the
 * methods of IQARElement and to their error messages. More specific kinds, such as the root, put
 * their own members on top of it.
 */
#include "automation/tree/ElementInt.h"

#include "automation/wrapper/Errors.h"

namespace qo::automation {

const DispatchMap& ElementMap() {
    constexpr ErrorRow kTimedOut{E_PENDING, kMsgTimedOut, MemberName};
    // Property takes two error lists: the first for reading, which is empty for Name, and the
    // second for writing.
    static const DispatchMap map({
        Member<&IQARElement::get_Instance>(L"Instance", 100, {kNotImplemented}),
        Member<&IQARElement::get_Path>(L"Path", 101, {kNotImplemented}),
        Member<&IQARElement::IsKindOf>(L"IsKindOf", 102, {kTimedOut}),
        Member<&IQARElement::get_Properties>(L"Properties", 103, {kTimedOut}),
        Property<&IQARElement::get_Name, &IQARElement::put_Name>(
            L"Name", 104, {},
            {kNotLoadedData,
             {E_POINTER, kMsgInvalidPropertyText, L"NULL", MemberName},
             {E_ACCESSDENIED, kMsgCannotRenameChannel},
             {E_INVALIDARG, kMsgInvalidPropertyText, Argument<0>, MemberName}}),
        Member<&IQARElement::get_TransportDataCollection>(L"TransportDataCollection", 105,
                                                          {kNotLoadedData, kLoadingForbidden}),
        Member<&IQARElement::get_Children>(L"Children", 106),
        Member<&IQARElement::get_Type>(L"Type", 107, {kNotImplemented}),
    });
    return map;
}

}  // namespace qo::automation
