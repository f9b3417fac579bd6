// Key names as a person writes them ("shift+f3", "ctrl+r", "alt+f6", "enter") and the key code
// and control state that Far 1.70 hands ProcessKey for them: a Windows virtual-key code and
// PKF_* bits.
#pragma once

#include <string>

struct FarKey {
    int virtualKey = 0;
    unsigned controlState = 0;
};

// False when the text names no key this host knows.
bool ParseKeyName(const std::string& name, FarKey& key);
