// UTF-8 texts taken apart into code points for the screen's cells, and put back together.
#pragma once

#include <string>

// A malformed byte becomes U+FFFD, so that a bad text spoils only itself.
std::u32string DecodeUtf8(const std::string& utf8);
std::string EncodeUtf8(char32_t character);
std::string EncodeUtf8(const std::u32string& text);

// A letter in lower case, the same under every locale: ASCII, Latin-1's letters and Cyrillic, the
// alphabets the host's code pages hold; any other character as it is.
char32_t LowerCaseLetter(char32_t character);
