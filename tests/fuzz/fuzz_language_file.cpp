// The stand-in host's reading of a language file.
#include <string_view>

#include "host/far/language_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> messages = ParseLanguageMessages(bytes);
    for (const std::string& message : messages)
        if (message.size() > 1024) __builtin_trap();  // Far's line buffer bounds every message
    ReadLanguageName(bytes);
    return 0;
}
