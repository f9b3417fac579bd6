/*
 * Turns what the session and the PC folder hold into two kept panel models and draws the main
 * picture from them. TakeSide rebuilds a side: it replaces the model, puts the PC selection and
 * the cursor back, and renews the key bar and information lines kept beside it. Drawing works from
 * these kept models, so a changed listing shows only after its side is taken again. Cursor numbers
 * count the ".." row when a panel has one, so code that turns a cursor into an item must allow for
 * it.
 */
#include "host/full_screen/full_screen_state.h"

#include <algorithm>

#include "host/far/display_text.h"
#include "host/full_screen/cursor_moves.h"
#include "host/full_screen/info_side.h"
#include "host/full_screen/panel_layout_keys.h"
#include "host/full_screen/panel_models.h"
#include "host/pc/pc_entries.h"
#include "host/screen/panel_screen.h"
#include "host/screen/utf8_characters.h"
#include "host/texts/host_texts.h"

namespace {

std::string PcPath(HostSession& session) {
    return DisplayFromOem(session.Places().pc.OemForm());
}

PanelModel SideModel(FullScreen& screen, int side) {
    HostSession& session = screen.session;
    PanelModel model;
    if (session.IsOpen(side)) {
        const PanelSlot& slot = session.Slot(side);
        model = PluginPanelModel(slot, slot.title);
    } else {
        // The folder "/" is its own root path and gets no parent row; "/home" has a parent and is
        // not the root, so it gets one.
        model = PcPanelModel(ListPcFolder(session.Places().pc.Folder()), PcPath(session));
        // The PC side lists no ".." at the top of the host's folder tree, as Far at a drive's
        // root; elsewhere it does, as Far does.
        model.parentRow = session.Places().pc.Folder().has_parent_path() &&
                          session.Places().pc.Folder() != session.Places().pc.Folder().root_path();
    }
    // Sorting moves rows away from their places in the listing, which is why CursorItemWord asks
    // ListingIndexAt instead of using the cursor's number.
    SortRows(model.rows, screen.sorts[side]);
    model.sortMark = SortMark(screen.sorts[side]);
    return model;
}

}  // namespace

int ActiveSide(const FullScreen& screen) {
    return screen.session.Active();
}

bool ShowsPlugin(const FullScreen& screen, int side) {
    return screen.session.IsOpen(side);
}

void TakeSide(FullScreen& screen, int side, bool keepCursor) {
    PanelModel& panel = screen.sides[side];
    const int cursor = keepCursor ? panel.cursor : 0;
    const int top = keepCursor ? panel.topRow : 0;
    const bool plugin = ShowsPlugin(screen, side);
    // The PC side's selection is the host's own: kept by name across a re-read.
    std::vector<std::string> selected;
    if (!plugin)
        for (const PanelRow& row : panel.rows)
            if (row.selected) selected.push_back(row.name);
    // This replaces the rows with their selection marks, so the cursor and the selected names must
    // be read before it.
    panel = SideModel(screen, side);
    const OpenPluginInfo info = plugin ? screen.session.Describe(side) : OpenPluginInfo{};
    // Far adds ".." for OPIF_ADDDOTS at the plug-in's root too, where it leaves the plug-in.
    if (plugin && (info.Flags & OPIF_ADDDOTS) != 0) panel.parentRow = true;
    // The folder is noted only when a different handle appears, so a re-read of the same panel
    // keeps it. A side back on the PC stores null, and the next panel opened there counts as new.
    const HANDLE shown = plugin ? screen.session.Slot(side).handle : nullptr;
    if (shown != nullptr && shown != screen.shownPlugin[side])
        screen.openedFrom[side] = screen.session.Places().pc.Folder();
    screen.shownPlugin[side] = shown;
    screen.keyBars[side] = plugin ? KeyBarFromPlugin(info.KeyBar) : KeyBarLabels{};
    // The description just fetched serves the information lines too, so the plug-in is not asked a
    // second time.
    if (screen.informationOf == side)
        screen.information = InformationRows(screen, plugin ? &info : nullptr);
    for (PanelRow& row : panel.rows)
        if (std::find(selected.begin(), selected.end(), row.name) != selected.end())
            row.selected = true;
    // The new listing may be shorter than the old one, so the old row numbers are passed through
    // KeepCursorInSight before use.
    panel.cursor = cursor;
    panel.topRow = top;
    KeepCursorInSight(panel, VisibleRows(screen));
}

void TakeBothSides(FullScreen& screen) {
    for (int side = 0; side < kPanelCount; ++side) TakeSide(screen, side, true);
}

void TakePcSides(FullScreen& screen) {
    // Plug-in sides are skipped and keep their cursor; the PC sides start again at the first row.
    for (int side = 0; side < kPanelCount; ++side)
        if (!ShowsPlugin(screen, side)) TakeSide(screen, side, false);
}

// The first row of that name wins; with no match the cursor stays where it is.
void PutCursorOn(FullScreen& screen, int side, const std::string& name) {
    PanelModel& panel = screen.sides[side];
    for (std::size_t i = 0; i < panel.rows.size(); ++i) {
        if (panel.rows[i].name != name) continue;
        // The ".." row takes place 0, so the third row (i = 2) is at cursor 3 with it and at 2
        // without.
        panel.cursor = static_cast<int>(i) + (panel.parentRow ? 1 : 0);
        KeepCursorInSight(panel, VisibleRows(screen));
        return;
    }
}

ScreenBuffer MeasuredScreen(FullScreen& screen) {
    int width = 0;
    int height = 0;
    screen.talk.Io().Size(width, height);
    ScreenBuffer size;
    size.width = width;
    size.height = height;
    return size;
}

int VisibleRows(FullScreen& screen) {
    // The left panel's height serves for either side.
    return PanelItemRows(LeftPanelArea(MeasuredScreen(screen)).height);
}

void DrawMainScreen(FullScreen& screen, ScreenBuffer& buffer) {
    PanelScreen model;
    // These are copies, so marking one active leaves the kept sides as they are.
    model.left = screen.sides[0];
    model.right = screen.sides[1];
    model.left.active = ActiveSide(screen) == 0;
    model.right.active = ActiveSide(screen) == 1;
    model.prompt = PcPath(screen.session) + ">";
    model.command = screen.command;
    model.keyBar = screen.keyBars[ActiveSide(screen)];
    model.modifier = screen.keyBar;
    // The order matters: the information panel goes over a side already drawn, and the hidden
    // sides are dealt with last.
    DrawPanelScreen(buffer, model);
    DrawInformationSide(screen, buffer);
    DrawHiddenSides(screen, buffer);
}

Background MainScreenBackground(FullScreen& screen) {
    // The state is held by reference: each draw shows it as it is then, and it must outlive the
    // returned function.
    return [&screen](ScreenBuffer& buffer) { DrawMainScreen(screen, buffer); };
}

void ShowNotice(FullScreen& screen, const std::string& title, const std::vector<std::string>& lines,
                bool warning) {
    TextBox box;
    box.title = title;
    box.warning = warning;
    for (const std::string& line : lines) box.body.push_back({BoxLine::Kind::Text, line});
    box.buttons.push_back(HostSays(HostText::ButtonOk));
    RunMessageBox(screen.talk.Io(), MainScreenBackground(screen), box);
}

std::string CursorItemWord(FullScreen& screen, int side) {
    const int index =
        ListingIndexAt(screen.session.Slot(side), screen.sides[side], screen.sides[side].cursor);
    // The index counts from 0 and the word from 1, so index 2 gives "@3" in its quotes.
    return index < 0 ? std::string() : "\"@" + std::to_string(index + 1) + "\"";
}

std::vector<std::string> OperationNames(FullScreen& screen, int side, bool& selected) {
    const PanelModel& panel = screen.sides[side];
    std::vector<std::string> names;
    for (const PanelRow& row : panel.rows)
        if (row.selected) names.push_back(row.name);
    // Set before falling back to the cursor, so one name taken from under the cursor is reported
    // as not selected.
    selected = !names.empty();
    if (selected) return names;
    if (const PanelRow* row = RowUnderCursor(panel)) names.push_back(row->name);
    return names;
}
