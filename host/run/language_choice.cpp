/*
 * Settles the interface language from the name asked for and the state of the code pages.
 * DecideLanguage holds the rules and touches nothing in the process; ChooseInterfaceLanguage feeds
 * it what the platform reports and, off Windows, carries out its request by setting LC_ALL.
 */
#include "host/run/language_choice.h"

#include <cstdlib>
#include <cstring>

#include "platform/win32.h"

namespace {

const char kEnglish[] = "English";
const char kRussian[] = "Russian";
const char kRussianLocale[] = "ru_RU.UTF-8";

#ifdef _WIN32
constexpr UINT kRussianOemCodePage = 866;
#else
// The variables in the order that decides a POSIX locale's character type, as the platform
// layer reads them.
bool LocaleNamesRussian() {
    // The first variable that is set and not empty decides, whatever it says: LC_ALL=C with
    // LANG=ru_RU.UTF-8 is not Russian.
    for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value == nullptr || value[0] == '\0') continue;
        return std::strncmp(value, "ru", 2) == 0;
    }
    return false;
}
#endif

}  // namespace

LanguageDecision DecideLanguage(const std::string& asked, bool russianCodePages,
                                bool canChooseCodePages) {
    LanguageDecision decision;
    if (asked.empty()) {
        decision.language = russianCodePages ? kRussian : kEnglish;
        return decision;
    }
    decision.language = asked;
    // A name other than "Russian" passes through unchecked, since the code pages matter here for
    // Russian alone.
    if (asked != kRussian || russianCodePages) return decision;
    if (canChooseCodePages) {
        decision.takeRussianCodePages = true;
        return decision;
    }
    decision.language = kEnglish;
    decision.note = std::string(
                        "the Russian texts need the Russian code pages (866 and 1251): "
                        "start the host with LANG=") +
                    kRussianLocale +
                    " (wine also needs that locale generated: scripts/setup "
                    "does it); going on in English";
    return decision;
}

LanguageDecision ChooseInterfaceLanguage(const std::string& asked) {
#ifdef _WIN32
    return DecideLanguage(asked, GetOEMCP() == kRussianOemCodePage, false);
#else
    LanguageDecision decision = DecideLanguage(asked, LocaleNamesRussian(), true);
    // LC_ALL is the variable to set because it outranks LC_CTYPE and LANG; the 1 replaces a value
    // already there.
    if (decision.takeRussianCodePages) setenv("LC_ALL", kRussianLocale, 1);
    return decision;
#endif
}
