// The terminal the full-screen host runs on, taken through curses for the whole run.
#pragma once

#include <memory>
#include <string>

#include "host/full_screen/screen_conversation.h"

// The terminal taken for the whole run, before the plug-in starts (its start-up may ask
// something), and the conversation that answers the plug-in's questions with boxes on it. The
// terminal is given back when the object goes.
class FullScreenTerminal {
public:
    // Null, with a message, when there is no terminal to draw on.
    static std::unique_ptr<FullScreenTerminal> Start(std::string& error);
    ~FullScreenTerminal();
    ScreenConversation& Talk() { return *talk_; }

private:
    FullScreenTerminal() = default;
    std::unique_ptr<ScreenIo> io_;
    std::unique_ptr<ScreenConversation> talk_;
};
