/*
 * Prints one topic of a module's help file to the transcript. HelpTopicCommand has FindHelpFile
 * pick a file from the sorted .hlf files of the module's folder by the language each one names,
 * then reads that file again for the topic. Texts stay in the OEM code page through lookup and
 * layout and are converted only as they are shown.
 */
#include "host/help_command.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

#include "host/display_text.h"
#include "host/far_services.h"
#include "host/help_file.h"
#include "host/language_file.h"
#include "host/transcript.h"

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kHelpFileExtension = ".hlf";
constexpr std::string_view kFallbackLanguage = "English";
constexpr std::string_view kDefaultTopic = "Contents";

char LowerAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    // The sizes are compared first because std::equal takes no end for b and would read past a
    // shorter one.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return LowerAscii(x) == LowerAscii(y);
           });
}

bool ReadFileBytes(const fs::path& path, std::string& bytes) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return false;
    bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    return !file.bad();
}

// The folder's files with `extension`, in the name order NTFS lists them (case ignored).
std::vector<fs::path> FilesWithExtension(const std::string& folder, std::string_view extension) {
    std::vector<fs::path> files;
    std::error_code error;
    fs::directory_iterator it(fs::path(folder), error);
    for (; !error && it != fs::directory_iterator(); it.increment(error)) {
        // An entry whose type cannot be read is skipped under its own error code; an error in
        // `error` would end the whole walk. A folder that cannot be opened gives an empty list.
        std::error_code typeError;
        if (!it->is_regular_file(typeError)) continue;
        if (!EqualsIgnoringCase(it->path().extension().string(), extension)) continue;
        files.push_back(it->path());
    }
    // A directory iterator promises no order, and FindHelpFile depends on one, both for its first
    // match and for its last-file fallback.
    std::sort(files.begin(), files.end(), [](const fs::path& a, const fs::path& b) {
        std::string nameA = a.filename().string();
        std::string nameB = b.filename().string();
        return std::lexicographical_compare(
            nameA.begin(), nameA.end(), nameB.begin(), nameB.end(),
            [](char x, char y) { return LowerAscii(x) < LowerAscii(y); });
    });
    return files;
}

}  // namespace

std::string FindHelpFile(const std::string& folder, const std::string& language) {
    std::string english;
    std::vector<fs::path> files = FilesWithExtension(folder, kHelpFileExtension);
    for (const fs::path& file : files) {
        std::string bytes;
        if (!ReadFileBytes(file, bytes)) continue;
        std::string name = ReadLanguageName(bytes);
        // A file that names no language must not match an empty `language`. With A English, B
        // German and C English, asking for German returns B at once; asking for Polish returns C,
        // since each later English file replaces the one before.
        if (!name.empty() && EqualsIgnoringCase(name, language)) return file.string();
        if (EqualsIgnoringCase(name, kFallbackLanguage)) english = file.string();
    }
    if (!english.empty()) return english;
    return files.empty() ? std::string() : files.back().string();
}

void HelpTopicCommand(HostSession& session, const std::string& arguments) {
    std::string topic = arguments.empty() ? std::string(kDefaultTopic) : arguments;
    std::string path = FindHelpFile(session.Module().Folder(), ServicesLanguage());
    std::string bytes;
    if (path.empty() || !ReadFileBytes(fs::path(path), bytes)) {
        Show("f1: the module has no help file\n");
        return;
    }
    std::vector<std::string> rawLines;
    if (!FindHelpTopic(bytes, topic, rawLines)) {
        Show("f1: the help file " + fs::path(path).filename().string() + " has no topic \"" +
             topic + "\"\n");
        return;
    }
    // The raw lines become a title and text lines here, both still in the OEM code page.
    HelpTopicText text = LayOutHelpTopic(rawLines);
    Show("help " + fs::path(path).filename().string() + " @" + topic + ": " +
         DisplayFromOem(text.title) + "\n");
    // An empty line gets the bar without the blank after it, so no output line ends in a stray
    // space.
    for (const std::string& line : text.lines)
        Show(line.empty() ? std::string("  |\n") : "  | " + DisplayFromOem(line) + "\n");
}
