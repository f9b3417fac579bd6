// Text conversion between character sets through glibc's iconv, the one place that knows it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

// `text` from `fromCode` to `toCode` (iconv names, "//TRANSLIT" allowed on the target). Empty
// when the converter does not exist or a character has no counterpart in the target.
std::optional<std::string> ConvertText(const char* fromCode, const char* toCode,
                                       std::string_view text);
