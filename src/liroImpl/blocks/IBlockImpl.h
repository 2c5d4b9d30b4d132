#pragma once

#include <cstdint>

#include "base/WinApi.h"

namespace qo::qar::liroImpl {

class IDirectAccessChannelCollectionImpl;

enum enumBlockKind : std::int32_t { eBinaryBlock = 0, eStringBlock = 1, eFixedWidthBlock = 2 };

// The length of a block that takes as many records as the file holds.
constexpr std::uint64_t kAutomaticBlockLength = UINT64_MAX;

// Bulk data in a file: records that start at a byte position and hold values of each of the block's channels.
class IAbstractBlockImpl : public IUnknown {
public:
    virtual bool IsKindOf(enumBlockKind kind) const = 0;
    // With a reference for the caller; the collection shares the block's count.
    virtual IDirectAccessChannelCollectionImpl* get_Channels() = 0;
    virtual HRESULT get_BlockLength(std::uint64_t* length) = 0;
    virtual HRESULT put_BlockLength(std::uint64_t length) = 0;
    virtual HRESULT get_Position(std::uint64_t* position) = 0;
    // E_ACCESSDENIED once a channel has fixed its layout.
    virtual HRESULT put_Position(std::uint64_t position) = 0;
};

// Records of binary values.
class IBinaryBlockImpl : public IAbstractBlockImpl {
public:
    static constexpr enumBlockKind kKind = eBinaryBlock;

    // Bytes in a record; -1 leaves it to the channels.
    virtual HRESULT get_BlockWidth(std::int32_t* width) = 0;
    virtual HRESULT put_BlockWidth(std::int32_t width) = 0;
};

// Lines of delimited values.
class IStringBlockImpl : public IAbstractBlockImpl {
public:
    static constexpr enumBlockKind kKind = eStringBlock;
};

// Lines in which each channel has its own character columns.
class IFixedWidthBlockImpl : public IAbstractBlockImpl {
public:
    static constexpr enumBlockKind kKind = eFixedWidthBlock;

    // Bytes in a line of a text that has no line feeds.
    virtual HRESULT get_BlockWidth(std::int32_t* width) = 0;
    virtual HRESULT put_BlockWidth(std::int32_t width) = 0;
};

}  // namespace qo::qar::liroImpl
