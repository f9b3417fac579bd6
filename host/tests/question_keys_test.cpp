// The keys a person uses at a question, and their words in a session script: Enter presses the
// default button, a line that answers nothing is told once what the box takes, and a script stays
// strict about what stands where an answer belongs.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "host/sessions/conversation.h"
#include "host/tests/temporary_folder.h"

namespace {

// Plays typed lines and session scripts against the host's conversation objects and checks the
// replies that come back. The question builders supply boxes, and TypeAt or PlayScript puts a list
// of them to a single conversation in order, so a line used up by one question is gone for the
// next. Both helpers capture standard output while the questions are asked. TypeAt hands that text
// back with the replies, while PlayScript drops it and reports whether the script failed and why.
Question OverwriteQuestion() {
    Question question;
    question.buttons = {"&Overwrite", "S&kip", "Cancel"};
    return question;
}

// With wantsText set the box takes free text, yet its first button, Ok, is still what an empty
// line presses.
Question InputLine() {
    Question question;
    question.wantsText = true;
    question.buttons = {"Ok", "Cancel"};
    return question;
}

// The replies a person gives by typing `typed` at the terminal, one per question, and what the
// host said meanwhile.
struct Typed {
    std::vector<Reply> replies;
    std::string shown;
};

// The stream is declared before the conversation, so it is destroyed after it. One Answer call may
// read several lines: it goes on until a line answers the question.
Typed TypeAt(const std::string& typed, const std::vector<Question>& questions) {
    std::istringstream lines(typed);
    std::unique_ptr<Conversation> person = MakeTerminalConversation(lines, nullptr);
    Typed result;
    ::testing::internal::CaptureStdout();
    for (const Question& question : questions) result.replies.push_back(person->Answer(question));
    result.shown = ::testing::internal::GetCapturedStdout();
    return result;
}

// The search resumes one character after each hit, so overlapping matches count too: "aa" occurs
// twice in "aaa".
std::size_t Occurrences(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

TEST(QuestionKeys, EnterPressesTheFirstButtonAndTheBoxSaysWhichThatIs) {
    // The second line holds two spaces, which count as Enter even where the box wants text.
    Typed typed = TypeAt("\n  \n", {OverwriteQuestion(), InputLine()});
    for (const Reply& reply : typed.replies) {
        EXPECT_EQ(Reply::Kind::Button, reply.kind);
        EXPECT_EQ(0, reply.button);
    }
    EXPECT_NE(std::string::npos, typed.shown.find("Enter = Overwrite)> ")) << typed.shown;
}

TEST(QuestionKeys, ACommandAtAQuestionIsToldOnceWhatAnswersIt) {
    // Three lines answer nothing before "skip" presses button 1. The first of them gets the full
    // explanation and the other two the short reminder, hence the counts 1 and 2 below.
    Typed typed = TypeAt("list\ncopy Notes.txt\nup\nskip\n", {OverwriteQuestion()});
    ASSERT_EQ(1u, typed.replies.size());
    EXPECT_EQ(Reply::Kind::Button, typed.replies[0].kind);
    EXPECT_EQ(1, typed.replies[0].button);
    EXPECT_EQ(1u, Occurrences(typed.shown,
                              "a question is open: answer with 1..3, a label, or esc "
                              "(Enter = Overwrite)\n"))
        << typed.shown;
    EXPECT_EQ(2u, Occurrences(typed.shown, "> (1..3, a label, or esc)\n")) << typed.shown;
    EXPECT_EQ(std::string::npos, typed.shown.find("no such button")) << typed.shown;
}

// Typed or piped in, the words of a session script answer as they do in a script: "input TEXT"
// gives an input line the text alone, and a comment line answers nothing.
TEST(QuestionKeys, AtTheTerminalTheScriptsAnswerWordsAnswerToo) {
    Typed typed = TypeAt("input New Stuff\nanswer 2\n# skip it\nanswer\ninput x\nk\n",
                         {InputLine(), OverwriteQuestion(), InputLine(), OverwriteQuestion()});
    ASSERT_EQ(4u, typed.replies.size());
    EXPECT_EQ(Reply::Kind::Text, typed.replies[0].kind);
    EXPECT_EQ("New Stuff", typed.replies[0].text);
    EXPECT_EQ(Reply::Kind::Button, typed.replies[1].kind);
    EXPECT_EQ(1, typed.replies[1].button);
    // "answer" alone is Enter: the input line's text kept.
    EXPECT_EQ(Reply::Kind::Button, typed.replies[2].kind);
    EXPECT_EQ(0, typed.replies[2].button);
    // "input" at a question of buttons is told, and the next line answers.
    EXPECT_EQ(Reply::Kind::Button, typed.replies[3].kind);
    EXPECT_EQ(1, typed.replies[3].button);
    EXPECT_NE(std::string::npos,
              typed.shown.find("an input line answers a question that wants a button\n"))
        << typed.shown;
}

TEST(QuestionKeys, TheEscKeyThenEnterIsEsc) {
    // 0x1B is the character the Esc key sends. A line holding just that is an escape at an input
    // line too, not a one-character text.
    Typed typed = TypeAt("\x1B\n\x1B\n", {OverwriteQuestion(), InputLine()});
    for (const Reply& reply : typed.replies) EXPECT_EQ(Reply::Kind::Escape, reply.kind);
}

// A session script: its lines, then the replies to `questions` and whether it failed.
struct Scripted {
    std::vector<Reply> replies;
    bool failed = false;
    std::string failure;
};

Scripted PlayScript(const std::string& script, const std::vector<Question>& questions) {
    TemporaryFolder folder;
    std::string path = folder.path + "/questions.session";
    // The temporary stream is closed at the end of this statement, so the whole script is on disk
    // before the session opens it.
    std::ofstream(path, std::ios::binary) << script;
    std::string error;
    std::unique_ptr<Conversation> session = MakeScriptConversation(path, &error);
    // An ASSERT cannot stand here, because it returns no value and this function must return one;
    // the null check below does the leaving.
    EXPECT_TRUE(session) << error;
    Scripted result;
    if (!session) return result;
    ::testing::internal::CaptureStdout();
    for (const Question& question : questions) result.replies.push_back(session->Answer(question));
    ::testing::internal::GetCapturedStdout();
    // Asked after the questions, since a misplaced line comes to light when an answer is looked
    // for.
    result.failed = session->Failed();
    result.failure = session->Failure();
    return result;
}

TEST(QuestionKeys, InAScriptAnswerAloneIsEnterAndBlankLinesAnswerNothing) {
    // The empty line, the comment and the line of spaces are passed over, so three answers remain
    // for three questions: Enter, Enter, and "2", which is button index 1.
    Scripted played = PlayScript("answer\n\n# comment\n   \nanswer\nanswer 2\n",
                                 {OverwriteQuestion(), InputLine(), OverwriteQuestion()});
    ASSERT_FALSE(played.failed) << played.failure;
    ASSERT_EQ(3u, played.replies.size());
    EXPECT_EQ(Reply::Kind::Button, played.replies[0].kind);
    EXPECT_EQ(0, played.replies[0].button);
    EXPECT_EQ(Reply::Kind::Button, played.replies[1].kind);
    EXPECT_EQ(0, played.replies[1].button);
    EXPECT_EQ(1, played.replies[2].button);
}

TEST(QuestionKeys, AScriptStillFailsOnACommandWhereAnAnswerBelongs) {
    // The valid answer on the second line does not rescue the script: "list" is not skipped in
    // search of it.
    Scripted played = PlayScript("list\nanswer 1\n", {OverwriteQuestion()});
    EXPECT_TRUE(played.failed);
    EXPECT_NE(std::string::npos,
              played.failure.find("\"list\" comes where the plug-in asks a question"))
        << played.failure;
}

}  // namespace
