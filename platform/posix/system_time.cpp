// The clock, the process and the thread, as Windows tells them.
#include <pthread.h>
#include <time.h>
#include <unistd.h>

#include "platform/posix/win32_api.h"

namespace {
constexpr long kNanosecondsPerMillisecond = 1000000;
constexpr int kFirstYearOfTm = 1900;

// A thread's id never changes, so it is asked of the kernel once per thread rather than at
// every progress report. The child of a fork is a new thread that inherits the parent's copy.
thread_local pid_t knownThreadId = 0;

void ForgetThreadIdInChild() {
    knownThreadId = 0;
}

const int kForgetAfterFork = pthread_atfork(nullptr, nullptr, ForgetThreadIdInChild);
}  // namespace

void GetSystemTime(SYSTEMTIME* time) {
    timespec now = {};
    clock_gettime(CLOCK_REALTIME, &now);
    tm parts = {};
    gmtime_r(&now.tv_sec, &parts);
    time->wYear = static_cast<WORD>(parts.tm_year + kFirstYearOfTm);
    time->wMonth = static_cast<WORD>(parts.tm_mon + 1);
    time->wDayOfWeek = static_cast<WORD>(parts.tm_wday);
    time->wDay = static_cast<WORD>(parts.tm_mday);
    time->wHour = static_cast<WORD>(parts.tm_hour);
    time->wMinute = static_cast<WORD>(parts.tm_min);
    // A leap second reads as the last second of its minute, as Windows has none.
    time->wSecond = static_cast<WORD>(parts.tm_sec > 59 ? 59 : parts.tm_sec);
    time->wMilliseconds = static_cast<WORD>(now.tv_nsec / kNanosecondsPerMillisecond);
}

DWORD GetCurrentProcessId() {
    return static_cast<DWORD>(getpid());
}

DWORD GetCurrentThreadId() {
    // The kernel's thread id, as Windows's: unique among the live threads of the system, never
    // 0, and the same for one thread however often it asks.
    (void)kForgetAfterFork;
    if (knownThreadId == 0) knownThreadId = gettid();
    return static_cast<DWORD>(knownThreadId);
}
