#include "host/far/language_file.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kLanguageStatement = ".Language=";
// Far stops looking for the statement at the help-file topic that every .hlf starts with.
constexpr std::string_view kContentsTopic = "@Contents";
constexpr std::string_view kFallbackLanguage = "English";
constexpr char kQuote = '"';
constexpr char kEscape = '\\';

char LowerAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return LowerAscii(x) == LowerAscii(y);
           });
}

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           EqualsIgnoringCase(text.substr(0, prefix.size()), prefix);
}

// Far trims these from both ends of every line it reads; CR and LF are the line end that fgets
// leaves in the buffer when the file is read in binary mode.
bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

// Hands `visit` the lines of `bytes` as repeated fgets calls with Far's buffer would return them:
// a piece ends after '\n' (so CRLF and LF both end a line; a lone CR does not) or when the
// buffer is full, and the C string ends at its first NUL byte. Stops when `visit` returns false.
template <typename Visitor>
void ForEachBufferedLine(std::string_view bytes, Visitor&& visit) {
    constexpr std::size_t kMaxPieceLength = kLanguageLineBufferSize - 1;  // room for the NUL
    while (!bytes.empty()) {
        std::string_view window = bytes.substr(0, kMaxPieceLength);
        std::size_t newline = window.find('\n');
        std::size_t pieceLength = newline == std::string_view::npos ? window.size() : newline + 1;
        std::string_view piece = bytes.substr(0, pieceLength);
        bytes.remove_prefix(pieceLength);
        piece = piece.substr(0, piece.find('\0'));
        if (!visit(piece)) return;
    }
}

// `line` is trimmed and starts with a quote. The quote in last position is dropped first (so a
// lone quote gives an empty text, and a trailing `\"` is a backslash followed by the closing
// quote), then the escapes are resolved from left to right.
std::string UnquoteMessage(std::string_view line) {
    if (line.back() == kQuote) line.remove_suffix(1);
    std::string_view body = line.empty() ? line : line.substr(1);

    std::string text;
    text.reserve(body.size());
    for (std::size_t i = 0; i < body.size();) {
        char c = body[i];
        char next = i + 1 < body.size() ? body[i + 1] : '\0';
        if (c == kEscape) {
            switch (next) {
                case '\\':
                    text += '\\';
                    break;
                case '"':
                    text += '"';
                    break;
                case 'n':
                    text += '\n';
                    break;
                case 'r':
                    text += '\r';
                    break;
                case 'b':
                    text += '\b';
                    break;
                case 't':
                    text += '\t';
                    break;
                default:  // not an escape: the backslash stays, the next byte is read as usual
                    text += kEscape;
                    i += 1;
                    continue;
            }
            i += 2;
        } else if (c == kQuote) {
            text += kQuote;  // a doubled quote stands for one, a lone one stays
            i += next == kQuote ? 2 : 1;
        } else {
            text += c;
            i += 1;
        }
    }
    return text;
}

bool ReadFileBytes(const fs::path& path, std::string& bytes) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return false;
    bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    return !file.bad();
}

// NTFS lists a folder in name order without regard to case; sorting so keeps "the last file
// found" the same on every system.
bool ComesBeforeInDirectoryOrder(const fs::path& a, const fs::path& b) {
    std::string nameA = a.filename().string();
    std::string nameB = b.filename().string();
    bool lessIgnoringCase =
        std::lexicographical_compare(nameA.begin(), nameA.end(), nameB.begin(), nameB.end(),
                                     [](char x, char y) { return LowerAscii(x) < LowerAscii(y); });
    if (lessIgnoringCase) return true;
    if (EqualsIgnoringCase(nameA, nameB)) return nameA < nameB;
    return false;
}

std::vector<fs::path> LanguageFilesIn(const std::string& folder, std::string_view extension) {
    std::vector<fs::path> files;
    std::error_code error;
    fs::directory_iterator it(fs::path(folder), error);
    for (; !error && it != fs::directory_iterator(); it.increment(error)) {
        std::error_code typeError;
        if (!it->is_regular_file(typeError)) continue;
        if (!EqualsIgnoringCase(it->path().extension().string(), extension)) continue;
        files.push_back(it->path());
    }
    std::sort(files.begin(), files.end(), ComesBeforeInDirectoryOrder);
    return files;
}

}  // namespace

std::vector<std::string> ParseLanguageMessages(std::string_view fileBytes) {
    std::vector<std::string> messages;
    ForEachBufferedLine(fileBytes, [&messages](std::string_view piece) {
        std::string_view line = Trim(piece);
        if (!line.empty() && line.front() == kQuote) messages.push_back(UnquoteMessage(line));
        return true;
    });
    return messages;
}

std::string ReadLanguageName(std::string_view fileBytes) {
    std::string name;
    ForEachBufferedLine(fileBytes, [&name](std::string_view piece) {
        if (StartsWithIgnoringCase(piece, kContentsTopic)) return false;
        if (!StartsWithIgnoringCase(piece, kLanguageStatement)) return true;
        std::string_view value = piece.substr(kLanguageStatement.size());
        name = std::string(Trim(value.substr(0, value.find(','))));
        return false;
    });
    return name;
}

bool LoadLanguageFile(const std::string& path, LanguageFile& out, std::string* error) {
    std::string bytes;
    if (!ReadFileBytes(fs::path(path), bytes)) {
        if (error) *error = "cannot read the language file " + path;
        return false;
    }
    out.Name = ReadLanguageName(bytes);
    out.Messages = ParseLanguageMessages(bytes);
    return true;
}

std::string FindLanguageFile(const std::string& folder, const std::string& language,
                             std::string_view extension) {
    std::vector<fs::path> files = LanguageFilesIn(folder, extension);
    std::string_view wanted = Trim(language);
    std::string english;
    for (const fs::path& file : files) {
        std::string bytes;
        if (!ReadFileBytes(file, bytes)) continue;  // Far passes over a file it cannot open
        std::string name = ReadLanguageName(bytes);
        if (!name.empty() && EqualsIgnoringCase(name, wanted)) return file.string();
        if (EqualsIgnoringCase(name, kFallbackLanguage)) english = file.string();
    }
    if (!english.empty()) return english;
    return files.empty() ? std::string() : files.back().string();
}
