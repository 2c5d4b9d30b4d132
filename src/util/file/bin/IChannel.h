#pragma once

#include <cstdint>

#include "base/ComPtr.h"
#include "util/file/bin/ChannelInfo.h"

namespace qo::util::file::bin {

class IFile;

// A sequence of values of one type in a binary file. Failures throw Exception. A channel does not keep its
// file alive. Only a contiguous channel of fixed size in a writable file can be changed.
class IChannel {
public:
    virtual ULONG STDMETHODCALLTYPE AddRef() = 0;
    virtual ULONG STDMETHODCALLTYPE Release() = 0;

    // What new values hold is not defined.
    virtual void Resize(std::uint64_t size) = 0;
    virtual std::uint64_t GetSize() const = 0;
    virtual bool IsDeleted() const = 0;
    virtual void Delete() = 0;

    // The type must be the channel's. Answers how many values it read: fewer than `count` where the channel
    // ends. The values arrive in the machine's byte order.
    virtual std::uint64_t ReadValues(DataTypeCode type, std::uint64_t index, std::uint64_t count,
                                     void* values) = 0;
    // Grows the channel as needed. The bytes are written as they are, whatever the byte order.
    virtual void WriteValues(DataTypeCode type, std::uint64_t index, std::uint64_t count,
                             const void* values) = 0;

    // Null once the file is gone.
    virtual IFile* GetFile() const = 0;
    virtual const ChannelInfo& GetInfo() const = 0;
    // Sets every byte of the channel's range.
    virtual void Fill(std::uint8_t value) = 0;
    virtual void Swap(IChannel* other) = 0;

protected:
    ~IChannel() = default;
};

}  // namespace qo::util::file::bin
