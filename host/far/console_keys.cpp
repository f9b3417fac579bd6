/*
 * Puts Esc key records into the console input queue and looks for or clears what is left there.
 * The queue itself is the only state: the queueing functions build records and write them in
 * order, the check peeks without removing anything, and the discard empties it.
 */
#include "host/far/console_keys.h"

#include <string>
#include <vector>

#include "host/sessions/transcript.h"
#include "platform/win32.h"

namespace {

// The scan code of Esc on a PC keyboard, as a key press reports it.
constexpr WORD kEscapeScanCode = 1;
constexpr char kEscapeCharacter = 27;
// Records looked at after an operation for an Esc nobody read.
constexpr DWORD kInputRecordsChecked = 64;

// Press and release differ only in bKeyDown, so a reader has to test that flag to tell them apart.
INPUT_RECORD EscapeRecord(bool pressed) {
    INPUT_RECORD record = {};
    record.EventType = KEY_EVENT;
    record.Event.KeyEvent.bKeyDown = pressed ? TRUE : FALSE;
    record.Event.KeyEvent.wRepeatCount = 1;
    record.Event.KeyEvent.wVirtualKeyCode = VK_ESCAPE;
    record.Event.KeyEvent.wVirtualScanCode = kEscapeScanCode;
    record.Event.KeyEvent.uChar.AsciiChar = kEscapeCharacter;
    return record;
}

void Queue(const std::vector<INPUT_RECORD>& records) {
    DWORD written = 0;
    // A call that succeeds but writes fewer records is reported too, since a press without its
    // release would change what the reader sees.
    if (!WriteConsoleInputA(GetStdHandle(STD_INPUT_HANDLE), records.data(),
                            static_cast<DWORD>(records.size()), &written) ||
        written != records.size())
        ShowHostError("Esc could not be put into the console input (error " +
                      std::to_string(GetLastError()) + ")");
}

}  // namespace

void QueueEscapeKeystroke() {
    Queue({EscapeRecord(true), EscapeRecord(false)});
}

void QueueEscapeRelease() {
    Queue({EscapeRecord(false)});
}

bool EscapePressQueued() {
    HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
    std::vector<INPUT_RECORD> records(kInputRecordsChecked);
    DWORD count = 0;
    // Peeking leaves the records for the next reader. A failed peek counts as no Esc, and only the
    // first 64 records are examined.
    if (!PeekConsoleInputA(input, records.data(), kInputRecordsChecked, &count)) return false;
    for (DWORD i = 0; i < count; ++i) {
        const KEY_EVENT_RECORD& key = records[i].Event.KeyEvent;
        if (records[i].EventType == KEY_EVENT && key.bKeyDown && key.wVirtualKeyCode == VK_ESCAPE)
            return true;
    }
    return false;
}

void DiscardQueuedInput() {
    FlushConsoleInputBuffer(GetStdHandle(STD_INPUT_HANDLE));
}
