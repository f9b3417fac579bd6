/*
 * Prints one topic of the plug-in's help file to the transcript. The file is found by the current
 * language, read whole, searched for the topic, laid out, and only then converted for display, so
 * the search and layout work on the file's own bytes.
 */
#include "host/commands/help_command.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

#include "host/far/display_text.h"
#include "host/far/far_services.h"
#include "host/far/help_file.h"
#include "host/far/language_file.h"
#include "host/sessions/transcript.h"

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kHelpFileExtension = ".hlf";

// Binary mode keeps the line ends as they are in the file. An empty file counts as read and gives
// no bytes.
bool ReadFileBytes(const fs::path& path, std::string& bytes) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return false;
    bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    return !file.bad();
}

}  // namespace

// `path` may be set even on false, when a file was found but could not be read. HelpTopicCommand
// reports both cases as no help file.
bool ReadModuleHelpFile(HostSession& session, std::string& path, std::string& bytes) {
    path = FindLanguageFile(session.Module().Folder(), ServicesLanguage(), kHelpFileExtension);
    return !path.empty() && ReadFileBytes(fs::path(path), bytes);
}

void HelpTopicCommand(HostSession& session, const std::string& arguments) {
    // Without an argument the contents topic is shown; otherwise the whole argument is the topic,
    // blanks included.
    std::string topic = arguments.empty() ? std::string(kHelpContentsTopic) : arguments;
    std::string path;
    std::string bytes;
    if (!ReadModuleHelpFile(session, path, bytes)) {
        Show("f1: the module has no help file\n");
        return;
    }
    std::vector<std::string> rawLines;
    if (!FindHelpTopic(bytes, topic, rawLines)) {
        Show("f1: the help file " + fs::path(path).filename().string() + " has no topic \"" +
             topic + "\"\n");
        return;
    }
    HelpTopicText text = LayOutHelpTopic(rawLines);
    Show("help " + fs::path(path).filename().string() + " @" + topic + ": " +
         DisplayFromOem(text.title) + "\n");
    // An empty line gets the bar without the blank after it, so the transcript has no trailing
    // blanks there.
    for (const std::string& line : text.lines)
        Show(line.empty() ? std::string("  |\n") : "  | " + DisplayFromOem(line) + "\n");
}
