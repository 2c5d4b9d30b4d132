#include "automation/wrapper/Errors.h"

#include "automation/interfaces/TreeInterfaces.h"

namespace qo::automation {

std::wstring DataTypeOfChannel(IDispatch& channel) {
    enumDataType type = eNoType;
    if (const auto typed = Query<IAbstractChannel>(&channel))
        typed->get_DataType(&type);
    return std::wstring(qar::com::DataTypeName(type));
}

}  // namespace qo::automation
