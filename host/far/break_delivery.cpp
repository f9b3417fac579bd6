/*
 * Routes a console break to one stored handler, on a thread other than the main one. Windows calls
 * a registered control handler on its own thread; elsewhere a waiting thread takes SIGINT with
 * sigwait until the stop signal ends it.
 */
#include "host/far/break_delivery.h"

#include <thread>

#include "platform/win32.h"

#ifndef _WIN32
#include <pthread.h>
#include <signal.h>
#endif

namespace {

std::function<void()>& BreakHandler() {
    static std::function<void()> handler;
    return handler;
}

#ifdef _WIN32

BOOL WINAPI ConsoleControlHandler(DWORD type) {
    if (type != CTRL_C_EVENT && type != CTRL_BREAK_EVENT) return FALSE;
    if (BreakHandler()) BreakHandler()();
    // TRUE marks the event as handled, so the default handler, which would end the process, is not
    // reached.
    return TRUE;
}

#else

// The waiting thread ends on this one; SIGINT is the break.
constexpr int kStopSignal = SIGUSR2;

std::thread& Waiter() {
    static std::thread waiter;
    return waiter;
}

sigset_t WatchedSignals() {
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, kStopSignal);
    return signals;
}

#endif

}  // namespace

void StartBreakDelivery(std::function<void()> onBreak) {
    BreakHandler() = std::move(onBreak);
#ifdef _WIN32
    SetConsoleCtrlHandler(ConsoleControlHandler, TRUE);
#else
    sigset_t signals = WatchedSignals();
    // The mask is set before the thread is created because a new thread inherits it: sigwait needs
    // its signals blocked, and an unblocked SIGINT would end the process.
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    Waiter() = std::thread([] {
        sigset_t watched = WatchedSignals();
        for (;;) {
            int signal = 0;
            if (sigwait(&watched, &signal) != 0) continue;
            if (signal == kStopSignal) return;
            if (BreakHandler()) BreakHandler()();
        }
    });
#endif
}

void StopBreakDelivery() {
#ifdef _WIN32
    SetConsoleCtrlHandler(ConsoleControlHandler, FALSE);
#else
    // A second stop, or one without a start, finds nothing joinable and does nothing.
    if (Waiter().joinable()) {
        pthread_kill(Waiter().native_handle(), kStopSignal);
        Waiter().join();
    }
#endif
}

void DeliverBreakNow(const std::function<void()>& onBreak) {
    std::thread other(onBreak);
    other.join();
}
