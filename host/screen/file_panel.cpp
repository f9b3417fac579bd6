/*
 * Paints one file panel into a screen buffer from a PanelModel, which it leaves unchanged.
 * DrawFilePanel first has LayOut choose the columns that fit, then paints the frame and title, the
 * headings, the visible items, the status line and the selection summary. ShownRows turns the
 * model into ready texts, with the parent entry first, and the cursor and the top row are indexes
 * into that list. Later steps paint over earlier ones, so the order of drawing matters.
 */
#include "host/screen/file_panel.h"

#include <algorithm>

#include "host/far/display_text.h"
#include "host/screen/utf8_characters.h"
#include "host/texts/host_texts.h"

namespace {

constexpr char32_t kCutNameMark = U'}';  // Far's mark at the end of a name cut to its column
const char kParentName[] = "..";

// The frame's lines other than the columns: the top, the headings, the separator above the status
// line, the status line and the bottom.
constexpr int kPanelFrameRows = 5;

struct Column {
    HostText heading;
    int width;
};

// Size, date and time keep their widths; the name takes the rest. On a narrow panel the columns
// on the right go first, so that a name stays readable.
constexpr Column kFixedColumns[] = {
    {HostText::ColumnSize, 9}, {HostText::ColumnDate, 8}, {HostText::ColumnTime, 5}};
constexpr int kNarrowestName = 8;

struct Layout {
    std::vector<Column> columns;  // Name first
    std::vector<int> starts;      // screen columns
};

// Each fixed column costs its width plus one cell for the line before it. A panel 30 wide has 28
// cells inside: three fixed columns would leave the name 28 - 25 = 3, below the minimum of 8, so
// the time goes and the name gets 28 - 19 = 9. With the area at column 0, the columns then start
// at 1, 11 and 21.
Layout LayOut(const Rect& area) {
    const int inner = area.width - 2;
    int fixedCount = 3;
    auto nameWidth = [&](int count) {
        int width = inner;
        for (int i = 0; i < count; ++i) width -= kFixedColumns[i].width + 1;
        return width;
    };
    while (fixedCount > 0 && nameWidth(fixedCount) < kNarrowestName) --fixedCount;
    Layout layout;
    layout.columns.push_back({HostText::ColumnName, std::max(nameWidth(fixedCount), 0)});
    for (int i = 0; i < fixedCount; ++i) layout.columns.push_back(kFixedColumns[i]);
    int column = area.left + 1;
    for (const Column& each : layout.columns) {
        layout.starts.push_back(column);
        column += each.width + 1;
    }
    return layout;
}

// Divides by 1024, dropping the remainder, until the text fits: 1234567890 has ten digits, so at
// width 9 it becomes "1205632K". Even the largest 64-bit size fits nine characters once it reaches
// T.
std::string SizeText(uint64_t size, int width) {
    static const char kUnits[] = {'K', 'M', 'G', 'T'};
    std::string text = std::to_string(size);
    for (char unit : kUnits) {
        if (static_cast<int>(text.size()) <= width) break;
        size /= 1024;
        text = std::to_string(size) + unit;
    }
    return text;
}

struct ShownRow {
    std::string name;
    std::string size;
    std::string date;
    std::string time;
    bool directory;
    bool selected;
};

std::vector<ShownRow> ShownRows(const PanelModel& panel) {
    std::vector<ShownRow> shown;
    // With a parent row, index 0 is ".." and panel.rows[0] is index 1; panel.cursor and
    // panel.topRow must be counted the same way.
    if (panel.parentRow)
        shown.push_back({kParentName, HostSays(HostText::UpMark), "", "", true, false});
    for (const PanelRow& row : panel.rows)
        shown.push_back({ShownName(row),
                         row.directory && !row.sizeKnown
                             ? HostSays(HostText::FolderMark)
                             : SizeText(row.size, kFixedColumns[0].width),
                         row.date, row.time, row.directory, row.selected});
    return shown;
}

// The cursor outranks the selection, and the selection outranks the directory colour; a selected
// row under the cursor has a role of its own, so that both still show.
ColourRole RowRole(const ShownRow& row, bool underCursor) {
    if (underCursor) return row.selected ? ColourRole::SelectedCursor : ColourRole::Cursor;
    if (row.selected) return ColourRole::Selected;
    return row.directory ? ColourRole::PanelDirectory : ColourRole::PanelText;
}

// A name in `width` columns: cut with Far's mark when it does not fit.
void PutName(ScreenBuffer& screen, int column, int row, int width, const std::string& name,
             ColourRole role) {
    std::u32string characters = DecodeUtf8(name);
    if (static_cast<int>(characters.size()) > width && width > 0) {
        // The mark takes the last cell of the column, so "longfilename" in 8 columns reads
        // "longfil}".
        characters.resize(static_cast<std::size_t>(width));
        characters.back() = kCutNameMark;
    }
    for (std::size_t i = 0; i < characters.size(); ++i)
        PutCell(screen, column + static_cast<int>(i), row, characters[i], role);
}

void PutRight(ScreenBuffer& screen, int column, int row, int width, const std::string& text,
              ColourRole role) {
    const int used = static_cast<int>(DecodeUtf8(text).size());
    PutText(screen, {column, row, width, 1}, column + width - used, row, text, role);
}

void PutColumnLines(ScreenBuffer& screen, const Layout& layout, int row, char32_t line) {
    // Starts at 1 because the name has the panel's frame on its left. The line falls in the
    // one-cell gap that LayOut leaves before each further column.
    for (std::size_t i = 1; i < layout.starts.size(); ++i)
        PutCell(screen, layout.starts[i] - 1, row, line, ColourRole::PanelFrame);
}

void DrawItem(ScreenBuffer& screen, const Layout& layout, int row, const ShownRow& item,
              ColourRole role) {
    PutName(screen, layout.starts[0], row, layout.columns[0].width, item.name, role);
    // Must keep the order of kFixedColumns. LayOut drops columns from the right, so the remaining
    // ones still match their texts by index.
    const std::string* texts[] = {&item.size, &item.date, &item.time};
    for (std::size_t i = 1; i < layout.columns.size(); ++i)
        PutRight(screen, layout.starts[i], row, layout.columns[i].width, *texts[i - 1], role);
}

// The item under the cursor: its name on the left, its size, date and time on the right.
void DrawStatus(ScreenBuffer& screen, const Rect& line, const ShownRow& item) {
    std::string right = item.size;
    if (!item.date.empty()) right += " " + item.date;
    if (!item.time.empty()) right += " " + item.time;
    const int rightWidth = static_cast<int>(DecodeUtf8(right).size());
    // The name gets what the right-hand text leaves, less one blank: with 38 cells and 20 used on
    // the right, it has 17. The ".." entry has no date or time, so its name gets more room.
    const int nameWidth = std::max(line.width - rightWidth - 1, 0);
    PutName(screen, line.left, line.top, nameWidth, item.name, ColourRole::PanelStatus);
    PutRight(screen, line.left + nameWidth + 1, line.top, line.width - nameWidth - 1, right,
             ColourRole::PanelStatus);
}

}  // namespace

const std::string& ShownName(const PanelRow& row) {
    return row.shownName.empty() ? row.name : row.shownName;
}

// The clamp makes a height below the five frame rows give 0 rather than a negative count.
int PanelItemRows(int height) {
    return std::max(height - kPanelFrameRows, 0);
}

// A selected folder is counted but adds no bytes, even when its size is known: files of 100 and
// 200 bytes and one folder give 300 bytes in 3. The parent entry is not in panel.rows, so it does
// not count.
std::string SelectionSummary(const PanelModel& panel) {
    uint64_t bytes = 0;
    int count = 0;
    for (const PanelRow& row : panel.rows) {
        if (!row.selected) continue;
        ++count;
        if (!row.directory) bytes += row.size;
    }
    if (count == 0) return std::string();
    return HostSaysWith(count == 1 ? HostText::SelectedInOneFile : HostText::SelectedInFiles,
                        {GroupedNumber(bytes), std::to_string(count)});
}

void DrawFilePanel(ScreenBuffer& screen, const Rect& area, const PanelModel& panel) {
    // The smallest panel drawn has one cell inside the frame and one item row; below that the area
    // is left untouched.
    if (area.width < 3 || area.height < kPanelFrameRows + 1) return;
    const Layout layout = LayOut(area);
    const int right = area.left + area.width - 1;
    const int headingRow = area.top + 1;
    const int firstItemRow = area.top + 2;
    // At a height of 20 there are 15 item rows, from top + 2 to top + 16; the separator is then at
    // top + 17, the status line at top + 18 and the frame's bottom at top + 19.
    const int itemRows = PanelItemRows(area.height);
    const int separatorRow = firstItemRow + itemRows;
    const int statusRow = separatorRow + 1;
    const Rect inside = {area.left + 1, area.top + 1, area.width - 2, area.height - 2};

    FillRect(screen, area, U' ', ColourRole::PanelText);
    DrawFrame(screen, area, FrameStyle::Double, std::string(), ColourRole::PanelFrame,
              ColourRole::PanelFrame);
    PutColumnLines(screen, layout, area.top, U'╤');
    // The path keeps its end, the folder one is in, when the frame is too short for it.
    std::u32string path = DecodeUtf8(panel.path);
    // The corners and the blanks round the path, and the sort mark's column with one on the
    // other side to match.
    const int room = area.width - 4 - (panel.sortMark != 0 ? 2 : 0);
    // A panel 30 wide has room for 26 characters, or 24 with a sort mark; a path of 40 then
    // becomes "..." and its last 23 or 21. Requiring more than 3 leaves at least one character of
    // the path after the dots.
    if (static_cast<int>(path.size()) > room && room > 3)
        path = U"..." + path.substr(path.size() - static_cast<std::size_t>(room - 3));
    std::string title;
    for (char32_t c : path) title += EncodeUtf8(c);
    PutCentred(screen, {area.left + 1, area.top, area.width - 2, 1}, area.left + 1, area.top,
               area.width - 2, " " + title + " ",
               panel.active ? ColourRole::PanelActiveTitle : ColourRole::PanelTitle);
    if (panel.sortMark != 0)
        PutCell(screen, area.left + 1, area.top, static_cast<char32_t>(panel.sortMark),
                ColourRole::PanelFrame);

    for (std::size_t i = 0; i < layout.columns.size(); ++i)
        PutCentred(screen, inside, layout.starts[i], headingRow, layout.columns[i].width,
                   HostSays(layout.columns[i].heading), ColourRole::PanelHeading);
    PutColumnLines(screen, layout, headingRow, U'│');

    const std::vector<ShownRow> rows = ShownRows(panel);
    const int count = static_cast<int>(rows.size());
    // A cursor past the end, as after the list has shrunk, falls on the last row; -1 stands for an
    // empty list and turns off the highlight and the status line.
    const int cursor = count ? std::clamp(panel.cursor, 0, count - 1) : -1;
    // A page is kept full where the rows allow it.
    int top = std::clamp(panel.topRow, 0, std::max(count - itemRows, 0));
    // The cursor has the last word over the scroll position: with 30 rows, 15 of them visible, a
    // topRow of 20 is first clamped to 15, and a cursor at 10 then pulls it to 10. Only this local
    // copy moves, so the caller's topRow does not follow.
    if (cursor >= 0 && cursor < top) top = cursor;
    if (cursor >= top + itemRows) top = cursor - itemRows + 1;
    for (int line = 0; line < itemRows; ++line) {
        const int row = firstItemRow + line;
        const int index = top + line;
        if (index < count) {
            // An inactive panel shows no highlight, though its status line still describes the
            // item at the cursor.
            const bool underCursor = panel.active && index == cursor;
            const ColourRole role = RowRole(rows[static_cast<std::size_t>(index)], underCursor);
            // The whole line is filled first so that the blanks between the texts take the
            // cursor's colour too; the column lines are painted over it below.
            if (underCursor) FillRect(screen, {inside.left, row, inside.width, 1}, U' ', role);
            DrawItem(screen, layout, row, rows[static_cast<std::size_t>(index)], role);
        }
        // Outside the index check, so that the lines run down to the separator past the last item
        // as well.
        PutColumnLines(screen, layout, row, U'│');
    }

    FillRect(screen, {area.left + 1, separatorRow, area.width - 2, 1}, U'─',
             ColourRole::PanelFrame);
    // These joints replace cells of the line just filled, and the two after them replace the
    // frame's sides, so the fill has to come first.
    PutColumnLines(screen, layout, separatorRow, U'┴');
    PutCell(screen, area.left, separatorRow, U'╟', ColourRole::PanelFrame);
    PutCell(screen, right, separatorRow, U'╢', ColourRole::PanelFrame);
    if (cursor >= 0)
        DrawStatus(screen, {inside.left, statusRow, inside.width, 1},
                   rows[static_cast<std::size_t>(cursor)]);

    // The summary sits on the frame's bottom line, so it has to be drawn after the frame; with
    // nothing selected it is empty and the border stays whole.
    const std::string summary = SelectionSummary(panel);
    if (!summary.empty())
        PutCentred(screen, {area.left + 1, area.top + area.height - 1, area.width - 2, 1},
                   area.left + 1, area.top + area.height - 1, area.width - 2, " " + summary + " ",
                   ColourRole::SelectionInfo);
}
