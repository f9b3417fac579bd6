// Replaces every form of global operator new and delete. Each block carries its requested size
// just in front of the address handed out, so a delete knows what it gives back whatever form
// it is called through.
#include "bench/counting_heap.h"

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <new>

namespace {

// Constant-initialised, so the counts are ready before the first static constructor that
// allocates. Relaxed order is enough because no other data is published through them.
std::atomic<size_t> currentBytes{0};
std::atomic<size_t> peakBytes{0};
std::atomic<size_t> allocations{0};

// Room in front of a plain block: enough for the size and keeping malloc's alignment.
constexpr size_t kPlainHeader = alignof(std::max_align_t);
static_assert(kPlainHeader >= sizeof(size_t), "the header holds the block's size");

// Runs after malloc has succeeded, so a failed request changes no figure. fetch_add returns the
// total before the addition, so adding the size again gives the total this very call produced:
// with 100 bytes held, a request for 40 makes `now` 140, whatever other threads do meanwhile.
void CountIn(size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    size_t now = currentBytes.fetch_add(size, std::memory_order_relaxed) + size;
    size_t peak = peakBytes.load(std::memory_order_relaxed);
    // A failed exchange reloads `peak`, so the loop ends as soon as another thread has stored a
    // peak at least as high; a lower value never replaces a higher one.
    while (now > peak && !peakBytes.compare_exchange_weak(peak, now, std::memory_order_relaxed)) {
    }
}

// The size goes right below the user address, not at the block's start, so Free finds it in the
// same place for every header length. With a header of 16 and an 8-byte size_t, it fills bytes 8
// to 15 of the block.
void* Place(void* block, size_t header, size_t size) {
    char* user = static_cast<char*>(block) + header;
    std::memcpy(user - sizeof size, &size, sizeof size);
    CountIn(size);
    return user;
}

// A request for zero bytes still gets a block with a header, so it has an address of its own and
// counts as an allocation of 0 bytes.
void* AllocatePlain(size_t size) {
    void* block = std::malloc(size + kPlainHeader);
    return block == nullptr ? nullptr : Place(block, kPlainHeader, size);
}

// An over-aligned block keeps a whole alignment unit in front, so the address stays aligned.
void* AllocateAligned(size_t size, std::align_val_t alignment) {
    size_t unit = static_cast<size_t>(alignment);
    // A smaller unit could leave too little room for the size in front. AlignedHeader applies the
    // same minimum, and the two must stay in step.
    if (unit < kPlainHeader) unit = kPlainHeader;
    // One unit for the header, then rounded up, as aligned_alloc traditionally wants a multiple of
    // the alignment. For 100 bytes aligned to 64: (100 + 64 + 63) / 64 * 64 = 192, which leaves
    // 128 bytes from the user address on.
    size_t total = (size + unit + unit - 1) / unit * unit;
    void* block = std::aligned_alloc(unit, total);
    return block == nullptr ? nullptr : Place(block, unit, size);
}

// `header` must be the distance Place used for this block, or std::free gets an address malloc
// never returned. Only the current bytes go down; the peak and the allocation count stay.
void Free(void* user, size_t header) {
    if (user == nullptr) return;
    char* bytes = static_cast<char*>(user);
    size_t size;
    std::memcpy(&size, bytes - sizeof size, sizeof size);
    currentBytes.fetch_sub(size, std::memory_order_relaxed);
    std::free(bytes - header);
}

// Works out again, from the alignment the delete receives, the header length AllocateAligned
// chose, since the block itself stores only its size.
size_t AlignedHeader(std::align_val_t alignment) {
    size_t unit = static_cast<size_t>(alignment);
    return unit < kPlainHeader ? kPlainHeader : unit;
}

// Only the throwing forms pass through here; the nothrow forms hand the null straight to their
// caller.
void* OrThrow(void* block) {
    if (block == nullptr) throw std::bad_alloc();
    return block;
}

}  // namespace

// Three separate loads: while other threads allocate, the figures may belong to slightly different
// moments.
HeapFigures HeapNow() {
    return {currentBytes.load(std::memory_order_relaxed), peakBytes.load(std::memory_order_relaxed),
            allocations.load(std::memory_order_relaxed)};
}

void RestartHeapPeak() {
    peakBytes.store(currentBytes.load(std::memory_order_relaxed), std::memory_order_relaxed);
}

// ---- The replaced forms ---------------------------------------------------------------------

void* operator new(size_t size) {
    return OrThrow(AllocatePlain(size));
}
void* operator new[](size_t size) {
    return OrThrow(AllocatePlain(size));
}
void* operator new(size_t size, const std::nothrow_t&) noexcept {
    return AllocatePlain(size);
}
void* operator new[](size_t size, const std::nothrow_t&) noexcept {
    return AllocatePlain(size);
}

void operator delete(void* block) noexcept {
    Free(block, kPlainHeader);
}
void operator delete[](void* block) noexcept {
    Free(block, kPlainHeader);
}
// The size the compiler passes is ignored, as the one stored in front of the block is what was
// counted in.
void operator delete(void* block, size_t) noexcept {
    Free(block, kPlainHeader);
}
void operator delete[](void* block, size_t) noexcept {
    Free(block, kPlainHeader);
}
void operator delete(void* block, const std::nothrow_t&) noexcept {
    Free(block, kPlainHeader);
}
void operator delete[](void* block, const std::nothrow_t&) noexcept {
    Free(block, kPlainHeader);
}

void* operator new(size_t size, std::align_val_t alignment) {
    return OrThrow(AllocateAligned(size, alignment));
}
void* operator new[](size_t size, std::align_val_t alignment) {
    return OrThrow(AllocateAligned(size, alignment));
}
void* operator new(size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return AllocateAligned(size, alignment);
}
void* operator new[](size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return AllocateAligned(size, alignment);
}

// An aligned delete has to reach this family of forms: the header in front of its block can be
// longer than a plain one.
void operator delete(void* block, std::align_val_t alignment) noexcept {
    Free(block, AlignedHeader(alignment));
}
void operator delete[](void* block, std::align_val_t alignment) noexcept {
    Free(block, AlignedHeader(alignment));
}
void operator delete(void* block, size_t, std::align_val_t alignment) noexcept {
    Free(block, AlignedHeader(alignment));
}
void operator delete[](void* block, size_t, std::align_val_t alignment) noexcept {
    Free(block, AlignedHeader(alignment));
}
void operator delete(void* block, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    Free(block, AlignedHeader(alignment));
}
void operator delete[](void* block, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    Free(block, AlignedHeader(alignment));
}
