// The host's texts in one language for a test's time; English (the tests' default) afterwards.
#pragma once

#include "host/texts/host_texts.h"

struct HostLanguageFor {
    explicit HostLanguageFor(const char* name) { UseHostLanguage(name); }
    ~HostLanguageFor() { UseHostLanguage("English"); }
    HostLanguageFor(const HostLanguageFor&) = delete;
    HostLanguageFor& operator=(const HostLanguageFor&) = delete;
};
