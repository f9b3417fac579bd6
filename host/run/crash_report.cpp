/*
 * Reports a fatal fault on both standard output and standard error before the process ends.
 * ReportCrashes installs the handler, so faults before that call go unreported; on Windows it is
 * an unhandled-exception filter, elsewhere a signal handler.
 */
#include "host/run/crash_report.h"

#include <csignal>
#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "platform/win32.h"

#ifndef _WIN32
#include <unistd.h>
#endif

namespace {

const char kCrashLine[] = "host: crash: the run stopped on a fatal fault (";

#ifdef _WIN32

LONG WINAPI ReportUnhandled(EXCEPTION_POINTERS* exception) {
    char line[128];
    std::snprintf(line, sizeof line, "%sexception 0x%08lX)\n", kCrashLine,
                  static_cast<unsigned long>(exception->ExceptionRecord->ExceptionCode));
    std::fputs(line, stdout);
    std::fflush(stdout);
    std::fputs(line, stderr);
    // Lets the process end here, without the system's own crash dialog.
    return EXCEPTION_EXECUTE_HANDLER;
}

#else

void WriteText(int file, const char* text) {
    ssize_t written = write(file, text, std::strlen(text));
    (void)written;
}

void ReportSignal(int signal) {
    // Only async-signal-safe calls here; stdout's buffer goes first so the line lands last.
    std::fflush(stdout);
    // The last case stands for SIGABRT, so a signal added in ReportCrashes needs its name here
    // too.
    const char* name = signal == SIGSEGV  ? "SIGSEGV"
                       : signal == SIGBUS ? "SIGBUS"
                       : signal == SIGFPE ? "SIGFPE"
                       : signal == SIGILL ? "SIGILL"
                                          : "SIGABRT";
    for (int file : {STDOUT_FILENO, STDERR_FILENO}) {
        WriteText(file, kCrashLine);
        WriteText(file, name);
        WriteText(file, ")\n");
    }
    // With the default action back, raising the signal again ends the process by that signal, and
    // its parent sees the true cause.
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

#endif

}  // namespace

void ReportCrashes() {
#ifdef _WIN32
    SetUnhandledExceptionFilter(ReportUnhandled);
#else
    for (int signal : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) std::signal(signal, ReportSignal);
#endif
}
