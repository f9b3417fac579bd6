// A block of memory that starts on a page boundary. The kernel copies file data to and from such
// a buffer much faster than to one that starts a few bytes into a page, as a heap block does.
#pragma once

#include <cstddef>

namespace sim {

class PageAlignedBuffer {
public:
    // Throws std::bad_alloc when there is no memory for it. The bytes are not zeroed.
    explicit PageAlignedBuffer(size_t size);
    ~PageAlignedBuffer();
    PageAlignedBuffer(const PageAlignedBuffer&) = delete;
    PageAlignedBuffer& operator=(const PageAlignedBuffer&) = delete;

    char* data() { return data_; }
    size_t size() const { return size_; }

private:
    char* data_ = nullptr;
    size_t size_ = 0;
};

}  // namespace sim
