#include "host/full_screen/screen_conversation.h"

#include "host/screen/message_box.h"

Reply ScreenConversation::Answer(const Question& question) {
    if (question.wantsText) return RunInputBox(io_, under_, question.input);
    Reply reply;
    const int button = RunMessageBox(io_, under_, question.box);
    if (button >= 0) {
        reply.kind = Reply::Kind::Button;
        reply.button = button;
    }
    return reply;
}

void ScreenConversation::ShowBox(const TextBox& box) {
    ScreenBuffer screen;
    if (DrawBackground(io_, under_, screen)) DrawMessageBox(screen, box, -1);
    io_.Show(screen);
}

// Every key waiting is taken; the others are dropped as the plug-in's own check drops them.
bool ScreenConversation::Keys::EscapePressed() {
    bool escape = false;
    for (KeyPress press = io_.KeyIfAny(); press.key != Key::None; press = io_.KeyIfAny())
        if (IsKey(press, Key::Escape)) escape = true;
    return escape;
}
