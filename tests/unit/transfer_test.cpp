// Copy and move between the device and the PC: paths, questions, flags, stopping, deselection.
#include <cstring>
#include <deque>
#include <string>
#include <vector>

#include "fileops/transfer_progress.h"
#include "hostlink/module_state.h"
#include "lang/message_ids.h"
#include "panel/device_panel.h"
#include "tests/support/plugin_fixture.h"

namespace {

class Transfer : public PanelTest {
protected:
    void SetUp() override {
        PanelTest::SetUp();
        PlaceAt(*panel, "C:\\Docs\\");
    }
    // A silent copy or move to the PC folder D:\Temp, so that no destination question comes.
    int GetSilently(std::vector<PluginPanelItem>& items, bool move = false, int opMode = 0) {
        std::strcpy(dest, "D:\\Temp\\");
        return GetFiles(handle, items.data(), static_cast<int>(items.size()), move, dest,
                        opMode | OPM_SILENT);
    }
    // Not silent: the destination question is answered with D:\Temp\.
    int Get(std::vector<PluginPanelItem>& items, bool move = false) {
        host.InputAnswers.push_back({1, "D:\\Temp\\"});
        std::strcpy(dest, "Z:\\proposed\\");
        return GetFiles(handle, items.data(), static_cast<int>(items.size()), move, dest, 0);
    }
    std::vector<std::string> Questions() {
        std::vector<std::string> texts;
        for (const HostCall& call : host.CallsOf("Message"))
            if (call.ButtonsNumber > 0) texts.push_back(call.Text);
        return texts;
    }
    char dest[kFarPathSize] = {};
};

TEST_F(Transfer, AFileCopiedToThePcNamesItsTargetAMovedOneItsFolder) {
    std::vector<PluginPanelItem> items = {MakeItem("Report.txt")};
    EXPECT_EQ(Get(items), 1);
    std::vector<ServerCall> copies = server.CallsOf("FileCopy");
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(copies[0].Location, 2);
    EXPECT_EQ(copies[0].Path, "C:\\Docs\\Report.txt");
    EXPECT_EQ(copies[0].TargetLocation, 1);
    EXPECT_EQ(copies[0].Target, "D:\\Temp\\Report.txt");
    // Number is the overwrite flag. The first try goes out with 0, so that an existing target is
    // reported and not replaced.
    EXPECT_EQ(copies[0].Number, 0u);

    Forget();
    EXPECT_EQ(Get(items, true), 1);
    ASSERT_EQ(server.CallsOf("FileMove").size(), 1u);
    EXPECT_EQ(server.CallsOf("FileMove")[0].Target, "D:\\Temp");
}

// What is sent names the receiving folder for a move and a directory; what is shown always
// names the item's own target, so that nobody fears for the whole folder.
TEST_F(Transfer, TheQuestionsNameTheItemsOwnTarget) {
    struct Case {
        bool Directory, Move;
        const char* Operation;
        const char* Sent;
    };
    const Case cases[] = {
        {false, false, "FileCopy", "D:\\Temp\\Report.txt"},
        {false, true, "FileMove", "D:\\Temp"},
        {true, false, "DirCopy", "D:\\Temp"},
        {true, true, "DirMove", "D:\\Temp"},
    };
    for (const Case& c : cases) {
        Forget();
        server.Results[c.Operation] = {183, 5};
        host.MessageAnswers = {0, 0};  // overwrite, then pass the failed retry by
        std::vector<PluginPanelItem> items = {MakeItem("Report.txt", c.Directory)};
        EXPECT_EQ(Get(items, c.Move), 0);  // the item failed
        std::vector<ServerCall> calls = server.CallsOf(c.Operation);
        ASSERT_EQ(calls.size(), 2u) << c.Operation;
        EXPECT_EQ(calls[0].Target, c.Sent);
        ASSERT_EQ(Questions().size(), 2u) << c.Operation;
        EXPECT_EQ(Questions()[0],
                  "exists\nD:\\Temp\\Report.txt\nover\nover all\nskip\nskip all\ncancel");
        EXPECT_EQ(Questions()[1], "error\nC:\\Docs\\Report.txt\nD:\\Temp\\Report.txt\n" +
                                      OneLineSystemText(5) + "\nskip\nskip all\ncancel");
    }
}

TEST_F(Transfer, ADirectoryPutOnTheDeviceGoesIntoTheTargetRoot) {
    PlaceAt(*panel, "C:\\");
    char pcFolder[kFarPathSize];
    ASSERT_GT(GetCurrentDirectoryA(sizeof pcFolder, pcFolder), 0u);
    std::string source =
        std::string(pcFolder) + (pcFolder[std::strlen(pcFolder) - 1] == '\\' ? "" : "\\") + "Music";
    std::vector<PluginPanelItem> items = {MakeItem("Music", true)};
    EXPECT_EQ(PutFiles(handle, items.data(), 1, 0, 0), 1);
    std::vector<ServerCall> copies = server.CallsOf("DirCopy");
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(copies[0].Location, 1);
    EXPECT_EQ(copies[0].Path, source);
    EXPECT_EQ(copies[0].TargetLocation, 2);
    EXPECT_EQ(copies[0].Target, "C:");
}

// Runs silently, so that the host's record holds just the three calls made around one item and no
// destination question before them.
TEST_F(Transfer, TheOperationIsChosenByDirectoryAndMove) {
    struct Case {
        bool Directory, Move;
        const char* Operation;
        const char* Title;
    };
    for (const Case& c : {Case{false, false, "FileCopy", "Copying file"},
                          Case{false, true, "FileMove", "Moving file"},
                          Case{true, false, "DirCopy", "Copying directory"},
                          Case{true, true, "DirMove", "Moving directory"}}) {
        Forget();
        std::vector<PluginPanelItem> items = {MakeItem("x", c.Directory)};
        GetSilently(items, c.Move);
        EXPECT_EQ(server.Operations(), std::vector<std::string>{c.Operation});
        // Each item: screen saved, a buttonless box with the title and the name, restored.
        ASSERT_EQ(host.Calls.size(), 3u);
        EXPECT_EQ(host.Calls[0].Service, "SaveScreen");
        EXPECT_EQ(host.Calls[1].Text, std::string(c.Title) + "\nx");
        EXPECT_EQ(host.Calls[1].Flags, 0u);
        EXPECT_EQ(host.Calls[1].ItemsNumber, 2);
        EXPECT_EQ(host.Calls[2].Service, "RestoreScreen");
        EXPECT_EQ(host.Calls[2].Handle, host.Calls[0].Handle);
    }
}

// One item is named with its kind, several are only counted. The third argument stays "Copy" for
// moves too, and the fourth is the folder the host proposed in `dest`.
TEST_F(Transfer, TheDestinationQuestionNamesWhatIsCopiedOrMoved) {
    struct Case {
        std::vector<PluginPanelItem> Items;
        bool Move;
        const char* Title;
        const char* Prompt;
    };
    std::vector<Case> cases = {
        {{MakeItem("a.txt")}, false, "msg14", "copy file a.txt"},
        {{MakeItem("Old", true)}, false, "msg14", "copy dir Old"},
        {{MakeItem("a"), MakeItem("b")}, false, "msg14", "copy 2 items"},
        {{MakeItem("a.txt")}, true, "msg20", "move file a.txt"},
        {{MakeItem("Old", true)}, true, "msg20", "move dir Old"},
        {{MakeItem("a"), MakeItem("b"), MakeItem("c")}, true, "msg20", "move 3 items"},
    };
    for (Case& c : cases) {
        Forget();
        Get(c.Items, c.Move);
        std::vector<HostCall> asked = host.CallsOf("InputBox");
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_EQ(asked[0].Arguments,
                  (std::vector<std::string>{c.Title, c.Prompt, "Copy", "Z:\\proposed\\"}));
        EXPECT_EQ(asked[0].ItemsNumber, 260);
        EXPECT_EQ(asked[0].Flags, 16u);
    }
}

TEST_F(Transfer, ACancelledDestinationTransfersNothing) {
    std::vector<PluginPanelItem> items = {MakeItem("a.txt")};
    host.InputAnswers.push_back({0, ""});
    // A refused question gives -1, which is distinct from the 0 for a transfer that could not
    // start.
    EXPECT_EQ(GetFiles(handle, items.data(), 1, 0, dest, 0), -1);
    EXPECT_TRUE(server.Calls.empty());
}

// One file typed to a path that is no PC folder is copied under that path's last name, as Far
// copies on its own panels; a folder that exists, a trailing backslash, several items or a
// directory keep the typed text as the folder they go into.
class TypedDestination : public Transfer {
protected:
    void SetUp() override {
        Transfer::SetUp();
        char folder[kFarPathSize];
        ASSERT_GT(GetCurrentDirectoryA(sizeof folder, folder), 0u);
        pcFolder = folder;
        if (pcFolder.back() == '\\') pcFolder.pop_back();
    }
    int GetTo(std::vector<PluginPanelItem>& items, const std::string& typed, bool move = false) {
        host.InputAnswers.push_back({1, typed});
        std::strcpy(dest, "Z:\\proposed\\");
        return GetFiles(handle, items.data(), static_cast<int>(items.size()), move, dest, 0);
    }
    std::string pcFolder;  // the process's current directory: a PC folder that exists
};

TEST_F(TypedDestination, OneFileToAPathThatNamesNoFolderGetsThatName) {
    struct Case {
        std::vector<PluginPanelItem> Items;
        std::string Typed;
        const char* Operation;
        std::string Sent;
    };
    const std::string missing = pcFolder + "\\No such folder";
    std::vector<Case> cases = {
        {{MakeItem("Report.txt")}, pcFolder + "\\renamed.txt", "FileCopy", pcFolder + "\\renamed.txt"},
        {{MakeItem("Report.txt")}, missing + "\\renamed.txt", "FileCopy", missing + "\\renamed.txt"},
        {{MakeItem("Report.txt")}, pcFolder, "FileCopy", pcFolder + "\\Report.txt"},
        {{MakeItem("Report.txt")}, missing + "\\", "FileCopy", missing + "\\Report.txt"},
        {{MakeItem("a"), MakeItem("b")}, missing, "FileCopy", missing + "\\a"},
        {{MakeItem("Old", true)}, missing, "DirCopy", missing},
    };
    for (Case& c : cases) {
        Forget();
        GetTo(c.Items, c.Typed);
        std::vector<ServerCall> calls = server.CallsOf(c.Operation);
        ASSERT_FALSE(calls.empty()) << c.Typed;
        EXPECT_EQ(calls[0].Path, "C:\\Docs\\" + std::string(c.Items[0].FindData.cFileName));
        EXPECT_EQ(calls[0].Target, c.Sent) << c.Typed;
    }
}

// The server's move puts a file into a folder under its own name: a move to a new name is a
// copy to it, and the device file goes only once the copy is whole.
TEST_F(TypedDestination, AMoveToANewNameDeletesTheSourceOnlyAfterAGoodCopy) {
    std::vector<PluginPanelItem> items = {MakeItem("Report.txt")};
    const std::string target = pcFolder + "\\renamed.txt";
    EXPECT_EQ(GetTo(items, target, true), 1);
    EXPECT_EQ(server.Operations(), (std::vector<std::string>{"FileCopy", "FileDelete"}));
    EXPECT_EQ(server.CallsOf("FileCopy")[0].Target, target);
    EXPECT_EQ(server.CallsOf("FileDelete")[0].Path, "C:\\Docs\\Report.txt");
    EXPECT_EQ(server.CallsOf("FileDelete")[0].Location, 2);

    Forget();
    server.Results["FileCopy"] = {5};
    host.MessageAnswers = {0};
    EXPECT_EQ(GetTo(items, target, true), 0);
    EXPECT_EQ(server.Operations(), std::vector<std::string>{"FileCopy"});
    ASSERT_EQ(Questions().size(), 1u);
    EXPECT_EQ(Questions()[0], "error\nC:\\Docs\\Report.txt\n" + target + "\n" +
                                  OneLineSystemText(5) + "\nskip\nskip all\ncancel");

    // An existing target: the question names it, and the retry copies and then deletes.
    Forget();
    server.Results["FileCopy"] = {183, 0};
    host.MessageAnswers = {0};
    EXPECT_EQ(GetTo(items, target, true), 1);
    EXPECT_EQ(server.Operations(),
              (std::vector<std::string>{"FileCopy", "FileCopy", "FileDelete"}));
    EXPECT_EQ(Questions()[0], "exists\n" + target + "\nover\nover all\nskip\nskip all\ncancel");

    // A copy that went over but a source that stays is not a move done.
    Forget();
    server.Results["FileDelete"] = {5};
    host.MessageAnswers = {0};
    EXPECT_EQ(GetTo(items, target, true), 0);
    EXPECT_EQ(Questions().size(), 1u);
}

// A plain name would rename the file on the device, which the server cannot do: one box says so
// and nothing is sent. A new name Windows cannot hold is refused like any such name.
TEST_F(TypedDestination, APlainNameIsARenameOnTheDeviceAndIsRefused) {
    for (bool move : {false, true}) {
        for (bool directory : {false, true}) {
            Forget();
            std::vector<PluginPanelItem> items = {MakeItem("Report.txt", directory)};
            EXPECT_EQ(GetTo(items, "renamed.txt", move), 0);
            EXPECT_EQ(host.MessageTexts(), std::vector<std::string>{"msg2\nmsg71"});
            EXPECT_EQ(host.CallsOf("Message")[0].Flags, FMSG_WARNING | FMSG_MB_OK);
            EXPECT_TRUE(server.Calls.empty());
        }
    }
    Forget();
    std::vector<PluginPanelItem> items = {MakeItem("Report.txt")};
    host.MessageAnswers = {0};
    EXPECT_EQ(GetTo(items, pcFolder + "\\CON", true), 0);
    EXPECT_TRUE(server.Calls.empty());
    ASSERT_EQ(Questions().size(), 1u);
    EXPECT_NE(Questions()[0].find(OneLineSystemText(123)), std::string::npos);
}

TEST_F(Transfer, SilentModeOverwritesFromTheStartAndPassesFailuresOver) {
    std::vector<PluginPanelItem> items = {MakeItem("a"), MakeItem("b")};
    server.Results["FileCopy"] = {5, 0};
    EXPECT_EQ(GetSilently(items), 0);  // passed over, but not done
    std::vector<ServerCall> copies = server.CallsOf("FileCopy");
    ASSERT_EQ(copies.size(), 2u);
    EXPECT_EQ(copies[0].Number, 1u);
    EXPECT_EQ(copies[1].Target, "D:\\Temp\\b");
    EXPECT_STREQ(dest, "D:\\Temp");  // the host's own buffer lost its backslash
    EXPECT_TRUE(Questions().empty());
    EXPECT_TRUE(host.CallsOf("InputBox").empty());
}

TEST_F(Transfer, EmptyRootsAndNoItems) {
    std::vector<PluginPanelItem> none;
    EXPECT_EQ(GetSilently(none), 1);
    EXPECT_EQ(Get(none), 1);
    EXPECT_EQ(PutFiles(handle, nullptr, 0, 0, 0), 1);
    dest[0] = '\0';
    std::vector<PluginPanelItem> items = {MakeItem("a")};
    EXPECT_EQ(GetFiles(handle, items.data(), 1, 0, dest, OPM_SILENT), 0);
    EXPECT_TRUE(server.Calls.empty());
}

// At the drive list there is no folder to copy from or into: a user who asks is told so in one
// box; Far's own quiet uses of the operations get a plain refusal.
TEST_F(Transfer, AtTheDriveListTheUserIsToldWhereFilesAreCopied) {
    PlaceAt(*panel, "");
    std::vector<PluginPanelItem> items = {MakeItem("C:", true)};
    const std::string notice = "msg2\nmsg70";
    for (int move : {0, 1}) {
        Forget();
        EXPECT_EQ(GetFiles(handle, items.data(), 1, move, dest, 0), 0);
        EXPECT_EQ(host.MessageTexts(), std::vector<std::string>{notice});
        EXPECT_EQ(host.CallsOf("Message")[0].Flags, FMSG_WARNING | FMSG_MB_OK);
        Forget();
        EXPECT_EQ(PutFiles(handle, items.data(), 1, move, 0), 0);
        EXPECT_EQ(host.MessageTexts(), std::vector<std::string>{notice});
    }
    for (int opMode : {OPM_SILENT, OPM_SILENT | OPM_VIEW, OPM_SILENT | OPM_EDIT,
                       OPM_SILENT | OPM_VIEW | OPM_QUICKVIEW, OPM_SILENT | OPM_FIND}) {
        Forget();
        EXPECT_EQ(GetFiles(handle, items.data(), 1, 0, dest, opMode), 0);
        EXPECT_EQ(PutFiles(handle, items.data(), 1, 0, opMode), 0);
        EXPECT_TRUE(host.Calls.empty()) << opMode;
    }
    std::vector<PluginPanelItem> dots = {MakeItem("..", true)};
    EXPECT_EQ(GetFiles(handle, dots.data(), 1, 0, dest, 0), 0);
    EXPECT_TRUE(host.Calls.empty());
    EXPECT_TRUE(server.Calls.empty());
}

// PutFiles asks no destination, so the questions in these tests are the loop's own.
class TransferLoop : public Transfer {
protected:
    int Put(std::vector<PluginPanelItem>& items) {
        PlaceAt(*panel, "C:\\Docs\\");
        return PutFiles(handle, items.data(), static_cast<int>(items.size()), 0, 0);
    }
    std::vector<uint32_t> OverwriteFlags() {
        std::vector<uint32_t> flags;
        for (const ServerCall& call : server.CallsOf("FileCopy")) flags.push_back(call.Number);
        return flags;
    }
    int CountQuestions(const char* start) {
        int count = 0;
        for (const std::string& q : Questions()) count += q.rfind(start, 0) == 0;
        return count;
    }
};

TEST_F(TransferLoop, EveryAnswerOfTheOverwriteQuestion) {
    struct Case {
        int Answer;
        std::deque<HRESULT> Results;
        std::deque<int> Answers;
        std::vector<uint32_t> Flags;  // overwrite flag of every FileCopy call
        int OverwriteQuestions;
        int ErrorQuestions;
        int Result;  // 1 only when both items were copied
    };
    const Case cases[] = {
        {0, {183, 0, 183, 0}, {0, 0}, {0, 1, 0, 1}, 2, 0, 1},  // this one; asked again
        {0, {183, 5, 0}, {0, 0}, {0, 1, 0}, 1, 1, 0},          // a failed retry is a real error
        {1, {183, 0, 0}, {1}, {0, 1, 1}, 1, 0, 1},             // all, from now on
        {2, {183, 183}, {2, 2}, {0, 0}, 2, 0, 0},              // skip: no error, asked again
        {3, {183, 183}, {3}, {0, 0}, 1, 0, 0},                 // skip all: no more asking
        {3, {183, 5}, {3, 0}, {0, 0}, 1, 1, 0},                // ... but real errors still ask
        {4, {183}, {4}, {0}, 1, 0, 0},                         // stop everything
        {-1, {183, 183}, {-1, -1}, {0, 0}, 2, 0, 0},           // Esc skips
    };
    for (const Case& c : cases) {
        Forget();
        server.Results["FileCopy"] = c.Results;
        host.MessageAnswers = c.Answers;
        std::vector<PluginPanelItem> items = {MakeItem("a"), MakeItem("b")};
        EXPECT_EQ(Put(items), c.Result) << "answer " << c.Answer;
        EXPECT_EQ(OverwriteFlags(), c.Flags) << "answer " << c.Answer;
        EXPECT_EQ(CountQuestions("exists"), c.OverwriteQuestions) << "answer " << c.Answer;
        EXPECT_EQ(CountQuestions("error"), c.ErrorQuestions) << "answer " << c.Answer;
        EXPECT_TRUE(host.MessageAnswers.empty()) << "answer " << c.Answer;
        EXPECT_EQ(host.CallsOf("SaveScreen").size(), host.CallsOf("RestoreScreen").size());
    }
}

// A skip is the user's own choice: the item is neither reported nor deselected, and after Skip
// all later existing targets are left alone without a word.
TEST_F(TransferLoop, SkippedItemsStaySelectedAndUnreported) {
    std::vector<PluginPanelItem> items = {MakeItem("a"), MakeItem("b"), MakeItem("c")};
    server.Results["FileCopy"] = {183, 0, 183};
    host.MessageAnswers = {3};
    EXPECT_EQ(Put(items), 0);  // Far then deselects only what was done
    EXPECT_EQ(server.CallsOf("FileCopy").size(), 3u);
    EXPECT_EQ(CountQuestions("exists"), 1);
    EXPECT_EQ(CountQuestions("error"), 0);
    EXPECT_EQ(Copy(items[0].Flags), PPIF_SELECTED);
    EXPECT_EQ(Copy(items[1].Flags), 0u);
    EXPECT_EQ(Copy(items[2].Flags), PPIF_SELECTED);
}

TEST_F(TransferLoop, EveryAnswerOfTheErrorQuestion) {
    struct Case {
        int Answer;
        size_t Calls;
        int Questions;
    };
    for (const Case& c : {Case{0, 3, 3}, Case{1, 3, 1}, Case{2, 1, 1}, Case{-1, 1, 1}}) {
        Forget();
        server.Results["FileCopy"] = {5, 5, 5};
        host.MessageAnswers = {c.Answer, c.Answer, c.Answer};
        std::vector<PluginPanelItem> items = {MakeItem("a"), MakeItem("b"), MakeItem("c")};
        EXPECT_EQ(Put(items), 0);
        EXPECT_EQ(server.CallsOf("FileCopy").size(), c.Calls) << "answer " << c.Answer;
        EXPECT_EQ(CountQuestions("error"), c.Questions) << "answer " << c.Answer;
        host.MessageAnswers.clear();
    }
    const HostCall question = host.CallsOf("Message")[1];
    EXPECT_EQ(question.Flags, 0x21u);
    EXPECT_EQ(question.ButtonsNumber, 3);
    std::vector<ServerCall> calls = server.CallsOf("FileCopy");
    EXPECT_EQ(question.Text, "error\n" + calls[0].Path + "\nC:\\Docs\\a\n" + OneLineSystemText(5) +
                                 "\nskip\nskip all\ncancel");
}

TEST_F(TransferLoop, AbortedByTheServerOrByTheUserStopsTheLoop) {
    std::vector<PluginPanelItem> items = {MakeItem("a"), MakeItem("b")};
    server.Results["FileCopy"] = {995};
    EXPECT_EQ(Put(items), 0);
    EXPECT_EQ(server.CallsOf("FileCopy").size(), 1u);
    EXPECT_TRUE(Questions().empty());

    Forget();
    server.DuringTransfer = [](FakeServer&) { BreakRequested = 1; };
    EXPECT_EQ(Put(items), 0);  // the first done, the second never tried
    EXPECT_EQ(server.CallsOf("FileCopy").size(), 1u);
    EXPECT_EQ(BreakRequested.load(), 0);
}

TEST_F(TransferLoop, FinishedItemsAreDeselectedOnlyWhenThereAreSeveral) {
    std::vector<PluginPanelItem> one = {MakeItem("a")};
    Put(one);
    EXPECT_EQ(Copy(one[0].Flags), PPIF_SELECTED);

    std::vector<PluginPanelItem> three = {MakeItem("a"), MakeItem("b"), MakeItem("c")};
    // The middle item fails and is skipped, so it alone stays selected and the user can see what
    // is still to be done.
    server.Results["FileCopy"] = {0, 5, 0};
    host.MessageAnswers = {0};
    Put(three);
    EXPECT_EQ(Copy(three[0].Flags), 0u);
    EXPECT_EQ(Copy(three[1].Flags), PPIF_SELECTED);
    EXPECT_EQ(Copy(three[2].Flags), 0u);
}

TEST_F(TransferLoop, APathTooLongIsNeverSentAndFailsLikeAnyOtherItem) {
    PlaceAt(*panel, ("C:\\" + std::string(240, 'd') + "\\").c_str());
    std::vector<PluginPanelItem> items = {MakeItem(std::string(30, 'n').c_str()),
                                          MakeItem("short")};
    host.MessageAnswers = {0};
    EXPECT_EQ(Get(items), 0);
    std::vector<ServerCall> copies = server.CallsOf("FileCopy");
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(copies[0].Target, "D:\\Temp\\short");
    ASSERT_EQ(CountQuestions("error"), 1);
    EXPECT_NE(Questions()[0].find(OneLineSystemText(206)), std::string::npos);
}

TEST_F(TransferLoop, ANameThatWouldChangeThePathIsNeverSent) {
    const char* hostile[] = {"..\\..\\x", "a/b", "C:x", "*", "a?", "a\x01b", "."};
    for (const char* name : hostile) {
        Forget();
        std::vector<PluginPanelItem> items = {MakeItem(name), MakeItem("fine")};
        host.MessageAnswers = {0};
        EXPECT_EQ(Get(items), 0);
        std::vector<ServerCall> copies = server.CallsOf("FileCopy");
        ASSERT_EQ(copies.size(), 1u) << name;
        EXPECT_EQ(copies[0].Target, "D:\\Temp\\fine");
        ASSERT_EQ(CountQuestions("error"), 1) << name;
        EXPECT_NE(Questions()[0].find(OneLineSystemText(123)), std::string::npos);
    }
}

// Far 1.75 hands over ".." when the cursor stands on it: it is no item to copy or move.
TEST_F(TransferLoop, TheParentEntryIsNeverAnItem) {
    // A list with nothing but ".." gives 0, for copy, move and put alike, and asks nothing. An
    // empty list gives 1.
    std::vector<PluginPanelItem> dots = {MakeItem("..", true)};
    EXPECT_EQ(Get(dots), 0);
    EXPECT_EQ(GetFiles(handle, dots.data(), 1, 1, dest, 0), 0);
    EXPECT_EQ(Put(dots), 0);
    EXPECT_TRUE(host.CallsOf("InputBox").empty());
    EXPECT_TRUE(server.Calls.empty());
    // Get queued an answer that no InputBox took. It is dropped so that the next Get is answered
    // by its own.
    host.InputAnswers.clear();

    std::vector<PluginPanelItem> items = {MakeItem("..", true), MakeItem("a.txt")};
    EXPECT_EQ(Get(items), 1);
    // ".." is left out before the items are counted, so the prompt names the file and does not say
    // "2 items".
    EXPECT_EQ(host.CallsOf("InputBox")[0].Arguments[1], "copy file a.txt");
    EXPECT_EQ(server.Operations(), std::vector<std::string>{"FileCopy"});
    EXPECT_EQ(TransferProgress.ItemCount, 1);
    EXPECT_EQ(Copy(items[1].Flags), PPIF_SELECTED);  // the only item: the host keeps it
    EXPECT_TRUE(Questions().empty());
}

// F3 and F4 fetch one file for Far's viewer and editor. Far reads the result as "the file is
// there": after a failure it must be 0, and the user is told why, unless the fetch was the file
// search's or the quick view's.
TEST_F(Transfer, TheViewerAndTheEditorGetTheirFileOrAReason) {
    struct Case {
        int OpMode;
        HRESULT Server;
        int Result;
        const char* Box;  // the error box's text before the system's, or null for none
    };
    const Case cases[] = {
        {OPM_SILENT | OPM_VIEW, 0, 1, nullptr},
        {OPM_SILENT | OPM_VIEW, 5, 0, "msg2\nmsg67\n"},
        {OPM_SILENT | OPM_EDIT, 5, 0, "msg2\nmsg67\n"},
        {OPM_SILENT | OPM_VIEW, 995, 0, nullptr},
        {OPM_SILENT | OPM_VIEW | OPM_QUICKVIEW, 5, 0, nullptr},
        {OPM_SILENT | OPM_FIND, 5, 0, nullptr},
    };
    for (const Case& c : cases) {
        Forget();
        server.Results["FileCopy"] = {c.Server};
        std::vector<PluginPanelItem> items = {MakeItem("Notes.txt")};
        std::strcpy(dest, "D:\\Temp\\FTMP000K.5A1");
        int result = GetFiles(handle, items.data(), 1, 0, dest, c.OpMode);
        const std::string what = std::to_string(c.OpMode) + " server " + std::to_string(c.Server);
        EXPECT_EQ(result, c.Result) << what;
        std::vector<ServerCall> copies = server.CallsOf("FileCopy");
        ASSERT_EQ(copies.size(), 1u) << what;
        EXPECT_EQ(copies[0].Number, 1u) << what;  // a stale copy there is replaced
        std::vector<std::string> boxes;
        for (const HostCall& call : host.CallsOf("Message"))
            if (call.Flags & FMSG_MB_OK) boxes.push_back(call.Text);
        if (c.Box == nullptr) {
            EXPECT_TRUE(boxes.empty()) << what;
        } else {
            ASSERT_EQ(boxes.size(), 1u) << what;
            EXPECT_EQ(boxes[0], c.Box + OneLineSystemText(static_cast<DWORD>(c.Server))) << what;
        }
        EXPECT_TRUE(Questions().empty()) << what;  // and no question at all
    }
}

// The editor puts its copy back with OPM_EDIT from the temporary folder, by the copy's name. A
// copy this plug-in fetched goes back over the very device file it came from, without a
// question; any other file is an ordinary copy into the panel's folder, which asks before it
// replaces anything.
TEST_F(Transfer, TheEditorsCopyGoesBackToTheFileItCameFrom) {
    char temporary[kFarPathSize];
    ASSERT_GT(GetCurrentDirectoryA(sizeof temporary, temporary), 0u);
    std::vector<PluginPanelItem> fetched = {MakeItem("Notes.txt")};
    std::strcpy(dest, temporary);
    ASSERT_EQ(GetFiles(handle, fetched.data(), 1, 0, dest, OPM_SILENT | OPM_EDIT), 1);

    PlaceAt(*panel, "C:\\Elsewhere\\");  // the user went on browsing while editing
    Forget();
    std::vector<PluginPanelItem> saved = {MakeItem("Notes.txt")};
    EXPECT_EQ(PutFiles(handle, saved.data(), 1, 0, OPM_EDIT), 1);
    std::vector<ServerCall> copies = server.CallsOf("FileCopy");
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(copies[0].Target, "C:\\Docs\\Notes.txt");
    EXPECT_EQ(copies[0].Number, 1u);
    EXPECT_TRUE(Questions().empty());

    struct Case {
        HRESULT Server;
        std::deque<int> Answers;
        int Result;
        int OverwriteQuestions;
        const char* Box;
    };
    const Case cases[] = {
        {0, {}, 1, 0, nullptr},
        {183, {2}, 0, 1, nullptr},  // skipped: Far keeps the text in its temporary file
        {183, {0}, 1, 1, nullptr},
        {5, {}, 0, 0, "msg2\nmsg68\n"},
        {995, {}, 0, 0, nullptr},
    };
    for (const Case& c : cases) {
        Forget();
        server.Results["FileCopy"] = {c.Server};
        host.MessageAnswers = c.Answers;
        std::vector<PluginPanelItem> other = {MakeItem("Other.txt")};
        EXPECT_EQ(PutFiles(handle, other.data(), 1, 0, OPM_EDIT), c.Result) << c.Server;
        copies = server.CallsOf("FileCopy");
        ASSERT_FALSE(copies.empty());
        EXPECT_EQ(copies[0].Target, "C:\\Elsewhere\\Other.txt");
        EXPECT_EQ(copies[0].Number, 0u);
        int asked = 0;
        std::vector<std::string> boxes;
        for (const HostCall& call : host.CallsOf("Message")) {
            if (call.Flags & FMSG_MB_OK) boxes.push_back(call.Text);
            if (call.Text.rfind("exists", 0) == 0) ++asked;
        }
        EXPECT_EQ(asked, c.OverwriteQuestions) << c.Server;
        if (c.Box == nullptr)
            EXPECT_TRUE(boxes.empty()) << c.Server;
        else
            EXPECT_EQ(boxes, std::vector<std::string>{c.Box + OneLineSystemText(5)});
    }
}

}  // namespace
