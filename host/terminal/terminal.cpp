#include "host/terminal/terminal.h"

#include <curses.h>

#include <clocale>
#include <csignal>
#include <cstddef>
#include <cwchar>

#include "host/terminal/colour_roles.h"

namespace {

bool started = false;
SCREEN* terminalScreen = nullptr;
bool withColours = false;

constexpr int kEscape = 27;
constexpr int kTab = '\t';
constexpr int kCtrlR = 'R' - '@';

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

// A signal that would end the program leaves the terminal as it was found first.
// The signals that end the program; the crash report's handlers for some of them run after ours.
constexpr int kEndingSignals[] = {SIGTERM, SIGHUP, SIGQUIT, SIGSEGV,
                                  SIGBUS,  SIGFPE, SIGILL,  SIGABRT};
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

}  // namespace

bool StartTerminal() {
    std::setlocale(LC_CTYPE, "");
    terminalScreen = newterm(nullptr, stdout, stdin);
    if (terminalScreen == nullptr) return false;
    started = true;
    CatchEndingSignals();
    raw();
    noecho();
    keypad(stdscr, TRUE);
    nonl();
    // Esc alone comes through without the wait for a sequence it might start.
    set_escdelay(25);
    withColours = has_colors();
    if (withColours) {
        start_color();
        MakeColourPairs();
    }
    return true;
}

void StopTerminal() {
    if (!started) return;
    started = false;
    endwin();
    delscreen(terminalScreen);
    terminalScreen = nullptr;
}

void TerminalSize(int& width, int& height) {
    getmaxyx(stdscr, height, width);
}

void ShowOnTerminal(const ScreenBuffer& screen) {
    for (int row = 0; row < screen.height; ++row) {
        for (int column = 0; column < screen.width; ++column) {
            const Cell* cell = CellAt(screen, column, row);
            short pair = 0;
            const attr_t attributes = AttributesOf(cell->role, pair);
            wchar_t text[2] = {static_cast<wchar_t>(cell->character), L'\0'};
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

TerminalKey ReadTerminalKey() {
    wint_t key = 0;
    const int kind = get_wch(&key);
    if (kind == ERR) return TerminalKey::None;
    if (kind == OK) {
        switch (key) {
            case kTab:
                return TerminalKey::Tab;
            case '\r':
            case '\n':
                return TerminalKey::Enter;
            case kEscape:
                return TerminalKey::Escape;
            case kCtrlR:
                return TerminalKey::CtrlR;
            default:
                return TerminalKey::None;
        }
    }
    if (key >= KEY_F(1) && key <= KEY_F(12))
        return static_cast<TerminalKey>(static_cast<int>(TerminalKey::F1) + (key - KEY_F(1)));
    switch (key) {
        case KEY_UP:
            return TerminalKey::Up;
        case KEY_DOWN:
            return TerminalKey::Down;
        case KEY_LEFT:
            return TerminalKey::Left;
        case KEY_RIGHT:
            return TerminalKey::Right;
        case KEY_PPAGE:
            return TerminalKey::PageUp;
        case KEY_NPAGE:
            return TerminalKey::PageDown;
        case KEY_HOME:
            return TerminalKey::Home;
        case KEY_END:
            return TerminalKey::End;
        case KEY_IC:
            return TerminalKey::Insert;
        case KEY_ENTER:
            return TerminalKey::Enter;
        case KEY_RESIZE:
            return TerminalKey::Resize;
        default:
            return TerminalKey::None;
    }
}
