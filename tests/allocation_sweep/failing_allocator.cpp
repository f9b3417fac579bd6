/*
 * Replaces the global allocation operators, so the program's new and delete pass through Allocate
 * and Free. Only requests on the plug-in's side advance the count and can be refused by choice,
 * while the live-block total covers both sides. FailAt restarts the count but leaves that total
 * alone, so leaks are judged by a difference.
 */
#include "tests/allocation_sweep/failing_allocator.h"

#include <atomic>
#include <cstdlib>
#include <new>

#include "tests/support/allocation_side.h"

namespace {

long failAt = 0;
long counted = 0;
bool failed = false;
std::atomic<long> liveBlocks{0};

void* Allocate(std::size_t size) {
    if (CurrentAllocationSide() == AllocationSide::Plugin) {
        ++counted;
        // The count is raised first, so a failAt of 0 never matches; with 3, the third request
        // throws and the fourth goes on to malloc.
        if (counted == failAt) {
            failed = true;
            throw std::bad_alloc();
        }
    }
    // malloc(0) may return null, which would pass for exhausted memory.
    void* block = std::malloc(size == 0 ? 1 : size);
    if (block == nullptr) throw std::bad_alloc();
    ++liveBlocks;
    return block;
}

void Free(void* block) {
    if (block == nullptr) return;
    --liveBlocks;
    std::free(block);
}

}  // namespace

namespace FailingAllocator {

void FailAt(long n) {
    failAt = n;
    counted = 0;
    failed = false;
}

long Counted() {
    return counted;
}

bool Failed() {
    return failed;
}

long LiveBlocks() {
    return liveBlocks;
}

}  // namespace FailingAllocator

void* operator new(std::size_t size) {
    return Allocate(size);
}

void* operator new[](std::size_t size) {
    return Allocate(size);
}

void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return Allocate(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return Allocate(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

void operator delete(void* block) noexcept {
    Free(block);
}

void operator delete[](void* block) noexcept {
    Free(block);
}

void operator delete(void* block, std::size_t) noexcept {
    Free(block);
}

void operator delete[](void* block, std::size_t) noexcept {
    Free(block);
}
