#include "automation/tree/AbstractChannelInt.h"

#include "automation/wrapper/Errors.h"

namespace qo::automation {

const DispatchMap& AbstractChannelMap() {
    static const DispatchMap map(ElementMap(),
                                 {Member<&IAbstractChannel::get_DataType>(L"DataType", 2, {kNotLoadedData})});
    return map;
}

const DispatchMap& AbstractExplicitChannelMap() {
    using I = IAbstractExplicitChannel;
    static const DispatchMap map(
        AbstractChannelMap(),
        {
            Member<&I::get_Size>(L"Size", 3, {kNotLoadedData}),
            Property<&I::get_Offset, &I::put_Offset>(L"Offset", 20, {kNotLoadedData}, {kNotLoadedData}),
            Property<&I::get_Factor, &I::put_Factor>(L"Factor", 21, {kNotLoadedData}, {kNotLoadedData}),
        });
    return map;
}

}  // namespace qo::automation
