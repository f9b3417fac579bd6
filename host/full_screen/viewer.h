// Far's built-in viewer on the full screen, over the whole terminal until Esc, F3 or F10: the
// file's bytes as the OEM code page shows them, a title line with the name and the position, the
// text, and the viewer's key bar. Up/Down, PgUp/PgDn, Home/End scroll the lines, Left/Right the
// columns of long lines.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "host/screen/screen_io.h"

// A huge file is read only this far, so that opening it stays quick and small; the title line
// says so.
constexpr std::uintmax_t kViewerReadLimit = 4 * 1024 * 1024;

struct ViewedText {
    std::vector<std::string> lines;  // UTF-8, without line ends
    std::uintmax_t size = 0;         // the whole file's
    std::uintmax_t read = 0;         // the bytes the lines come from
};

// Lines end at LF, a CR before it dropped (CR LF and LF alike); each byte shown as the OEM code
// page shows it, a control character other than tab as a dot, as the line host's viewer does.
std::vector<std::string> ViewerLines(const std::string& oemBytes);

// The first `limit` bytes of the file as lines. False when it cannot be read.
bool ReadViewedText(const std::filesystem::path& file, std::uintmax_t limit, ViewedText& text);

// Runs the viewer until it is closed. `title`: UTF-8, as the title line names the file.
void RunViewer(ScreenIo& io, const std::string& title, const ViewedText& text);
