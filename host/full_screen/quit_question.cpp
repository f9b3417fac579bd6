#include "host/full_screen/quit_question.h"

#include "host/screen/size_notice.h"

namespace {

const char kTitle[] = "Quit";
const char kQuestion[] = "Do you want to quit FAR?";
const char kYes[] = "&Yes";
const char kNo[] = "&No";
constexpr int kYesButton = 0;

}  // namespace

bool AskToQuit(FullScreen& screen) {
    // Below Far's size the size notice covers the screen and the question could not be seen:
    // there F10 quits at once.
    int width = 0;
    int height = 0;
    screen.talk.Io().Size(width, height);
    ScreenBuffer size;
    size.width = width;
    size.height = height;
    if (!ScreenBigEnough(size)) return true;
    TextBox box;
    box.title = kTitle;
    box.body.push_back({BoxLine::Kind::Text, kQuestion});
    box.buttons = {kYes, kNo};
    return RunMessageBox(screen.talk.Io(), MainScreenBackground(screen), box) == kYesButton;
}
