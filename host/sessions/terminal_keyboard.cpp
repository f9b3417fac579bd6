#include "host/sessions/terminal_keyboard.h"

#ifdef _WIN32

std::unique_ptr<OperationKeyboard> MakeTerminalKeyboard(int) {
    return nullptr;
}

void RestoreTerminalSettings() {}

#else

#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <iterator>

#include "host/run/stop_request.h"

namespace {

constexpr unsigned char kEscape = 0x1B;
constexpr std::size_t kReadChunk = 64;

// The signals that end the process with the terminal still switched, unless it is put back
// first. SIGINT is Ctrl+Break here, which ends nothing; Ctrl+Z is switched off meanwhile.
constexpr int kEndingSignals[] = {SIGTERM, SIGHUP, SIGQUIT, SIGSEGV,
                                  SIGBUS,  SIGFPE, SIGILL,  SIGABRT};

// What the signal and exit handlers need to put the terminal back: plain data, as a signal
// handler may touch nothing else. One operation runs at a time, so one record serves.
struct SwitchedTerminal {
    int input = -1;
    termios settings = {};
    volatile std::sig_atomic_t switched = 0;
    struct sigaction previous[std::size(kEndingSignals)] = {};
};

SwitchedTerminal& Switched() {
    static SwitchedTerminal switched;
    return switched;
}

void PutBack() {
    SwitchedTerminal& terminal = Switched();
    if (!terminal.switched) return;
    terminal.switched = 0;
    tcsetattr(terminal.input, TCSANOW, &terminal.settings);
}

// Puts the terminal back, then lets the signal do what it did before: the crash report, or the
// default end of the process. The signal is held while its handler runs, so the one raised here
// arrives as soon as this returns, to the handler put back.
void PutBackAndPassOn(int signal) {
    PutBack();
    SwitchedTerminal& terminal = Switched();
    for (std::size_t i = 0; i < std::size(kEndingSignals); ++i)
        if (kEndingSignals[i] == signal) sigaction(signal, &terminal.previous[i], nullptr);
    std::raise(signal);
}

void CatchEndingSignals() {
    struct sigaction action = {};
    action.sa_handler = PutBackAndPassOn;
    sigemptyset(&action.sa_mask);
    SwitchedTerminal& terminal = Switched();
    for (std::size_t i = 0; i < std::size(kEndingSignals); ++i)
        sigaction(kEndingSignals[i], &action, &terminal.previous[i]);
}

void ReleaseEndingSignals() {
    SwitchedTerminal& terminal = Switched();
    for (std::size_t i = 0; i < std::size(kEndingSignals); ++i)
        sigaction(kEndingSignals[i], &terminal.previous[i], nullptr);
}

// Keys that start with Esc arrive as one burst: ESC [ ... or ESC O x for arrows and function
// keys, ESC x for Alt+x. An ESC is the key itself when nothing follows it in what was read, or
// when another ESC does.
bool HoldsEscapeKey(const unsigned char* bytes, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i)
        if (bytes[i] == kEscape && (i + 1 == count || bytes[i + 1] == kEscape)) return true;
    return false;
}

class TerminalKeyboard : public OperationKeyboard {
public:
    explicit TerminalKeyboard(int input) : input_(input) {}
    ~TerminalKeyboard() override { Stop(); }

    void Start() override {
        if (taking_) return;
        termios lines = {};
        if (tcgetattr(input_, &lines) != 0) return;
        termios keys = lines;
        keys.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
        keys.c_cc[VMIN] = 1;
        keys.c_cc[VTIME] = 0;
        // Ctrl+Z would hand the terminal to the shell in this state.
        keys.c_cc[VSUSP] = _POSIX_VDISABLE;

        static const bool exitHandled = std::atexit(PutBack) == 0;
        (void)exitHandled;
        SwitchedTerminal& terminal = Switched();
        terminal.input = input_;
        terminal.settings = lines;
        CatchEndingSignals();
        // Marked first: a signal between the two puts back settings that are still in place.
        terminal.switched = 1;
        if (tcsetattr(input_, TCSANOW, &keys) != 0) {
            terminal.switched = 0;
            ReleaseEndingSignals();
            return;
        }
        taking_ = true;
    }

    bool EscapePressed() override {
        if (!taking_) return false;
        // A run asked to end (SIGHUP, SIGTERM) stops the operation as Esc does.
        if (StopRequested()) return true;
        bool escape = false;
        unsigned char bytes[kReadChunk];
        pollfd ready = {input_, POLLIN, 0};
        while (poll(&ready, 1, 0) == 1 && (ready.revents & POLLIN) != 0) {
            ssize_t count = read(input_, bytes, sizeof bytes);
            if (count <= 0) break;
            escape = HoldsEscapeKey(bytes, static_cast<std::size_t>(count)) || escape;
        }
        return escape;
    }

    void Pause() override { PutLinesBack(false); }

    void Stop() override { PutLinesBack(true); }

    bool Taking() const override { return taking_; }

private:
    void PutLinesBack(bool dropTyped) {
        if (!taking_) return;
        if (dropTyped) EscapePressed();
        taking_ = false;
        SwitchedTerminal& terminal = Switched();
        terminal.switched = 0;
        tcsetattr(input_, TCSANOW, &terminal.settings);
        ReleaseEndingSignals();
    }

    int input_;
    bool taking_ = false;
};

}  // namespace

std::unique_ptr<OperationKeyboard> MakeTerminalKeyboard(int input) {
    if (!isatty(input)) return nullptr;
    return std::make_unique<TerminalKeyboard>(input);
}

void RestoreTerminalSettings() {
    PutBack();
}

#endif
