#pragma once

#include <string_view>

#include "base/ComPtr.h"
#include "liroImpl/model/IChannelImpl.h"
#include "liroImpl/model/com/ICollectionImpl.h"

namespace qo::qar::liroImpl {

// The channels of a block, in the order of their columns. A channel that is in a group cannot be removed:
// Remove answers E_ACCESSDENIED, and RemoveAll answers E_FAIL and removes none.
class IDirectAccessChannelCollectionImpl : public com::tINamedCollectionImpl<IDirectAccessChannelImpl> {
public:
    // Appends a column under the name, made unique. Throws cErrCode::kBadDataType for a type that this kind
    // of block cannot hold.
    virtual ComPtr<IDirectAccessChannelImpl> AddChannel(std::wstring_view name, enumDataType type) = 0;
    // For a channel that is being renamed: the name that it is to take, or the empty text after a failure.
    virtual StringBase RenameChannel(std::wstring_view oldName, std::wstring_view newName) = 0;
};

}  // namespace qo::qar::liroImpl
