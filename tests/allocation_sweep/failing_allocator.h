// The global operator new of the sweep's program: it counts the plug-in's allocations and makes
// a chosen one fail with std::bad_alloc, as a heap that has run out would.
#pragma once

#include <cstddef>

namespace FailingAllocator {

// From now on, the n-th allocation the plug-in makes fails (counting from 1); 0 fails none.
void FailAt(long n);
// The plug-in's allocations since the last FailAt.
long Counted();
// True once the chosen allocation has failed.
bool Failed();
// Blocks allocated and not yet freed, by anybody in the process.
long LiveBlocks();

}  // namespace FailingAllocator
