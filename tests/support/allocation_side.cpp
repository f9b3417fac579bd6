/*
 * Keeps one side marker per thread; each scope saves the current side and restores it when it
 * ends.
 */
#include "tests/support/allocation_side.h"

namespace {

thread_local AllocationSide side = AllocationSide::Test;

}  // namespace

AllocationSide CurrentAllocationSide() {
    return side;
}

AllocationSideScope::AllocationSideScope(AllocationSide newSide) : earlier_(side) {
    side = newSide;
}

AllocationSideScope::~AllocationSideScope() {
    side = earlier_;
}
