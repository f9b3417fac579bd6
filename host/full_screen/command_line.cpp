/*
 * Gathers typed characters in screen.command and acts on the finished line. CommandLineKey answers
 * true for a key it has used up; on false the caller may try the key elsewhere. Enter hands the
 * text to RunCommandLine, which empties the line and then changes folder or shows a notice. A
 * plug-in's side gets the change as a command, a PC side through the session's PcSide.
 */
#include "host/full_screen/command_line.h"

#include "host/commands/panel_commands.h"
#include "host/screen/utf8_characters.h"
#include "host/texts/host_texts.h"

namespace {

std::string Trimmed(const std::string& text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return std::string();
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

void ChangeFolder(FullScreen& screen, const std::string& path) {
    const int side = ActiveSide(screen);
    if (ShowsPlugin(screen, side)) {
        RunCommand(screen.session, "cd " + path);
        TakeSide(screen, side, false);
        return;
    }
    std::string error;
    if (!screen.session.Places().pc.ChangeFolder(std::filesystem::u8path(path), &error)) {
        ShowNotice(screen, HostSays(HostText::ErrorTitle), {error}, true);
        return;
    }
    TakePcSides(screen);
}

void RunCommandLine(FullScreen& screen) {
    const std::string line = Trimmed(screen.command);
    screen.command.clear();
    // The blank belongs to the test, so "cdx" is no match. From "cd C:\My Documents" the cut at 2
    // and a second trim leave "C:\My Documents", inner blank kept; a bare "cd" does nothing.
    if (line == "cd" || line.rfind("cd ", 0) == 0) {
        const std::string path = Trimmed(line.substr(2));
        if (!path.empty()) ChangeFolder(screen, path);
        return;
    }
    ShowNotice(screen, HostSays(HostText::CommandLineTitle),
               {HostSays(HostText::RunsNoPrograms), HostSays(HostText::KnowsCd)});
}

bool IsSelectionCharacter(char32_t character) {
    return character == U'+' || character == U'-' || character == U'*';
}

}  // namespace

bool CommandLineKey(FullScreen& screen, const KeyPress& press) {
    if (press.key == Key::Character && (press.modifiers & (kCtrl | kAlt)) == 0) {
        if (screen.command.empty() &&
            (IsSelectionCharacter(press.character) || press.character == U' '))
            return false;
        screen.command += EncodeUtf8(press.character);
        return true;
    }
    if (screen.command.empty() || press.modifiers != 0) return false;
    switch (press.key) {
        case Key::Backspace: {
            // Decoded first so that a whole character goes: "é" is two bytes in UTF-8, and
            // dropping one would break the string. The test above has ruled out the empty line.
            std::u32string text = DecodeUtf8(screen.command);
            text.pop_back();
            screen.command = EncodeUtf8(text);
            return true;
        }
        case Key::Escape:
            screen.command.clear();
            return true;
        case Key::Enter:
            RunCommandLine(screen);
            return true;
        default:
            return false;
    }
}
