// The plug-in's questions on the full screen: each Message with buttons and each InputBox is a
// box over the panels, answered with Far's keys; a box without buttons (the progress box) is
// drawn and left there. While an operation runs, the keys pressed are looked at whenever the
// plug-in draws: an Esc among them is its request to stop, as the console input holds it in Far.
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
    class Keys : public OperationKeyboard {
    public:
        explicit Keys(ScreenIo& io) : io_(io) {}
        void Start() override { taking_ = true; }
        bool EscapePressed() override;
        void Pause() override { taking_ = false; }
        void Stop() override { taking_ = false; }
        bool Taking() const override { return taking_; }

    private:
        ScreenIo& io_;
        bool taking_ = false;
    };

    ScreenIo& io_;
    Keys keyboard_;
    Background under_;
    std::string failure_;
};
