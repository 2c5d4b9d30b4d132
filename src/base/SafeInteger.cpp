#include "base/SafeInteger.h"

#include "base/Exceptions.h"

namespace qo::pkl {

void ThrowOutOfRange(const char* source, std::uint32_t line) {
    Raise<exception::OutOfRange>(source, line);
}

}  // namespace qo::pkl
