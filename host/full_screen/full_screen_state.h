// What the full-screen host keeps between keys: the session it drives, the two sides as the
// screen shows them (a side holds the plug-in's panel when the session has one open there, else
// the PC folder), and what goes over them. Its parts (the file keys, the menus, the viewer, the
// help) each take this state and a key.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "host/far/host_session.h"
#include "host/full_screen/panel_sort.h"
#include "host/full_screen/screen_conversation.h"
#include "host/screen/file_panel.h"
#include "host/screen/info_panel.h"
#include "host/screen/key_bar.h"

struct FullScreen {
    FullScreen(HostSession& session_, ScreenConversation& talk_) : session(session_), talk(talk_) {}
    HostSession& session;
    ScreenConversation& talk;
    PanelModel sides[kPanelCount];
    // Each side's key bar as its plug-in panel described it when the side was last taken: the
    // description is not asked for at every key, since the plug-in may ask the device for it.
    KeyBarLabels keyBars[kPanelCount];
    // The bar shown for a modifier the terminal cannot report held (Ctrl+B steps through them).
    KeyBarModifier keyBar = KeyBarModifier::None;
    // What is typed on the command line (UTF-8).
    std::string command;
    // The side whose information panel (Ctrl+L) is shown on the other side, or -1.
    int informationOf = -1;
    // Its lines as they were last taken (see info_side.h for when).
    std::vector<InfoRow> information;
    // Each side's sort mode (Ctrl+F3 ... Ctrl+F7), the PC folder's and the plug-in's alike.
    PanelSort sorts[kPanelCount];
    // A side hidden by Ctrl+F1 / Ctrl+F2.
    bool hidden[kPanelCount] = {false, false};
    // The plug-in panel each side showed when it was last taken, and the PC folder it was opened
    // from, where the side goes back when the panel is left by "..".
    HANDLE shownPlugin[kPanelCount] = {nullptr, nullptr};
    std::filesystem::path openedFrom[kPanelCount];
    // Enter on a file says once that the host runs no programs.
    bool toldNoPrograms = false;
    bool quit = false;
};

inline int OtherSide(int side) {
    return side == 0 ? 1 : 0;
}

int ActiveSide(const FullScreen& screen);

bool ShowsPlugin(const FullScreen& screen, int side);

// The side drawn afresh from what the session and the PC folder hold now. `keepCursor` keeps
// the cursor's row (after Ctrl+R or an operation); else the first row (a new folder).
void TakeSide(FullScreen& screen, int side, bool keepCursor);
// Both sides, after anything that may have changed files on either.
void TakeBothSides(FullScreen& screen);
// Every side that shows the PC folder, from its first row: the PC folder has changed.
void TakePcSides(FullScreen& screen);
// The cursor put on the row named `name` (UTF-8), when the side has one.
void PutCursorOn(FullScreen& screen, int side, const std::string& name);

// The terminal's size as it is now, in a screen without cells: enough to place the panels and
// to tell whether Far's screen fits.
ScreenBuffer MeasuredScreen(FullScreen& screen);
// The item rows a panel shows on the terminal as it is now.
int VisibleRows(FullScreen& screen);

// The main picture: both panels (or an information panel on one side), the command line and the
// key bar. The boxes go over it.
void DrawMainScreen(FullScreen& screen, ScreenBuffer& buffer);
// The same, as the boxes' background; also what the conversation draws its boxes over.
Background MainScreenBackground(FullScreen& screen);

// Far's own message box over the panels, with one OK button.
void ShowNotice(FullScreen& screen, const std::string& title, const std::vector<std::string>& lines,
                bool warning = false);

// The names (UTF-8) the next operation on `side` works on, as Far picks them: the selected
// items, or else the one under the cursor; empty on "..". `selected` says which it is.
std::vector<std::string> OperationNames(FullScreen& screen, int side, bool& selected);

// The item under the cursor of a plug-in side as the line commands take it: by its place in the
// listing ("@3", quoted), since two device names that the OEM code page spells alike show as one
// name and a name would give the first of them. Empty on "..".
std::string CursorItemWord(FullScreen& screen, int side);
