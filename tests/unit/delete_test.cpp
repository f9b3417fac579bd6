// Deleting files and directories on the device.
#include <cstring>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "hostlink/module_state.h"
#include "lang/message_ids.h"
#include "panel/device_panel.h"
#include "tests/support/plugin_fixture.h"

namespace {

// The panel stands in C:\Work\, where only Old lists an entry; the fake server answers any other
// pattern with an empty listing until a test adds more.
class Delete : public PanelTest {
protected:
    void SetUp() override {
        PanelTest::SetUp();
        PlaceAt(*panel, "C:\\Work\\");
        server.Directories["C:\\Work\\Old\\*.*"] = {MakeEntryRecord("a", "A")};
    }
    // Takes the items by value, because DeleteFiles needs an array it may write to. The result is
    // what Far would get from the plug-in.
    int Run(std::vector<PluginPanelItem> items, int opMode = 0) {
        return DeleteFiles(handle, items.data(), static_cast<int>(items.size()), opMode);
    }
    // Picks the boxes whose text begins with the given words; finding them further on does not
    // count.
    std::vector<std::string> Questions(const char* start) {
        std::vector<std::string> found;
        for (const std::string& text : host.MessageTexts())
            if (text.rfind(start, 0) == 0) found.push_back(text);
        return found;
    }
};

TEST_F(Delete, AFileAndANonEmptyDirectoryAfterConfirmation) {
    host.MessageAnswers = {0};
    EXPECT_EQ(Run({MakeItem("Notes.txt")}), 1);
    std::vector<HostCall> boxes = host.CallsOf("Message");
    // Stops the test here if a box is missing, since the checks below index into the list. The
    // first box is the confirmation, the second the progress frame.
    ASSERT_GE(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].Text, "msg31\ndelete file Notes.txt");
    EXPECT_EQ(boxes[0].Flags, FMSG_MB_YESNO);
    EXPECT_EQ(boxes[0].ItemsNumber, 2);
    EXPECT_EQ(boxes[1].Text, "Deleting file\nNotes.txt");
    ASSERT_EQ(server.Calls.size(), 1u);
    EXPECT_EQ(server.Calls[0].Operation, "FileDelete");
    EXPECT_EQ(server.Calls[0].Location, 2);
    EXPECT_EQ(server.Calls[0].Path, "C:\\Work\\Notes.txt");

    Forget();
    // Two answers for a folder that holds something: yes to the confirmation, then "delete" to the
    // question that it is not empty.
    host.MessageAnswers = {0, 0};
    EXPECT_EQ(Run({MakeItem("Old", true)}), 1);
    EXPECT_EQ(server.Operations(), (std::vector<std::string>{"ListDirectory", "DirRemove"}));
    EXPECT_EQ(server.Calls[0].Path, "C:\\Work\\Old\\*.*");
    EXPECT_EQ(server.Calls[1].Path, "C:\\Work\\Old");
    // The listing made for the check must be given back, not only read.
    EXPECT_EQ(server.EnumeratorsReleased, 1);
    EXPECT_EQ(Questions("not empty"),
              std::vector<std::string>{"not empty\nC:\\Work\\Old\ndelete\nall\nskip\ncancel"});
    EXPECT_EQ(host.MessageTexts()[0], "msg31\ndelete dir Old");
}

TEST_F(Delete, TheConfirmationDecides) {
    // 1 is the second button and -1 is Esc; both must leave the server without a single call.
    for (int answer : {1, -1}) {
        host.MessageAnswers = {answer};
        EXPECT_EQ(Run({MakeItem("a"), MakeItem("b")}), 0);
        EXPECT_TRUE(server.Calls.empty());
    }
    // The log is not cleared between the two rounds, so the first text is the confirmation of the
    // first one. Several items are counted, not named.
    EXPECT_EQ(host.MessageTexts()[0], "msg31\ndelete 2 items");
    // No answer is scripted for an empty selection or for the drive list, so a question here would
    // fail the test when it is taken down.
    EXPECT_EQ(Run({}), 0);
    PlaceAt(*panel, "");
    EXPECT_EQ(Run({MakeItem("a")}), 0);
}

// Only a folder known to be empty is removed without the question. A check that cannot be made
// counts as "not empty": the pattern does not fit, the listing fails, or the 16-bit count says 0
// (a server's mistake, or 65,536 entries wrapped) while fetching one entry finds one.
TEST_F(Delete, OnlyAFolderKnownToBeEmptyIsRemovedWithoutTheQuestion) {
    struct Case {
        const char* What;
        std::string Folder;
        std::string Name;
        std::deque<HRESULT> Listing;
        std::optional<uint16_t> Announced;
        bool Asked;
    };
    // The names are chosen around the limit of the path field. 53 characters make a path of 257
    // and, with "\\*.*", a pattern of 261; 51 make 255 and 259, which still fits.
    const std::string deep = "C:\\" + std::string(200, 'p') + "\\";  // 204 characters
    const Case cases[] = {
        {"empty", "C:\\Work\\", "Empty", {0}, std::nullopt, false},
        {"holds one", "C:\\Work\\", "Old", {0}, std::nullopt, true},
        {"listing fails", "C:\\Work\\", "Gone", {3}, std::nullopt, true},
        {"count wraps to 0", "C:\\Work\\", "Old", {0}, 0, true},
        {"path fits, pattern does not", deep, std::string(53, 'n'), {0}, std::nullopt, true},
        {"pattern just fits", deep, std::string(51, 'n'), {0}, std::nullopt, false},
    };
    for (const Case& c : cases) {
        Forget();
        PlaceAt(*panel, c.Folder);
        // Replaces the whole list, so that a result left unused by the case before, whose pattern
        // was never sent, cannot reach this one.
        server.Results["ListDirectory"] = c.Listing;
        server.AnnouncedCount = c.Announced;
        host.MessageAnswers = {0, 0};  // delete? yes; not empty: delete
        EXPECT_EQ(Run({MakeItem(c.Name.c_str(), true)}), 1) << c.What;
        EXPECT_EQ(Questions("not empty").size(), c.Asked ? 1u : 0u) << c.What;
        EXPECT_EQ(server.CallsOf("DirRemove").size(), 1u) << c.What;
        // The counters run on through the cases, so a listing left unreleased in one of them shows
        // from there on.
        EXPECT_EQ(server.EnumeratorsCreated, server.EnumeratorsReleased) << c.What;
        // Where the question was not asked its answer is left over, and would confirm the next
        // case in its place.
        host.MessageAnswers.clear();
    }
    server.AnnouncedCount.reset();
}

TEST_F(Delete, SilentModeAsksNothingAndChecksNothing) {
    // The first file fails and the second succeeds. The failure neither asks nor stops the run:
    // the folder and the other file are still sent, and the result is still 1. The folder goes
    // without a listing, although Old is not empty.
    server.Results["FileDelete"] = {5, 0};
    EXPECT_EQ(Run({MakeItem("a"), MakeItem("Old", true), MakeItem("b")}, OPM_SILENT), 1);
    EXPECT_EQ(server.Operations(),
              (std::vector<std::string>{"FileDelete", "DirRemove", "FileDelete"}));
    EXPECT_EQ(host.CallsOf("Message").size(), 3u);  // only the three "Deleting" frames
}

TEST_F(Delete, EveryAnswerOfTheNonEmptyQuestion) {
    struct Case {
        std::deque<int> Answers;  // after the confirmation
        std::vector<std::string> Operations;
    };
    const Case cases[] = {
        {{0, 0}, {"ListDirectory", "DirRemove", "ListDirectory", "DirRemove"}},
        {{1}, {"ListDirectory", "DirRemove", "DirRemove"}},  // all: no more checks
        {{2, 2}, {"ListDirectory", "ListDirectory"}},        // skip: nothing shown, nothing called
        {{3}, {"ListDirectory"}},
        {{-1}, {"ListDirectory"}},
    };
    // Makes the second folder non-empty as well, so that each of the two would raise the question
    // on its own.
    server.Directories["C:\\Work\\Old2\\*.*"] = {MakeEntryRecord("b", "B")};
    for (const Case& c : cases) {
        Forget();
        host.MessageAnswers = c.Answers;
        // The answer to the confirmation goes in front of those of the case.
        host.MessageAnswers.push_front(0);
        // The result is 1 for every answer, even when the first question is cancelled and nothing
        // is removed.
        EXPECT_EQ(Run({MakeItem("Old", true), MakeItem("Old2", true)}), 1);
        EXPECT_EQ(server.Operations(), c.Operations);
        // An answer left over would mean that a question the case expects was not asked.
        EXPECT_TRUE(host.MessageAnswers.empty());
        // When both folders are skipped no progress frame appears, so no screen has been saved.
        if (c.Answers[0] == 2) {
            EXPECT_TRUE(host.CallsOf("SaveScreen").empty());
        }
    }
}

// The first answer of each case confirms the deletion. Skipping one by one asks for each of the
// three failures; "skip all" asks once and still tries the other two; cancel and Esc stop after
// the first file.
TEST_F(Delete, EveryAnswerOfTheErrorQuestionAndTheStops) {
    struct Case {
        std::deque<int> Answers;
        size_t Deletes;
        size_t Questions;
    };
    for (const Case& c :
         {Case{{0, 0, 0, 0}, 3, 3}, Case{{0, 1}, 3, 1}, Case{{0, 2}, 1, 1}, Case{{0, -1}, 1, 1}}) {
        Forget();
        // Set anew for each case, as the cases that stop early leave results unused.
        server.Results["FileDelete"] = {5, 5, 5};
        host.MessageAnswers = c.Answers;
        EXPECT_EQ(Run({MakeItem("a"), MakeItem("b"), MakeItem("c")}), 1);
        EXPECT_EQ(server.CallsOf("FileDelete").size(), c.Deletes);
        EXPECT_EQ(Questions("delete error").size(), c.Questions);
        host.MessageAnswers.clear();
    }
    // The log holds only the last case by now, whose single question is about the first file.
    EXPECT_EQ(Questions("delete error")[0],
              "delete error\nC:\\Work\\a\n" + OneLineSystemText(5) + "\nskip\nskip all\ncancel");

    Forget();
    // This error ends the run at once: only the confirmation has an answer, so a question about
    // the error would count as unexpected, and the second file is not sent.
    server.Results["FileDelete"] = {995};
    host.MessageAnswers = {0};
    EXPECT_EQ(Run({MakeItem("a"), MakeItem("b")}), 1);
    EXPECT_EQ(server.CallsOf("FileDelete").size(), 1u);

    Forget();
    // The break comes while the first file is being deleted. That call is finished and the result
    // is 1, but the second file is not begun. No failure is scripted any more, so the break alone
    // is what stops the run.
    server.DuringDelete = [](FakeServer&) { BreakRequested = 1; };
    EXPECT_EQ(Run({MakeItem("a"), MakeItem("b")}, OPM_SILENT), 1);
    EXPECT_EQ(server.CallsOf("FileDelete").size(), 1u);
}

// With "..\\x" the path would lead out of the panel's folder. The plug-in refuses it before any
// call, even the listing, and reports error 123 as a failed delete; the second answer skips it,
// and the next item is deleted as usual.
TEST_F(Delete, ANameThatWouldChangeThePathIsNeverSent) {
    host.MessageAnswers = {0, 0};
    EXPECT_EQ(Run({MakeItem("..\\x", true), MakeItem("b")}), 1);
    EXPECT_EQ(server.Operations(), std::vector<std::string>{"FileDelete"});
    ASSERT_EQ(Questions("delete error").size(), 1u);
    EXPECT_NE(Questions("delete error")[0].find(OneLineSystemText(123)), std::string::npos);
}

// Far 1.75 hands over ".." when the cursor stands on it.
TEST_F(Delete, TheParentEntryIsNeverAnItem) {
    // With the parent entry alone there is not even a confirmation.
    EXPECT_EQ(Run({MakeItem("..", true)}), 0);
    EXPECT_TRUE(host.Calls.empty());
    EXPECT_TRUE(server.Calls.empty());

    host.MessageAnswers = {0};
    EXPECT_EQ(Run({MakeItem("..", true), MakeItem("Notes.txt")}), 1);
    // The box names one file instead of counting 2 items, so ".." is dropped before the items are
    // counted.
    EXPECT_EQ(host.MessageTexts()[0], "msg31\ndelete file Notes.txt");
    EXPECT_EQ(server.Operations(), std::vector<std::string>{"FileDelete"});
    EXPECT_TRUE(Questions("delete error").empty());
}

// Shares the setup of Delete for its panel in C:\Work\; the folder Old plays no part here.
class MakeDirectoryTest : public Delete {};

TEST_F(MakeDirectoryTest, AsksForTheNameCreatesItAndHandsTheNameBackForTheCursor) {
    // The typed name ends in a backslash, which must reach neither the server nor the buffer
    // handed back.
    host.InputAnswers.push_back({1, "New\\"});
    char name[kFarPathSize] = "";
    EXPECT_EQ(MakeDirectory(handle, name, 0), 1);
    std::vector<HostCall> asked = host.CallsOf("InputBox");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].Arguments, (std::vector<std::string>{"msg28", "msg29", "NewFolder", ""}));
    EXPECT_EQ(asked[0].ItemsNumber, 260);
    EXPECT_EQ(asked[0].Flags, 16u);
    ASSERT_EQ(server.CallsOf("DirCreate").size(), 1u);
    EXPECT_EQ(server.CallsOf("DirCreate")[0].Path, "C:\\Work\\New");
    EXPECT_EQ(server.CallsOf("DirCreate")[0].Location, 2);
    // Far puts the cursor on the name it finds in its buffer: as created, no backslash.
    EXPECT_STREQ(name, "New");
}

TEST_F(MakeDirectoryTest, SilentCancelledAndFailed) {
    // In silent mode the name comes from the caller's buffer and no box is shown; the backslash is
    // taken off here too.
    char name[kFarPathSize] = "Silent\\";
    EXPECT_EQ(MakeDirectory(handle, name, OPM_SILENT), 1);
    EXPECT_STREQ(name, "Silent");
    EXPECT_EQ(server.CallsOf("DirCreate")[0].Path, "C:\\Work\\Silent");

    // The box is cancelled: the answer is -1, and the number of DirCreate calls stays at the one
    // from the silent call above.
    host.InputAnswers.push_back({0, ""});
    EXPECT_EQ(MakeDirectory(handle, name, 0), -1);
    EXPECT_EQ(server.CallsOf("DirCreate").size(), 1u);

    // After its own box the plug-in answers -1, so that Far adds no box of its own.
    for (int opMode : {OPM_SILENT, 0}) {
        Forget();
        server.Results["DirCreate"] = {183};
        if (opMode == 0) host.InputAnswers.push_back({1, "Taken"});
        std::strcpy(name, "Taken");
        EXPECT_EQ(MakeDirectory(handle, name, opMode), -1);
        // The error box appears in silent mode as well, so both rounds expect the same text and
        // flags.
        EXPECT_EQ(host.MessageTexts().back(), "msg2\nmsg30\n" + OneLineSystemText(183));
        EXPECT_EQ(host.CallsOf("Message").back().Flags, 0x10021u);
        EXPECT_STREQ(name, "Taken");
    }
}

TEST_F(MakeDirectoryTest, AtTheDriveListItSaysWhereFoldersAreMade) {
    // An empty path puts the panel at the drive list, where there is no folder to make one in. The
    // box comes before any name is asked for.
    PlaceAt(*panel, "");
    char name[kFarPathSize] = "";
    EXPECT_EQ(MakeDirectory(handle, name, 0), -1);
    std::vector<HostCall> boxes = host.CallsOf("Message");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].Text, "msg2\nmsg66");
    EXPECT_EQ(boxes[0].Flags, FMSG_WARNING | FMSG_MB_OK);
    EXPECT_TRUE(host.CallsOf("InputBox").empty());
    EXPECT_TRUE(server.Calls.empty());

    Forget();  // a silent caller gets a plain refusal
    EXPECT_EQ(MakeDirectory(handle, name, OPM_SILENT), 0);
    EXPECT_TRUE(host.Calls.empty());
    EXPECT_TRUE(server.Calls.empty());
}

TEST_F(MakeDirectoryTest, ANameThatCouldNotBeCopiedOrDeletedIsNeverMade) {
    // Wildcards, a control character, separators, a drive prefix and the two dot names. The single
    // backslash belongs here because nothing is left of it once the trailing backslash is taken
    // off.
    std::vector<std::string> refused = {"a*b?", "a\tb", "x\\y", "a/b", "C:x", ".", "..", "\\"};
    // An OEM character the ANSI code page lacks becomes a '?' on its way to the server.
    for (int byte = 0x80; byte <= 0xFF; ++byte) {
        char oem[2] = {static_cast<char>(byte), '\0'};
        char ansi[2];
        OemToCharA(oem, ansi);
        // Only the first such character is added; under a pair of code pages that has none, the
        // list stays as it is.
        if (ansi[0] != '?') continue;
        refused.push_back(std::string("lossy") + oem);
        break;
    }
    for (const std::string& text : refused) {
        const char* typed = text.c_str();
        Forget();
        host.InputAnswers.push_back({1, typed});
        // The buffer starts out empty, so the name under test can only have come from the box.
        char name[kFarPathSize] = "";
        EXPECT_EQ(MakeDirectory(handle, name, 0), -1) << typed;
        EXPECT_TRUE(server.Calls.empty()) << typed;
        // Exactly one box: the refusal is shown once, with the text of error 123, and the name is
        // not asked for again.
        ASSERT_EQ(host.MessageTexts().size(), 1u) << typed;
        EXPECT_EQ(host.MessageTexts()[0], "msg2\nmsg30\n" + OneLineSystemText(123)) << typed;
    }
    Forget();  // an empty name in silent mode, too
    char empty[kFarPathSize] = "";
    EXPECT_EQ(MakeDirectory(handle, empty, OPM_SILENT), -1);
    EXPECT_TRUE(server.Calls.empty());
}

}  // namespace
