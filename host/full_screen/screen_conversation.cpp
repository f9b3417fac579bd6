/*
 * Shows the plug-in's questions as boxes over the background picture and switches the Esc watch
 * around them. Start and Stop act only on a change of `taking_`, so repeated calls are harmless.
 */
#include "host/full_screen/screen_conversation.h"

#include "host/far/console_keys.h"
#include "host/screen/message_box.h"

Reply ScreenConversation::Answer(const Question& question) {
    // The box's own keys are read from the screen; the watch goes on when it is answered.
    const bool watching = keyboard_.Taking();
    // Pause clears the state that Taking reports, so it had to be saved first; otherwise a watch
    // that was off would be started, or a running one lost.
    keyboard_.Pause();
    const Reply reply = AnswerOnScreen(question);
    if (watching) keyboard_.Start();
    return reply;
}

Reply ScreenConversation::AnswerOnScreen(const Question& question) {
    if (question.wantsText) return RunInputBox(io_, under_, question.input);
    Reply reply;
    const int button = RunMessageBox(io_, under_, question.box);
    // A negative result means no button was chosen, and the reply keeps its default kind.
    if (button >= 0) {
        reply.kind = Reply::Kind::Button;
        reply.button = button;
    }
    return reply;
}

void ScreenConversation::ShowBox(const TextBox& box) {
    ShowOver(io_, under_, [&box](ScreenBuffer& screen) { DrawMessageBox(screen, box, -1); });
}

void ScreenConversation::Keys::Start() {
    if (taking_) return;
    taking_ = true;
    io_.WatchForEscape(QueueEscapeKeystroke);
}

void ScreenConversation::Keys::Stop() {
    if (!taking_) return;
    taking_ = false;
    io_.StopWatchingForEscape();
}
