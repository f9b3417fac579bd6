#include "platform/posix/locale_choice.h"

#include <cstdlib>
#include <cstring>

namespace {

// The variables in the order that decides the character type of a POSIX locale.
constexpr const char* kLocaleVariables[] = {"LC_ALL", "LC_CTYPE", "LANG"};
constexpr char kRussianPrefix[] = "ru";

bool EnvironmentNamesRussian() {
    for (const char* variable : kLocaleVariables) {
        const char* value = std::getenv(variable);
        if (value == nullptr || value[0] == '\0') continue;
        return std::strncmp(value, kRussianPrefix, sizeof kRussianPrefix - 1) == 0;
    }
    return false;
}

}  // namespace

bool LocaleIsRussian() {
    // A process keeps the code pages it started with, as on Windows.
    static const bool russian = EnvironmentNamesRussian();
    return russian;
}
