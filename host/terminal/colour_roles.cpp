/*
 * Maps a screen role to its colours and its monochrome attributes through one constant table,
 * searched on each request. The terminal layer asks twice over: once per role at start, to make
 * the curses colour pairs, and then for each cell it draws, to choose bold or reverse video.
 * Nothing here changes at run time, so a look depends on the role alone.
 */
#include "host/terminal/colour_roles.h"

namespace {

using C = TerminalColour;

// Each row names its role, so lookup doesn't depend on the table's order. The look's braces are
// filled by position: Cursor's {Black, Cyan, false, false, true} is plain black on cyan with
// colours, and reverse video without them.
struct RoleRow {
    ColourRole role;
    RoleLook look;
};

// {foreground, background, bright, monoBold, monoReverse}
constexpr RoleRow kLooks[] = {
    {ColourRole::PanelText, {C::Cyan, C::Blue, true, false, false}},
    {ColourRole::PanelFrame, {C::Cyan, C::Blue, true, false, false}},
    {ColourRole::PanelHeading, {C::Yellow, C::Blue, true, true, false}},
    {ColourRole::PanelTitle, {C::Cyan, C::Blue, true, false, false}},
    {ColourRole::PanelActiveTitle, {C::Black, C::Cyan, false, false, true}},
    {ColourRole::PanelDirectory, {C::White, C::Blue, true, true, false}},
    {ColourRole::Selected, {C::Yellow, C::Blue, true, true, false}},
    {ColourRole::Cursor, {C::Black, C::Cyan, false, false, true}},
    {ColourRole::SelectedCursor, {C::Yellow, C::Cyan, true, true, true}},
    {ColourRole::PanelStatus, {C::Cyan, C::Blue, true, false, false}},
    {ColourRole::SelectionInfo, {C::Yellow, C::Blue, true, true, false}},
    {ColourRole::BoxText, {C::Black, C::White, false, false, false}},
    {ColourRole::BoxFrame, {C::Black, C::White, false, false, false}},
    {ColourRole::BoxButton, {C::Black, C::White, false, false, false}},
    {ColourRole::BoxFocusedButton, {C::Black, C::Cyan, false, false, true}},
    // Far's hot letters are yellow on the button's own background.
    {ColourRole::BoxHotKey, {C::Yellow, C::White, true, true, false}},
    {ColourRole::BoxFocusedHotKey, {C::Yellow, C::Cyan, true, true, true}},
    {ColourRole::WarningBox, {C::White, C::Red, true, true, false}},
    {ColourRole::WarningFocusedButton, {C::Black, C::White, false, true, true}},
    {ColourRole::WarningHotKey, {C::Yellow, C::Red, true, true, false}},
    {ColourRole::WarningFocusedHotKey, {C::Yellow, C::White, true, true, true}},
    {ColourRole::EditField, {C::Black, C::Cyan, false, false, true}},
    {ColourRole::EditFieldMarked, {C::White, C::Black, true, true, false}},
    {ColourRole::KeyBarNumber, {C::White, C::Black, false, false, false}},
    {ColourRole::KeyBarLabel, {C::Black, C::Cyan, false, false, true}},
    {ColourRole::CommandLine, {C::White, C::Black, false, false, false}},
    {ColourRole::ViewerTitle, {C::Black, C::Cyan, false, false, true}},
    {ColourRole::ViewerText, {C::Cyan, C::Blue, true, false, false}},
    {ColourRole::HelpText, {C::Black, C::Cyan, false, false, false}},
    {ColourRole::HelpBold, {C::White, C::Cyan, true, true, false}},
    {ColourRole::HelpLink, {C::Yellow, C::Cyan, true, true, false}},
    // Reverse video too, so that the focused link shows without colours.
    {ColourRole::HelpFocusedLink, {C::White, C::Black, true, true, true}},
    {ColourRole::MenuText, {C::White, C::Cyan, true, false, false}},
    {ColourRole::MenuHotKey, {C::Yellow, C::Cyan, true, true, false}},
    {ColourRole::MenuCursor, {C::White, C::Black, true, false, true}},
    {ColourRole::MenuCursorHotKey, {C::Yellow, C::Black, true, true, true}},
    // Far's dark grey: black made bright.
    {ColourRole::MenuDisabled, {C::Black, C::Cyan, true, false, false}},
    {ColourRole::InfoValue, {C::Yellow, C::Blue, true, false, false}},
};

// A role added before InfoValue raises the count and stops the build until it has a row here. Only
// the number of rows is compared, so each role must appear exactly once.
static_assert(sizeof kLooks / sizeof kLooks[0] == kColourRoleCount, "one look per role");

}  // namespace

// Scans from the top and returns a copy of the first matching row's look.
RoleLook LookOf(ColourRole role) {
    for (const RoleRow& row : kLooks)
        if (row.role == role) return row.look;
    // A value with no row gets RoleLook's defaults: white on black, neither bold nor reversed.
    return RoleLook{};
}
