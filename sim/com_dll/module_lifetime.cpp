#include "sim/com_dll/module_lifetime.h"

#include <atomic>

namespace comdll {

namespace {

// Objects are made and released on whatever thread the caller uses; COM may ask
// DllCanUnloadNow from another.
std::atomic<long> liveObjects{0};
std::atomic<long> serverLocks{0};

}  // namespace

LiveObject::LiveObject() {
    ++liveObjects;
}

LiveObject::~LiveObject() {
    --liveObjects;
}

void TakeServerLock() {
    ++serverLocks;
}

void DropServerLock() {
    long locks = serverLocks.load();
    while (locks > 0 && !serverLocks.compare_exchange_weak(locks, locks - 1)) {
    }
}

bool ModuleInUse() {
    return liveObjects.load() != 0 || serverLocks.load() != 0;
}

}  // namespace comdll
