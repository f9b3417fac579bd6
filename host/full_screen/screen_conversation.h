// The plug-in's questions on the full screen: each Message with buttons and each InputBox is a
// box over the panels, answered with Far's keys; a box without buttons (the progress box) is
// drawn and left there. While an operation runs, an Esc pressed goes into the console input at
// once, where the plug-in's check for a stop request finds it, as in Far.
#pragma once

#include <string>

#include "host/full_screen/modal_boxes.h"
#include "host/sessions/conversation.h"

class ScreenConversation : public Conversation {
public:
    explicit ScreenConversation(ScreenIo& io) : io_(io), keyboard_(io) {}

    // The picture the boxes go over; the host sets it as its panels change.
    void SetBackground(Background under) { under_ = std::move(under); }
    ScreenIo& Io() { return io_; }

    // Commands come from the keys, not from lines.
    bool NextCommand(std::string&) override { return false; }
    Reply Answer(const Question& question) override;
    bool Failed() const override { return false; }
    const std::string& Failure() const override { return failure_; }
    bool Interactive() const override { return true; }
    OperationKeyboard* Keyboard() override { return &keyboard_; }
    void ShowBox(const TextBox& box) override;

private:
    Reply AnswerOnScreen(const Question& question);

    // The screen's watch for Esc, on while the operation runs and off while it asks something.
    class Keys : public OperationKeyboard {
    public:
        explicit Keys(ScreenIo& io) : io_(io) {}
        ~Keys() override { Stop(); }
        void Start() override;
        // Always false: the watch has put each Esc into the console input already.
        bool EscapePressed() override { return false; }
        void Pause() override { Stop(); }
        void Stop() override;
        bool Taking() const override { return taking_; }
        bool FeedsConsoleInput() const override { return true; }

    private:
        ScreenIo& io_;
        bool taking_ = false;
    };

    ScreenIo& io_;
    Keys keyboard_;
    Background under_;
    std::string failure_;
};
