/*
 * Paints a list of label and value rows inside a titled double frame. The area is cleared and
 * framed first, because separator rows then overwrite the frame's side cells to join it. Widths
 * are measured in decoded characters, one column to each.
 */
#include "host/screen/info_panel.h"

#include <algorithm>

#include "host/screen/utf8_characters.h"
#include "host/texts/host_texts.h"

namespace {

// Cuts whole characters, so a multi-byte letter is never split; a negative column count gives an
// empty string.
std::string Cut(const std::string& text, int columns) {
    std::u32string characters = DecodeUtf8(text);
    if (static_cast<int>(characters.size()) > columns)
        characters.resize(static_cast<std::size_t>(std::max(columns, 0)));
    return EncodeUtf8(characters);
}

int Width(const std::string& text) {
    return static_cast<int>(DecodeUtf8(text).size());
}

void DrawSeparatorRow(ScreenBuffer& screen, const Rect& area, int row, const std::string& text) {
    const int right = area.left + area.width - 1;
    const Rect line = {area.left + 1, row, area.width - 2, 1};
    FillRect(screen, line, U'─', ColourRole::PanelFrame);
    PutCell(screen, area.left, row, U'╟', ColourRole::PanelFrame);
    PutCell(screen, right, row, U'╢', ColourRole::PanelFrame);
    // Two columns of the line are held back for the blanks around the text.
    if (!text.empty())
        PutCentred(screen, line, line.left, row, line.width, " " + Cut(text, line.width - 2) + " ",
                   ColourRole::PanelText);
}

void DrawLabelAndValue(ScreenBuffer& screen, const Rect& text, int row, const InfoRow& line) {
    const std::string value = Cut(line.value, text.width);
    const int valueWidth = Width(value);
    // The value is cut first and the label gets the rest, less one blank: in 20 columns a value of
    // 6 leaves 13. A value that fills the row leaves -1, which Cut turns into an empty label.
    const int labelRoom = value.empty() ? text.width : text.width - valueWidth - 1;
    const Rect clip = {text.left, row, text.width, 1};
    PutText(screen, clip, text.left, row, Cut(line.label, labelRoom), ColourRole::PanelText);
    PutText(screen, clip, text.left + text.width - valueWidth, row, value, ColourRole::InfoValue);
}

}  // namespace

void DrawInfoPanel(ScreenBuffer& screen, const Rect& area, const std::vector<InfoRow>& rows) {
    // At the smallest size accepted, 4 by 3, the text area is 0 columns by 1 row; a smaller one
    // would make its sizes negative or leave no row.
    if (area.width < 4 || area.height < 3) return;
    FillRect(screen, area, U' ', ColourRole::PanelText);
    DrawFrame(screen, area, FrameStyle::Double, HostSays(HostText::InformationTitle),
              ColourRole::PanelFrame, ColourRole::PanelTitle);
    // One blank column inside the frame on each side.
    const Rect text = {area.left + 2, area.top + 1, area.width - 4, area.height - 2};
    const int shown = std::min(static_cast<int>(rows.size()), text.height);
    for (int i = 0; i < shown; ++i) {
        const InfoRow& line = rows[static_cast<std::size_t>(i)];
        const int row = text.top + i;
        if (line.separator)
            DrawSeparatorRow(screen, area, row, line.label);
        else
            DrawLabelAndValue(screen, text, row, line);
    }
}
