#include "util/file/ByteBuffer.h"

#include <algorithm>
#include <new>

#include "util/file/Exception.h"

namespace qo::util::file {

ByteBuffer::ByteBuffer(std::size_t size) {
    try {
        m_bytes = std::make_unique_for_overwrite<std::uint8_t[]>(size);
    } catch (const std::bad_alloc&) {
        throw Exception(tStatus::OutOfMemory, L"Unable to allocate memory for block mode read!");
    }
}

ByteBuffer::ByteBuffer(std::size_t size, std::uint8_t fill) : ByteBuffer(size) {
    std::fill_n(At(0), size, fill);
}

}  // namespace qo::util::file
