/*
 * Names a channel object's data type for error rows; both public functions share one lookup and
 * differ only in the wording.
 */
#include "automation/wrapper/Errors.h"

#include "automation/interfaces/TreeInterfaces.h"

namespace qo::automation {

namespace {

enumDataType TypeOf(IDispatch& channel) {
    // This value stands when the object offers no IAbstractChannel.
    enumDataType type = eNoType;
    if (const auto typed = Query<IAbstractChannel>(&channel))
        typed->get_DataType(&type);
    return type;
}

}  // namespace

std::wstring DataTypeOfChannel(IDispatch& channel) {
    return std::wstring(qar::com::DataTypeName(TypeOf(channel)));
}

std::wstring ScriptTypeOfChannel(IDispatch& channel) {
    return std::wstring(qar::com::ScriptTypeName(TypeOf(channel)));
}

}  // namespace qo::automation
