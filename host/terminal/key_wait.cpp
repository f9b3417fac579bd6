#include "host/terminal/key_wait.h"

#include <poll.h>
#include <termios.h>
#include <unistd.h>

namespace {

// The rest of a key's sequence (an arrow's "\e[A") comes right behind its first byte.
constexpr int kSequenceMilliseconds = 30;

bool BytesWithin(int milliseconds) {
    pollfd input = {STDIN_FILENO, POLLIN, 0};
    return poll(&input, 1, milliseconds) > 0 && (input.revents & POLLIN) != 0;
}

void DropWaitingBytes() {
    unsigned char bytes[64];
    while (BytesWithin(kSequenceMilliseconds))
        if (read(STDIN_FILENO, bytes, sizeof bytes) <= 0) return;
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
    for (;;) {
        pollfd input = {STDIN_FILENO, POLLIN, 0};
        // A signal (a resized terminal) interrupts the wait, which goes on.
        if (poll(&input, 1, -1) <= 0) continue;
        // A terminal that went away has no key to wait for.
        if ((input.revents & POLLIN) == 0) break;
        unsigned char byte = 0;
        if (read(STDIN_FILENO, &byte, 1) != 0) break;
    }
    DropWaitingBytes();
    if (settable) tcsetattr(STDIN_FILENO, TCSANOW, &found);
}
