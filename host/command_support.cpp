/*
 * Turns the words typed after a command into the panel items an operation works on, and brings the
 * panel up to date once the operation has run. A command splits its line, passes the names to
 * PickItems, makes the plug-in call through RunOperation, then hands the returned flags to
 * DeselectFinished before RereadAfterOperation shows what is left. The shared state is the active
 * panel's listing with its `selected` marks: picked items are pointers into that vector, so they
 * hold only while it is neither resized nor replaced.
 */
#include "host/command_support.h"

#include <cstring>

#include "host/break_delivery.h"
#include "host/display_text.h"
#include "host/progress_boxes.h"
#include "host/transcript.h"

namespace {

constexpr char kQuote = '"';

}  // namespace

// One pass over the line, with `at` moving past each blank, quoted name or bare word. A quote
// opens a name only where a word starts: `a "b c" d` gives a, b c and d, while `x"y z` gives x"y
// and z. Two quotes with nothing between them give an empty name. After an unclosed quote `names`
// still holds the names before it, so use it only on true.
bool SplitNames(const std::string& arguments, std::vector<std::string>& names) {
    names.clear();
    std::size_t at = 0;
    while (at < arguments.size()) {
        if (arguments[at] == ' ' || arguments[at] == '\t') {
            ++at;
            continue;
        }
        if (arguments[at] == kQuote) {
            std::size_t close = arguments.find(kQuote, at + 1);
            if (close == std::string::npos) {
                Show("a quoted name has no closing quote\n");
                return false;
            }
            names.push_back(arguments.substr(at + 1, close - at - 1));
            at = close + 1;
            continue;
        }
        std::size_t end = arguments.find_first_of(" \t", at);
        if (end == std::string::npos) end = arguments.size();
        names.push_back(arguments.substr(at, end - at));
        at = end;
    }
    return true;
}

// A blank line is no error: it gives true with both strings empty, so the caller must test `name`
// itself. From `"My Documents"  two words` the name is My Documents and the rest is `two words`;
// blanks between the two are dropped, those further on are kept.
bool SplitFirstName(const std::string& arguments, std::string& name, std::string& rest) {
    name.clear();
    rest.clear();
    std::size_t start = arguments.find_first_not_of(" \t");
    if (start == std::string::npos) return true;
    std::size_t end = 0;
    if (arguments[start] == kQuote) {
        std::size_t close = arguments.find(kQuote, start + 1);
        if (close == std::string::npos) {
            Show("a quoted name has no closing quote\n");
            return false;
        }
        name = arguments.substr(start + 1, close - start - 1);
        end = close + 1;
    } else {
        end = arguments.find_first_of(" \t", start);
        if (end == std::string::npos) end = arguments.size();
        name = arguments.substr(start, end - start);
    }
    std::size_t restStart = arguments.find_first_not_of(" \t", end);
    if (restStart != std::string::npos) rest = arguments.substr(restStart);
    return true;
}

bool RequireOpenPanel(HostSession& session) {
    if (session.IsOpen(session.Active())) return true;
    Show(HostSession::PanelName(session.Active()) + " has no plug-in panel (use open)\n");
    return false;
}

// Names are compared in their display form, because the listing holds OEM text and the typed name
// does not. The first match wins.
ListedItem* FindListedItem(HostSession& session, const std::string& name) {
    for (ListedItem& item : session.Slot(session.Active()).listing)
        if (DisplayFromOem(item.name) == name) return &item;
    return nullptr;
}

// The selection is rewritten only after each name has been found, so a mistyped name leaves it as
// it was.
bool PickItems(HostSession& session, const std::string& command,
               const std::vector<std::string>& names, std::vector<ListedItem*>& picked) {
    picked.clear();
    std::vector<ListedItem>& listing = session.Slot(session.Active()).listing;
    if (names.empty()) {
        for (ListedItem& item : listing)
            if (item.selected) picked.push_back(&item);
        if (picked.empty()) Show(command + ": nothing is selected (select NAME... or name it)\n");
        return !picked.empty();
    }
    for (const std::string& name : names) {
        ListedItem* item = FindListedItem(session, name);
        // Far 1.75 hands over ".." when the cursor stands on it; 1.70 does not.
        static ListedItem parentEntry = [] {
            ListedItem entry;
            entry.name = "..";
            entry.attributes = FILE_ATTRIBUTE_DIRECTORY;
            // Three bytes: both dots and the terminator.
            std::memcpy(entry.findData.cFileName, "..", 3);
            entry.findData.dwFileAttributes = FILE_ATTRIBUTE_DIRECTORY;
            return entry;
        }();
        if (item == nullptr && name == ".." && session.Slot(session.Active()).withDots)
            item = &parentEntry;
        if (item == nullptr) {
            Show(command + ": no item \"" + name + "\" in the last listing of " +
                 HostSession::PanelName(session.Active()) + "\n");
            picked.clear();
            return false;
        }
        picked.push_back(item);
    }
    for (ListedItem& item : listing) item.selected = false;
    // A single named item counts as the one under the cursor and stays unselected. Two or more
    // become the selection, which lets DeselectFinished tell later which of them are done.
    if (picked.size() > 1)
        for (ListedItem* item : picked) item->selected = true;
    return true;
}

// Entries are paired by index, so `items` must be in the order of `picked`.
void DeselectFinished(const std::vector<ListedItem*>& picked,
                      const std::vector<PluginPanelItem>& items) {
    for (std::size_t i = 0; i < picked.size() && i < items.size(); ++i)
        if (picked[i]->selected && (items[i].Flags & PPIF_SELECTED) == 0)
            picked[i]->selected = false;
}

// The panel is tested again because the operation may have closed it; after a failed read nothing
// is shown.
void RereadAfterOperation(HostSession& session) {
    const int panel = session.Active();
    if (!session.IsOpen(panel) || !session.Read(panel)) return;
    session.ShowHeader(panel);
    std::string selected;
    for (const ListedItem& item : session.Slot(panel).listing)
        if (item.selected) selected += (selected.empty() ? "" : ", ") + DisplayFromOem(item.name);
    if (!selected.empty()) Show("  still selected: " + selected + "\n");
}

void ClearSelection(HostSession& session) {
    for (ListedItem& item : session.Slot(session.Active()).listing) item.selected = false;
}

int RunOperation(HostSession& session, const std::function<int()>& call) {
    BeginOperation([&session] { DeliverBreakNow([&session] { session.DeliverBreak(); }); },
                   session.Talk().Keyboard());
    int result = call();
    EndOperation();
    return result;
}

std::string ResultText(int result) {
    switch (result) {
        case 1:
            return "1 (done)";
        case 0:
            return "0 (failed)";
        case -1:
            return "-1 (cancelled)";
        default:
            return std::to_string(result);
    }
}
