#include "host/full_screen/quit_question.h"

#include "host/screen/size_notice.h"
#include "host/texts/host_texts.h"

namespace {

constexpr int kYesButton = 0;

}  // namespace

bool AskToQuit(FullScreen& screen) {
    // Below Far's size the size notice covers the screen and the question could not be seen:
    // there F10 quits at once.
    if (!ScreenBigEnough(MeasuredScreen(screen))) return true;
    TextBox box;
    box.title = HostSays(HostText::QuitTitle);
    box.body.push_back({BoxLine::Kind::Text, HostSays(HostText::QuitQuestion)});
    // Far's Yes and No, whose letters answer in either language.
    box.buttons = {HostSays(HostText::ButtonYes), HostSays(HostText::ButtonNo)};
    return RunMessageBox(screen.talk.Io(), MainScreenBackground(screen), box) == kYesButton;
}
