#include "host/full_screen/quit_question.h"

namespace {

const char kTitle[] = "Quit";
const char kQuestion[] = "Do you want to quit FAR?";
const char kYes[] = "&Yes";
const char kNo[] = "&No";
constexpr int kYesButton = 0;

}  // namespace

bool AskToQuit(FullScreen& screen) {
    TextBox box;
    box.title = kTitle;
    box.body.push_back({BoxLine::Kind::Text, kQuestion});
    box.buttons = {kYes, kNo};
    return RunMessageBox(screen.talk.Io(), MainScreenBackground(screen), box) == kYesButton;
}
