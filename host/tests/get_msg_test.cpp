// GetMsg as Far does it: the module folder's language file for the chosen language, read on
// first use; an id the file does not have brings Far's error box, and then the empty text.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "host/far/far_services.h"
#include "host/tests/scripted_replies.h"
#include "host/tests/temporary_folder.h"

namespace {

struct GetMsgTest : ::testing::Test {
    void WriteFile(const std::string& name, const std::string& text) {
        std::ofstream file(folder.path + "/" + name, std::ios::binary);
        file << text;
    }

    // Services are set up anew on each call, so one test can ask for several languages. The call
    // goes through the function pointer a plug-in would use, and what it prints is kept in drawn
    // for the tests to search.
    const char* GetMsg(const std::string& language, int id) {
        ServiceSetup setup;
        setup.moduleFolder = folder.path;
        setup.language = language;
        setup.conversation = &talk;
        SetUpServices(setup);
        FillStartupInfo(info, functions, false);
        ::testing::internal::CaptureStdout();
        const char* text = info.GetMsg(kModuleNumber, id);
        drawn = ::testing::internal::GetCapturedStdout();
        return text;
    }

    TemporaryFolder folder;
    ScriptedReplies talk;
    PluginStartupInfo info;
    FarStandardFunctions functions;
    std::string drawn;
};

// Ids count from 0 after the .Language line, so id 1 is the second text. The language name matches
// without regard to case, and German, which has no file, gets the English text.
TEST_F(GetMsgTest, TakesTheChosenLanguageAndFallsBackToEnglish) {
    WriteFile("a_eng.lng", ".Language=English,English\n\"one\"\n\"two\"\n");
    WriteFile("b_rus.lng", ".Language=Russian,Russian (Русский)\n\"adin\"\n\"dva\"\n");
    EXPECT_STREQ("two", GetMsg("English", 1));
    EXPECT_STREQ("dva", GetMsg("russian", 1));
    EXPECT_STREQ("one", GetMsg("German", 0));
    EXPECT_TRUE(talk.questions.empty());
}

TEST_F(GetMsgTest, AMissingIdShowsFarsBoxAndOkGivesTheEmptyText) {
    WriteFile("a_eng.lng", ".Language=English,English\n\"one\"\n");
    talk.replies.push_back(ButtonReply(0));
    EXPECT_STREQ("", GetMsg("English", 5));
    ASSERT_EQ(1u, talk.questions.size());
    EXPECT_EQ((std::vector<std::string>{"&Ok", "&Quit"}), talk.questions[0].buttons);
    EXPECT_NE(std::string::npos, drawn.find("Message 5 not found"));
    EXPECT_NE(std::string::npos, drawn.find("a_eng.lng"));
}

TEST_F(GetMsgTest, NoLanguageFileAtAllIsTheSameError) {
    talk.replies.push_back(ButtonReply(0));
    EXPECT_STREQ("", GetMsg("English", 0));
    EXPECT_NE(std::string::npos, drawn.find("Message 0 not found"));
}

}  // namespace
