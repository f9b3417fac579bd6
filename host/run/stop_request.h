// The host asked to end from outside: SIGHUP (its terminal closed) or SIGTERM, or a terminal that
// is gone without a signal. The run then ends as F10 or quit would end it, so that what the host
// made goes with it (the PC folder made for the run, the viewer's temporary folders), the plug-in
// is closed as Far closes it, and the terminal is given back: the handler only takes note, and
// every place that waits looks at the note (the terminal's wait for a key, the watch for Esc
// during an operation, the line host's loop, the editor's end).
#pragma once

#include <string>

// Before the terminal is taken: curses leaves a signal alone that is caught already. A signal the
// host was started ignoring (SIGHUP under nohup) stays ignored.
void CatchStopSignals();

bool StopRequested();
// The signal that asked, for the exit status (128 + the signal, as a shell reports one); 0 while
// none has.
int StopSignal();

// What ended the run, for the person at the terminal ("ended by SIGTERM").
std::string StopNote();

// The same note taken without a signal: the terminal has hung up.
void RequestStop(int signal);

// The exit status of a run that was asked to end.
inline int StopExitStatus() {
    constexpr int kSignalExitBase = 128;
    return kSignalExitBase + StopSignal();
}
