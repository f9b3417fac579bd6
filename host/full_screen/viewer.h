// Far's built-in viewer on the full screen, over the whole terminal until Esc, F3 or F10: the
// file's bytes as the OEM code page shows them, or the ANSI one after F8 (F8 again goes back), a
// title line with the name, the code page and the position, the text, and the viewer's key bar.
// Up/Down, PgUp/PgDn, Home/End scroll the lines, Left/Right the columns of long lines.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "host/screen/screen_io.h"

// A huge file is read only this far, so that opening it stays quick and small; the title line
// says so.
constexpr std::uintmax_t kViewerReadLimit = 4 * 1024 * 1024;

// The code pages Far's viewer reads a file in: it opens in the OEM one, the console's; F8 turns to
// the ANSI one, in which Windows programs (and a handheld of those years) keep their texts.
enum class ViewerCodePage { Oem, Ansi };

struct ViewedText {
    std::string bytes;        // as read: the whole file, or its first part
    std::uintmax_t size = 0;  // the whole file's
};

// Lines end at LF, a CR before it dropped (CR LF and LF alike); each byte shown as the code page
// shows it, a control character other than tab as a dot, as the line host's viewer does.
std::vector<std::string> ViewerLines(const std::string& bytes,
                                     ViewerCodePage codePage = ViewerCodePage::Oem);

// The first `limit` bytes of the file as lines. False when it cannot be read.
bool ReadViewedText(const std::filesystem::path& file, std::uintmax_t limit, ViewedText& text);

// Runs the viewer until it is closed. `title`: UTF-8, as the title line names the file.
void RunViewer(ScreenIo& io, const std::string& title, const ViewedText& text);
