// Whose code is running, for the allocation-failure sweep: only the plug-in's own allocations
// may be made to fail. The fake host and the fake server stand for Far and the device, which
// never throw into the plug-in, so their allocations are never failed, even when the plug-in
// calls them.
#pragma once

enum class AllocationSide { Test, Plugin, Outside };

// The side running now on this thread.
AllocationSide CurrentAllocationSide();

// Marks the code within its life as one side, and puts the earlier side back after it.
class AllocationSideScope {
public:
    explicit AllocationSideScope(AllocationSide side);
    ~AllocationSideScope();
    AllocationSideScope(const AllocationSideScope&) = delete;
    AllocationSideScope& operator=(const AllocationSideScope&) = delete;

private:
    AllocationSide earlier_;
};

// At the top of every fake service: what follows is Far's or the device's work.
struct OutsideThePlugin : AllocationSideScope {
    OutsideThePlugin() : AllocationSideScope(AllocationSide::Outside) {}
};
