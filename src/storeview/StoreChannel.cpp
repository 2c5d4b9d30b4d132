/*
 * Finds the column by the origin's instance, asks it for its representation, and builds the
 * channel that suits the answer.
 */
#include "storeview/StoreChannel.h"

#include "storeview/HostCalls.h"
#include "storeview/QarChannelImpl.h"
#include "storeview/QarImplicitChannelImpl.h"

namespace qo::qar::liroImpl {

ComPtr<IChannelImpl> CreateStoreChannel(const ElementOrigin& origin, IColumnList& columns,
                                        IChannelGroupImpl* group) {
    const auto column = AdoptRequired(columns.GetColumn(&origin.instance));
    Representation representation{};
    const auto parameters =
        Adopt(QueryRequired<IColumnRepresentation>(*column)->GetRepresentation(representation));
    switch (representation) {
    case Representation::Stored:
    case Representation::AlsoStored:
        return MakeCom<CQarChannelImpl>(origin, group, *column);
    // This channel gets the representation's parameters and the value count instead of the column,
    // so the parameters are needed here, while the stored kinds ignore them.
    case Representation::ImplicitLinear:
        return MakeCom<CQarImplicitChannelImpl>(origin, group, *Required(parameters.Get()),
                                                column->GetCount());
    }
    throw Exception::Unexpected();
}

}  // namespace qo::qar::liroImpl
