/*
 * Feeds the host commands and answers from two sources behind one interface: a person typing
 * lines, or a script read in whole beforehand. Both take the words "answer" and "input" through
 * AnswerFromWords, which leaves finding the button to ParseReply. They part ways on input that
 * does not fit: the terminal asks again, while the script records a failure, gives no more
 * commands and answers Esc. Commands and answers come from the same run of lines, so the host's
 * order of calls decides how a line is read.
 */
#include "host/sessions/conversation.h"

#include <cctype>
#include <fstream>
#include <iostream>

#include "host/far/text_box.h"
#include "host/screen/hot_letters.h"
#include "host/screen/utf8_characters.h"
#include "host/sessions/terminal_keyboard.h"
#include "host/sessions/transcript.h"

namespace {

const char kAnswerWord[] = "answer";
const char kInputWord[] = "input";
const char kEscapeWord[] = "esc";
const char kCommentMark = '#';
// The file descriptor of standard input, where the person types.
constexpr int kStandardInput = 0;

// Works byte by byte; the cast is needed because tolower is undefined for a negative char, which
// UTF-8 bytes can be.
std::string Lowered(const std::string& text) {
    std::string lowered(text);
    for (char& c : lowered) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lowered;
}

// The carriage return counts as a blank, so a script with CRLF line ends gives the same commands.
std::string Trimmed(const std::string& text) {
    std::size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return std::string();
    std::size_t last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

// "answer 2" -> "2"; the word must stand alone.
bool StartsWithWord(const std::string& line, const std::string& word, std::string& rest) {
    if (line.compare(0, word.size(), word) != 0) return false;
    if (line.size() == word.size()) {
        rest.clear();
        return true;
    }
    if (line[word.size()] != ' ' && line[word.size()] != '\t') return false;
    // Just one separator goes, so "input" followed by two blanks and a text keeps the second blank
    // as part of the text.
    rest = line.substr(word.size() + 1);
    return true;
}

// Esc pressed at the terminal and then Enter: the line holds the key's ESC and nothing else.
bool OnlyEscapeKeys(const std::string& line) {
    const char kEscapeKey = '\x1B';
    return line.find(kEscapeKey) != std::string::npos &&
           line.find_first_not_of("\x1B \t\r") == std::string::npos;
}

// Enter at a question.
Reply DefaultReply() {
    Reply reply;
    reply.kind = Reply::Kind::Button;
    reply.button = kDefaultButton;
    return reply;
}

// "1..3", or "1" for a box with one button.
std::string ButtonNumbers(const Question& question) {
    std::string last = std::to_string(question.buttons.size());
    return question.buttons.size() == 1 ? last : "1.." + last;
}

// The question must have a button, as the first is read unchecked. Input lines don't get here:
// ParseReply takes whatever text they are given.
std::string DefaultLabel(const Question& question) {
    return ButtonLabel(question.buttons[static_cast<std::size_t>(kDefaultButton)]);
}

// NoWords leaves the line to the caller: the terminal tries it as a bare answer, the script fails.
// Answered means the reply is filled in, Wrong that the problem is.
enum class WordsAnswer { NoWords, Answered, Wrong };

// "answer [BUTTON]" (alone: Enter) and "input TEXT", the words a session script answers with.
// The terminal takes them too, so that a script piped into the line host answers as it does with
// --session. `line` is trimmed; `problem` says what is wrong with words that answer nothing.
WordsAnswer AnswerFromWords(const std::string& line, const Question& question, Reply& reply,
                            std::string& problem) {
    std::string rest;
    if (StartsWithWord(line, kInputWord, rest)) {
        if (!question.wantsText) {
            problem = "an input line answers a question that wants a button";
            return WordsAnswer::Wrong;
        }
        reply = Reply{};
        reply.kind = Reply::Kind::Text;
        // "input" alone gives an empty text, unlike Enter, which gives the default button and so
        // keeps the field as it stands.
        reply.text = rest;
        return WordsAnswer::Answered;
    }
    if (!StartsWithWord(line, kAnswerWord, rest)) return WordsAnswer::NoWords;
    if (Trimmed(rest).empty()) {
        reply = DefaultReply();
        return WordsAnswer::Answered;
    }
    // With wantsText left on, ParseReply would turn "answer 1" into the text "1"; the copy makes
    // it look for a button or esc.
    Question buttonsOnly = question;
    buttonsOnly.wantsText = false;
    if (!ParseReply(Trimmed(rest), buttonsOnly, reply)) {
        problem = "\"" + rest + "\" names no button";
        return WordsAnswer::Wrong;
    }
    return WordsAnswer::Answered;
}

// A question answered at the terminal while an operation runs needs lines, not single keys;
// the operation's keys are taken again once it is answered.
class LinesForAQuestion {
public:
    // Remembers the keyboard only if it was taking keys, so that the destructor does not start one
    // that was idle.
    explicit LinesForAQuestion(OperationKeyboard* keyboard)
        : keyboard_(keyboard != nullptr && keyboard->Taking() ? keyboard : nullptr) {
        if (keyboard_ != nullptr) keyboard_->Pause();
    }
    ~LinesForAQuestion() {
        if (keyboard_ != nullptr) keyboard_->Start();
    }
    LinesForAQuestion(const LinesForAQuestion&) = delete;
    LinesForAQuestion& operator=(const LinesForAQuestion&) = delete;

private:
    OperationKeyboard* keyboard_;
};

// The stream is borrowed and must outlive this object; the keyboard is owned and may be null.
class TerminalConversation : public Conversation {
public:
    TerminalConversation(std::istream& lines, std::unique_ptr<OperationKeyboard> keyboard)
        : lines_(lines), keyboard_(std::move(keyboard)) {}

    bool NextCommand(std::string& command) override {
        for (;;) {
            Show("> ");
            FlushTranscript();
            std::string line;
            if (!std::getline(lines_, line)) {
                // Ends the line the prompt was left on.
                Show("\n");
                return false;
            }
            command = Trimmed(line);
            if (!command.empty() && command[0] != kCommentMark) return true;
        }
    }

    Reply Answer(const Question& question) override {
        // Stands outside the loop, so the keys stay paused through repeated prompts and are taken
        // again on whichever return is reached.
        LinesForAQuestion lines(keyboard_.get());
        bool told = false;
        for (;;) {
            Show(question.wantsText
                     ? "text (Enter keeps the text shown, esc cancels)> "
                     : "answer (number, label or esc; Enter = " + DefaultLabel(question) + ")> ");
            FlushTranscript();
            std::string line;
            // The end of input is the Esc of a person who left.
            if (!std::getline(lines_, line)) return Reply{};
            // Enter presses the default button; on an input line it takes the field as it
            // stands, its first text included.
            if (Trimmed(line).empty()) return DefaultReply();
            // A comment, as between commands: a script piped in may have one anywhere.
            if (Trimmed(line)[0] == kCommentMark) continue;
            // Must come before the text is parsed, or an input line would take the ESC byte as its
            // text.
            if (OnlyEscapeKeys(line)) return Reply{};
            Reply reply;
            std::string problem;
            // The words come first, even on an input line: to enter the text "answer me" a person
            // types "input answer me".
            switch (AnswerFromWords(Trimmed(line), question, reply, problem)) {
                case WordsAnswer::Answered:
                    return reply;
                case WordsAnswer::Wrong:
                    Show(problem + "\n");
                    // Goes round the loop to a new prompt, while the break below leaves just the
                    // switch.
                    continue;
                case WordsAnswer::NoWords:
                    break;
            }
            // An input line gets the line untrimmed, since blanks at its ends belong to the text.
            // So "esc" cancels there only without blanks around it.
            if (ParseReply(question.wantsText ? line : Trimmed(line), question, reply))
                return reply;
            // Most likely a command typed while the box waits: say once what the box takes.
            if (!told)
                Show("a question is open: answer with " + ButtonNumbers(question) +
                     ", a label, or esc (Enter = " + DefaultLabel(question) + ")\n");
            else
                Show("(" + ButtonNumbers(question) + ", a label, or esc)\n");
            told = true;
        }
    }

    bool Failed() const override { return false; }
    const std::string& Failure() const override { return failure_; }
    bool Interactive() const override { return true; }
    OperationKeyboard* Keyboard() override { return keyboard_.get(); }

private:
    std::istream& lines_;
    std::unique_ptr<OperationKeyboard> keyboard_;
    // Stays empty; Failure returns a reference and needs something to refer to.
    std::string failure_;
};

// Commands and answers share one position in the lines, so a question too many or too few shows up
// as a line of the wrong sort. After the first failure no more lines are read.
class ScriptConversation : public Conversation {
public:
    explicit ScriptConversation(std::vector<std::string> lines) : lines_(std::move(lines)) {}

    bool NextCommand(std::string& command) override {
        if (failed_) return false;
        std::size_t number = 0;
        std::string line;
        if (!NextLine(line, number)) return false;
        std::string rest;
        // An answer where a command is due means fewer questions were asked than scripted. No
        // command can therefore begin with either word.
        if (StartsWithWord(line, kAnswerWord, rest) || StartsWithWord(line, kInputWord, rest)) {
            Fail("line " + std::to_string(number) + ": \"" + line +
                 "\" answers no question (an answer left over)");
            return false;
        }
        Show("> " + line + "\n");
        command = line;
        return true;
    }

    Reply Answer(const Question& question) override {
        if (failed_) return Reply{};
        std::size_t number = 0;
        std::string line;
        if (!NextLine(line, number)) {
            Fail("the script ends where the plug-in asks a question (no answer scripted)");
            return Reply{};
        }
        Reply reply;
        std::string problem;
        const WordsAnswer words = AnswerFromWords(line, question, reply, problem);
        // A script has to spell the word out: "answer 2" is taken, while a bare "2", good enough
        // at the terminal, fails here.
        if (words == WordsAnswer::NoWords) {
            Fail("line " + std::to_string(number) + ": \"" + line +
                 "\" comes where the plug-in asks a question (no answer scripted)");
            return Reply{};
        }
        Show("> " + line + "\n");
        if (words == WordsAnswer::Wrong) {
            Fail("line " + std::to_string(number) + ": " + problem);
            return Reply{};
        }
        return reply;
    }

    bool Failed() const override { return failed_; }
    const std::string& Failure() const override { return failure_; }
    bool Interactive() const override { return false; }

private:
    // The next line that is neither blank nor a comment.
    bool NextLine(std::string& line, std::size_t& number) {
        while (next_ < lines_.size()) {
            line = Trimmed(lines_[next_++]);
            number = next_;
            if (!line.empty() && line[0] != kCommentMark) return true;
        }
        return false;
    }

    void Fail(const std::string& message) {
        // The first failure is kept, as it names the line where script and plug-in parted.
        if (failed_) return;
        failed_ = true;
        failure_ = message;
    }

    std::vector<std::string> lines_;
    std::size_t next_ = 0;
    bool failed_ = false;
    std::string failure_;
};

}  // namespace

// Tries esc, then the text of an input line, then a button's number, label and hot letter. When it
// returns false, the reply is as it was.
bool ParseReply(const std::string& answer, const Question& question, Reply& reply) {
    // Comes before the input line's text, so the word cancels there too; "input esc" enters it as
    // a text.
    if (Lowered(answer) == kEscapeWord) {
        reply = Reply{};
        return true;
    }
    if (question.wantsText) {
        reply.kind = Reply::Kind::Text;
        reply.text = answer;
        return true;
    }
    const int count = static_cast<int>(question.buttons.size());
    // At most three digits, so stoi cannot overflow.
    bool allDigits = !answer.empty() && answer.size() < 4;
    for (char c : answer) allDigits = allDigits && std::isdigit(static_cast<unsigned char>(c));
    if (allDigits) {
        int number = std::stoi(answer);
        // A number out of range is refused here: with three buttons "7" is not tried as a label or
        // hot letter, and "2" gives index 1.
        if (number < 1 || number > count) return false;
        reply.kind = Reply::Kind::Button;
        reply.button = number - 1;
        return true;
    }
    for (int i = 0; i < count; ++i) {
        // Where two buttons share a label, the first one wins.
        if (Lowered(ButtonLabel(question.buttons[static_cast<std::size_t>(i)])) ==
            Lowered(answer)) {
            reply.kind = Reply::Kind::Button;
            reply.button = i;
            return true;
        }
    }
    // A button's hot letter (the one after '&'), as Far takes it.
    const std::u32string typed = DecodeUtf8(answer);
    // Counts characters, not bytes: a Cyrillic letter takes two bytes in UTF-8 but is one hot
    // letter.
    const int pressed = typed.size() == 1 ? ButtonOfHotKey(question.buttons, typed[0]) : -1;
    if (pressed < 0) return false;
    reply.kind = Reply::Kind::Button;
    reply.button = pressed;
    return true;
}

std::unique_ptr<Conversation> MakeTerminalConversation() {
    // The keyboard is null when standard input is no terminal, as with a piped script.
    return MakeTerminalConversation(std::cin, MakeTerminalKeyboard(kStandardInput));
}

std::unique_ptr<Conversation> MakeTerminalConversation(
    std::istream& lines, std::unique_ptr<OperationKeyboard> keyboard) {
    return std::make_unique<TerminalConversation>(lines, std::move(keyboard));
}

std::unique_ptr<Conversation> MakeScriptConversation(const std::string& path, std::string* error) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        if (error) *error = "cannot read the session file " + path;
        return nullptr;
    }
    // The file is read to its end before the session starts, so changing it meanwhile has no
    // effect.
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(file, line)) lines.push_back(line);
    return std::make_unique<ScriptConversation>(std::move(lines));
}
