#include "host/full_screen/viewer.h"

#include <algorithm>
#include <fstream>

#include "host/far/display_text.h"
#include "host/full_screen/modal_boxes.h"
#include "host/screen/key_bar.h"
#include "host/screen/utf8_characters.h"
#include "host/screen/viewer_page.h"
#include "host/texts/host_texts.h"

namespace {

constexpr std::uintmax_t kMebibyte = 1024 * 1024;

// The viewer's own bar; a key it does not do is blank (an empty label would bring the panels'
// label back).
KeyBarLabels ViewerKeyBar() {
    KeyBarLabels labels;
    labels.normal.fill(" ");
    labels.normal[2] = HostSays(HostText::KeyQuit);
    labels.normal[9] = HostSays(HostText::KeyQuit);
    return labels;
}

std::string SizeText(std::uintmax_t bytes) {
    if (bytes % kMebibyte == 0)
        return HostSaysWith(HostText::Mebibytes, {std::to_string(bytes / kMebibyte)});
    return HostSaysWith(HostText::Bytes, {std::to_string(bytes)});
}

std::string CutNote(const ViewedText& text) {
    if (text.read >= text.size) return std::string();
    return HostSaysWith(HostText::ViewerFirstPart,
                        {SizeText(text.read), std::to_string(text.size)});
}

int WidestLine(const std::vector<std::string>& lines) {
    std::size_t widest = 0;
    for (const std::string& line : lines)
        widest = std::max(widest, DecodeUtf8(ExpandViewerTabs(line)).size());
    return static_cast<int>(widest);
}

// The title line, the text, the key bar.
void DrawViewer(ScreenBuffer& screen, const ViewerPage& page) {
    DrawViewerPage(screen, {0, 0, screen.width, screen.height - 1}, page);
    DrawKeyBar(screen, screen.height - 1, ViewerKeyBar(), KeyBarModifier::None);
}

int TextRows(ScreenIo& io) {
    int width = 0;
    int height = 0;
    io.Size(width, height);
    return std::max(height - 2, 1);
}

int TextColumns(ScreenIo& io) {
    int width = 0;
    int height = 0;
    io.Size(width, height);
    return std::max(width, 1);
}

bool Closes(const KeyPress& press) {
    return IsKey(press, Key::Escape) || IsKey(press, Key::F3) || IsKey(press, Key::F10);
}

}  // namespace

std::vector<std::string> ViewerLines(const std::string& oemBytes) {
    std::vector<std::string> lines;
    std::size_t at = 0;
    while (at < oemBytes.size()) {
        std::size_t end = oemBytes.find('\n', at);
        if (end == std::string::npos) end = oemBytes.size();
        std::string line = oemBytes.substr(at, end - at);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        for (char& c : line)
            if ((static_cast<unsigned char>(c) < ' ' && c != '\t') || c == '\x7F') c = '.';
        lines.push_back(DisplayFromOem(line));
        at = end + 1;
    }
    return lines;
}

bool ReadViewedText(const std::filesystem::path& file, std::uintmax_t limit, ViewedText& text) {
    std::error_code error;
    text.size = std::filesystem::file_size(file, error);
    if (error) return false;
    std::ifstream input(file, std::ios::binary);
    if (!input) return false;
    std::string bytes(static_cast<std::size_t>(std::min(text.size, limit)), '\0');
    input.read(&bytes[0], static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<std::size_t>(input.gcount()));
    text.read = bytes.size();
    text.lines = ViewerLines(bytes);
    return true;
}

void RunViewer(ScreenIo& io, const std::string& title, const ViewedText& text) {
    ViewerPage page;
    page.fileName = title;
    page.lines = text.lines;
    page.note = CutNote(text);
    const int count = static_cast<int>(page.lines.size());
    const int widest = WidestLine(page.lines);
    for (;;) {
        // The last page ends with the last line, as Far's End shows it; the size may change.
        const int rows = TextRows(io);
        const int lastFirst = std::max(count - rows, 0);
        const int lastColumn = std::max(widest - TextColumns(io), 0);
        page.firstLine = std::clamp(page.firstLine, 0, lastFirst);
        page.firstColumn = std::clamp(page.firstColumn, 0, lastColumn);
        ShowOver(
            io, [&page](ScreenBuffer& screen) { DrawViewer(screen, page); }, nullptr);
        const KeyPress press = io.WaitForKey();
        if (Closes(press)) return;
        if (press.modifiers != 0) continue;
        switch (press.key) {
            case Key::Up:
                --page.firstLine;
                break;
            case Key::Down:
                ++page.firstLine;
                break;
            case Key::PageUp:
                page.firstLine -= rows;
                break;
            case Key::PageDown:
                page.firstLine += rows;
                break;
            case Key::Home:
                page.firstLine = 0;
                page.firstColumn = 0;
                break;
            case Key::End:
                page.firstLine = lastFirst;
                break;
            case Key::Left:
                --page.firstColumn;
                break;
            case Key::Right:
                ++page.firstColumn;
                break;
            default:
                break;
        }
    }
}
