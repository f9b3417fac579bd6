/*
 * Shows a file's bytes as a page of text until a closing key is pressed. ReadViewedText loads the
 * bytes up to a limit; RunViewer turns them into display lines, then repeats one round: measure
 * the terminal, clamp the position, draw, wait for a key. The raw bytes stay in ViewedText
 * throughout, because F8 decodes them afresh rather than converting lines already decoded.
 */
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

// The code pages as Far 1.70's viewer names them, on the title line and on F8's label.
const char* CodePageName(ViewerCodePage codePage) {
    return HostSays(codePage == ViewerCodePage::Oem ? HostText::ViewerOemName
                                                    : HostText::ViewerAnsiName);
}

ViewerCodePage OtherCodePage(ViewerCodePage codePage) {
    return codePage == ViewerCodePage::Oem ? ViewerCodePage::Ansi : ViewerCodePage::Oem;
}

// The viewer's own bar; a key it does not do is blank (an empty label would bring the panels'
// label back). F8 names the code page it turns to.
KeyBarLabels ViewerKeyBar(ViewerCodePage codePage) {
    KeyBarLabels labels;
    // Labels are indexed by key number less one: 2 is F3, 7 is F8, 9 is F10. The two quit labels
    // have to agree with Closes.
    labels.normal.fill(" ");
    labels.normal[2] = HostSays(HostText::KeyQuit);
    labels.normal[7] = CodePageName(OtherCodePage(codePage));
    labels.normal[9] = HostSays(HostText::KeyQuit);
    return labels;
}

std::string SizeText(std::uintmax_t bytes) {
    if (bytes % kMebibyte == 0)
        return HostSaysWith(HostText::Mebibytes, {std::to_string(bytes / kMebibyte)});
    return HostSaysWith(HostText::Bytes, {std::to_string(bytes)});
}

std::string CutNote(const ViewedText& text) {
    // Nothing was cut when the whole file was read, so there is no note. A file of 5000000 bytes
    // read up to 4194304 is noted as 4 mebibytes out of 5000000.
    if (text.bytes.size() >= text.size) return std::string();
    return HostSaysWith(HostText::ViewerFirstPart,
                        {SizeText(text.bytes.size()), std::to_string(text.size)});
}

int WidestLine(const std::vector<std::string>& lines) {
    std::size_t widest = 0;
    // Counted in characters after tabs are expanded, not in UTF-8 bytes, so that the result
    // compares with the terminal's columns.
    for (const std::string& line : lines)
        widest = std::max(widest, DecodeUtf8(ExpandViewerTabs(line)).size());
    return static_cast<int>(widest);
}

// The title line, the text, the key bar.
void DrawViewer(ScreenBuffer& screen, const ViewerPage& page, ViewerCodePage codePage) {
    DrawViewerPage(screen, {0, 0, screen.width, screen.height - 1}, page);
    DrawKeyBar(screen, screen.height - 1, ViewerKeyBar(codePage), KeyBarModifier::None);
}

int TextRows(ScreenIo& io) {
    int width = 0;
    int height = 0;
    io.Size(width, height);
    // The title line and the key bar take two rows, so a height of 25 leaves 23. At least one row
    // is reported, so that paging still moves on a tiny terminal.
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

std::vector<std::string> ViewerLines(const std::string& bytes, ViewerCodePage codePage) {
    std::vector<std::string> lines;
    std::size_t at = 0;
    // "A", LF, LF, "B", LF gives three lines, the middle one empty: a final LF ends its line and
    // starts no other. Empty input gives no lines.
    while (at < bytes.size()) {
        std::size_t end = bytes.find('\n', at);
        if (end == std::string::npos) end = bytes.size();
        std::string line = bytes.substr(at, end - at);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // The cast matters where char is signed: bytes from 0x80 up would be negative there and
        // turn into dots. A CR left inside the line becomes a dot too.
        for (char& c : line)
            if ((static_cast<unsigned char>(c) < ' ' && c != '\t') || c == '\x7F') c = '.';
        lines.push_back(codePage == ViewerCodePage::Oem ? DisplayFromOem(line)
                                                        : DisplayFromAnsi(line));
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
    // The limit is applied before narrowing to size_t. If the file shrank after it was measured,
    // the read comes up short and the resize below drops the unfilled zeros; that still counts as
    // success.
    text.bytes.assign(static_cast<std::size_t>(std::min(text.size, limit)), '\0');
    input.read(&text.bytes[0], static_cast<std::streamsize>(text.bytes.size()));
    text.bytes.resize(static_cast<std::size_t>(input.gcount()));
    return true;
}

void RunViewer(ScreenIo& io, const std::string& title, const ViewedText& text) {
    ViewerCodePage codePage = ViewerCodePage::Oem;
    ViewerPage page;
    page.fileName = title;
    page.note = CutNote(text);
    int count = 0;
    int widest = 0;
    // The lines, their count, the widest line and the name in the title all follow from the code
    // page, so they are renewed together.
    const auto readIn = [&](ViewerCodePage newCodePage) {
        codePage = newCodePage;
        page.lines = ViewerLines(text.bytes, codePage);
        page.codePageName = CodePageName(codePage);
        count = static_cast<int>(page.lines.size());
        widest = WidestLine(page.lines);
    };
    readIn(codePage);
    for (;;) {
        // The last page ends with the last line, as Far's End shows it; the size may change.
        const int rows = TextRows(io);
        const int lastFirst = std::max(count - rows, 0);
        const int lastColumn = std::max(widest - TextColumns(io), 0);
        // With 100 lines on 23 rows the first line may be 0 to 77; with 10 lines, only 0. Up at
        // the top gives -1, brought back to 0 here, so the keys below need no bounds of their own.
        page.firstLine = std::clamp(page.firstLine, 0, lastFirst);
        page.firstColumn = std::clamp(page.firstColumn, 0, lastColumn);
        ShowOver(
            io, [&](ScreenBuffer& screen) { DrawViewer(screen, page, codePage); }, nullptr);
        const KeyPress press = io.WaitForKey();
        if (Closes(press)) return;
        // The same place in the file, read in the other code page: one byte is one character in
        // both, so the lines and columns stay.
        if (IsKey(press, Key::F8)) readIn(OtherCodePage(codePage));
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
