// The interface language: the locale's by default; Russian takes the Russian code pages where the
// host can still choose them, and otherwise gives way to English with a word about what is missing.
#include "host/run/language_choice.h"

#include <gtest/gtest.h>

namespace {

TEST(LanguageChoice, FollowsTheLocaleAndSaysWhatRussianNeeds) {
    struct Case {
        const char* Asked;
        bool RussianCodePages;
        bool CanChoose;
        const char* Language;
        bool TakesRussianCodePages;
        bool Noted;
    };
    const Case cases[] = {
        {"", false, true, "English", false, false},
        {"", true, true, "Russian", false, false},
        {"", true, false, "Russian", false, false},
        {"English", true, true, "English", false, false},
        {"Russian", true, false, "Russian", false, false},
        {"Russian", false, true, "Russian", true, false},   // Linux: the host takes them itself
        {"Russian", false, false, "English", false, true},  // wine started without them
        {"German", false, false, "German", false, false},   // Far falls back to English itself
    };
    for (const Case& c : cases) {
        LanguageDecision decision = DecideLanguage(c.Asked, c.RussianCodePages, c.CanChoose);
        const std::string what = std::string(c.Asked) + "/" + std::to_string(c.RussianCodePages) +
                                 "/" + std::to_string(c.CanChoose);
        EXPECT_EQ(decision.language, c.Language) << what;
        EXPECT_EQ(decision.takeRussianCodePages, c.TakesRussianCodePages) << what;
        EXPECT_EQ(!decision.note.empty(), c.Noted) << what;
    }
    EXPECT_NE(DecideLanguage("Russian", false, false).note.find("LANG=ru_RU.UTF-8"),
              std::string::npos);
}

}  // namespace
