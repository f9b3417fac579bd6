#include "hostlink/cancel.h"

#include "hostlink/module_state.h"

namespace {

HANDLE ConsoleInput;
bool ConsoleInputFetched;

// Only a press asks to stop. Far closes a question on the press of Esc and leaves its release
// in the queue: counting the release would end the whole operation when the user only meant to
// close that question.
bool IsEscapePressed(const INPUT_RECORD& record) {
    return record.EventType == KEY_EVENT && record.Event.KeyEvent.bKeyDown &&
           record.Event.KeyEvent.wVirtualKeyCode == VK_ESCAPE;
}

}  // namespace

int CheckForBreak() {
    // Read once and clear only a 1 that was seen, so a break arriving just after the read stays
    // pending for the next check.
    int32_t requested = 1;
    return BreakRequested.compare_exchange_strong(requested, 0) ? 1 : 0;
}

int CheckForCancel() {
    if (CheckForBreak()) return 1;

    if (!ConsoleInputFetched) {
        ConsoleInput = GetStdHandle(STD_INPUT_HANDLE);
        ConsoleInputFetched = true;
    }
    for (;;) {
        INPUT_RECORD record;
        DWORD count = 0;
        if (!PeekConsoleInputA(ConsoleInput, &record, 1, &count) || count == 0) return 0;
        if (!ReadConsoleInputA(ConsoleInput, &record, 1, &count) || count == 0) return 0;
        if (IsEscapePressed(record)) return 1;
    }
}
