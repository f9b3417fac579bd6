#include "host/run/stop_request.h"

#include <atomic>
#include <csignal>

#ifndef _WIN32
#include <signal.h>
#endif

namespace {

// Written by the handler, read by the main thread and the watch for Esc: a lock-free atomic is
// safe in a signal handler and between threads alike.
std::atomic<int> stopSignal{0};
static_assert(std::atomic<int>::is_always_lock_free, "the handler may only use a lock-free atomic");

#ifndef _WIN32

void TakeNote(int signal) {
    stopSignal = signal;
}

void Catch(int signal) {
    struct sigaction previous = {};
    if (sigaction(signal, nullptr, &previous) == 0 && previous.sa_handler == SIG_IGN) return;
    struct sigaction action = {};
    action.sa_handler = TakeNote;
    sigemptyset(&action.sa_mask);
    // No SA_RESTART: a wait for input in the main thread returns on the signal.
    action.sa_flags = 0;
    sigaction(signal, &action, nullptr);
}

#endif

}  // namespace

void CatchStopSignals() {
#ifndef _WIN32
    Catch(SIGHUP);
    Catch(SIGTERM);
#endif
}

bool StopRequested() {
    return stopSignal != 0;
}

int StopSignal() {
    return stopSignal;
}

std::string StopNote() {
#ifndef _WIN32
    if (StopSignal() == SIGHUP) return "ended: the terminal has closed (SIGHUP)";
    if (StopSignal() == SIGTERM) return "ended by SIGTERM";
#endif
    return "ended by signal " + std::to_string(StopSignal());
}

void RequestStop(int signal) {
    int none = 0;
    stopSignal.compare_exchange_strong(none, signal);
}
