/*
 * Carries out Enter, copying, making folders, deleting and selecting for the panels. Where a side
 * shows a plug-in, a step into a folder, a copy to or from the PC or a delete becomes a text
 * command for RunCommand; on a PC side the work is done on the folder held by the session's
 * PcSide. After a change the sides are taken again, and only then is the cursor put on a new item.
 * Selection lives in the panel's rows and, for a plug-in, in the slot's listing too, so changes to
 * single rows go through SetRowSelected.
 */
#include "host/full_screen/file_keys.h"

#include <algorithm>

#include "host/commands/item_names.h"
#include "host/commands/operation_commands.h"
#include "host/commands/panel_commands.h"
#include "host/far/display_text.h"
#include "host/full_screen/cursor_moves.h"
#include "host/full_screen/folder_keys.h"
#include "host/full_screen/open_file_key.h"
#include "host/full_screen/panel_models.h"
#include "host/full_screen/panel_to_panel_copy.h"
#include "host/full_screen/pc_folder_question.h"
#include "host/pc/pc_make_folder.h"
#include "host/screen/utf8_characters.h"
#include "host/texts/host_texts.h"

namespace {

// The plug-in's commands work on the session's active panel: a key on one side that acts on the
// other (F5 from the PC into the plug-in) makes that side active for the command's time.
class ActiveFor {
public:
    // was_ is read before SetActive changes it, and the destructor restores it on every way out of
    // the scope. With the PC on side 0 and the plug-in on side 1, the active side goes 0, 1, 0.
    ActiveFor(HostSession& session, int side) : session_(session), was_(session.Active()) {
        session_.SetActive(side);
    }
    ~ActiveFor() { session_.SetActive(was_); }
    ActiveFor(const ActiveFor&) = delete;
    ActiveFor& operator=(const ActiveFor&) = delete;

private:
    HostSession& session_;
    int was_;
};

bool OnParentRow(const PanelModel& panel) {
    return panel.parentRow && panel.cursor == 0;
}

void EnterOnPlugin(FullScreen& screen, int side) {
    const PanelModel& panel = screen.sides[side];
    // This test has to come first: RowUnderCursor gives null on "..", so Enter there would
    // otherwise do nothing.
    if (OnParentRow(panel)) {
        GoUp(screen, side);
        return;
    }
    const PanelRow* row = RowUnderCursor(panel);
    if (row == nullptr) return;
    if (!row->directory) {
        OpenFileKey(screen);
        return;
    }
    RunCommand(screen.session, "enter " + CursorItemWord(screen, side));
    // The last argument is false after a change of folder, here and in RootKey, and true where the
    // same folder is taken again, as in MakeFolderKey, DeleteKey and RereadKey.
    TakeSide(screen, side, false);
}

void EnterOnPc(FullScreen& screen, int side) {
    const PanelModel& panel = screen.sides[side];
    PcSide& pc = screen.session.Places().pc;
    std::string error;
    if (OnParentRow(panel)) {
        GoUp(screen, side);
        return;
    }
    const PanelRow* row = RowUnderCursor(panel);
    if (row == nullptr) return;
    if (!row->directory) {
        OpenFileKey(screen);
        return;
    }
    // The row's name is UTF-8, hence u8path. When the change fails the sides are not taken again,
    // so the panel stays as it was under the notice.
    if (!pc.ChangeFolder(pc.Folder() / std::filesystem::u8path(row->name), &error)) {
        ShowNotice(screen, HostSays(HostText::ErrorTitle), {error}, true);
        return;
    }
    TakePcSides(screen);
}

// Sets the mark in the row shown and, on a plug-in's side, in the listing as well. The row number
// counts "..", for which RowAt gives null, so that row is never marked. It is no index into the
// listing: ListingIndexAt translates it, and a negative answer leaves the listing alone.
void SetRowSelected(FullScreen& screen, int side, int row, bool selected) {
    PanelRow* item = RowAt(screen.sides[side], row);
    if (item == nullptr) return;
    item->selected = selected;
    if (ShowsPlugin(screen, side)) {
        PanelSlot& slot = screen.session.Slot(side);
        const int listed = ListingIndexAt(slot, screen.sides[side], row);
        if (listed >= 0) slot.listing[static_cast<std::size_t>(listed)].selected = selected;
    }
}

// Compares name from n with mask from m and must use up both. For "a.txt" and "*.t?t" the star
// first tries position 0, where "a" is not "."; from position 1 ".t?t" fits ".txt" to the end, so
// the answer is true.
bool MatchOne(const std::u32string& name, std::size_t n, const std::u32string& mask,
              std::size_t m) {
    while (m < mask.size()) {
        if (mask[m] == U'*') {
            // The end of the name is tried too, so that a star can stand for nothing: "abc*"
            // matches "abc" with from at 3.
            for (std::size_t from = n; from <= name.size(); ++from)
                if (MatchOne(name, from, mask, m + 1)) return true;
            return false;
        }
        // Comes before the letters are compared, both to keep name[n] in range and because "?"
        // needs a character to stand for.
        if (n >= name.size()) return false;
        if (mask[m] != U'?' && LowerCaseLetter(mask[m]) != LowerCaseLetter(name[n])) return false;
        ++n;
        ++m;
    }
    // A mask that runs out early is no match: "ab" against "abc" stops with n at 2, not 3.
    return n == name.size();
}

// Far's own delete on a PC panel: one question for what is chosen, then each item with all it
// holds; what cannot be deleted is told.
void DeletePcItems(FullScreen& screen, int side, const std::vector<std::string>& names) {
    TextBox question;
    question.title = HostSays(HostText::DeleteTitle);
    question.body.push_back({BoxLine::Kind::Text, HostSays(HostText::DeleteQuestion)});
    question.body.push_back(
        {BoxLine::Kind::Text,
         names.size() == 1 ? DisplayThroughAnsi(names[0])
                           : HostSaysWith(HostText::DeleteItems, {std::to_string(names.size())})});
    question.buttons = {HostSays(HostText::ButtonDelete), HostSays(HostText::ButtonCancel)};
    // Delete is button 0; any other answer ends here with the selection untouched.
    if (RunMessageBox(screen.talk.Io(), MainScreenBackground(screen), question) != 0) return;
    const std::filesystem::path folder = screen.session.Places().pc.Folder();
    std::string shownFolder = DisplayFromOem(screen.session.Places().pc.OemForm());
    // The root already ends in a backslash: "C:\" stays as it is, while "C:\Docs" becomes
    // "C:\Docs\" before a name is added.
    if (shownFolder.empty() || shownFolder.back() != '\\') shownFolder += '\\';
    std::vector<std::string> failed;
    bool all = false;
    for (const std::string& name : names) {
        const std::filesystem::path item = folder / std::filesystem::u8path(name);
        const FolderAnswer answer = AskBeforeFullFolder(screen, item, shownFolder + name, all);
        // Cancel stops only what is still to come. Items deleted so far stay deleted, so the code
        // after the loop still has to run to show the folder as it now is.
        if (answer == FolderAnswer::Cancel) break;
        if (answer == FolderAnswer::Skip) continue;
        std::error_code error;
        // With an error_code a file system error is not thrown, so it is noted and the next item
        // gets its turn. A folder that fails may already have lost part of what it held.
        std::filesystem::remove_all(item, error);
        if (error) failed.push_back(DisplayThroughAnsi(name) + ": " + error.message());
    }
    for (PanelRow& row : screen.sides[side].rows) row.selected = false;
    TakeBothSides(screen);
    if (!failed.empty()) ShowNotice(screen, HostSays(HostText::ErrorTitle), failed, true);
}

}  // namespace

bool MatchesMask(const std::string& name, const std::string& masks) {
    const std::u32string whole = DecodeUtf8(name);
    std::u32string mask;
    // The added comma closes the last mask, so the loop tests it like the others. "*.txt; *.doc"
    // gives "*.txt" and, once its blank is trimmed, "*.doc"; an empty piece matches nothing.
    const std::u32string all = DecodeUtf8(masks) + U",";
    for (char32_t c : all) {
        if (c != U',' && c != U';') {
            mask += c;
            continue;
        }
        while (!mask.empty() && mask.front() == U' ') mask.erase(0, 1);
        while (!mask.empty() && mask.back() == U' ') mask.pop_back();
        // "*.*" is every name, with a dot or without, as Far reads it.
        if (mask == U"*.*" || (!mask.empty() && MatchOne(whole, 0, mask, 0))) return true;
        mask.clear();
    }
    return false;
}

// "*.*" has no special meaning here: it needs a dot, so "README" fails, though MatchesMask accepts
// it.
bool MatchesOneMask(const std::string& name, const std::string& mask) {
    return MatchOne(DecodeUtf8(name), 0, DecodeUtf8(mask), 0);
}

void EnterKey(FullScreen& screen) {
    const int side = ActiveSide(screen);
    if (ShowsPlugin(screen, side))
        EnterOnPlugin(screen, side);
    else
        EnterOnPc(screen, side);
}

void CopyKey(FullScreen& screen, bool move) {
    const int side = ActiveSide(screen);
    const int other = OtherSide(side);
    const bool fromPlugin = ShowsPlugin(screen, side);
    const bool toPlugin = ShowsPlugin(screen, other);
    bool selected = false;
    const std::vector<std::string> names = OperationNames(screen, side, selected);
    if (names.empty()) return;
    if (fromPlugin && toPlugin) {
        CopyBetweenPluginPanels(screen, move);
        return;
    }
    // Two plug-in panels were dealt with above, so equal values here mean two PC panels.
    if (fromPlugin == toPlugin) {
        ShowNotice(screen, HostSays(move ? HostText::RenameMoveTitle : HostText::CopyTitle),
                   {HostSays(HostText::BothPanelsPc)});
        return;
    }
    if (fromPlugin) {
        // The line host's copy with no names takes the selection, with one the item under the
        // cursor: as Far hands them to GetFiles.
        RunCommand(screen.session, std::string(move ? "move " : "copy ") +
                                       (selected ? std::string() : CursorItemWord(screen, side)));
    } else {
        // The plug-in's side is active only within this block; the former side is active again
        // before both sides are taken below.
        ActiveFor active(screen.session, other);
        RunCommand(screen.session, std::string(move ? "putmove " : "put ") + QuotedNames(names));
    }
    // Far drops the PC panel's selection once its items went over.
    if (!fromPlugin)
        for (PanelRow& row : screen.sides[side].rows) row.selected = false;
    TakeBothSides(screen);
}

void MakeFolderKey(FullScreen& screen) {
    const int side = ActiveSide(screen);
    if (ShowsPlugin(screen, side)) {
        // The new folder is found by comparing names, so they are copied before the command runs.
        // If no name is new, the cursor is not placed; if several are, the first in row order gets
        // it.
        std::vector<std::string> before;
        for (const PanelRow& row : screen.sides[side].rows) before.push_back(row.name);
        RunCommand(screen.session, "mkdir");
        TakeSide(screen, side, true);
        // Far puts the cursor on the folder made: the one name the listing did not have.
        for (const PanelRow& row : screen.sides[side].rows)
            if (std::find(before.begin(), before.end(), row.name) == before.end()) {
                PutCursorOn(screen, side, row.name);
                break;
            }
        return;
    }
    InputBoxModel input;
    input.title = HostSays(HostText::MakeFolderTitle);
    input.prompt = HostSays(HostText::MakeFolderPrompt);
    const Reply reply = RunInputBox(screen.talk.Io(), MainScreenBackground(screen), input);
    // A closed box and a name that comes out empty both end without a notice.
    if (reply.kind != Reply::Kind::Text || FolderNameAsTyped(reply.text).empty()) return;
    std::string made;
    std::string error;
    if (!MakePcFolder(screen.session.Places().pc.Folder(), reply.text, made, error)) {
        ShowNotice(screen, HostSays(HostText::ErrorTitle),
                   {HostSays(HostText::CannotCreateFolder),
                    DisplayThroughAnsi(FolderNameAsTyped(reply.text)), error},
                   true);
        return;
    }
    // Both sides, because the other one may show the same PC folder. The cursor follows
    // afterwards, since the new row exists only once the side has been taken.
    TakeBothSides(screen);
    PutCursorOn(screen, side, made);
}

void DeleteKey(FullScreen& screen) {
    const int side = ActiveSide(screen);
    bool selected = false;
    const std::vector<std::string> names = OperationNames(screen, side, selected);
    if (names.empty()) return;
    if (!ShowsPlugin(screen, side)) {
        DeletePcItems(screen, side, names);
        return;
    }
    // As with copying, a command without a name stands for the selection, so the cursor's item is
    // named only when nothing is selected.
    RunCommand(screen.session,
               "delete " + (selected ? std::string() : CursorItemWord(screen, side)));
    TakeSide(screen, side, true);
}

void RereadKey(FullScreen& screen) {
    screen.talk.Io().RepaintWhole();
    const int side = ActiveSide(screen);
    if (ShowsPlugin(screen, side)) screen.session.Read(side);
    TakeSide(screen, side, true);
}

void RootKey(FullScreen& screen) {
    const int side = ActiveSide(screen);
    if (!ShowsPlugin(screen, side)) return;
    RunCommand(screen.session, "root");
    TakeSide(screen, side, false);
}

void ToggleSelectionKey(FullScreen& screen, bool down) {
    const int side = ActiveSide(screen);
    PanelModel& panel = screen.sides[side];
    const PanelRow* row = RowUnderCursor(panel);
    // On ".." there is nothing to mark, but the cursor still moves on, so a run of Insert presses
    // is not held up there.
    if (row != nullptr) SetRowSelected(screen, side, panel.cursor, !row->selected);
    MoveCursor(panel, down ? CursorMove::Down : CursorMove::Up, VisibleRows(screen));
}

void SelectByMaskKey(FullScreen& screen, bool select) {
    InputBoxModel input;
    input.title = HostSays(select ? HostText::SelectTitle : HostText::DeselectTitle);
    input.text = "*.*";
    const Reply reply = RunInputBox(screen.talk.Io(), MainScreenBackground(screen), input);
    if (reply.kind != Reply::Kind::Text) return;
    const int side = ActiveSide(screen);
    const PanelModel& panel = screen.sides[side];
    // Rows that do not match keep their mark, so masks add up: "*.txt" and then "*.doc" leaves
    // both kinds selected.
    for (int row = 0; row < PanelRowCount(panel); ++row)
        if (const PanelRow* item = RowAt(panel, row))
            if (MatchesMask(item->name, reply.text)) SetRowSelected(screen, side, row, select);
}

void InvertSelectionKey(FullScreen& screen) {
    const int side = ActiveSide(screen);
    const PanelModel& panel = screen.sides[side];
    // Marking changes no row's place or the number of rows, so the loop may go by number while it
    // changes them; ".." gives null and is passed over.
    for (int row = 0; row < PanelRowCount(panel); ++row)
        if (const PanelRow* item = RowAt(panel, row))
            SetRowSelected(screen, side, row, !item->selected);
}
