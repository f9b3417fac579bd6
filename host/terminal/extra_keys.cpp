#include "host/terminal/extra_keys.h"

#include <curses.h>

#include <cstdlib>

namespace {

struct ExtraSequence {
    const char* sequence;
    KeyPress press;
};

// The keypad's keys type their characters, as Far's gray keys do on a command line that holds
// text; on an empty one the host takes them for the selection.
const ExtraSequence kExtraSequences[] = {
    {"\x1bOk", Typed(U'+')},
    {"\x1bOm", Typed(U'-')},
    {"\x1bOj", Typed(U'*')},
    {"\x1bOo", Typed(U'/')},
    {"\x1bOM", Press(Key::Enter)},
    {"\x1b[5;5~", Press(Key::PageUp, kCtrl)},
    {"\x1b[6;5~", Press(Key::PageDown, kCtrl)},
};
constexpr int kExtraCount = sizeof kExtraSequences / sizeof kExtraSequences[0];

int codes[kExtraCount] = {};

// Curses names its own codes up to KEY_MAX and gives the terminfo entry's extended keys codes
// after it; a code no sequence is bound to is free for ours.
bool CodeIsFree(int code) {
    char* bound = keybound(code, 0);
    if (bound == nullptr) return true;
    std::free(bound);
    return false;
}

int FreeCode(int from) {
    for (int code = from; code < from + 4096; ++code)
        if (CodeIsFree(code)) return code;
    return 0;
}

}  // namespace

void DefineExtraKeys() {
    int next = KEY_MAX + 1;
    for (int i = 0; i < kExtraCount; ++i) {
        const char* sequence = kExtraSequences[i].sequence;
        const int bound = key_defined(sequence);
        if (bound > 0) {
            codes[i] = bound;
            continue;
        }
        // Below zero: the sequence would clash with another key's; it is left alone.
        if (bound < 0) continue;
        const int code = FreeCode(next);
        if (code == 0 || define_key(sequence, code) != OK) continue;
        codes[i] = code;
        next = code + 1;
    }
}

KeyPress ExtraKey(int code) {
    for (int i = 0; i < kExtraCount; ++i)
        if (codes[i] != 0 && codes[i] == code) return kExtraSequences[i].press;
    return {};
}
