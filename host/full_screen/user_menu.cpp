#include "host/full_screen/user_menu.h"

#include "host/full_screen/menus.h"
#include "host/texts/host_texts.h"

namespace {

// The width Far gives an empty menu, so that its title has room.
const char kEmptyRow[] = "                    ";

}  // namespace

void UserMenuKey(FullScreen& screen) {
    MenuModel menu;
    menu.title = HostSays(HostText::UserMenuTitle);
    MenuItem empty;
    empty.text = kEmptyRow;
    empty.disabled = true;
    menu.items.push_back(empty);
    RunMenu(screen.talk.Io(), MainScreenBackground(screen), menu);
}
