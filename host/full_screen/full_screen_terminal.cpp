#include "host/full_screen/full_screen_terminal.h"

#include "host/screen/size_notice_guard.h"
#include "host/sessions/transcript.h"
#include "host/terminal/terminal.h"

std::unique_ptr<FullScreenTerminal> FullScreenTerminal::Start(std::string& error) {
    std::unique_ptr<ScreenIo> io = StartTerminal();
    if (!io) {
        error = "the full-screen host needs a terminal";
        return nullptr;
    }
    std::unique_ptr<FullScreenTerminal> terminal(new FullScreenTerminal);
    terminal->io_ = std::make_unique<SizeNoticeGuard>(std::move(io));
    terminal->talk_ = std::make_unique<ScreenConversation>(*terminal->io_);
    // What the line host would print goes nowhere while the panels fill the terminal.
    SetTranscriptMuted(true);
    return terminal;
}

FullScreenTerminal::~FullScreenTerminal() {
    talk_.reset();
    io_.reset();
    SetTranscriptMuted(false);
    // What went wrong after the last box (while the panels closed) is told on the terminal.
    for (const std::string& error : TakeErrorsWhileMuted()) ShowHostError(error);
}
