// Which interface language the host plays Far in. The Russian texts are in code page 866 and
// read right only under the Russian code pages: the host takes them for itself where it can,
// and otherwise says what is missing and goes on in English, rather than print garbled text.
#pragma once

#include <string>

struct LanguageDecision {
    std::string language;  // "English", "Russian", or the name asked for
    // The host names the Russian locale for itself before anything reads the code pages.
    bool takeRussianCodePages = false;
    std::string note;  // what the person is told; empty when all is well
};

// `asked`: --language, or empty to follow the locale. `russianCodePages`: the process already
// has the Russian pair. `canChooseCodePages`: they are still open (the Linux platform layer reads
// the locale at first use; on Windows and under wine they are the system's).
LanguageDecision DecideLanguage(const std::string& asked, bool russianCodePages,
                                bool canChooseCodePages);

// Decides for this process and acts on it: may set LC_ALL. Call before anything else.
LanguageDecision ChooseInterfaceLanguage(const std::string& asked);
