// The benchmark program's own global operator new and delete: they count the bytes the plug-in
// (and everything else in the process) holds on the heap, now and at the most, so that a
// benchmark can tell the peak of one operation.
#pragma once

#include <cstddef>

struct HeapFigures {
    size_t CurrentBytes;
    size_t PeakBytes;
    size_t Allocations;  // every operator new since the program started
};

HeapFigures HeapNow();

// Starts a new peak at the current use, so that the next HeapNow().PeakBytes is the most held
// from here on.
void RestartHeapPeak();
