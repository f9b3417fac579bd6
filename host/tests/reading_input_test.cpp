// How typed and scripted lines become keys and answers.
#include <gtest/gtest.h>

#include <iostream>
#include <sstream>

#include "far/plugin_interface.h"
#include "host/commands/key_names.h"
#include "host/sessions/conversation.h"

namespace {

// Modifiers come first, joined by '+', and the key's own name stands last; the result is a virtual
// key plus the PKF_ bits. F1 is 0x70, so F3 gives 0x72 and F12 gives 0x7B. A letter gives its
// upper-case code, so "ctrl+r" yields 'R'.
TEST(KeyNames, NamesBecomeVirtualKeysAndControlState) {
    struct Case {
        const char* name;
        int virtualKey;
        unsigned controlState;
    };
    const Case cases[] = {
        {"shift+f3", 0x72, PKF_SHIFT},
        {"F3", 0x72, 0},
        {"ctrl+shift+f12", 0x7B, PKF_CONTROL | PKF_SHIFT},
        {"alt+del", 0x2E, PKF_ALT},
        {"ctrl+r", 'R', PKF_CONTROL},
        {"enter", 0x0D, 0},
        {"7", '7', 0},
    };
    for (const Case& c : cases) {
        FarKey key;
        ASSERT_TRUE(ParseKeyName(c.name, key)) << c.name;
        EXPECT_EQ(c.virtualKey, key.virtualKey) << c.name;
        EXPECT_EQ(c.controlState, key.controlState) << c.name;
    }
    // Each of these breaks a rule: an empty name, a function key outside F1 to F12, a modifier
    // with no key after it, an unknown modifier, a part after the key, and a word that names no
    // key.
    for (const char* bad : {"", "f13", "f0", "shift+", "hyper+f3", "shift+f3+x", "xx"}) {
        FarKey key;
        EXPECT_FALSE(ParseKeyName(bad, key)) << bad;
    }
}

TEST(Replies, NumbersFromOneLabelsWithoutHotKeyMarksHotLettersAndEscape) {
    Question question;
    question.buttons = {"&Overwrite", "S&kip", "Cancel"};
    struct Case {
        const char* answer;
        bool parses;
        Reply::Kind kind;
        int button;
    };
    // Typed numbers count from one and Reply::button from zero, so "3" gives 2 and "4" is past the
    // last of the three buttons. "s" gives nothing although Skip starts with it, because its mark
    // stands before the k.
    const Case cases[] = {
        {"1", true, Reply::Kind::Button, 0},         {"3", true, Reply::Kind::Button, 2},
        {"overwrite", true, Reply::Kind::Button, 0}, {"SKIP", true, Reply::Kind::Button, 1},
        {"esc", true, Reply::Kind::Escape, -1},      {"0", false, Reply::Kind::Escape, -1},
        {"4", false, Reply::Kind::Escape, -1},       {"&Overwrite", false, Reply::Kind::Escape, -1},
        {"", false, Reply::Kind::Escape, -1},
        // A button's hot letter, in either case, as Far takes it; a letter no button has is none.
        {"o", true, Reply::Kind::Button, 0},         {"K", true, Reply::Kind::Button, 1},
        {"c", false, Reply::Kind::Escape, -1},       {"s", false, Reply::Kind::Escape, -1},
    };
    for (const Case& c : cases) {
        Reply reply;
        ASSERT_EQ(c.parses, ParseReply(c.answer, question, reply)) << c.answer;
        // The kind and button of a row that must not parse are only filler, so they are not
        // compared.
        if (!c.parses) continue;
        EXPECT_EQ(c.kind, reply.kind) << c.answer;
        EXPECT_EQ(c.button, reply.button) << c.answer;
    }
}

// Spaces at either end stay part of the text, but the word esc is still taken as Escape and not as
// text.
TEST(Replies, AnInputLineTakesTheTextAsTyped) {
    Question question;
    question.wantsText = true;
    Reply reply;
    ASSERT_TRUE(ParseReply("  New folder ", question, reply));
    EXPECT_EQ(Reply::Kind::Text, reply.kind);
    EXPECT_EQ("  New folder ", reply.text);
    ASSERT_TRUE(ParseReply("ESC", question, reply));
    EXPECT_EQ(Reply::Kind::Escape, reply.kind);
}

// At the terminal, Enter on an input line keeps the text it shows (the Ok of Far's field), and
// a typed text replaces it.
TEST(Replies, AtTheTerminalAnEmptyLineKeepsTheInputLine) {
    Question question;
    question.wantsText = true;
    question.buttons = {"Ok", "Cancel"};
    std::istringstream typed("\nNew name\n");
    // The conversation made without arguments reads std::cin, so the stream borrows the buffer of
    // `typed`. The old buffer has to go back before `typed` is destroyed, or std::cin would be
    // left pointing at a dead one.
    std::streambuf* keyboard = std::cin.rdbuf(typed.rdbuf());
    ::testing::internal::CaptureStdout();
    std::unique_ptr<Conversation> person = MakeTerminalConversation();
    Reply kept = person->Answer(question);
    Reply replaced = person->Answer(question);
    ::testing::internal::GetCapturedStdout();
    std::cin.rdbuf(keyboard);
    EXPECT_EQ(Reply::Kind::Button, kept.kind);
    EXPECT_EQ(0, kept.button);
    EXPECT_EQ(Reply::Kind::Text, replaced.kind);
    EXPECT_EQ("New name", replaced.text);
}

}  // namespace
