// A key as the full-screen host reads it from the terminal: what was pressed and the modifiers
// the terminal reported with it. A typed character (a letter, a digit, '+') is Key::Character;
// Ctrl with a letter is that letter in upper case with kCtrl.
#pragma once

enum class Key {
    None,  // nothing, or nothing the host knows
    Character,
    Up,
    Down,
    Left,
    Right,
    PageUp,
    PageDown,
    Home,
    End,
    Tab,
    Enter,
    Escape,
    Insert,
    Delete,
    Backspace,
    Resize,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
};

constexpr unsigned kShift = 1;
constexpr unsigned kCtrl = 2;
constexpr unsigned kAlt = 4;

struct KeyPress {
    Key key = Key::None;
    unsigned modifiers = 0;
    char32_t character = 0;  // Key::Character only
};

inline KeyPress Press(Key key, unsigned modifiers = 0) {
    return KeyPress{key, modifiers, 0};
}

inline KeyPress Typed(char32_t character, unsigned modifiers = 0) {
    return KeyPress{Key::Character, modifiers, character};
}

inline bool IsKey(const KeyPress& press, Key key, unsigned modifiers = 0) {
    return press.key == key && press.modifiers == modifiers;
}

// F1..F12 as 1..12; 0 for any other key.
inline int FunctionKeyNumber(Key key) {
    const int number = static_cast<int>(key) - static_cast<int>(Key::F1) + 1;
    return number >= 1 && number <= 12 ? number : 0;
}

inline bool IsCtrlLetter(const KeyPress& press, char letter) {
    return press.key == Key::Character && press.modifiers == kCtrl &&
           press.character == static_cast<char32_t>(letter);
}
