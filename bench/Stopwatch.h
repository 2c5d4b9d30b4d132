/*
 * Measures elapsed time with the steady clock, which a change of the system time does not move.
 */
#pragma once

#include <chrono>

namespace liro::bench {

// Runs from its construction.
class Stopwatch {
public:
    double Seconds() const { return std::chrono::duration<double>(Clock::now() - m_start).count(); }

private:
    using Clock = std::chrono::steady_clock;
    Clock::time_point m_start = Clock::now();
};

}  // namespace liro::bench
