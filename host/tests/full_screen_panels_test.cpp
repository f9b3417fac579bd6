// What the full-screen host makes of the session's state: the plug-in's listing and key bar as a
// panel and labels, the PC folder's entries, the cursor keys' rules, and each colour role's look.
#include <gtest/gtest.h>

#include <cstring>

#include "host/full_screen/cursor_moves.h"
#include "host/full_screen/panel_models.h"
#include "host/full_screen/panel_sort.h"
#include "host/terminal/colour_roles.h"

namespace {

// 2006-03-28 14:05 UTC.
constexpr FILETIME kMarch28 = {0x99fdce00u, 0x01c65270u};

// Items share one last-write time; a test that needs another sets it afterwards, as the "C:" item
// below does.
ListedItem Item(const std::string& name, DWORD attributes, uint64_t size, bool selected) {
    ListedItem item;
    item.name = name;
    item.attributes = attributes;
    item.size = size;
    item.lastWrite = kMarch28;
    item.selected = selected;
    return item;
}

TEST(FullScreenPanelsTest, PluginListingBecomesRowsWithDotsSelectionAndFarDates) {
    PanelSlot slot;
    // The dots become a flag on the model and no row of their own: three listed items still give
    // three rows.
    slot.withDots = true;
    slot.listing = {Item("My Documents", FILE_ATTRIBUTE_DIRECTORY, 0, false),
                    Item("notes.txt", FILE_ATTRIBUTE_ARCHIVE, 1234, true)};
    slot.listing.push_back(Item("C:", FILE_ATTRIBUTE_DIRECTORY, 0, false));
    // Zero in a FILETIME is the first instant of 1601, so a plain conversion would print a date
    // from that year.
    slot.listing.back().lastWrite = {0, 0};

    const PanelModel panel = PluginPanelModel(slot, "Handheld: C:\\");
    EXPECT_EQ(panel.path, "Handheld: C:\\");
    EXPECT_TRUE(panel.parentRow);
    ASSERT_EQ(panel.rows.size(), 3u);
    EXPECT_EQ(panel.rows[0].name, "My Documents");
    EXPECT_TRUE(panel.rows[0].directory);
    EXPECT_FALSE(panel.rows[0].selected);
    EXPECT_EQ(panel.rows[1].size, 1234u);
    EXPECT_FALSE(panel.rows[1].directory);
    EXPECT_TRUE(panel.rows[1].selected);
    EXPECT_EQ(panel.rows[1].date, "28.03.06");
    // The stamp is 14:05 UTC and 14:05 is expected, so a conversion that adds the machine's local
    // offset fails here in any zone but UTC's.
    EXPECT_EQ(panel.rows[1].time, "14:05");
    // A drive has no time: blank columns, not the epoch.
    EXPECT_EQ(panel.rows[2].date, "");
    EXPECT_EQ(panel.rows[2].time, "");
}

// The panel shows the listing in its own order: a row names its listed item whatever its place.
TEST(FullScreenPanelsTest, TheCursorRowMapsToTheListingPastTheDotsInThePanelsOrder) {
    PanelSlot slot;
    // The listing starts in the reverse of the sorted order, so that row numbers and listing
    // numbers differ and a mix-up of the two shows.
    slot.listing = {Item("b", 0, 0, false), Item("a", 0, 0, false)};
    PanelModel panel = PluginPanelModel(slot, "");
    // Sorting moves the panel's rows and leaves slot.listing as it was. Row 0 is then "a", which
    // is listing index 1.
    SortRows(panel.rows, PanelSort{});
    ASSERT_EQ(panel.rows[0].name, "a");
    EXPECT_EQ(ListingIndexAt(slot, panel, 0), 1);
    EXPECT_EQ(ListingIndexAt(slot, panel, 1), 0);
    // Two rows end at row 1, so row 2 has no listed item behind it and gives -1.
    EXPECT_EQ(ListingIndexAt(slot, panel, 2), -1);
    // The flag is set on the panel alone and the slot stays as it was, so the shift by one has to
    // come from the panel: "a" moves from row 0 to row 1 and still maps to listing index 1.
    panel.parentRow = true;
    EXPECT_EQ(ListingIndexAt(slot, panel, 0), -1);  // ".."
    EXPECT_EQ(ListingIndexAt(slot, panel, 1), 1);
    EXPECT_EQ(ListingIndexAt(slot, panel, 2), 0);
}

TEST(FullScreenPanelsTest, PcEntriesBecomeRowsInTheirOrder) {
    PcEntry folder;
    folder.name = "Фото";
    folder.attributes = FILE_ATTRIBUTE_DIRECTORY;
    PcEntry file;
    file.name = "report.doc";
    file.size = 77;
    file.lastWrite = kMarch28;
    const PanelModel panel = PcPanelModel({folder, file}, "Z:\\tmp\\pc");
    EXPECT_EQ(panel.path, "Z:\\tmp\\pc");
    // Unlike the plug-in's slot, nothing here asks for the dots, and the model has none.
    EXPECT_FALSE(panel.parentRow);
    ASSERT_EQ(panel.rows.size(), 2u);
    EXPECT_EQ(panel.rows[0].name, "Фото");
    EXPECT_TRUE(panel.rows[0].directory);
    EXPECT_EQ(panel.rows[1].size, 77u);
    EXPECT_EQ(panel.rows[1].date, "28.03.06");
}

TEST(FullScreenPanelsTest, ThePluginsKeyBarSetsOnlyTheKeysItNames) {
    char copy[] = "Copy";
    char fetch[] = "Fetch";
    char empty[] = "";
    KeyBarTitles titles;
    // The titles are plain pointers, so they must be null before a few are set: a null one means a
    // key the plug-in does not name, and a stray value would be read as text.
    std::memset(&titles, 0, sizeof titles);
    // The index counts from 0, so 4 is F5 and the 6 below is F7.
    titles.Titles[4] = copy;
    titles.ShiftTitles[4] = fetch;
    titles.AltTitles[6] = empty;
    const KeyBarLabels labels = KeyBarFromPlugin(&titles);
    EXPECT_EQ(labels.normal[4], "Copy");
    EXPECT_EQ(labels.shift[4], "Fetch");
    EXPECT_EQ(labels.normal[0], "");  // the host's own label stays
    // An empty title and a null one come out alike, as an empty label.
    EXPECT_EQ(labels.alt[6], "");
    // A plug-in that gives no key bar at all is a valid case: the labels are then empty.
    EXPECT_EQ(KeyBarFromPlugin(nullptr).normal[4], "");
}

// The rows stay blank because moving the cursor depends on their number alone. Cursor and top are
// taken as given, even out of range, which the empty-panel case uses.
PanelModel Rows(int count, bool dots, int cursor, int top) {
    PanelModel panel;
    panel.parentRow = dots;
    panel.rows.resize(static_cast<std::size_t>(count));
    panel.cursor = cursor;
    panel.topRow = top;
    return panel;
}

TEST(FullScreenPanelsTest, CursorKeysStayInsideAndKeepTheCursorInSight) {
    // The panel is the state before the key; cursor and top are what must come after it. With
    // dots, 30 rows make 31 places, 0 to 30, so End puts the cursor on 30 and the top on 31 - 10 =
    // 21.
    struct Case {
        const char* what;
        PanelModel panel;
        CursorMove move;
        int cursor;
        int top;
    };
    // Ten rows in sight.
    const Case cases[] = {
        {"up at the top stays", Rows(30, false, 0, 0), CursorMove::Up, 0, 0},
        {"down past the page scrolls a row", Rows(30, false, 9, 0), CursorMove::Down, 10, 1},
        {"down at the end stays", Rows(30, false, 29, 20), CursorMove::Down, 29, 20},
        {"page down goes a page less one", Rows(30, false, 0, 0), CursorMove::PageDown, 9, 0},
        {"page down stops at the end", Rows(30, false, 25, 20), CursorMove::PageDown, 29, 20},
        {"page up from the end", Rows(30, false, 29, 20), CursorMove::PageUp, 20, 20},
        {"page up above the top scrolls", Rows(30, false, 22, 20), CursorMove::PageUp, 13, 13},
        {"home", Rows(30, false, 17, 10), CursorMove::Home, 0, 0},
        {"end counts the dots", Rows(30, true, 0, 0), CursorMove::End, 30, 21},
        {"an empty panel", Rows(0, false, 3, 2), CursorMove::Down, 0, 0},
        {"a short panel never scrolls", Rows(4, false, 0, 0), CursorMove::End, 3, 0},
    };
    for (const Case& c : cases) {
        // MoveCursor changes the panel in place and the cases are const, so each works on a copy.
        PanelModel panel = c.panel;
        // With 10 rows in sight a page step is 9. PageUp from 22 gives 13, above the old top of
        // 20, so the top follows to 13; from 29 it gives 20, still in sight, and the top stays.
        MoveCursor(panel, c.move, 10);
        EXPECT_EQ(panel.cursor, c.cursor) << c.what;
        EXPECT_EQ(panel.topRow, c.top) << c.what;
    }
}

TEST(TerminalColoursTest, FarsClassicColoursAndWhatStandsOutWithoutColours) {
    using C = TerminalColour;
    struct Case {
        ColourRole role;
        C foreground;
        C background;
        // Whether the role must be bold or reversed on a terminal without colours; which of the
        // two is left open.
        bool monoStandsOut;
    };
    const Case cases[] = {
        {ColourRole::PanelText, C::Cyan, C::Blue, false},
        {ColourRole::PanelDirectory, C::White, C::Blue, true},
        {ColourRole::Cursor, C::Black, C::Cyan, true},
        {ColourRole::Selected, C::Yellow, C::Blue, true},
        {ColourRole::SelectedCursor, C::Yellow, C::Cyan, true},
        {ColourRole::BoxText, C::Black, C::White, false},
        {ColourRole::BoxFocusedButton, C::Black, C::Cyan, true},
        {ColourRole::WarningBox, C::White, C::Red, true},
        {ColourRole::KeyBarLabel, C::Black, C::Cyan, true},
        {ColourRole::KeyBarNumber, C::White, C::Black, false},
    };
    for (const Case& c : cases) {
        const RoleLook look = LookOf(c.role);
        // An enum class has no stream output of its own, so a failure names the role by its
        // number.
        const int role = static_cast<int>(c.role);
        EXPECT_EQ(look.foreground, c.foreground) << role;
        EXPECT_EQ(look.background, c.background) << role;
        EXPECT_EQ(look.monoBold || look.monoReverse, c.monoStandsOut) << role;
    }
    // The cursor must differ from the text under it also on a terminal without colours.
    EXPECT_TRUE(LookOf(ColourRole::Cursor).monoReverse);
    EXPECT_FALSE(LookOf(ColourRole::PanelText).monoReverse);
}

}  // namespace
