// The console's input queue: one per process, fed by WriteConsoleInputA (the stand-in host and
// the tests play the keyboard), read by the plug-in's check for a stop request.
#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>

#include "platform/posix/no_exceptions.h"
#include "platform/posix/win32_api.h"

namespace {

// Imitates the Windows console input calls over one in-memory queue shared by all threads. Writers
// append records at the back and wake waiting readers; a peek copies from the front and leaves the
// records there, while a read removes what it copies. The queue's contents are touched only under
// its lock. Each queue call first checks the handle, and a wrong one sets the last error and gives
// FALSE before the queue is reached.
struct ConsoleInputQueue {
    std::mutex lock;
    std::condition_variable arrived;
    std::deque<INPUT_RECORD> records;
};

// Built on first use, which C++ makes thread-safe, so no start-up order matters.
ConsoleInputQueue& Queue() {
    static ConsoleInputQueue queue;
    return queue;
}

// Any fixed address serves as the handle; its object is never touched through it.
char consoleInputObject;

HANDLE ConsoleInputHandle() {
    return &consoleInputObject;
}

bool IsConsoleInput(HANDLE handle) {
    if (handle == ConsoleInputHandle()) return true;
    SetLastError(ERROR_INVALID_HANDLE);
    return false;
}

// A null array is accepted when the length is 0, since nothing is then copied.
bool ArgumentsPresent(const void* records, DWORD length) {
    if (records != nullptr || length == 0) return true;
    SetLastError(ERROR_INVALID_PARAMETER);
    return false;
}

// Lets callers pass null for the count they don't need.
void Report(DWORD* count, DWORD value) {
    if (count != nullptr) *count = value;
}

}  // namespace

// Only standard input exists here; output and error handles are refused.
HANDLE GetStdHandle(DWORD which) {
    if (which == STD_INPUT_HANDLE) return ConsoleInputHandle();
    SetLastError(ERROR_INVALID_HANDLE);
    return INVALID_HANDLE_VALUE;
}

BOOL PeekConsoleInputA(HANDLE input, INPUT_RECORD* records, DWORD length, DWORD* read) {
    if (!IsConsoleInput(input) || !ArgumentsPresent(records, length)) return FALSE;
    ConsoleInputQueue& queue = Queue();
    std::lock_guard<std::mutex> guard(queue.lock);
    // Never waits: an empty queue gives TRUE with a count of 0.
    size_t copied = std::min<size_t>(length, queue.records.size());
    std::copy_n(queue.records.begin(), copied, records);
    Report(read, static_cast<DWORD>(copied));
    return TRUE;
}

BOOL ReadConsoleInputA(HANDLE input, INPUT_RECORD* records, DWORD length, DWORD* read) {
    if (!IsConsoleInput(input) || !ArgumentsPresent(records, length)) return FALSE;
    ConsoleInputQueue& queue = Queue();
    // A unique_lock, because the wait has to let go of the lock for a writer to get in.
    std::unique_lock<std::mutex> guard(queue.lock);
    // Windows waits for input; the plug-in reads only what a peek has shown to be there.
    if (length > 0) queue.arrived.wait(guard, [&queue] { return !queue.records.empty(); });
    // Takes what is there instead of waiting for a full array: asked for 10 with 3 queued, it
    // returns 3.
    size_t taken = std::min<size_t>(length, queue.records.size());
    std::copy_n(queue.records.begin(), taken, records);
    queue.records.erase(queue.records.begin(),
                        queue.records.begin() + static_cast<std::ptrdiff_t>(taken));
    Report(read, static_cast<DWORD>(taken));
    return TRUE;
}

BOOL WriteConsoleInputA(HANDLE input, const INPUT_RECORD* records, DWORD length, DWORD* written) {
    if (!IsConsoleInput(input) || !ArgumentsPresent(records, length)) return FALSE;
    ConsoleInputQueue& queue = Queue();
    bool queued = WithoutExceptions(false, [&] {
        std::lock_guard<std::mutex> guard(queue.lock);
        queue.records.insert(queue.records.end(), records, records + length);
        return true;
    });
    if (!queued) return FALSE;
    // Called after the lock is released, so a woken reader can take it at once; all are woken
    // because one write may bring enough records for several.
    queue.arrived.notify_all();
    Report(written, length);
    return TRUE;
}

BOOL GetNumberOfConsoleInputEvents(HANDLE input, DWORD* count) {
    if (!IsConsoleInput(input)) return FALSE;
    if (count == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    ConsoleInputQueue& queue = Queue();
    std::lock_guard<std::mutex> guard(queue.lock);
    *count = static_cast<DWORD>(queue.records.size());
    return TRUE;
}

BOOL FlushConsoleInputBuffer(HANDLE input) {
    if (!IsConsoleInput(input)) return FALSE;
    ConsoleInputQueue& queue = Queue();
    std::lock_guard<std::mutex> guard(queue.lock);
    // A reader already waiting stays blocked, since its condition is a queue that is not empty.
    queue.records.clear();
    return TRUE;
}
