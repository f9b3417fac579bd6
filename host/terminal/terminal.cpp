#include "host/terminal/terminal.h"

#include <curses.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstddef>
#include <cstdlib>
#include <cwchar>
#include <functional>
#include <string>
#include <thread>

#include "host/run/stop_request.h"
#include "host/terminal/colour_roles.h"
#include "host/terminal/extra_keys.h"
#include "host/terminal/key_wait.h"

namespace {

bool started = false;
SCREEN* terminalScreen = nullptr;
bool withColours = false;
// The locale's characters take several bytes (UTF-8): wcwidth then knows every character's width.
bool multibyteLocale = false;

constexpr int kEscape = 27;
constexpr int kTab = '\t';
constexpr int kBackspaceCode = 127;
constexpr int kCtrlH = 8;
// How long a key after Esc still counts as the same press: Alt sent as an Esc prefix.
constexpr int kAltPrefixMilliseconds = 30;

short CursesColour(TerminalColour colour) {
    static const short kColours[] = {COLOR_BLACK, COLOR_RED,     COLOR_GREEN, COLOR_YELLOW,
                                     COLOR_BLUE,  COLOR_MAGENTA, COLOR_CYAN,  COLOR_WHITE};
    return kColours[static_cast<int>(colour)];
}

// One colour pair per role, numbered from 1 (pair 0 is the terminal's own).
void MakeColourPairs() {
    for (int role = 0; role < kColourRoleCount; ++role) {
        const RoleLook look = LookOf(static_cast<ColourRole>(role));
        init_pair(static_cast<short>(role + 1), CursesColour(look.foreground),
                  CursesColour(look.background));
    }
}

attr_t AttributesOf(ColourRole role, short& pair) {
    const RoleLook look = LookOf(role);
    if (withColours) {
        pair = static_cast<short>(static_cast<int>(role) + 1);
        return look.bright ? A_BOLD : A_NORMAL;
    }
    pair = 0;
    attr_t attributes = A_NORMAL;
    if (look.monoBold) attributes |= A_BOLD;
    if (look.monoReverse) attributes |= A_REVERSE;
    return attributes;
}

// The character as one column of the terminal: one that would take two (an emoji, a CJK
// character), none (a combining mark) or move the cursor (a control character) is shown as '?',
// so that a cell of the picture is always a column of the terminal and no frame is pushed.
wchar_t OneColumnCharacter(char32_t character) {
    constexpr wchar_t kStandIn = L'?';
    if (character < 0x20 || (character >= 0x7F && character < 0xA0)) return kStandIn;
    const wchar_t wide = static_cast<wchar_t>(character);
    const int width = wcwidth(wide);
    if (width == 0 || width > 1 || (width < 0 && multibyteLocale)) return kStandIn;
    return wide;
}

// A signal that would end the program leaves the terminal as it was found first.
// The signals that end the program; the crash report's handlers for some of them run after ours.
// SIGHUP and SIGTERM are not among them: they ask the run to end its own way (stop_request.h),
// which gives the terminal back as F10 does.
constexpr int kEndingSignals[] = {SIGQUIT, SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
using SignalHandler = void (*)(int);
SignalHandler previousHandlers[sizeof kEndingSignals / sizeof kEndingSignals[0]] = {};

// Only endwin there: the screen's memory goes with the process. Then the handler that was
// there before (or the default) takes the signal as it would have.
void StopOnSignal(int signalNumber) {
    if (started) {
        started = false;
        endwin();
    }
    for (std::size_t i = 0; i < sizeof kEndingSignals / sizeof kEndingSignals[0]; ++i)
        if (kEndingSignals[i] == signalNumber) std::signal(signalNumber, previousHandlers[i]);
    std::raise(signalNumber);
}

void CatchEndingSignals() {
    for (std::size_t i = 0; i < sizeof kEndingSignals / sizeof kEndingSignals[0]; ++i) {
        previousHandlers[i] = std::signal(kEndingSignals[i], StopOnSignal);
        // A signal the host ignores (SIGHUP under nohup) stays ignored.
        if (previousHandlers[i] == SIG_IGN) std::signal(kEndingSignals[i], SIG_IGN);
    }
}

// Ctrl+C keeps raising SIGINT (the host's Ctrl+Break thread waits for it); the terminal's quit
// and suspend characters are given up, so that Ctrl+\ and Ctrl+Z are keys like the others.
void KeepOnlyTheInterrupt() {
    termios settings;
    if (tcgetattr(STDIN_FILENO, &settings) != 0) return;
    settings.c_cc[VQUIT] = _POSIX_VDISABLE;
    settings.c_cc[VSUSP] = _POSIX_VDISABLE;
#ifdef VDSUSP
    settings.c_cc[VDSUSP] = _POSIX_VDISABLE;
#endif
    tcsetattr(STDIN_FILENO, TCSANOW, &settings);
}

// xterm's sequences for F1..F12 with modifiers ("\e[1;3Q" is Alt+F2), which tmux and most
// terminal emulators send whatever TERM says; terminfo's screen entry names none of them, so
// curses would hand over Esc and stray characters. Each one the terminfo leaves undefined gets
// the code the xterm entry gives it (see FunctionKey), so that both read alike.
void DefineModifiedFunctionKeys() {
    static const char* const kFirstFour = "PQRS";
    static const int kTildeNumbers[] = {15, 17, 18, 19, 20, 21, 23, 24};  // F5..F12
    // xterm's modifier parameter for each of FunctionKey's banks after the plain one: Shift,
    // Ctrl, Ctrl+Shift, Alt, Alt+Shift.
    static const int kParameters[] = {2, 5, 6, 3, 4};
    for (int bank = 1; bank <= 5; ++bank) {
        for (int key = 0; key < 12; ++key) {
            const int code = KEY_F(1 + bank * 12 + key);
            if (code > KEY_F(63)) return;
            const int parameter = kParameters[bank - 1];
            const std::string sequence =
                key < 4 ? "\x1b[1;" + std::to_string(parameter) + kFirstFour[key]
                        : "\x1b[" + std::to_string(kTildeNumbers[key - 4]) + ";" +
                              std::to_string(parameter) + "~";
            if (key_defined(sequence.c_str()) == 0) define_key(sequence.c_str(), code);
        }
    }
}

// The same for Shift with the cursor keys (Far's Shift+Up and Shift+Down select), given curses'
// own codes for them.
void DefineShiftedCursorKeys() {
    const struct {
        const char* sequence;
        int code;
    } kShifted[] = {{"\x1b[1;2A", KEY_SR},
                    {"\x1b[1;2B", KEY_SF},
                    {"\x1b[1;2D", KEY_SLEFT},
                    {"\x1b[1;2C", KEY_SRIGHT}};
    for (const auto& shifted : kShifted)
        if (key_defined(shifted.sequence) == 0) define_key(shifted.sequence, shifted.code);
}

void TakeTerminal() {
    cbreak();
    noecho();
    keypad(stdscr, TRUE);
    DefineModifiedFunctionKeys();
    DefineShiftedCursorKeys();
    DefineExtraKeys();
    nonl();
    KeepOnlyTheInterrupt();
    // Esc alone comes through without the wait for a sequence it might start.
    set_escdelay(25);
    // What curses goes back to after the editor had the terminal.
    def_prog_mode();
}

// Keys that terminfo names but curses has no constant for (xterm's modified cursor keys).
KeyPress NamedKey(int code) {
    const char* name = keyname(code);
    if (name == nullptr) return {};
    const std::string text = name;
    struct Named {
        const char* name;
        Key key;
        unsigned modifiers;
    };
    static const Named kNamed[] = {
        {"kUP2", Key::Up, kShift},      {"kDN2", Key::Down, kShift},
        {"kLFT2", Key::Left, kShift},   {"kRIT2", Key::Right, kShift},
        {"kHOM2", Key::Home, kShift},   {"kEND2", Key::End, kShift},
        {"kPRV2", Key::PageUp, kShift}, {"kNXT2", Key::PageDown, kShift},
        {"kUP5", Key::Up, kCtrl},       {"kDN5", Key::Down, kCtrl},
        {"kLFT5", Key::Left, kCtrl},    {"kRIT5", Key::Right, kCtrl},
        {"kPRV5", Key::PageUp, kCtrl},  {"kNXT5", Key::PageDown, kCtrl},
        {"kUP3", Key::Up, kAlt},        {"kDN3", Key::Down, kAlt},
        {"kDC5", Key::Delete, kCtrl},   {"kIC5", Key::Insert, kCtrl},
    };
    for (const Named& named : kNamed)
        if (text == named.name) return Press(named.key, named.modifiers);
    return {};
}

KeyPress FunctionKey(int code) {
    // xterm's numbering, which terminfo follows: 12 plain, then Shift, Ctrl, Ctrl+Shift, Alt.
    const int index = code - KEY_F(1);
    static const unsigned kModifiers[] = {0, kShift, kCtrl, kCtrl | kShift, kAlt, kAlt | kShift};
    const int bank = index / 12;
    if (bank >= static_cast<int>(sizeof kModifiers / sizeof kModifiers[0])) return {};
    return Press(static_cast<Key>(static_cast<int>(Key::F1) + index % 12), kModifiers[bank]);
}

KeyPress SpecialKey(int code) {
    if (code >= KEY_F(1) && code <= KEY_F(63)) return FunctionKey(code);
    if (const KeyPress extra = ExtraKey(code); extra.key != Key::None) return extra;
    switch (code) {
        case KEY_UP:
            return Press(Key::Up);
        case KEY_DOWN:
            return Press(Key::Down);
        case KEY_LEFT:
            return Press(Key::Left);
        case KEY_RIGHT:
            return Press(Key::Right);
        case KEY_SR:
            return Press(Key::Up, kShift);
        case KEY_SF:
            return Press(Key::Down, kShift);
        case KEY_SLEFT:
            return Press(Key::Left, kShift);
        case KEY_SRIGHT:
            return Press(Key::Right, kShift);
        case KEY_PPAGE:
            return Press(Key::PageUp);
        case KEY_NPAGE:
            return Press(Key::PageDown);
        case KEY_HOME:
            return Press(Key::Home);
        case KEY_END:
            return Press(Key::End);
        case KEY_IC:
            return Press(Key::Insert);
        case KEY_DC:
            return Press(Key::Delete);
        case KEY_BACKSPACE:
            return Press(Key::Backspace);
        case KEY_ENTER:
            return Press(Key::Enter);
        case KEY_BTAB:
            return Press(Key::Tab, kShift);
        case KEY_RESIZE:
            return Press(Key::Resize);
        default:
            return NamedKey(code);
    }
}

KeyPress CharacterKey(wint_t code) {
    switch (code) {
        case kTab:
            return Press(Key::Tab);
        case '\r':
        case '\n':
            return Press(Key::Enter);
        case kEscape:
            return Press(Key::Escape);
        case kBackspaceCode:
        case kCtrlH:
            return Press(Key::Backspace);
        default:
            break;
    }
    if (code >= 1 && code <= 26) return Typed(static_cast<char32_t>('A' + code - 1), kCtrl);
    if (code == 28) return Typed(U'\\', kCtrl);
    if (code < 32) return {};
    return Typed(static_cast<char32_t>(code));
}

// How long a wait for a key goes before it looks whether the run is to end: a signal may reach
// another thread than the one waiting, or come just before the wait begins.
constexpr int kStopLookMilliseconds = 100;

// A terminal that has hung up (closed without a signal reaching the host) reads as ended at once
// for ever: the run is then asked to end, as SIGHUP asks it.
bool TerminalGone() {
    pollfd input = {STDIN_FILENO, POLLIN, 0};
    if (poll(&input, 1, 0) < 0) return false;
    if ((input.revents & (POLLHUP | POLLERR | POLLNVAL)) == 0) return false;
    RequestStop(SIGHUP);
    return true;
}

// One read: `waitMilliseconds` < 0 waits for a key.
KeyPress ReadOnce(int waitMilliseconds) {
    timeout(waitMilliseconds);
    wint_t code = 0;
    const int kind = get_wch(&code);
    if (kind == ERR) return {};
    return kind == KEY_CODE_YES ? SpecialKey(static_cast<int>(code)) : CharacterKey(code);
}

KeyPress ReadKey(int waitMilliseconds) {
    KeyPress press = ReadOnce(waitMilliseconds);
    if (press.key != Key::Escape) return press;
    // A terminal that sends Alt as an Esc prefix: a key right behind it is that key with Alt.
    KeyPress next = ReadOnce(kAltPrefixMilliseconds);
    if (next.key == Key::None) return press;
    next.modifiers |= kAlt;
    return next;
}

// The terminal's bytes read as they come, without curses (the main thread is inside the plug-in
// and may draw meanwhile): an Esc byte with nothing right behind it is the Esc key; with bytes
// behind it, the start of another key's sequence, which is dropped like every other key.
class EscapeWatch {
public:
    void Start(std::function<void()> onEscape) {
        Stop();
        stop_ = false;
        thread_ = std::thread([this, onEscape = std::move(onEscape)] { Watch(onEscape); });
    }
    void Stop() {
        if (!thread_.joinable()) return;
        stop_ = true;
        thread_.join();
    }
    ~EscapeWatch() { Stop(); }

private:
    // How often the thread looks whether it is to stop.
    static constexpr int kLookMilliseconds = 20;

    // Also true for a terminal that has hung up: the read then tells.
    static bool BytesWithin(int milliseconds) {
        pollfd input = {STDIN_FILENO, POLLIN, 0};
        return poll(&input, 1, milliseconds) > 0 &&
               (input.revents & (POLLIN | POLLHUP | POLLERR | POLLNVAL)) != 0;
    }

    void Watch(const std::function<void()>& onEscape) {
        bool stopped = false;
        while (!stop_) {
            // A run asked to end stops the operation as Esc does, once.
            if (StopRequested()) {
                if (!stopped) onEscape();
                stopped = true;
                poll(nullptr, 0, kLookMilliseconds);
                continue;
            }
            if (!BytesWithin(kLookMilliseconds)) continue;
            unsigned char bytes[64];
            const ssize_t count = read(STDIN_FILENO, bytes, sizeof bytes);
            if (count == 0 || (count < 0 && errno != EINTR && errno != EAGAIN)) {
                // The terminal has hung up.
                RequestStop(SIGHUP);
                continue;
            }
            if (count < 0) continue;
            // The bytes end in an Esc that stands alone, or behind another Esc (of which at
            // least the first was a key of its own); a sequence's Esc has its rest behind it,
            // which is read and dropped with the next bytes.
            const bool endsInEscape = bytes[count - 1] == kEscape;
            const bool alone = count == 1 || bytes[count - 2] == kEscape;
            if (endsInEscape && alone && !BytesWithin(kAltPrefixMilliseconds)) onEscape();
        }
    }

    std::atomic<bool> stop_{false};
    std::thread thread_;
};

class TerminalIo : public ScreenIo {
public:
    ~TerminalIo() override {
        watch_.Stop();
        StopTerminalNow();
    }

    void WatchForEscape(std::function<void()> onEscape) override {
        watch_.Start(std::move(onEscape));
    }
    void StopWatchingForEscape() override { watch_.Stop(); }

    void Size(int& width, int& height) override { getmaxyx(stdscr, height, width); }

    void Show(const ScreenBuffer& screen) override {
        for (int row = 0; row < screen.height; ++row) {
            for (int column = 0; column < screen.width; ++column) {
                const Cell* cell = CellAt(screen, column, row);
                short pair = 0;
                const attr_t attributes = AttributesOf(cell->role, pair);
                wchar_t text[2] = {OneColumnCharacter(cell->character), L'\0'};
                cchar_t out;
                setcchar(&out, text, attributes, pair, nullptr);
                mvadd_wch(row, column, &out);
            }
        }
        if (screen.cursorVisible) {
            curs_set(1);
            move(screen.cursorRow, screen.cursorColumn);
        } else {
            curs_set(0);
        }
        refresh();
    }

    // Once the run is asked to end, every wait gets Esc: it closes whatever box, menu or viewer
    // is open, and the panels' loop ends on the request itself.
    KeyPress WaitForKey() override {
        for (;;) {
            if (StopRequested()) return Press(Key::Escape);
            KeyPress press = ReadKey(kStopLookMilliseconds);
            if (press.key != Key::None) return press;
            TerminalGone();
        }
    }


    void RepaintWhole() override { clearok(curscr, TRUE); }

    void Suspend() override {
        def_prog_mode();
        endwin();
    }

    void Resume() override {
        reset_prog_mode();
        clearok(curscr, TRUE);
        refresh();
    }

    void ShowOwnScreenUntilKey() override {
        Suspend();
        WaitForOneKeyUncooked();
        Resume();
    }

private:
    EscapeWatch watch_;
};

}  // namespace

std::unique_ptr<ScreenIo> StartTerminal() {
    if (started) return nullptr;
    std::setlocale(LC_CTYPE, "");
    multibyteLocale = MB_CUR_MAX > 1;
    terminalScreen = newterm(nullptr, stdout, stdin);
    if (terminalScreen == nullptr) return nullptr;
    started = true;
    CatchEndingSignals();
    TakeTerminal();
    withColours = has_colors();
    if (withColours) {
        start_color();
        MakeColourPairs();
    }
    return std::make_unique<TerminalIo>();
}

void StopTerminalNow() {
    if (!started) return;
    started = false;
    endwin();
    delscreen(terminalScreen);
    terminalScreen = nullptr;
}
