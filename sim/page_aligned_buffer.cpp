/*
 * Allocates a page-aligned block and frees it with the call that belongs to its allocator: memory
 * from _aligned_malloc must go to _aligned_free, while memory from posix_memalign goes to plain
 * free.
 */
#include "sim/page_aligned_buffer.h"

#include <new>

#ifdef _WIN32
#include <malloc.h>
#else
#include <unistd.h>

#include <cstdlib>
#endif

namespace sim {

namespace {

#ifdef _WIN32
// Every Windows the plug-in runs on has 4 KiB pages.
constexpr size_t kPageBytes = 4096;
#endif

}  // namespace

PageAlignedBuffer::PageAlignedBuffer(size_t size) : size_(size) {
#ifdef _WIN32
    data_ = static_cast<char*>(_aligned_malloc(size, kPageBytes));
    if (data_ == nullptr) throw std::bad_alloc();
#else
    void* block = nullptr;
    // posix_memalign reports failure through its return value and does not set errno.
    if (posix_memalign(&block, static_cast<size_t>(sysconf(_SC_PAGESIZE)), size) != 0)
        throw std::bad_alloc();
    data_ = static_cast<char*>(block);
#endif
}

PageAlignedBuffer::~PageAlignedBuffer() {
#ifdef _WIN32
    _aligned_free(data_);
#else
    std::free(data_);
#endif
}

}  // namespace sim
