/*
 * Runs the two-panel screen: it opens the plug-in, then draws, waits for a key, acts on it and
 * shows errors until the user quits or a stop is requested. TakeFullScreenKey offers a key to one
 * taker after another, and the first that accepts it ends the search. Plain cursor keys and the
 * command line come before the plug-in, and the plug-in before quick search and the other host
 * keys. The functions called share the FullScreen object, whose quit flag ends the loop.
 */
#include "host/full_screen/full_screen_host.h"

#include <optional>

#include "host/commands/key_names.h"
#include "host/full_screen/command_line.h"
#include "host/full_screen/cursor_moves.h"
#include "host/full_screen/file_keys.h"
#include "host/full_screen/folder_keys.h"
#include "host/full_screen/full_screen_state.h"
#include "host/full_screen/help_viewer.h"
#include "host/full_screen/info_side.h"
#include "host/full_screen/menu_bar.h"
#include "host/full_screen/menus.h"
#include "host/full_screen/panel_layout_keys.h"
#include "host/full_screen/quick_search.h"
#include "host/full_screen/quit_question.h"
#include "host/full_screen/sort_keys.h"
#include "host/full_screen/user_menu.h"
#include "host/full_screen/view_keys.h"
#include "host/run/stop_request.h"
#include "host/sessions/transcript.h"
#include "host/texts/host_texts.h"

namespace {

std::optional<CursorMove> CursorMoveOf(const KeyPress& press) {
    // A modifier makes it a different key: Shift+Down selects and Ctrl+PgUp goes up a folder, so
    // both must get past this to the later tests.
    if (press.modifiers != 0) return std::nullopt;
    switch (press.key) {
        case Key::Up:
            return CursorMove::Up;
        case Key::Down:
            return CursorMove::Down;
        case Key::PageUp:
            return CursorMove::PageUp;
        case Key::PageDown:
            return CursorMove::PageDown;
        case Key::Home:
            return CursorMove::Home;
        case Key::End:
            return CursorMove::End;
        default:
            return std::nullopt;
    }
}

// The key as the line host names it for ProcessKey ("shift+f3"); empty for one Far would not
// hand a plug-in.
std::string FarKeyName(const KeyPress& press) {
    // The prefixes are added in a fixed order, ctrl, alt, shift, whatever the key. Ctrl+Shift+F3
    // gives "ctrl+shift+f3" and Ctrl+R gives "ctrl+r".
    std::string name;
    if (press.modifiers & kCtrl) name += "ctrl+";
    if (press.modifiers & kAlt) name += "alt+";
    if (press.modifiers & kShift) name += "shift+";
    if (const int number = FunctionKeyNumber(press.key)) return name + "f" + std::to_string(number);
    // Only characters below 128 get through, which keeps tolower within its range and lets the
    // character fit in one char. A letter without Ctrl gets no name, so it is not offered to the
    // plug-in.
    if (press.key == Key::Character && (press.modifiers & kCtrl) && press.character < 128)
        return name + static_cast<char>(std::tolower(static_cast<int>(press.character)));
    return std::string();
}

// Far hands every key on a plug-in panel to ProcessKey first (PKF_PREPROCESS, then plainly);
// only a key the plug-in leaves is Far's.
bool PluginTakesKey(FullScreen& screen, const KeyPress& press) {
    const int side = ActiveSide(screen);
    if (!ShowsPlugin(screen, side) || screen.session.Exports().ProcessKey == nullptr) return false;
    FarKey key;
    const std::string name = FarKeyName(press);
    if (name.empty() || !ParseKeyName(name, key)) return false;
    HANDLE handle = screen.session.Slot(side).handle;
    const auto processKey = screen.session.Exports().ProcessKey;
    // The second call is made only when the first returns 0, so a key the plug-in takes in the
    // preprocess call does not reach it twice.
    return processKey(handle, key.virtualKey | PKF_PREPROCESS, key.controlState) != 0 ||
           processKey(handle, key.virtualKey, key.controlState) != 0;
}

void StepKeyBar(FullScreen& screen) {
    switch (screen.keyBar) {
        case KeyBarModifier::None:
            screen.keyBar = KeyBarModifier::Shift;
            break;
        case KeyBarModifier::Shift:
            screen.keyBar = KeyBarModifier::Alt;
            break;
        case KeyBarModifier::Alt:
            screen.keyBar = KeyBarModifier::Ctrl;
            break;
        case KeyBarModifier::Ctrl:
            screen.keyBar = KeyBarModifier::None;
            break;
    }
}

}  // namespace

// The order of the tests decides who gets a key. Ctrl+B, plain cursor keys and whatever the
// command line accepts never reach the plug-in; moving a test changes that.
void TakeFullScreenKey(FullScreen& screen, const KeyPress& press) {
    if (IsCtrlLetter(press, 'B')) {
        StepKeyBar(screen);
        return;
    }
    // Any other key brings the plain bar back.
    screen.keyBar = KeyBarModifier::None;
    if (std::optional<CursorMove> move = CursorMoveOf(press)) {
        MoveCursor(screen.sides[ActiveSide(screen)], *move, VisibleRows(screen));
        return;
    }
    // With text on the line, Enter, Esc and Backspace end here; on an empty line they are
    // declined, and Enter goes on to EnterKey.
    if (CommandLineKey(screen, press)) return;
    if (PluginTakesKey(screen, press)) {
        // ProcessKey tells only that the key was taken, not what it changed, so both sides are
        // taken again.
        TakeBothSides(screen);
        return;
    }
    if (StartsQuickSearch(press)) {
        // The key that closed the search goes through the whole chain from the top, as if it had
        // just been pressed; without a closing key nothing more happens.
        if (const std::optional<KeyPress> closing = RunQuickSearch(screen, press))
            TakeFullScreenKey(screen, *closing);
        return;
    }
    if (IsKey(press, Key::Tab)) {
        OtherPanelKey(screen);
    } else if (IsKey(press, Key::Enter)) {
        EnterKey(screen);
    } else if (IsKey(press, Key::Insert)) {
        ToggleSelectionKey(screen, true);
    } else if (IsKey(press, Key::Down, kShift) || IsKey(press, Key::Up, kShift)) {
        ToggleSelectionKey(screen, press.key == Key::Down);
    } else if (press.key == Key::Character && press.modifiers == 0 && press.character == U'+') {
        // Reached only while the command line is empty. After "cd a" has been typed,
        // CommandLineKey has already added the "+" to the line.
        SelectByMaskKey(screen, true);
    } else if (press.key == Key::Character && press.modifiers == 0 && press.character == U'-') {
        SelectByMaskKey(screen, false);
    } else if (press.key == Key::Character && press.modifiers == 0 && press.character == U'*') {
        InvertSelectionKey(screen);
    } else if (IsCtrlLetter(press, 'R')) {
        RereadKey(screen);
    } else if (IsCtrlLetter(press, '\\')) {
        RootKey(screen);
    } else if (IsKey(press, Key::F5) || IsKey(press, Key::F6)) {
        CopyKey(screen, press.key == Key::F6);
    } else if (IsKey(press, Key::F7)) {
        MakeFolderKey(screen);
    } else if (IsKey(press, Key::F8)) {
        DeleteKey(screen);
    } else if (IsKey(press, Key::F10)) {
        // Only sets the flag; RunFullScreen sees it before the next wait and does the closing
        // down.
        screen.quit = AskToQuit(screen);
    } else if (IsKey(press, Key::F1)) {
        HelpKey(screen);
    } else if (IsKey(press, Key::F3)) {
        ViewKey(screen);
    } else if (IsKey(press, Key::F4)) {
        EditKey(screen);
    } else if (IsKey(press, Key::F1, kAlt) || IsKey(press, Key::F2, kAlt)) {
        DiskMenuKey(screen, press.key == Key::F1 ? 0 : 1);
    } else if (IsKey(press, Key::F11)) {
        PluginsMenuKey(screen);
    } else if (IsCtrlLetter(press, 'L')) {
        InformationKey(screen);
    } else if (IsKey(press, Key::PageUp, kCtrl)) {
        UpFolderKey(screen);
    } else if (IsKey(press, Key::PageDown, kCtrl)) {
        IntoFolderKey(screen);
    } else if (IsCtrlLetter(press, 'U')) {
        SwapPanelsKey(screen);
    } else if (IsCtrlLetter(press, 'O')) {
        OwnScreenKey(screen);
    } else if (IsKey(press, Key::F1, kCtrl) || IsKey(press, Key::F2, kCtrl)) {
        // F1 stands for side 0 and F2 for side 1, the same numbering as in the disk menu keys
        // above.
        HidePanelKey(screen, press.key == Key::F1 ? 0 : 1);
    } else if (const std::optional<SortMode> mode = SortModeOfKey(press)) {
        SortKey(screen, *mode);
    } else if (IsKey(press, Key::F12, kCtrl)) {
        SortMenuKey(screen);
    } else if (IsKey(press, Key::F9)) {
        MenuBarKey(screen);
    } else if (IsKey(press, Key::F2)) {
        UserMenuKey(screen);
    }
}

namespace {

// What the host found wrong while a key was taken (a fault of the plug-in, a command that could
// not run) in a box of its own, as the line host puts it in the transcript.
void ShowHostErrors(FullScreen& screen) {
    const std::vector<std::string> errors = TakeErrorsWhileMuted();
    if (!errors.empty()) ShowNotice(screen, HostSays(HostText::HostErrorsTitle), errors, true);
}

}  // namespace

void RunFullScreen(HostSession& session, ScreenConversation& talk) {
    FullScreen screen(session, talk);
    // Set before the plug-in is opened, because opening it may already put up a box, which needs
    // the panels behind it.
    talk.SetBackground(MainScreenBackground(screen));
    FollowAnotherPanelRedraws(screen);
    constexpr int kPluginSide = 1;
    session.SetActive(kPluginSide);
    // Without an entry in the disk menu nothing is opened; the sides are still taken below, so the
    // screen starts either way.
    if (!session.Menus().disk.empty()) session.Open(OPEN_DISKMENU, 0);
    TakeBothSides(screen);
    ShowHostErrors(screen);
    // Both conditions are tested between keys, so a key being handled is finished first, along
    // with its error box.
    while (!screen.quit && !StopRequested()) {
        // The screen is drawn before every wait, so a key's function can change the state and
        // leave showing the result to this line.
        ShowOver(talk.Io(), MainScreenBackground(screen), nullptr);
        TakeFullScreenKey(screen, talk.Io().WaitForKey());
        ShowHostErrors(screen);
    }
    // The session is shut down while screen still exists and panel redraws are still followed;
    // only then is the following ended.
    session.RequestQuit();
    session.ShutDown();
    StopFollowingAnotherPanel(session);
    // talk belongs to the caller and outlives screen, so it must not keep a background made from
    // screen.
    talk.SetBackground(nullptr);
}
