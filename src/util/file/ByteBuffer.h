#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

namespace qo::util::file {

// A byte array of a fixed size. Lack of memory throws Exception.
class ByteBuffer {
public:
    // The contents are undefined.
    explicit ByteBuffer(std::size_t size);
    ByteBuffer(std::size_t size, std::uint8_t fill);

    std::uint8_t* At(std::size_t offset) const noexcept { return m_bytes.get() + offset; }

private:
    std::unique_ptr<std::uint8_t[]> m_bytes;
};

}  // namespace qo::util::file
