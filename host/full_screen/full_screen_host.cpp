#include "host/full_screen/full_screen_host.h"

#include <optional>

#include "host/commands/panel_commands.h"
#include "host/far/display_text.h"
#include "host/far/text_box.h"
#include "host/full_screen/cursor_moves.h"
#include "host/full_screen/panel_models.h"
#include "host/pc/pc_entries.h"
#include "host/screen/message_box.h"
#include "host/screen/panel_screen.h"
#include "host/screen/size_notice.h"
#include "host/sessions/transcript.h"
#include "host/terminal/terminal.h"

namespace {

constexpr int kPcPanel = 0;
constexpr int kPluginPanel = 1;

struct FullScreen {
    HostSession& session;
    PanelModel panels[kPanelCount];
    int active = kPluginPanel;
    std::optional<TextBox> box;  // a message over the panels until a key closes it
};

std::string PcPath(HostSession& session) {
    return DisplayFromOem(session.Places().pc.OemForm());
}

void ReadPcPanel(FullScreen& screen) {
    PanelModel& panel = screen.panels[kPcPanel];
    const int cursor = panel.cursor;
    const int top = panel.topRow;
    panel = PcPanelModel(ListPcFolder(screen.session.Places().pc.Folder()), PcPath(screen.session));
    panel.cursor = cursor;
    panel.topRow = top;
}

// The plug-in panel as the session keeps it after its last read; `keepCursor` after Ctrl+R and
// Insert, the first row after a change of folder.
void TakePluginPanel(FullScreen& screen, bool keepCursor) {
    PanelModel& panel = screen.panels[kPluginPanel];
    const int cursor = keepCursor ? panel.cursor : 0;
    const int top = keepCursor ? panel.topRow : 0;
    const PanelSlot& slot = screen.session.Slot(kPluginPanel);
    panel = screen.session.IsOpen(kPluginPanel) ? PluginPanelModel(slot, slot.title) : PanelModel{};
    panel.cursor = cursor;
    panel.topRow = top;
}

KeyBarLabels ActiveKeyBar(FullScreen& screen) {
    if (screen.active != kPluginPanel || !screen.session.IsOpen(kPluginPanel)) return {};
    return KeyBarFromPlugin(screen.session.Describe(kPluginPanel).KeyBar);
}

void Draw(FullScreen& screen) {
    int width = 0;
    int height = 0;
    TerminalSize(width, height);
    ScreenBuffer buffer = MakeScreen(width, height);
    if (!ScreenBigEnough(buffer)) {
        DrawSizeNotice(buffer);
        ShowOnTerminal(buffer);
        return;
    }
    PanelScreen model;
    model.left = screen.panels[kPcPanel];
    model.right = screen.panels[kPluginPanel];
    model.left.active = screen.active == kPcPanel;
    model.right.active = screen.active == kPluginPanel;
    model.prompt = PcPath(screen.session) + ">";
    model.keyBar = ActiveKeyBar(screen);
    DrawPanelScreen(buffer, model);
    if (screen.box) DrawMessageBox(buffer, *screen.box, 0);
    ShowOnTerminal(buffer);
}

int VisibleRows() {
    int width = 0;
    int height = 0;
    TerminalSize(width, height);
    const ScreenBuffer probe = MakeScreen(width, height);
    return PanelItemRows(LeftPanelArea(probe).height);
}

void NotYetHere(FullScreen& screen) {
    TextBox box;
    box.title = "Trellon";
    box.body.push_back({BoxLine::Kind::Text, "not yet in the full-screen host"});
    box.buttons.push_back("OK");
    screen.box = box;
}

// Enter on the plug-in panel: a folder (or "..") is entered through the line host's own command,
// so that both hosts take the same steps with the plug-in.
void EnterOnPluginPanel(FullScreen& screen) {
    HostSession& session = screen.session;
    if (!session.IsOpen(kPluginPanel)) return;
    const PanelSlot& slot = session.Slot(kPluginPanel);
    const int cursor = screen.panels[kPluginPanel].cursor;
    const int index = ListingIndexAt(slot, cursor);
    if (index < 0) {
        if (!slot.withDots || cursor != 0) return;
        RunCommand(session, "up");
    } else {
        const ListedItem& item = slot.listing[index];
        if ((item.attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
            NotYetHere(screen);
            return;
        }
        RunCommand(session, "enter " + DisplayFromOem(item.name));
    }
    TakePluginPanel(screen, false);
}

void ToggleSelection(FullScreen& screen) {
    PanelModel& panel = screen.panels[screen.active];
    if (screen.active == kPluginPanel) {
        PanelSlot& slot = screen.session.Slot(kPluginPanel);
        const int index = ListingIndexAt(slot, panel.cursor);
        if (index >= 0) slot.listing[index].selected = !slot.listing[index].selected;
        TakePluginPanel(screen, true);
    } else {
        const int index = panel.cursor - (panel.parentRow ? 1 : 0);
        if (index >= 0 && index < static_cast<int>(panel.rows.size()))
            panel.rows[index].selected = !panel.rows[index].selected;
    }
    MoveCursor(screen.panels[screen.active], CursorMove::Down, VisibleRows());
}

void Reread(FullScreen& screen) {
    if (screen.active == kPcPanel) {
        ReadPcPanel(screen);
        return;
    }
    if (screen.session.IsOpen(kPluginPanel)) screen.session.Read(kPluginPanel);
    TakePluginPanel(screen, true);
}

std::optional<CursorMove> CursorMoveOf(TerminalKey key) {
    switch (key) {
        case TerminalKey::Up:
            return CursorMove::Up;
        case TerminalKey::Down:
            return CursorMove::Down;
        case TerminalKey::PageUp:
            return CursorMove::PageUp;
        case TerminalKey::PageDown:
            return CursorMove::PageDown;
        case TerminalKey::Home:
            return CursorMove::Home;
        case TerminalKey::End:
            return CursorMove::End;
        default:
            return std::nullopt;
    }
}

// False when the key ends the host.
bool TakeKey(FullScreen& screen, TerminalKey key) {
    if (screen.box) {
        if (key == TerminalKey::Enter || key == TerminalKey::Escape) screen.box.reset();
        return true;
    }
    if (std::optional<CursorMove> move = CursorMoveOf(key)) {
        MoveCursor(screen.panels[screen.active], *move, VisibleRows());
        return true;
    }
    switch (key) {
        case TerminalKey::Tab:
            screen.active = screen.active == kPcPanel ? kPluginPanel : kPcPanel;
            break;
        case TerminalKey::Enter:
            if (screen.active == kPluginPanel) EnterOnPluginPanel(screen);
            break;
        case TerminalKey::Insert:
            ToggleSelection(screen);
            break;
        case TerminalKey::CtrlR:
            Reread(screen);
            break;
        case TerminalKey::F3:
        case TerminalKey::F4:
        case TerminalKey::F5:
        case TerminalKey::F6:
        case TerminalKey::F7:
        case TerminalKey::F8:
            NotYetHere(screen);
            break;
        case TerminalKey::F10:
            return false;
        default:
            break;
    }
    return true;
}

}  // namespace

bool RunFullScreen(HostSession& session, std::string& error) {
    // What the line host would print goes nowhere while the panels fill the terminal.
    SetTranscriptMuted(true);
    if (!StartTerminal()) {
        SetTranscriptMuted(false);
        session.RequestQuit();
        error = "the full-screen host needs a terminal";
        return false;
    }
    FullScreen screen{session, {}, kPluginPanel, std::nullopt};
    session.SetActive(kPluginPanel);
    if (!session.Menus().disk.empty()) session.Open(OPEN_DISKMENU, 0);
    ReadPcPanel(screen);
    TakePluginPanel(screen, false);
    Draw(screen);
    for (;;) {
        const TerminalKey key = ReadTerminalKey();
        if (!TakeKey(screen, key)) break;
        Draw(screen);
    }
    StopTerminal();
    SetTranscriptMuted(false);
    session.RequestQuit();
    return true;
}
