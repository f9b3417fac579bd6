// Esc pressed at the terminal while an operation runs: it reaches the console input as a key
// press, as Far's keyboard puts it there, the terminal echoes nothing meanwhile, and it reads
// lines again for a question, after the operation and on the ways out of the process. The
// terminal is a pseudo-terminal of the test's own. (The Windows console holds the keys itself;
// there the host has nothing to do.)
#ifndef _WIN32

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <istream>

#include "host/commands/command_support.h"
#include "host/far/progress_boxes.h"
#include "host/sessions/conversation.h"
#include "host/sessions/terminal_keyboard.h"
#include "platform/win32.h"

namespace {

// A pseudo-terminal: the test types at `keys`, the host reads at `terminal`.
class PseudoTerminal {
public:
    PseudoTerminal() {
        keys = posix_openpt(O_RDWR | O_NOCTTY);
        if (keys < 0 || grantpt(keys) != 0 || unlockpt(keys) != 0) return;
        terminal = open(ptsname(keys), O_RDWR | O_NOCTTY);
    }
    ~PseudoTerminal() {
        if (terminal >= 0) close(terminal);
        if (keys >= 0) close(keys);
    }
    PseudoTerminal(const PseudoTerminal&) = delete;
    PseudoTerminal& operator=(const PseudoTerminal&) = delete;

    void Type(const std::string& bytes) const {
        ASSERT_EQ(static_cast<ssize_t>(bytes.size()), write(keys, bytes.data(), bytes.size()));
        // The terminal's side holds them once it polls readable (or, reading lines, at once).
        pollfd ready = {terminal, POLLIN, 0};
        poll(&ready, 1, 1000);
    }

    // What the terminal showed back (its echo), without waiting.
    std::string Echoed() const {
        std::string echoed;
        char bytes[256];
        pollfd ready = {keys, POLLIN, 0};
        while (poll(&ready, 1, 0) == 1 && (ready.revents & POLLIN) != 0) {
            ssize_t count = read(keys, bytes, sizeof bytes);
            if (count <= 0) break;
            echoed.append(bytes, static_cast<std::size_t>(count));
        }
        return echoed;
    }

    bool ReadsLines() const {
        termios settings = {};
        tcgetattr(terminal, &settings);
        return (settings.c_lflag & ICANON) != 0 && (settings.c_lflag & ECHO) != 0;
    }

    int keys = -1;
    int terminal = -1;
};

// Lines for the questions, one at a time, each noting whether the terminal read lines when the
// host took it.
class LinesNotingTheTerminal : public std::streambuf {
public:
    LinesNotingTheTerminal(std::vector<std::string> lines, const PseudoTerminal& terminal)
        : lines_(std::move(lines)), terminal_(terminal) {}

    std::vector<bool> takenReadingLines;

protected:
    int_type underflow() override {
        if (next_ >= lines_.size()) return traits_type::eof();
        takenReadingLines.push_back(terminal_.ReadsLines());
        current_ = lines_[next_++] + "\n";
        setg(&current_[0], &current_[0], &current_[0] + current_.size());
        return traits_type::to_int_type(current_[0]);
    }

private:
    std::vector<std::string> lines_;
    std::size_t next_ = 0;
    std::string current_;
    const PseudoTerminal& terminal_;
};

// Takes what is queued up to and including an Esc press, as the plug-in's cancel check does.
bool TakeEscapePress() {
    HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
    for (;;) {
        INPUT_RECORD record;
        DWORD count = 0;
        if (!PeekConsoleInputA(input, &record, 1, &count) || count == 0) return false;
        ReadConsoleInputA(input, &record, 1, &count);
        if (record.EventType == KEY_EVENT && record.Event.KeyEvent.bKeyDown &&
            record.Event.KeyEvent.wVirtualKeyCode == VK_ESCAPE)
            return true;
    }
}

class OperationKeyboardTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_GE(pty.terminal, 0) << "no pseudo-terminal";
        FlushConsoleInputBuffer(GetStdHandle(STD_INPUT_HANDLE));
        SetProgressPolicy(ProgressPolicy::All);
    }
    void TearDown() override { SetProgressPolicy(ProgressPolicy::Ends); }

    PseudoTerminal pty;
};

// A copy as the plug-in runs it: the destination asked first, then a progress box per chunk and
// a look for Esc after each, stopping at the first.
TEST_F(OperationKeyboardTest, EscTypedDuringACopyStopsItAtTheNextBox) {
    LinesNotingTheTerminal typed({""}, pty);
    std::istream lines(&typed);
    std::unique_ptr<Conversation> person =
        MakeTerminalConversation(lines, MakeTerminalKeyboard(pty.terminal));
    PluginModule module;
    HostSession session(module, *person);

    int boxesDrawn = 0;
    bool stopped = false;
    bool readingLinesDuringTheCopy = true;
    ::testing::internal::CaptureStdout();
    RunOperation(session, [&] {
        Question destination;
        destination.wantsText = true;
        destination.buttons = {"Ok", "Cancel"};
        person->Answer(destination);
        readingLinesDuringTheCopy = pty.ReadsLines();
        for (boxesDrawn = 1; boxesDrawn <= 6 && !stopped; ++boxesDrawn) {
            if (boxesDrawn == 3) pty.Type("\x1B");
            ShowProgressBox("box " + std::to_string(boxesDrawn) + "\n");
            stopped = TakeEscapePress();
        }
        return 1;
    });
    std::string shown = ::testing::internal::GetCapturedStdout();

    EXPECT_TRUE(stopped);
    EXPECT_EQ(4, boxesDrawn);  // one past the box that stopped it
    EXPECT_NE(std::string::npos, shown.find("box 3\n(Esc pressed at progress box 3)\n")) << shown;
    EXPECT_EQ(std::string::npos, shown.find("left the Esc")) << shown;
    EXPECT_EQ("", pty.Echoed());
    // The question read a line; the copy took single keys; afterwards lines again.
    EXPECT_EQ(std::vector<bool>{true}, typed.takenReadingLines);
    EXPECT_FALSE(readingLinesDuringTheCopy);
    EXPECT_TRUE(pty.ReadsLines());
}

TEST_F(OperationKeyboardTest, OnlyTheEscKeyItselfIsAnEsc) {
    struct Case {
        const char* typed;
        bool escape;
    };
    const Case cases[] = {
        {"\x1B", true},    {"x\x1B", true},   {"\x1B\x1B", true},
        {"\x1B[A", false}, {"\x1BOP", false}, {"\x1B[15~", false},
        {"\x1Bx", false},  {"list\n", false}, {"", false},
    };
    std::unique_ptr<OperationKeyboard> keyboard = MakeTerminalKeyboard(pty.terminal);
    ASSERT_TRUE(keyboard);
    keyboard->Start();
    for (const Case& c : cases) {
        if (*c.typed != '\0') pty.Type(c.typed);
        EXPECT_EQ(c.escape, keyboard->EscapePressed()) << ::testing::PrintToString(c.typed);
        // Taken: the next look finds nothing.
        EXPECT_FALSE(keyboard->EscapePressed()) << ::testing::PrintToString(c.typed);
    }
    keyboard->Stop();
    EXPECT_EQ("", pty.Echoed());
}

TEST_F(OperationKeyboardTest, PipedInputIsNoKeyboard) {
    int ends[2];
    ASSERT_EQ(0, pipe(ends));
    EXPECT_FALSE(MakeTerminalKeyboard(ends[0]));
    close(ends[0]);
    close(ends[1]);
}

using OperationKeyboardDeathTest = OperationKeyboardTest;

// The ways out that skip the end of the operation leave a terminal that reads lines and echoes.
TEST_F(OperationKeyboardDeathTest, EveryWayOutPutsTheTerminalBack) {
    // Forked, so that the child's terminal is this test's own.
    GTEST_FLAG_SET(death_test_style, "fast");
    std::unique_ptr<OperationKeyboard> keyboard = MakeTerminalKeyboard(pty.terminal);
    ASSERT_TRUE(keyboard);
    EXPECT_EXIT(
        {
            keyboard->Start();
            std::raise(SIGTERM);
        },
        ::testing::KilledBySignal(SIGTERM), "");
    EXPECT_TRUE(pty.ReadsLines());
    EXPECT_EXIT(
        {
            keyboard->Start();
            std::exit(7);
        },
        ::testing::ExitedWithCode(7), "");
    EXPECT_TRUE(pty.ReadsLines());
    EXPECT_EXIT(
        {
            keyboard->Start();
            RestoreTerminalSettings();
            std::_Exit(8);
        },
        ::testing::ExitedWithCode(8), "");
    EXPECT_TRUE(pty.ReadsLines());
}

}  // namespace

#endif
