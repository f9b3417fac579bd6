// Insert and Gray+/- on the active panel: which items the next operation works on.
#include "host/commands/command_support.h"
#include "host/commands/operation_commands.h"
#include "host/far/display_text.h"
#include "host/sessions/transcript.h"

namespace {

const char kEverything[] = "all";

// Names are joined in listing order, not in the order the user typed them, and the whole selection
// is shown, including items marked by earlier commands.
void ShowSelection(HostSession& session) {
    std::string names;
    for (const ListedItem& item : session.Slot(session.Active()).listing)
        if (item.selected) names += (names.empty() ? "" : ", ") + DisplayFromOem(item.name);
    Show("selected: " + (names.empty() ? std::string("none") : names) + "\n");
}

// Marks the named items (or all of them) as `selected`; false, with nothing changed, when a
// name is not in the listing.
bool MarkItems(HostSession& session, const std::string& command, const std::string& arguments,
               bool selected) {
    std::vector<ListedItem>& listing = session.Slot(session.Active()).listing;
    // Only the bare word counts: "all" marks the whole listing, while "all b" goes on to be split
    // into names.
    if (arguments == kEverything) {
        for (ListedItem& item : listing) item.selected = selected;
        return true;
    }
    std::vector<std::string> names;
    if (!SplitItemNames(session, command, arguments, names)) return false;
    // Pointers are collected first and the flags set in a second loop, so a bad third name leaves
    // the first two as they were. The pointers hold because nothing here adds or removes listing
    // items. A name given twice just sets the same flag twice.
    std::vector<ListedItem*> found;
    for (const std::string& name : names) {
        ListedItem* item = FindListedItem(session, name);
        if (item == nullptr) {
            Show(command + ": no item \"" + name + "\" in the last listing of " +
                 HostSession::PanelName(session.Active()) + "\n");
            return false;
        }
        found.push_back(item);
    }
    for (ListedItem* item : found) item->selected = selected;
    return true;
}

}  // namespace

void SelectCommand(HostSession& session, const std::string& arguments) {
    if (!RequireOpenPanel(session)) return;
    if (arguments.empty()) {
        Show("select: NAME... or all\n");
        return;
    }
    if (MarkItems(session, "select", arguments, true)) ShowSelection(session);
}

void UnselectCommand(HostSession& session, const std::string& arguments) {
    if (!RequireOpenPanel(session)) return;
    // Without a name everything is unmarked, whereas select without a name only prints its usage.
    if (MarkItems(session, "unselect", arguments.empty() ? kEverything : arguments, false))
        ShowSelection(session);
}
