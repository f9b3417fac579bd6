/*
 * Copies or moves items from the active plug-in panel to the other one. The picked items are
 * pointers into the source side's listing, and the input box's reply chooses the route: a
 * temporary folder, or one GetFiles call to the typed path. Each step hands back a result code
 * that Done judges, and 0 also stands for a step that could not start, so the next one is not run.
 * Once a route has been taken, both listings are read again and the screen's sides are taken from
 * them.
 */
#include "host/full_screen/panel_to_panel_copy.h"

#include <cstdio>

#include "host/commands/command_support.h"
#include "host/far/display_text.h"
#include "host/far/operation_items.h"
#include "host/full_screen/cursor_moves.h"
#include "host/full_screen/panel_models.h"
#include "host/pc/native_path.h"
#include "host/sessions/transcript.h"
#include "host/texts/host_texts.h"

namespace fs = std::filesystem;

namespace {

constexpr int kInteractiveOpMode = 0;

// Far's question: 'Copy "Notes.txt" to:' for one item, 'Copy 2 items to:' for more.
std::string Prompt(bool move, const std::vector<ListedItem*>& items) {
    // A single item is named in the question, while two or more give only their number, so
    // items[0] needs a list that is not empty; CopyBetweenPluginPanels returns before this when
    // nothing is picked.
    if (items.size() == 1)
        return HostSaysWith(move ? HostText::MoveOneTo : HostText::CopyOneTo,
                            {DisplayFromOem(items[0]->name)});
    return HostSaysWith(move ? HostText::MoveManyTo : HostText::CopyManyTo,
                        {std::to_string(items.size())});
}

// The items of the operation as Far picks them: the selection, or the one under the cursor.
std::vector<ListedItem*> PickedItems(FullScreen& screen, int side) {
    // The result points into slot.listing itself, so it holds only while that vector is not
    // resized or replaced. Selected items win over the cursor; with none selected and the cursor
    // on "..", the index is -1 and the result is empty.
    PanelSlot& slot = screen.session.Slot(side);
    std::vector<ListedItem*> picked;
    for (ListedItem& item : slot.listing)
        if (item.selected) picked.push_back(&item);
    if (!picked.empty()) return picked;
    const int index = ListingIndexAt(slot, screen.sides[side], screen.sides[side].cursor);
    if (index >= 0) picked.push_back(&slot.listing[static_cast<std::size_t>(index)]);
    return picked;
}

std::string CountText(std::size_t count) {
    return std::to_string(count) + (count == 1 ? " item" : " items");
}

// Without a GetFiles export the result is 0, which Done takes as not done. The destination must
// already be OEM text, since it reaches the plug-in unconverted.
int GetFilesTo(FullScreen& screen, int side, const std::vector<ListedItem*>& picked, bool move,
               const std::string& oemDestination, int opMode) {
    HostSession& session = screen.session;
    if (session.Exports().GetFiles == nullptr) return 0;
    OperationItems items(picked);
    // The plug-in gets a writable copy of the path, bounded by kFarPathSize with its closing zero,
    // and not the caller's string.
    char destPath[kFarPathSize];
    std::snprintf(destPath, sizeof destPath, "%s", oemDestination.c_str());
    const HANDLE handle = session.Slot(side).handle;
    const int result = RunOperation(session, [&] {
        return session.Exports().GetFiles(handle, items.Data(), items.Count(), move ? 1 : 0,
                                          destPath, opMode);
    });
    Show("GetFiles(" + CountText(picked.size()) + ", Move " + (move ? "1" : "0") + ", \"" +
         DisplayFromOem(oemDestination) + "\", OpMode " +
         (opMode == OPM_SILENT ? "OPM_SILENT" : "0") + "): " + ResultText(result) + "\n");
    DeselectFinished(picked, items.Items());
    return result;
}

// PutFiles on `target` of the source's items, from `folder` made the current directory.
int PutFilesFrom(FullScreen& screen, int target, const std::vector<ListedItem*>& picked,
                 const fs::path& folder) {
    HostSession& session = screen.session;
    if (session.Exports().PutFiles == nullptr) return 0;
    const std::string folderText = PcFormOf(folder);
    // PutFiles has no argument for a source path, so the plug-in can find the files only through
    // the process's current directory, which must be set before the call.
    if (!SetCurrentDirectoryA(folderText.c_str())) {
        ShowHostError(HostSaysWith(HostText::CannotMakeCurrentFolder, {folderText}));
        return 0;
    }
    OperationItems items(picked);
    const HANDLE handle = session.Slot(target).handle;
    const int result = RunOperation(session, [&] {
        // Move is 0 for F6 too: ThroughTemporaryFolder clears the temporary copies away itself,
        // and DeleteSource deals with the source items.
        return session.Exports().PutFiles(handle, items.Data(), items.Count(), 0,
                                          kInteractiveOpMode);
    });
    // Must come before the caller removes the temporary folder, because Windows does not delete a
    // directory that is a process's current one.
    session.Places().pc.EnterFolder();
    Show("PutFiles(" + CountText(picked.size()) + " from \"" + folderText +
         "\", Move 0, OpMode 0): " + ResultText(result) + "\n");
    return result;
}

int DeleteSource(FullScreen& screen, int side, const std::vector<ListedItem*>& picked) {
    HostSession& session = screen.session;
    if (session.Exports().DeleteFiles == nullptr) return 0;
    OperationItems items(picked);
    const HANDLE handle = session.Slot(side).handle;
    const int result = RunOperation(session, [&] {
        return session.Exports().DeleteFiles(handle, items.Data(), items.Count(), OPM_SILENT);
    });
    Show("DeleteFiles(" + CountText(picked.size()) + ", OPM_SILENT): " + ResultText(result) + "\n");
    return result;
}

// GetFiles' 1 and PutFiles' 1 or 2 say the step was done.
bool Done(int result) {
    return result == 1 || result == 2;
}

void ThroughTemporaryFolder(FullScreen& screen, int side, const std::vector<ListedItem*>& picked,
                            bool move) {
    HostSession& session = screen.session;
    const fs::path folder = MakeFarTempFolder(session.Places().tempRoot);
    if (folder.empty()) {
        ShowHostError(HostSaysWith(HostText::CannotMakeTempFolder,
                                   {Utf8FromPath(session.Places().tempRoot)}));
        return;
    }
    // GetFiles wants the path in OEM and SetCurrentDirectoryA wants it in ANSI, so only this
    // string is converted, in place; PutFilesFrom makes its own from `folder`.
    std::string oemFolder = PcFormOf(folder);
    CharToOemA(oemFolder.c_str(), &oemFolder[0]);
    // Move is false here even for a move. The source must keep its items until PutFiles has
    // succeeded on the other panel, and only then does DeleteSource run.
    bool done = Done(GetFilesTo(screen, side, picked, false, oemFolder, OPM_SILENT));
    done = done && Done(PutFilesFrom(screen, OtherSide(side), picked, folder));
    if (done && move) done = Done(DeleteSource(screen, side, picked));
    if (done)
        for (ListedItem* item : picked) item->selected = false;
    // Reached after a failed step as well as a finished one. With the error code passed in, a file
    // that cannot be removed raises no exception.
    std::error_code error;
    fs::remove_all(folder, error);
}

}  // namespace

void CopyBetweenPluginPanels(FullScreen& screen, bool move) {
    HostSession& session = screen.session;
    const int side = ActiveSide(screen);
    const int other = OtherSide(side);
    const std::vector<ListedItem*> picked = PickedItems(screen, side);
    if (picked.empty()) return;
    InputBoxModel box;
    box.title = HostSays(move ? HostText::RenameMoveTitle : HostText::CopyTitle);
    box.prompt = Prompt(move, picked);
    box.text = DisplayFromOem(session.Describe(other).CurDir);
    const std::string offered = box.text;
    const Reply reply = RunInputBox(screen.talk.Io(), MainScreenBackground(screen), box);
    if (reply.kind != Reply::Kind::Text || reply.text.empty()) return;
    // The texts are compared exactly as displayed: an untouched box takes the temporary folder,
    // and a change of even one character makes the reply a PC path.
    if (reply.text == offered)
        ThroughTemporaryFolder(screen, side, picked, move);
    else
        GetFilesTo(screen, side, picked, move, OemFromDisplay(reply.text), kInteractiveOpMode);
    // Done whatever the result was, since a step that failed partway may have changed either side.
    // `picked` must not be used from here on.
    for (int each : {side, other}) session.Read(each);
    TakeBothSides(screen);
}
