// Ctrl+C (Ctrl+Break) as Far delivers it: on a thread other than the main one, the console
// control-handler thread on Windows and a signal-waiting thread here, while the main thread may
// be inside a plug-in call.
#pragma once

#include <functional>

// Call first thing in main, before any other thread exists, so that every thread leaves SIGINT
// to the waiting thread. `onBreak` runs on that thread.
void StartBreakDelivery(std::function<void()> onBreak);
void StopBreakDelivery();

// Runs `onBreak` once on a thread of its own and waits for it: the session's `break` command.
void DeliverBreakNow(const std::function<void()>& onBreak);
