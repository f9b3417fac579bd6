// The system's text for a code, and the one error box.
#include "hostlink/error_report.h"

#include <cstring>
#include <string>

#include "lang/message_ids.h"
#include "tests/support/plugin_fixture.h"

namespace {

// Checks how a system error code becomes display text and how that text reaches the user. The
// tidying cases edit a buffer in place. The lookup cases start the plugin first and cover system
// texts as well as those used when the system has none. The box cases look at the single message
// the host receives.
struct TidyCase {
    const char* Raw;
    const char* Tidy;
};

TEST(TidySystemText, CutsTheEndAndBlanksInnerCarriageReturns) {
    // In the two-line case the last CRLF is cut, while the inner \r becomes a blank and its \n
    // stays. Byte 0xA0 is kept even at the end; it is negative where char is signed, so a plain
    // signed comparison with the blank would cut it.
    const TidyCase cases[] = {
        {"Access denied.\r\n", "Access denied."},
        {"First line.\r\nSecond line.\r\n", "First line. \nSecond line."},
        {"Ends in controls\t \x01\x1f \r\n", "Ends in controls"},
        {" \r\n\t", ""},
        {"", ""},
        {"Keeps \x7f and \xa0", "Keeps \x7f and \xa0"},
    };
    for (const TidyCase& c : cases) {
        char text[64];
        std::strcpy(text, c.Raw);
        TidySystemText(text);
        EXPECT_STREQ(text, c.Tidy) << "raw: " << c.Raw;
    }
}

using SystemErrorTexts = PluginTest;

TEST_F(SystemErrorTexts, ComeFromTheSystemOrStandInWhenThereIsNone) {
    host.Messages[MNoSystemText] = " no code \r";  // used as it stands, not cut
    StartPlugin();
    EXPECT_STREQ(SystemErrorText(-1).Text, " no code \r");
    EXPECT_EQ(SystemErrorText(2).Text, OneLineSystemText(2));
    EXPECT_EQ(SystemErrorText(995).Text, OneLineSystemText(995));
    EXPECT_NE(OneLineSystemText(995), "");
    if (GetOEMCP() == 437) {
        EXPECT_STREQ(SystemErrorText(2).Text, "File not found.");
    }
    EXPECT_STREQ(SystemErrorText(2402).Text, "Error 2402");
    // As int32_t this code is negative, and it shows in hex where 2402 shows in decimal.
    EXPECT_STREQ(SystemErrorText(static_cast<int32_t>(0x80040154u)).Text, "Error 0x80040154");
}

using ErrorBox = PluginTest;

TEST_F(ErrorBox, ShowsTitleActionAndSystemTextWithOneOkButton) {
    StartPlugin();
    Forget();
    ShowErrorBox(MErrorListDirectory, 3);
    std::vector<HostCall> boxes = host.CallsOf("Message");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].Text, "msg2\nmsg12\n" + OneLineSystemText(3));
    EXPECT_EQ(boxes[0].Flags, 0x10021u);
    EXPECT_EQ(boxes[0].ItemsNumber, 0);
    EXPECT_EQ(boxes[0].ButtonsNumber, 0);
}

TEST_F(ErrorBox, ALongTextIsCutNotWrittenPastItsBuffer) {
    host.Messages[MErrorConnect] = std::string(3000, 'x');
    StartPlugin();
    Forget();
    ShowErrorBox(MErrorConnect, 5);
    std::vector<std::string> texts = host.MessageTexts();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].rfind("msg2\nxxxx", 0), 0u);
    // The message alone has 3000 characters, so a shorter box text proves the cut.
    EXPECT_LT(texts[0].size(), 3000u);
}

}  // namespace
