// Where commands and answers come from: a person at a terminal, or a session script. Both
// hand the panel commands to the host one line at a time and answer the plug-in's questions;
// the script also checks that every question was expected and every answer was used.
#pragma once

#include <istream>
#include <memory>
#include <string>
#include <vector>

#include "host/far/operation_keyboard.h"
#include "host/far/text_box.h"
#include "host/screen/input_box.h"

struct Reply {
    enum class Kind { Button, Escape, Text };
    Kind kind = Kind::Escape;
    int button = -1;   // Button: 0-based
    std::string text;  // Text: UTF-8, as typed
};

struct Question {
    std::vector<std::string> buttons;  // UTF-8 labels
    bool wantsText = false;            // an input line: a text answers it
    // What the question looks like, for a host that draws it: the message box, or (wantsText)
    // the input box with the line's first text.
    TextBox box;
    InputBoxModel input;
};

// Far's Message and InputBox open with the focus on their first button, so Enter presses it; on
// an input line it takes the field as it stands.
constexpr int kDefaultButton = 0;

class Conversation {
public:
    virtual ~Conversation() = default;
    // The next command line, without its line end; false at the end (or after a failure).
    virtual bool NextCommand(std::string& command) = 0;
    virtual Reply Answer(const Question& question) = 0;
    // A session fails on an unscripted question, a left-over answer or a broken line; a person
    // is asked again instead.
    virtual bool Failed() const = 0;
    virtual const std::string& Failure() const = 0;
    virtual bool Interactive() const = 0;
    // The keys a person presses while an operation runs; null when no one types them.
    virtual OperationKeyboard* Keyboard() { return nullptr; }
    // A box with no buttons (the progress box, a "please wait"): a host that draws puts it on
    // the screen and leaves it there; the line host has shown it as text already.
    virtual void ShowBox(const TextBox&) {}
};

// Commands and answers typed at the terminal (standard input).
std::unique_ptr<Conversation> MakeTerminalConversation();
// The same from other input: lines from `lines`, and the keys during an operation from
// `keyboard` (null for none).
std::unique_ptr<Conversation> MakeTerminalConversation(std::istream& lines,
                                                       std::unique_ptr<OperationKeyboard> keyboard);

// Commands and answers from a session script; false with a message when it cannot be read.
std::unique_ptr<Conversation> MakeScriptConversation(const std::string& path, std::string* error);

// Parses the answer part of a line ("2", "esc", a button label, or for an input line the text)
// against `question`; false when it names no button.
bool ParseReply(const std::string& answer, const Question& question, Reply& reply);
