// The stand-in host's reader of a plug-in's language files (.lng), following the rules by which
// Far Manager 1.70 picks and reads them, so that a text which reads right here reads the same in
// Far. Texts are kept as the file's bytes: Far does not convert them, they are OEM already.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

struct LanguageFile {
    // Name part of the file's ".Language=Name,Description" statement, trimmed; empty if none.
    std::string Name;
    // Message i is the i-th line that starts with a quote, with its escapes resolved.
    std::vector<std::string> Messages;
};

// Far reads a .lng file with fgets into a buffer of this size: a line holds at most 1023 bytes
// (with its line end), and the rest of a longer line is read as the next line.
constexpr std::size_t kLanguageLineBufferSize = 1024;

// The messages of a whole file, in file order.
std::vector<std::string> ParseLanguageMessages(std::string_view fileBytes);

// The Name of the first ".Language=" statement before the first line beginning with
// "@Contents"; empty when there is none.
std::string ReadLanguageName(std::string_view fileBytes);

// Reads the file at `path` (a native path). On failure returns false, leaves `out` untouched and,
// when `error` is given, says why.
bool LoadLanguageFile(const std::string& path, LanguageFile& out, std::string* error);

// Chooses the language file of the modules in `folder` (that folder only, no sub-folders) as Far
// does: the first *.lng file, in name order, whose Name equals `language` (trimmed, ignoring
// case); else the last one whose Name is "English"; else the last *.lng file. Returns its path,
// or the empty text when the folder holds no *.lng file. Far chooses a module's help file (*.hlf)
// by the same rule, with `extension` ".hlf".
std::string FindLanguageFile(const std::string& folder, const std::string& language,
                             std::string_view extension = ".lng");
