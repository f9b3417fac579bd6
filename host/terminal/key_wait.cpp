#include "host/terminal/key_wait.h"

#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

#include "host/run/stop_request.h"

namespace {

// The rest of a key's sequence (an arrow's "\e[A") comes right behind its first byte.
constexpr int kSequenceMilliseconds = 30;
// How often the wait looks whether the run was asked to end: a signal taken by another of the
// host's threads does not interrupt this one's poll.
constexpr int kStopLookMilliseconds = 100;

bool BytesWithin(int milliseconds) {
    pollfd input = {STDIN_FILENO, POLLIN, 0};
    return poll(&input, 1, milliseconds) > 0 && (input.revents & POLLIN) != 0;
}

void DropWaitingBytes() {
    unsigned char bytes[64];
    while (BytesWithin(kSequenceMilliseconds))
        if (read(STDIN_FILENO, bytes, sizeof bytes) <= 0) return;
}

// Until a key's first byte has come, the terminal has gone, or the run is asked to end.
void WaitForFirstByte() {
    while (!StopRequested()) {
        pollfd input = {STDIN_FILENO, POLLIN, 0};
        // A signal (a resized terminal) interrupts the wait, which goes on.
        const int ready = poll(&input, 1, kStopLookMilliseconds);
        if (ready <= 0) continue;
        // A terminal that went away has no key to wait for: the run is asked to end, as a
        // closed terminal's SIGHUP asks it.
        if ((input.revents & POLLIN) == 0) {
            RequestStop(SIGHUP);
            return;
        }
        unsigned char byte = 0;
        const ssize_t got = read(STDIN_FILENO, &byte, 1);
        if (got > 0) return;
        if (got < 0 && errno == EINTR) continue;
        // The end of the input, or an error: the terminal has hung up.
        RequestStop(SIGHUP);
        return;
    }
}

}  // namespace

void WaitForOneKeyUncooked() {
    termios found;
    const bool settable = tcgetattr(STDIN_FILENO, &found) == 0;
    if (settable) {
        termios uncooked = found;
        // Ctrl+C keeps raising SIGINT, which the host's Ctrl+Break thread waits for.
        uncooked.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO | IEXTEN));
        uncooked.c_cc[VMIN] = 1;
        uncooked.c_cc[VTIME] = 0;
        tcsetattr(STDIN_FILENO, TCSANOW, &uncooked);
    }
    WaitForFirstByte();
    if (!StopRequested()) DropWaitingBytes();
    if (settable) tcsetattr(STDIN_FILENO, TCSANOW, &found);
}
