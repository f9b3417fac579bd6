// Far's keys on the full screen's panels, on two PC sides (no plug-in panel open): the order of
// the rows, the selection keys, Enter into folders and back out, and the command line.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "host/commands/command_support.h"
#include "host/far/host_session.h"
#include "host/full_screen/full_screen_host.h"
#include "host/full_screen/full_screen_state.h"
#include "host/full_screen/panel_models.h"
#include "host/tests/full_screen_on_pc_folder.h"
#include "host/tests/scripted_replies.h"
#include "host/tests/scripted_screen_io.h"
#include "host/tests/temporary_folder.h"

namespace fs = std::filesystem;

namespace {

class FullScreenKeysTest : public FullScreenOnPcFolder {
protected:
    FullScreenKeysTest() {
        const fs::path root = fs::u8path(folder.path);
        fs::create_directory(root / "Zeta");
        fs::create_directory(root / "alpha");
        for (const char* name : {"b.txt", "A.dat", "c.TXT", "Ärger.txt"})
            std::ofstream(root / fs::u8path(name)) << name;
        ShowPcFolder();
    }

    void Keys(const std::vector<KeyPress>& keys) {
        for (const KeyPress& press : keys) TakeFullScreenKey(screen, press);
    }

    // The names of the active side's rows, ".." left out, a selected one marked with '*'.
    std::vector<std::string> Rows() {
        std::vector<std::string> rows;
        for (const PanelRow& row : screen.sides[ActiveSide(screen)].rows)
            rows.push_back((row.selected ? "*" : "") + row.name);
        return rows;
    }


};

// The plug-in's items may show one name twice (device names that the OEM code page spells
// alike): an operation on the item under the cursor names it by its place, never by that name.
TEST_F(FullScreenKeysTest, TheItemUnderThePlugInCursorIsNamedByItsPlace) {
    PanelSlot& slot = session.Slot(0);
    slot.withDots = true;
    for (DWORD tag : {1u, 2u}) {
        ListedItem item;
        item.name = "Anna.txt";
        item.userData = tag;
        slot.listing.push_back(item);
    }
    screen.sides[0] = PluginPanelModel(slot, "");
    screen.sides[0].cursor = 0;
    EXPECT_EQ("", CursorItemWord(screen, 0)) << "the cursor on \"..\"";
    screen.sides[0].cursor = 2;
    const std::string word = CursorItemWord(screen, 0);
    EXPECT_EQ("\"@2\"", word);
    session.SetActive(0);
    const ListedItem* found = FindListedItem(session, word.substr(1, word.size() - 2));
    ASSERT_NE(nullptr, found);
    EXPECT_EQ(2u, found->userData);
}

TEST_F(FullScreenKeysTest, FoldersComeFirstAndNamesSortWithoutCase) {
    EXPECT_EQ(Rows(),
              (std::vector<std::string>{"alpha", "Zeta", "A.dat", "b.txt", "c.TXT", "Ärger.txt"}));
    EXPECT_EQ(UnderCursor(), "..");
}

TEST_F(FullScreenKeysTest, SelectionKeysAsInFar) {
    // Insert selects and moves on; Shift+Down the same; ".." is never selected.
    Keys({Press(Key::Insert), Press(Key::Insert), Press(Key::Down, kShift)});
    EXPECT_EQ(Rows(), (std::vector<std::string>{"*alpha", "*Zeta", "A.dat", "b.txt", "c.TXT",
                                                "Ärger.txt"}));
    // Gray -: a mask for what to unselect; gray +: what to select (case ignored); gray *: turned
    // round.
    io.keys = {Press(Key::Home), Press(Key::Delete), Press(Key::Delete), Press(Key::Delete),
               Typed(U'Z'),      Typed(U'*'),        Press(Key::Enter)};
    Keys({Typed(U'-')});
    io.keys = {Press(Key::Home), Press(Key::Delete), Press(Key::Delete), Press(Key::Delete),
               Typed(U'*'),      Typed(U'.'),        Typed(U't'),        Typed(U'x'),
               Typed(U't'),      Press(Key::Enter)};
    Keys({Typed(U'+')});
    EXPECT_EQ(Rows(), (std::vector<std::string>{"*alpha", "Zeta", "A.dat", "*b.txt", "*c.TXT",
                                                "*Ärger.txt"}));
    Keys({Typed(U'*')});
    EXPECT_EQ(Rows(), (std::vector<std::string>{"alpha", "*Zeta", "*A.dat", "b.txt", "c.TXT",
                                                "Ärger.txt"}));
    EXPECT_FALSE(io.ranOut);
}

TEST_F(FullScreenKeysTest, EnterGoesIntoAFolderAndDotDotComesBackOntoIt) {
    std::ofstream(fs::u8path(folder.path) / "Zeta" / "inside.txt") << "x";
    Keys({Press(Key::Down), Press(Key::Down)});
    ASSERT_EQ(UnderCursor(), "Zeta");
    Keys({Press(Key::Enter)});
    EXPECT_EQ(Rows(), std::vector<std::string>{"inside.txt"});
    EXPECT_EQ(UnderCursor(), "..");
    // The other side shows the same PC folder and follows it.
    EXPECT_EQ(screen.sides[OtherSide(ActiveSide(screen))].rows.size(), 1u);
    Keys({Press(Key::Enter)});
    EXPECT_EQ(UnderCursor(), "Zeta");
    EXPECT_EQ(Rows().size(), 6u);
}

TEST_F(FullScreenKeysTest, TheCommandLineTakesTypingAndKnowsCd) {
    for (char c : std::string("cd alpha")) Keys({Typed(static_cast<char32_t>(c))});
    EXPECT_EQ(screen.command, "cd alpha");
    EXPECT_EQ(Rows().size(), 6u) << "typing changes nothing yet";
    Keys({Press(Key::Enter)});
    EXPECT_EQ(screen.command, "");
    EXPECT_TRUE(Rows().empty()) << "in alpha, which is empty";

    // Backspace takes back, Esc clears, and gray + on a line that holds text is a character.
    Keys({Typed(U'l'), Typed(U's'), Typed(U'+'), Press(Key::Backspace)});
    EXPECT_EQ(screen.command, "ls");
    Keys({Press(Key::Escape)});
    EXPECT_EQ(screen.command, "");

    // A program is not run: a box says so, and Esc closes it.
    io.keys = {Press(Key::Escape)};
    for (char c : std::string("make")) Keys({Typed(static_cast<char32_t>(c))});
    Keys({Press(Key::Enter)});
    EXPECT_TRUE(io.keys.empty());
    bool told = false;
    for (const std::string& line : ScreenLines(io.Last()))
        told = told || line.find("runs no programs") != std::string::npos;
    EXPECT_TRUE(told);
    EXPECT_FALSE(io.ranOut);
}

TEST_F(FullScreenKeysTest, CopyBetweenTwoPcSidesOfOneFolderIsRefusedWithABox) {
    const std::vector<std::string> before = Rows();
    io.keys = {Press(Key::Enter)};
    Keys({Press(Key::End), Press(Key::F5)});
    EXPECT_TRUE(io.keys.empty()) << "a box was answered";
    EXPECT_EQ(Rows(), before);
}

// Far asks once for what is chosen, and again for each folder that holds anything: Skip there
// leaves that folder and goes on, Delete removes it with all it holds.
TEST_F(FullScreenKeysTest, F8OnThePcSideAsksOnceThenAgainForAFolderThatHoldsSomething) {
    std::ofstream(fs::u8path(folder.path) / "Zeta" / "inside.txt") << "x";
    Keys({Press(Key::Down), Press(Key::Insert), Press(Key::Insert)});  // alpha and Zeta
    io.keys = {Press(Key::Right), Press(Key::Enter)};                  // Cancel
    Keys({Press(Key::F8)});
    EXPECT_TRUE(fs::exists(fs::u8path(folder.path) / "Zeta" / "inside.txt"));

    bool askedForZeta = false;
    io.onShow = [&] {
        const std::vector<std::string> lines = ScreenLines(io.Last());
        for (std::size_t i = 0; i + 1 < lines.size(); ++i)
            askedForZeta =
                askedForZeta ||
                (lines[i].find("The following folder will be deleted:") != std::string::npos &&
                 lines[i + 1].find("\\Zeta ") != std::string::npos);
    };
    io.keys = {Typed(U'd'), Typed(U's')};  // the empty alpha goes without a second question
    Keys({Press(Key::F8)});
    EXPECT_TRUE(askedForZeta);
    EXPECT_FALSE(fs::exists(fs::u8path(folder.path) / "alpha"));
    EXPECT_TRUE(fs::exists(fs::u8path(folder.path) / "Zeta" / "inside.txt")) << "skipped";

    io.keys = {Typed(U'd'), Typed(U'd')};
    Keys({Press(Key::Home), Press(Key::Down), Press(Key::F8)});  // on Zeta
    EXPECT_FALSE(fs::exists(fs::u8path(folder.path) / "Zeta"));
    EXPECT_EQ(Rows(), (std::vector<std::string>{"A.dat", "b.txt", "c.TXT", "Ärger.txt"}));
    EXPECT_FALSE(io.ranOut);
}

}  // namespace
