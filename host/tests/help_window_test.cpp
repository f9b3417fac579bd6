// The help window: a topic laid out as lines of spans with its links, drawn over the panels as
// Far draws its help, and driven by the help keys (scrolling, Tab between links, Enter into a
// link, Backspace back, F1 to the contents, a topic the file lacks).
#include "host/screen/help_window.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/far/help_file.h"
#include "host/full_screen/help_viewer.h"
#include "host/terminal/colour_roles.h"
#include "host/tests/screen_text.h"
#include "host/tests/scripted_screen_io.h"

namespace {

const std::string kHelpFile =
    ".Language=English,English\r\n"
    ".PluginContents=Demo\r\n"
    "\r\n"
    "@Contents\r\n"
    "$ #Demo help#\r\n"
    " Plain text with #bold# words and a ~first link~@Second@ here.\r\n"
    " A ~link whose text is long enough to be cut at the end~@Second@ of the line\r\n"
    "and ~a missing one~@Nowhere@.\r\n"
    "\r\n"
    " ##1, ~~ and @@ stay.\r\n"
    "\r\n"
    "@Second\r\n"
    "$ #The second topic#\r\n"
    " Back to the ~contents~@Contents@.\r\n";

std::vector<std::string> Spans(const HelpLine& line) {
    std::vector<std::string> shown;
    for (const HelpSpan& span : line) {
        const char* look = span.look == HelpLook::Bold   ? "bold:"
                           : span.look == HelpLook::Link ? "link:"
                                                         : "";
        shown.push_back(look + span.text + (span.link >= 0 ? "@" + std::to_string(span.link) : ""));
    }
    return shown;
}

HelpPage Topic(const std::string& name) {
    std::vector<std::string> rawLines;
    EXPECT_TRUE(FindHelpTopic(kHelpFile, name, rawLines)) << name;
    return LayOutHelpPage(rawLines);
}

TEST(HelpPageTest, SpansKeepTheLooksAndALinkCutByTheLineEndKeepsItsNumber) {
    const HelpPage page = Topic("Contents");
    EXPECT_EQ(page.title, "Demo help");
    ASSERT_EQ(page.header.size(), 1u);
    EXPECT_EQ(Spans(page.header[0]), (std::vector<std::string>{" ", "bold:Demo help"}));
    ASSERT_EQ(page.body.size(), 5u);
    EXPECT_EQ(Spans(page.body[0]),
              (std::vector<std::string>{" Plain text with ", "bold:bold", " words and a ",
                                        "link:first link@0", " here."}));
    EXPECT_EQ(Spans(page.body[1]),
              (std::vector<std::string>{
                  " A ", "link:link whose text is long enough to be cut at the end@1",
                  " of the line and ", "link:a@2"}));
    EXPECT_EQ(Spans(page.body[2]), (std::vector<std::string>{"link:missing one@2", "."}));
    EXPECT_EQ(Spans(page.body[4]), (std::vector<std::string>{" #1, ~ and @ stay."}));
    ASSERT_EQ(page.links.size(), 3u);
    EXPECT_EQ(page.links[0].target, "Second");
    EXPECT_EQ(page.links[0].line, 0);
    EXPECT_EQ(page.links[1].line, 1);
    EXPECT_EQ(page.links[2].target, "Nowhere");
    EXPECT_EQ(page.links[2].line, 1);  // where its text starts
}

TEST(HelpPageTest, WithoutLinksTheLinesAreThePlainLayouts) {
    const std::vector<std::string> raw = {
        "$ #Header#", " aaa #bbb# ccc",
        "ddd eee",    "",
        "^#centred#", "@-",
        "  kept  as", "is",
        "@+",         " long " + std::string(30, 'x') + " words " + std::string(30, 'y')};
    const HelpTopicText plain = LayOutHelpTopic(raw, 40);
    const HelpPage page = LayOutHelpPage(raw, 40);
    EXPECT_EQ(page.title, plain.title);
    std::vector<std::string> lines;
    for (const HelpLine& line : page.body) lines.push_back(HelpLineText(line));
    EXPECT_EQ(lines, plain.lines);
}

TEST(HelpPageTest, TheContentsNameComesFromTheStatementBeforeTheTopics) {
    EXPECT_EQ(HelpContentsName(kHelpFile), "Demo");
    EXPECT_EQ(HelpContentsName("@Contents\r\n.PluginContents=Late\r\n"), "");
    EXPECT_EQ(HelpContentsName(".Language=English,English\r\n@Contents\r\n"), "");
}

std::string Repeated(const std::string& piece, int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += piece;
    return text;
}

// The help window over an empty background, played with `keys` and then Esc.
ScriptedScreenIo Played(const std::string& file, const std::string& topic,
                        std::vector<KeyPress> keys) {
    ScriptedScreenIo io;
    io.keys.assign(keys.begin(), keys.end());
    io.keys.push_back(Press(Key::Escape));
    RunHelpViewer(io, nullptr, file, topic);
    EXPECT_FALSE(io.ranOut) << "Esc closes the window";
    EXPECT_TRUE(io.keys.empty());
    return io;
}

std::vector<std::string> WindowLines(const ScreenBuffer& screen) {
    return LinesOf(screen, HelpWindowArea(screen));
}

// The column of `text`'s first character on the screen's `row`, or -1.
int ColumnOf(const ScreenBuffer& screen, int row, const std::string& text) {
    const std::string line = ScreenLines(screen)[static_cast<std::size_t>(row)];
    const std::size_t at = line.find(text);
    return at == std::string::npos ? -1 : static_cast<int>(DecodeUtf8(line.substr(0, at)).size());
}

TEST(HelpWindowTest, DrawsTheFrameHeaderAndBodyWithTheFirstLinkInSightFocused) {
    const ScriptedScreenIo io = Played(kHelpFile, "Contents", {});
    const ScreenBuffer& screen = io.shown.front();
    const Rect area = HelpWindowArea(screen);
    EXPECT_EQ(area.left, 2);
    EXPECT_EQ(area.top, 2);
    EXPECT_EQ(area.width, 75);  // the help's 72 columns, the frame and a blank
    EXPECT_EQ(area.height, 21);
    std::vector<std::string> expected = {
        "╔══════════════════════════════ Help - Demo ══════════════════════════════╗",
        "║ Demo help                                                               ║",
        "╟─────────────────────────────────────────────────────────────────────────╢",
        "║ Plain text with bold words and a first link here.                       ║",
        "║ A link whose text is long enough to be cut at the end of the line and a ║",
        "║missing one.                                                             ║",
        "║                                                                         ║",
        "║ #1, ~ and @ stay.                                                       ║",
    };
    expected.resize(20,
                    "║                                                                         ║");
    expected.push_back(
        "╚═════════════════════════════════════════════════════════════════════════╝");
    EXPECT_EQ(WindowLines(screen), expected);

    EXPECT_EQ(RoleAt(screen, area.left, area.top), ColourRole::HelpText);
    EXPECT_EQ(RoleAt(screen, ColumnOf(screen, 3, "Demo help"), 3), ColourRole::HelpBold);
    EXPECT_EQ(RoleAt(screen, ColumnOf(screen, 5, "Plain"), 5), ColourRole::HelpText);
    EXPECT_EQ(RoleAt(screen, ColumnOf(screen, 5, "bold"), 5), ColourRole::HelpBold);
    EXPECT_EQ(RoleAt(screen, ColumnOf(screen, 5, "first link"), 5), ColourRole::HelpFocusedLink);
    EXPECT_EQ(RoleAt(screen, ColumnOf(screen, 6, "link whose"), 6), ColourRole::HelpLink);
    EXPECT_EQ(RoleAt(screen, ColumnOf(screen, 7, "missing"), 7), ColourRole::HelpLink);
    // The panels stay in sight round the window.
    EXPECT_EQ(RoleAt(screen, 0, 0), ColourRole::PanelText);
}

TEST(HelpWindowTest, TabFocusesTheNextLinkOnBothItsLinesAndEnterFollowsItThenBackspaceReturns) {
    const ScriptedScreenIo io =
        Played(kHelpFile, "Contents",
               {Press(Key::Tab), Press(Key::Tab), Press(Key::Enter), Press(Key::Backspace),
                Press(Key::Tab, kShift), Press(Key::Enter), Press(Key::F1, kAlt)});
    ASSERT_EQ(io.shown.size(), 8u);
    const ScreenBuffer& second = io.shown[2];  // after Tab, Tab: the link cut in two
    EXPECT_EQ(RoleAt(second, ColumnOf(second, 5, "first link"), 5), ColourRole::HelpLink);
    EXPECT_EQ(RoleAt(second, ColumnOf(second, 6, "link whose"), 6), ColourRole::HelpLink);
    EXPECT_EQ(RoleAt(second, ColumnOf(second, 6, "and a"), 6), ColourRole::HelpText);
    EXPECT_EQ(RoleAt(second, ColumnOf(second, 6, "and a") + 4, 6), ColourRole::HelpFocusedLink);
    EXPECT_EQ(RoleAt(second, ColumnOf(second, 7, "missing one"), 7), ColourRole::HelpFocusedLink);

    // Enter on a link to a topic the file lacks: a page that says so.
    const std::vector<std::string> missing = WindowLines(io.shown[3]);
    EXPECT_EQ(missing[1], "║ Help topic not found" + std::string(52, ' ') + "║");
    EXPECT_EQ(missing[3], "║ The help file has no topic \"Nowhere\"." + std::string(35, ' ') + "║");

    // Backspace: the Contents again, the link that was followed still focused.
    const ScreenBuffer& back = io.shown[4];
    EXPECT_EQ(WindowLines(back)[1].substr(0, 13), "║ Demo help");
    EXPECT_EQ(RoleAt(back, ColumnOf(back, 7, "missing one"), 7), ColourRole::HelpFocusedLink);

    // Shift+Tab to the long link, Enter: the second topic; Alt+F1 goes back as Backspace does.
    const std::vector<std::string> followed = WindowLines(io.shown[6]);
    EXPECT_EQ(followed[1], "║ The second topic" + std::string(56, ' ') + "║");
    EXPECT_EQ(followed[3], "║ Back to the contents." + std::string(51, ' ') + "║");
    EXPECT_EQ(WindowLines(io.shown[7])[1].substr(0, 13), "║ Demo help");
}

TEST(HelpWindowTest, FOneInTheWindowGoesToTheContentsAndATopicTheFileLacksIsAPage) {
    const ScriptedScreenIo io =
        Played(kHelpFile, "Second", {Press(Key::F1), Press(Key::Backspace), Press(Key::Backspace)});
    ASSERT_EQ(io.shown.size(), 4u);
    EXPECT_EQ(WindowLines(io.shown[1])[1].substr(0, 13), "║ Demo help");
    EXPECT_EQ(WindowLines(io.shown[2])[1].substr(0, 20), "║ The second topic");
    // Backspace on the first topic stays there.
    EXPECT_EQ(WindowLines(io.shown[3])[1].substr(0, 20), "║ The second topic");

    const ScriptedScreenIo lacking = Played(kHelpFile, "NoSuchTopic", {});
    EXPECT_EQ(WindowLines(lacking.Last())[3],
              "║ The help file has no topic \"NoSuchTopic\"." + std::string(31, ' ') + "║");
    // A file without the name of its help: the frame says only "Help".
    const ScriptedScreenIo unnamed = Played("@Contents\r\n text\r\n", "Contents", {});
    EXPECT_EQ(WindowLines(unnamed.Last())[0],
              "╔" + Repeated("═", 33) + " Help " + Repeated("═", 34) + "╗");
}

// A topic of `count` numbered lines, kept as they stand, and a link after them.
std::string LongTopic(int count) {
    std::string file = "@Contents\r\n$ #Long#\r\n@-\r\n";
    for (int i = 0; i < count; ++i) file += " line " + std::to_string(i) + "\r\n";
    return file + " ~the end~@Contents@\r\n";
}

// The first body row of the window (under the header and its line).
std::string FirstBodyRow(const ScreenBuffer& screen) {
    const std::string row = WindowLines(screen)[3];
    return row.substr(0, row.find("  "));
}

TEST(HelpWindowTest, ScrollKeysStayOnThePageAndTabScrollsToTheLinkItFocuses) {
    // 80 × 25: 17 body rows; 40 lines and the link make 41, so the last page starts at 24.
    struct Case {
        const char* what;
        std::vector<KeyPress> keys;
        const char* firstRow;
    };
    const Case cases[] = {
        {"down a line", {Press(Key::Down), Press(Key::Down)}, "║ line 2"},
        {"up at the top stays", {Press(Key::Up)}, "║ line 0"},
        {"a page down", {Press(Key::PageDown)}, "║ line 17"},
        {"page down stops at the last page",
         {Press(Key::PageDown), Press(Key::PageDown)},
         "║ line 24"},
        {"end, then page up", {Press(Key::End), Press(Key::PageUp)}, "║ line 7"},
        {"end, then home", {Press(Key::End), Press(Key::Home)}, "║ line 0"},
        {"tab scrolls as little as shows the link", {Press(Key::Tab)}, "║ line 24"},
    };
    const std::string file = LongTopic(40);
    for (const Case& c : cases) {
        const ScriptedScreenIo io = Played(file, "Contents", c.keys);
        EXPECT_EQ(FirstBodyRow(io.Last()), c.firstRow) << c.what;
    }

    // Tab focuses the link at the window's last row; scrolled off, the focus goes with it, and
    // Enter then follows nothing.
    const ScriptedScreenIo io =
        Played(file, "Contents", {Press(Key::Tab), Press(Key::Home), Press(Key::Enter)});
    const ScreenBuffer& tabbed = io.shown[1];
    const int lastRow = HelpWindowArea(tabbed).top + HelpWindowArea(tabbed).height - 2;
    EXPECT_EQ(RoleAt(tabbed, ColumnOf(tabbed, lastRow, "the end"), lastRow),
              ColourRole::HelpFocusedLink);
    EXPECT_EQ(FirstBodyRow(io.Last()), "║ line 0");
    EXPECT_EQ(WindowLines(io.Last())[1].substr(0, 8), "║ Long");
}

TEST(HelpWindowTest, FarsHelpColoursAndTheFocusedLinkStandsOutWithoutColours) {
    using C = TerminalColour;
    EXPECT_EQ(LookOf(ColourRole::HelpText).foreground, C::Black);
    EXPECT_EQ(LookOf(ColourRole::HelpText).background, C::Cyan);
    EXPECT_EQ(LookOf(ColourRole::HelpLink).foreground, C::Yellow);
    EXPECT_EQ(LookOf(ColourRole::HelpBold).foreground, C::White);
    const RoleLook focused = LookOf(ColourRole::HelpFocusedLink);
    const RoleLook link = LookOf(ColourRole::HelpLink);
    EXPECT_TRUE(focused.monoReverse);
    EXPECT_FALSE(link.monoReverse);
    EXPECT_TRUE(link.monoBold);  // a link differs from plain text on a mono terminal too
    EXPECT_FALSE(LookOf(ColourRole::HelpText).monoBold || LookOf(ColourRole::HelpText).monoReverse);
}

}  // namespace
