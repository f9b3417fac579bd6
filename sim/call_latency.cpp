/*
 * Blocks the calling thread for at least the given time.
 */
#include "sim/call_latency.h"

#include <chrono>
#include <thread>

namespace sim {

void SleepOnThisThread(uint32_t milliseconds) {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

}  // namespace sim
