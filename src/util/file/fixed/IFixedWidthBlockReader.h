#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "datacache/ElementTypes.h"
#include "util/file/CachedFileIO.h"
#include "util/file/ColumnCache.h"
#include "util/file/Encoding.h"
#include "util/file/INumericFormat.h"
#include "util/file/ITimeFormat.h"
#include "util/file/SpillBuffer.h"
#include "util/file/fixed/IFixedWidthChannelReader.h"

namespace qo::util::file::fixedWidth {

// The length of a block that runs to the end of the file.
inline constexpr std::uint64_t kAllLines = UINT64_MAX;

// Lines of text in which the channels follow one another, each in its own character columns. The lines are
// found when a value or a count is first needed, and again after a change of a setting that bears on them.
class IFixedWidthBlockReader {
public:
    using Channel = IFixedWidthChannelReaderBase;

    virtual ULONG STDMETHODCALLTYPE AddRef() = 0;
    virtual ULONG STDMETHODCALLTYPE Release() = 0;

    // The channels, in the order of their columns. An index beyond them gives null or E_INVALIDARG.
    virtual ComPtr<Channel> Item(std::uint32_t index) const = 0;
    virtual std::uint32_t Count() const = 0;
    // The channels as they are now; later changes don't reach the list.
    virtual std::vector<ComPtr<Channel>> NewEnum() const = 0;
    virtual HRESULT Remove(std::uint32_t index) = 0;
    virtual void RemoveAll() = 0;
    virtual HRESULT Swap(std::uint32_t first, std::uint32_t second) = 0;

    // Appends a channel with one value in each line. T is a time, a StringBase, or a number type other than
    // std::uint64_t.
    template <class T>
    ComPtr<IFixedWidthChannelReader<T>> AddChannel(std::uint32_t characterCount) {
        const ComPtr<Channel> channel = AddChannelOfType(DataCache::kDataTypeOf<T>, characterCount);
        return ComPtr(static_cast<IFixedWidthChannelReader<T>*>(channel.Get()));
    }

    // A set of characters that are taken off both ends of each value.
    virtual void SetTrimCharacters(std::wstring_view characters) = 0;
    virtual std::wstring_view GetTrimCharacters() const = 0;
    // The sequence that ends a line and belongs to it. An empty one makes the block a single line.
    virtual void SetLineFeeds(std::wstring_view lineFeeds) = 0;
    virtual std::wstring_view GetLineFeeds() const = 0;

    // In bytes. E_INVALIDARG for a position that no file has.
    virtual HRESULT put_Position(std::uint64_t position) = 0;
    virtual std::uint64_t get_Position() const = 0;

    virtual Encoding GetCharacterFormat() const = 0;
    virtual ComPtr<conv::INumericFormat> GetNumericFormat() const = 0;
    virtual ComPtr<conv::ITimeFormat> GetTimeFormat() const = 0;

    // The most lines to take, at least 1. Unless it is kAllLines, it becomes the number of lines found.
    virtual std::uint64_t get_BlockLength() const = 0;
    virtual HRESULT put_BlockLength(std::uint64_t lines) = 0;

    // When positive, the bytes of every line: line feeds and BlockLength then don't count, and the block runs
    // to the end of the file. E_NOTIMPL below plug-in version 1.6.
    virtual HRESULT get_BlockWidth(std::int32_t* bytes) const = 0;
    virtual HRESULT put_BlockWidth(std::int32_t bytes) = 0;

protected:
    ~IFixedWidthBlockReader() = default;

    // Throws UnknownDataType for a type that has no reader.
    virtual ComPtr<Channel> AddChannelOfType(DataCache::DataTypeDa type, std::uint32_t characterCount) = 0;
};

// How much memory a block reader may use. No value depends on it.
struct ReaderLimits {
    std::size_t windowSize = CachedFileIO::kDefaultWindowSize;
    std::size_t lineCacheBudget = kCacheMemoryBudget;
    ColumnCache::Limits sharing = {};
};

// The formats stay shared: symbols and patterns that are set later hold for later reads.
ComPtr<IFixedWidthBlockReader> CreateFixedWidthBlockReader(
    IFileIO* file, std::uint64_t position, Encoding encoding, conv::INumericFormat* numericFormat,
    conv::ITimeFormat* timeFormat, double pluginVersion, const ReaderLimits& limits = {});

}  // namespace qo::util::file::fixedWidth
