/*
 * Turns a typed key such as "ctrl+shift+f3" into a virtual-key code and PKF_* bits. ParseKeyName
 * lower-cases the text and cuts it at each '+'; every piece before the last has to be a modifier,
 * and the last goes to ParseBaseKey. The caller's key is written only on success, so a refused
 * name leaves it as it was.
 */
#include "host/commands/key_names.h"

#include <cctype>
#include <cstdlib>

#include "far/plugin_interface.h"

namespace {

struct NamedKey {
    const char* name;
    int virtualKey;
};

constexpr int kVirtualKeyF1 = 0x70;
constexpr int kFunctionKeys = 12;

constexpr NamedKey kNamedKeys[] = {
    {"enter", 0x0D}, {"esc", 0x1B},   {"tab", 0x09},  {"space", 0x20}, {"backspace", 0x08},
    {"pgup", 0x21},  {"pgdn", 0x22},  {"end", 0x23},  {"home", 0x24},  {"left", 0x25},
    {"up", 0x26},    {"right", 0x27}, {"down", 0x28}, {"ins", 0x2D},   {"del", 0x2E},
};

struct NamedModifier {
    const char* name;
    unsigned state;
};

constexpr NamedModifier kModifiers[] = {
    {"shift", PKF_SHIFT}, {"ctrl", PKF_CONTROL}, {"alt", PKF_ALT}};

bool ParseBaseKey(const std::string& name, int& virtualKey) {
    for (const NamedKey& entry : kNamedKeys) {
        if (name == entry.name) {
            virtualKey = entry.virtualKey;
            return true;
        }
    }
    // A lone "f" is too short for this test and falls through to the letters. "f12" gives 0x70 +
    // 12 - 1 = 0x7B; "f0" and "f13" are refused.
    if (name.size() >= 2 && name[0] == 'f' &&
        name.find_first_not_of("0123456789", 1) == std::string::npos) {
        int number = std::atoi(name.c_str() + 1);
        if (number < 1 || number > kFunctionKeys) return false;
        virtualKey = kVirtualKeyF1 + number - 1;
        return true;
    }
    // Letters and digits are their own upper-case ASCII codes.
    if (name.size() == 1 && std::isalnum(static_cast<unsigned char>(name[0]))) {
        virtualKey = std::toupper(static_cast<unsigned char>(name[0]));
        return true;
    }
    return false;
}

}  // namespace

bool ParseKeyName(const std::string& name, FarKey& key) {
    std::string lowered;
    for (char c : name) lowered += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    FarKey parsed;
    std::size_t start = 0;
    for (;;) {
        std::size_t plus = lowered.find('+', start);
        std::string part = lowered.substr(start, plus == std::string::npos ? plus : plus - start);
        // No '+' is left, so this piece is the base key. After "ctrl+" it is empty, and
        // ParseBaseKey refuses it.
        if (plus == std::string::npos) {
            if (!ParseBaseKey(part, parsed.virtualKey)) return false;
            key = parsed;
            return true;
        }
        bool known = false;
        for (const NamedModifier& modifier : kModifiers) {
            if (part == modifier.name) {
                // The bits are OR-ed, so neither the order of modifiers nor a repeated one
                // matters.
                parsed.controlState |= modifier.state;
                known = true;
            }
        }
        if (!known) return false;
        start = plus + 1;
    }
}
