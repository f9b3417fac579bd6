// The time the link to the device takes for every call over it, as a cable and the device's own
// answer would: each call of the simulated server, its enumerators and its record objects waits
// this long before it is answered (their skeletons' Answer, so that no call is missed). The
// reference counts (AddRef, Release, QueryInterface) are the caller's own process's business and
// do not wait.
#pragma once

#include <cstdint>

namespace sim {

// Waits the given milliseconds on the calling thread; a test puts a hook of its own in its place.
using LinkWait = void (*)(uint32_t milliseconds);

void SleepOnThisThread(uint32_t milliseconds);

struct CallLatency {
    uint32_t milliseconds = 0;  // 0: the call is answered at once
    LinkWait wait = SleepOnThisThread;

    // Makes `call` once the link's time has passed.
    template <class Call>
    auto After(Call call) const {
        if (milliseconds != 0) wait(milliseconds);
        return call();
    }
};

}  // namespace sim
