// The PC side as a session sets it up and checks it, and the trees of both sides: what a copy,
// move or cancelled transfer left, byte for byte.
#include <cctype>
#include <cstdlib>

#include "host/commands/command_support.h"
#include "host/commands/operation_commands.h"
#include "host/far/display_text.h"
#include "host/pc/file_tree.h"
#include "host/pc/native_path.h"
#include "host/pc/pc_entries.h"
#include "host/pc/written_files.h"
#include "host/sessions/transcript.h"

namespace fs = std::filesystem;

namespace {

const char kPcLineEnd[] = "\r\n";
constexpr std::size_t kPcNameColumn = 24;
// Generated files stay small enough for a test run: a few transfers' worth of chunks.
constexpr uint64_t kLargestMadeFile = 64ULL * 1024 * 1024;
const char kDirectoryMark[] = "<DIR>";

// A relative path as typed: '\' or '/' between names.
fs::path RelativePath(const std::string& utf8) {
    // std::filesystem takes '/' as a separator on every platform but '\' only on Windows, so "a\b"
    // becomes "a/b" before the path is built.
    std::string native = utf8;
    for (char& c : native)
        if (c == '\\') c = '/';
    return PathFromUtf8(native);
}

void PcList(HostSession& session) {
    const PcSide& pc = session.Places().pc;
    Show("PC folder " + pc.PcForm() + "\n");
    std::vector<PcEntry> entries = ListPcFolder(pc.Folder());
    if (entries.empty()) Show("  (no items)\n");
    for (const PcEntry& entry : entries) {
        std::string line = "  " + entry.name;
        // The width is measured in display columns, not bytes, so names with non-ASCII letters
        // still line up. The two leading blanks count too: a name 10 columns wide is padded with
        // 12. A longer name keeps the one blank added below.
        std::size_t width = DisplayWidth(line);
        if (width < kPcNameColumn) line += std::string(kPcNameColumn - width, ' ');
        bool folder = (entry.attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
        Show(line + " " + (folder ? std::string(kDirectoryMark) : std::to_string(entry.size)) +
             "\n");
    }
}

void PcChangeFolder(HostSession& session, const std::string& to) {
    if (to.empty()) {
        Show("pc cd: which folder?\n");
        return;
    }
    std::string error;
    PcSide& pc = session.Places().pc;
    // The path may lead through several folders. On failure only the error is shown, and the
    // folder line is printed just for a change that worked.
    if (!pc.ChangeFolder(RelativePath(to), &error)) {
        Show("pc cd: " + error + "\n");
        return;
    }
    Show("PC folder " + pc.PcForm() + "\n");
}

void PcMakeFolder(HostSession& session, const std::string& name) {
    std::error_code error;
    // create_directory makes the last level only, so the parent has to exist. It also returns
    // false for a folder that is already there, which is then reported like a failure.
    if (name.empty() ||
        !fs::create_directory(session.Places().pc.Folder() / RelativePath(name), error)) {
        Show("pc mkdir: cannot make \"" + name + "\"\n");
        return;
    }
    // Stamped only after the folder was really made, so one that already existed is left as it
    // was.
    StampWrittenFile(session.Places().pc.Folder() / RelativePath(name));
}

void PcWrite(HostSession& session, const std::string& arguments) {
    std::string name;
    std::string text;
    if (!SplitFirstName(arguments, name, text)) return;
    // Only the name is required. With no text after it, the file still gets its line end.
    if (name.empty()) {
        Show("pc write: NAME TEXT\n");
        return;
    }
    std::string error;
    // One line as a PC editor saves it.
    if (!WriteHostFile(session.Places().pc.Folder() / RelativePath(name),
                       OemFromDisplay(text) + kPcLineEnd, &error))
        Show("pc write: " + error + "\n");
}

void PcMake(HostSession& session, const std::string& arguments) {
    std::vector<std::string> words;
    if (!SplitNames(arguments, words)) return;
    // The digits test matters because strtoull would accept a minus sign and wrap "-1" round to a
    // huge number.
    if (words.size() != 2 || words[1].find_first_not_of("0123456789") != std::string::npos) {
        Show("pc make: NAME SIZE (bytes)\n");
        return;
    }
    // A number too large for the type comes back as the largest value, so the limit below refuses
    // it too. A size of exactly 67108864 bytes is still allowed.
    uint64_t size = std::strtoull(words[1].c_str(), nullptr, 10);
    if (size > kLargestMadeFile) {
        Show("pc make: at most " + std::to_string(kLargestMadeFile) + " bytes\n");
        return;
    }
    std::string error;
    if (!WritePatternFile(session.Places().pc.Folder() / RelativePath(words[0]), size, &error))
        Show("pc make: " + error + "\n");
}

// "C:\My Documents" -> the drive's folder and the names below it; false for a text that is no
// device path.
bool DeviceFolderOf(const fs::path& deviceRoot, const std::string& devicePath, fs::path& folder) {
    // The length test guards the two characters read after it. The drive letter must be upper
    // case, so "c:\Temp" is refused.
    if (devicePath.size() < 2 || devicePath[1] != ':' ||
        !std::isupper(static_cast<unsigned char>(devicePath[0])))
        return false;
    // Each drive is a folder named by its letter below the device root, so "C:\My Documents"
    // becomes C/My Documents there.
    folder = deviceRoot / std::string(1, devicePath[0]);
    // The leading separators must go: appending a path that starts with '/' would replace the
    // drive's folder instead of extending it. "C:\" leaves nothing to append and means the drive's
    // folder itself.
    std::string rest = devicePath.substr(2);
    while (!rest.empty() && (rest[0] == '\\' || rest[0] == '/')) rest.erase(0, 1);
    if (!rest.empty()) folder /= RelativePath(rest);
    return true;
}

void ShowTree(const std::string& title, const fs::path& folder) {
    std::error_code error;
    // The overload with an error code makes a missing folder answer false instead of throwing.
    if (!fs::is_directory(folder, error)) {
        Show("tree: " + title + " is not a folder\n");
        return;
    }
    Show(title + "\n" + FormatTree(folder));
}

}  // namespace

void PcCommand(HostSession& session, const std::string& arguments) {
    std::string word;
    std::string rest;
    // Only the first word is split off, and each step reads the rest in its own way. "list" takes
    // nothing more, so "pc list x" ends at the usage line.
    if (!SplitFirstName(arguments, word, rest)) return;
    if (word == "list" && rest.empty())
        PcList(session);
    else if (word == "cd")
        PcChangeFolder(session, rest);
    else if (word == "mkdir")
        PcMakeFolder(session, rest);
    else if (word == "write")
        PcWrite(session, rest);
    else if (word == "make")
        PcMake(session, rest);
    else
        Show("pc: list, cd DIR, mkdir NAME, write NAME TEXT or make NAME SIZE\n");
}

void TreeCommand(HostSession& session, const std::string& arguments) {
    std::string side;
    std::string path;
    if (!SplitFirstName(arguments, side, path)) return;
    if (side == "pc") {
        const PcSide& pc = session.Places().pc;
        // A path is taken from the current PC folder, so "pc cd" changes what "tree pc" shows.
        fs::path folder = path.empty() ? pc.Folder() : pc.Folder() / RelativePath(path);
        ShowTree(path.empty() ? pc.PcForm() : pc.PcForm() + "\\" + path, folder);
        return;
    }
    if (side == "device") {
        const fs::path& root = session.Places().deviceFolder;
        fs::path folder;
        // The root is tested before the path, so without a known device folder even a well-formed
        // path gets this answer. A missing path fails in DeviceFolderOf and brings up the example.
        if (root.empty()) {
            Show("tree device: the device is the system's server, its folder is not known\n");
        } else if (!DeviceFolderOf(root, path, folder)) {
            Show("tree device: a device path such as C:\\My Documents\n");
        } else {
            ShowTree(path, folder);
        }
        return;
    }
    Show("tree: pc [PATH] or device PATH\n");
}
