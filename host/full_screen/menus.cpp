#include "host/full_screen/menus.h"

#include <algorithm>
#include <cctype>

#include "host/commands/panel_commands.h"
#include "host/far/display_text.h"
#include "host/full_screen/info_side.h"
#include "host/screen/utf8_characters.h"
#include "host/texts/host_texts.h"

namespace {

constexpr int kPcItem = 0;
constexpr int kHighestDigit = 9;

int Count(const MenuModel& menu) {
    return static_cast<int>(menu.items.size());
}

bool Choosable(const MenuModel& menu, int index) {
    return index >= 0 && index < Count(menu) &&
           !menu.items[static_cast<std::size_t>(index)].separator &&
           !menu.items[static_cast<std::size_t>(index)].disabled;
}

// The next item that can be chosen from `from` in the direction of `step`; `from` when none.
int StepFrom(const MenuModel& menu, int from, int step) {
    for (int at = from + step; at >= 0 && at < Count(menu); at += step)
        if (Choosable(menu, at)) return at;
    return from;
}

int HotKeyItem(const MenuModel& menu, char32_t typed) {
    const char32_t wanted = LowerCaseLetter(typed);
    for (int i = 0; i < Count(menu); ++i)
        if (MenuHotKey(menu.items[static_cast<std::size_t>(i)]) == wanted) return i;
    return -1;
}

// The side's panel after a menu's choice: the cursor stays where it was when the side still
// holds what it held (a plug-in that refused to close, the PC folder chosen again).
void OpenInto(FullScreen& screen, int side, const std::string& command) {
    const HANDLE before = screen.session.Slot(side).handle;
    screen.session.SetActive(side);
    if (!command.empty()) RunCommand(screen.session, command);
    TakeSide(screen, side, screen.session.Slot(side).handle == before);
}

}  // namespace

int RunMenu(ScreenIo& io, const Background& under, MenuModel menu) {
    if (!Choosable(menu, menu.cursor)) menu.cursor = StepFrom(menu, -1, 1);
    for (;;) {
        ShowOver(io, under, [&](ScreenBuffer& screen) { DrawMenuBox(screen, menu); });
        const KeyPress press = io.WaitForKey();
        switch (press.key) {
            case Key::Escape:
                return -1;
            case Key::Enter:
                if (Choosable(menu, menu.cursor)) return menu.cursor;
                break;
            case Key::Up:
                menu.cursor = StepFrom(menu, menu.cursor, -1);
                break;
            case Key::Down:
                menu.cursor = StepFrom(menu, menu.cursor, 1);
                break;
            case Key::Home:
            case Key::PageUp:
                menu.cursor = StepFrom(menu, -1, 1);
                break;
            case Key::End:
            case Key::PageDown:
                menu.cursor = StepFrom(menu, Count(menu), -1);
                break;
            case Key::Character:
                // Far's menus take a hot key with Alt held as well.
                if ((press.modifiers & kCtrl) == 0) {
                    const int item = HotKeyItem(menu, press.character);
                    if (item >= 0) return item;
                }
                break;
            default:
                break;
        }
    }
}

std::vector<int> DiskMenuDigits(const std::vector<int>& hotkeys) {
    const auto given = [](int hotkey) { return hotkey >= 1 && hotkey <= kHighestDigit; };
    bool taken[kHighestDigit + 1] = {};
    for (int hotkey : hotkeys)
        if (given(hotkey)) taken[hotkey] = true;
    std::vector<int> digits;
    int next = 1;
    for (int hotkey : hotkeys) {
        if (given(hotkey)) {
            digits.push_back(hotkey);
            continue;
        }
        while (next <= kHighestDigit && taken[next]) ++next;
        if (next > kHighestDigit) {
            digits.push_back(0);
            continue;
        }
        taken[next] = true;
        digits.push_back(next);
    }
    return digits;
}

std::vector<MenuItem> DiskMenuItems(const std::string& pcPath, const MenuEntries& menus) {
    std::vector<MenuItem> items;
    const bool withLetter = pcPath.size() >= 2 && pcPath[1] == ':' &&
                            std::isalpha(static_cast<unsigned char>(pcPath[0]));
    if (withLetter)
        items.push_back(
            {pcPath.substr(0, 2) + " " + HostSays(HostText::PcFolder) + "  " + pcPath, 0, false});
    else
        items.push_back({std::string(HostSays(HostText::PcFolder)) + "  " + pcPath, 0, false});
    items.push_back({"", -1, true});
    std::vector<int> hotkeys = menus.diskHotkeys;
    hotkeys.resize(menus.disk.size(), 0);
    const std::vector<int> digits = DiskMenuDigits(hotkeys);
    for (std::size_t i = 0; i < menus.disk.size(); ++i) {
        const std::string text = DisplayFromOem(menus.disk[i]);
        if (digits[i] != 0)
            items.push_back({std::to_string(digits[i]) + ": " + text, 0, false});
        else
            items.push_back({"   " + text, -1, false});
    }
    // Without plug-in entries the separator would end the menu.
    if (menus.disk.empty()) items.pop_back();
    return items;
}

void DiskMenuKey(FullScreen& screen, int side) {
    HostSession& session = screen.session;
    MenuModel menu;
    menu.title = HostSays(HostText::DiskMenuTitle);
    menu.place = side == 0 ? MenuPlace::LeftPanel : MenuPlace::RightPanel;
    menu.items = DiskMenuItems(DisplayFromOem(session.Places().pc.OemForm()), session.Menus());
    // The cursor starts on what the side shows, as Far's starts on the panel's drive.
    if (ShowsPlugin(screen, side) && !session.Menus().disk.empty())
        menu.cursor = kFirstPluginDiskItem;
    const int chosen = RunMenu(screen.talk.Io(), MainScreenBackground(screen), menu);
    if (chosen < 0) return;
    // The side becomes a file panel again where the information panel covered it.
    if (screen.informationOf == OtherSide(side)) CloseInformation(screen);
    if (chosen == kPcItem) {
        OpenInto(screen, side, ShowsPlugin(screen, side) ? "close" : "");
        return;
    }
    OpenInto(screen, side, "open disk " + std::to_string(chosen - kFirstPluginDiskItem));
}

void PluginsMenuKey(FullScreen& screen) {
    const std::vector<std::string>& entries = screen.session.Menus().plugins;
    if (entries.empty()) return;
    MenuModel menu;
    menu.title = HostSays(HostText::PluginsMenuTitle);
    // Far's plug-ins menu shows the hot keys a person gave the entries (F4 in the menu); the
    // host keeps none, so the entries have none.
    for (const std::string& entry : entries) menu.items.push_back({DisplayFromOem(entry), -1});
    const int chosen = RunMenu(screen.talk.Io(), MainScreenBackground(screen), menu);
    if (chosen < 0) return;
    OpenInto(screen, ActiveSide(screen), "open plugins " + std::to_string(chosen));
}
