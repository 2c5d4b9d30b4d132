#pragma once

#include <cstddef>

namespace qo::qar::liroImpl {

// While it lives, this program's operator new fails once, after `successes` further allocations.
class FailingAllocation {
public:
    explicit FailingAllocation(std::size_t successes);
    FailingAllocation(const FailingAllocation&) = delete;
    FailingAllocation& operator=(const FailingAllocation&) = delete;
    ~FailingAllocation();

    bool HasFailed() const;

    // The blocks that operator new has given out and that are not yet deleted.
    static std::size_t LiveBlocks();
};

}  // namespace qo::qar::liroImpl
