// What the running transfer tells the progress display: written by the transfer loop around each
// server call, read by the sink's progress operations while that call runs.
#pragma once

#include <cstdint>

struct TransferProgressRecord {
    int32_t ItemCount;
    int32_t ItemIndex;
    // The item's own name (OEM, no path).
    const char* SourceName;
    // The loop's target text for the item; the display may shorten it in place.
    char* TargetPath;
    int ProgressFormatId;
};

// Zero at load. The texts are set only while a server call runs and cleared after it, so a
// progress call at any other time finds nothing to show.
extern TransferProgressRecord TransferProgress;

// Called as each server call starts: its first callback then draws the box, whatever the last
// call left on screen; later callbacks draw only when the box would read differently.
void ForgetShownProgress();

// The progress bar: `width` cells of character 219 (done) and 176 (to do), then a terminator.
void MakeProgressBar(char* buffer, int width, uint16_t percent);

// 100 for a single item; otherwise how far through the items the current one stands.
int OverallPercent(const TransferProgressRecord& progress);
