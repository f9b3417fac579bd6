/*
 * Turns a typed command line into the items a plug-in call works on and settles the selection
 * afterwards. Names are matched against the active panel's last listing, and PickItems answers
 * with pointers into that same listing. RunOperation then brackets the plug-in call, the deselect
 * functions carry its outcome back through those pointers, and RereadAfterOperation reads the
 * panel again. The order matters: the pointers hold only while the listing's vector keeps its
 * elements in place, so deselecting comes before the reread.
 */
#include "host/commands/command_support.h"

#include <cstring>

#include "host/commands/item_names.h"
#include "host/far/break_delivery.h"
#include "host/far/display_text.h"
#include "host/far/progress_boxes.h"
#include "host/sessions/transcript.h"

namespace {

constexpr char kQuote = '"';
const char kDotDot[] = "..";
// "@N" names the N-th item of the listing (from 1, ".." not counted): two device names that the
// OEM code page spells alike show as one name, and only their places tell them apart.
constexpr char kPlaceMark = '@';
// Nine digits keep the number at 999999999 or less, which fits a 32-bit long and size_t, so the
// sum in IndexByPlace cannot overflow.
constexpr std::size_t kPlaceDigitsMaximum = 9;

// The listing index that `name` gives by place, or -1 when it is no "@N" within the listing.
long IndexByPlace(const std::string& name, std::size_t listed) {
    if (name.size() < 2 || name.size() > 1 + kPlaceDigitsMaximum || name[0] != kPlaceMark)
        return -1;
    std::size_t place = 0;
    for (std::size_t i = 1; i < name.size(); ++i) {
        if (name[i] < '0' || name[i] > '9') return -1;
        place = place * 10 + static_cast<std::size_t>(name[i] - '0');
    }
    // In a listing of five, "@3" gives index 2, while "@0" and "@6" give -1. Places count from 1,
    // so zero must be turned away before the subtraction.
    return place >= 1 && place <= listed ? static_cast<long>(place - 1) : -1;
}

// A name the active panel shows: an item of its last listing, or ".." above the items.
bool IsListedName(HostSession& session, const std::string& name) {
    // The ".." entry is not looked for among the items but accepted by the slot's flag; PickItems
    // makes the matching exception when it needs an item for it.
    if (name == kDotDot && session.Slot(session.Active()).withDots) return true;
    return FindListedItem(session, name) != nullptr;
}

// Says why `reading` gives no names: the unknown name, or the two ways to read the words, each
// with the line written with quotes.
void ShowUnread(HostSession& session, const std::string& command, const NameReading& reading,
                bool textFollows) {
    if (reading.outcome == NameReading::Outcome::Unknown) {
        ShowNoItem(session, command, reading.unknown);
        // A ready quoted line is the better hint and is shown first; the general pattern is only
        // for commands where a text follows the name.
        if (!reading.quotedLine.empty())
            Show("  (a name with blanks is written in quotes: " + command + " " +
                 reading.quotedLine + ")\n");
        else if (textFollows)
            Show("  (a name with blanks is written in quotes: " + command +
                 " \"NAME WITH BLANKS\" TEXT)\n");
        return;
    }
    Show(command + ": " + reading.ambiguousWords +
         " can be read as different items: write it with quotes, " + command + " " +
         reading.oneWay + " or " + command + " " + reading.otherWay + "\n");
}

}  // namespace

bool SplitNames(const std::string& arguments, std::vector<std::string>& names) {
    names.clear();
    std::vector<TypedWord> words;
    if (!SplitTypedWords(arguments, words)) return false;
    for (const TypedWord& word : words) names.push_back(word.text);
    return true;
}

bool SplitItemNames(HostSession& session, const std::string& command, const std::string& arguments,
                    std::vector<std::string>& names) {
    names.clear();
    NameReading reading;
    // The reader knows nothing of panels: it asks this test whether a candidate is an item, which
    // is how unquoted words with blanks can be joined into one name.
    NameTest isListed = [&session](const std::string& name) { return IsListedName(session, name); };
    if (!ReadNames(arguments, isListed, reading)) return false;
    if (reading.outcome != NameReading::Outcome::Read) {
        ShowUnread(session, command, reading, false);
        return false;
    }
    names = reading.names;
    return true;
}

bool SplitFirstItemName(HostSession& session, const std::string& command,
                        const std::string& arguments, std::string& name, std::string& rest) {
    name.clear();
    rest.clear();
    NameReading reading;
    NameTest isListed = [&session](const std::string& name) { return IsListedName(session, name); };
    if (!ReadFirstName(arguments, isListed, reading)) return false;
    if (reading.outcome != NameReading::Outcome::Read) {
        ShowUnread(session, command, reading, !reading.rest.empty());
        return false;
    }
    // A line without a name still counts as read: `name` stays empty and the result is true, so
    // the caller has to check for an empty name itself.
    if (!reading.names.empty()) name = reading.names[0];
    rest = reading.rest;
    return true;
}

std::string WholeName(const std::string& arguments) {
    // The length test keeps a lone quote from counting as both the opening and the closing one.
    // Quotes inside the name are left as they are.
    if (arguments.size() >= 2 && arguments.front() == kQuote && arguments.back() == kQuote)
        return arguments.substr(1, arguments.size() - 2);
    return arguments;
}

bool SplitFirstName(const std::string& arguments, std::string& name, std::string& rest) {
    name.clear();
    rest.clear();
    std::size_t start = arguments.find_first_not_of(" \t");
    // A blank line is no error: both results stay empty and the answer is true.
    if (start == std::string::npos) return true;
    std::size_t end = 0;
    if (arguments[start] == kQuote) {
        std::size_t close = arguments.find(kQuote, start + 1);
        if (close == std::string::npos) {
            Show("a quoted name has no closing quote\n");
            return false;
        }
        // For `"My File" some text` the name becomes My File and `end` stands just past the
        // closing quote, so the rest is `some text`. No blank is required after that quote.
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

ListedItem* FindListedItem(HostSession& session, const std::string& name) {
    std::vector<ListedItem>& listing = session.Slot(session.Active()).listing;
    for (ListedItem& item : listing)
        if (DisplayFromOem(item.name) == name) return &item;
    // Shown names are tried first, so an item really called "@2" is found by its name before "@2"
    // is read as a place.
    const long index = IndexByPlace(name, listing.size());
    return index < 0 ? nullptr : &listing[static_cast<std::size_t>(index)];
}

void ShowNoItem(HostSession& session, const std::string& command, const std::string& name) {
    Show(command + ": no item \"" + name + "\" in the last listing of " +
         HostSession::PanelName(session.Active()) + "\n");
}

bool PickItems(HostSession& session, const std::string& command,
               const std::vector<std::string>& names, std::vector<ListedItem*>& picked) {
    picked.clear();
    std::vector<ListedItem>& listing = session.Slot(session.Active()).listing;
    // Without names the existing selection is used and left untouched; an empty one is refused, so
    // a true result always comes with at least one item.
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
            // Built once and kept static, because `picked` hands out its address and the caller
            // uses it after this function has returned. It belongs to no listing.
            ListedItem entry;
            entry.name = "..";
            entry.attributes = FILE_ATTRIBUTE_DIRECTORY;
            std::memcpy(entry.findData.cFileName, "..", 3);
            entry.findData.dwFileAttributes = FILE_ATTRIBUTE_DIRECTORY;
            return entry;
        }();
        if (item == nullptr && name == ".." && session.Slot(session.Active()).withDots)
            item = &parentEntry;
        if (item == nullptr) {
            ShowNoItem(session, command, name);
            // One unknown name refuses the whole command. The selection has not been changed at
            // this point, so a mistyped name costs the user nothing.
            picked.clear();
            return false;
        }
        picked.push_back(item);
    }
    // Naming items replaces the old selection. One name leaves nothing selected, like an item
    // merely under the cursor; two or more names become the new selection.
    for (ListedItem& item : listing) item.selected = false;
    if (picked.size() > 1)
        for (ListedItem* item : picked) item->selected = true;
    return true;
}

void DeselectFinished(const std::vector<ListedItem*>& picked,
                      const std::vector<PluginPanelItem>& items) {
    // The two lists are matched by position, so `items` must have been built from `picked` in the
    // same order. An item that was not selected beforehand is passed over, as its missing flag
    // says nothing about the outcome.
    for (std::size_t i = 0; i < picked.size() && i < items.size(); ++i)
        if (picked[i]->selected && (items[i].Flags & PPIF_SELECTED) == 0)
            picked[i]->selected = false;
}

void DeselectAfterTransfer(const std::vector<ListedItem*>& picked,
                           const std::vector<PluginPanelItem>& items, int result) {
    // Far clears the whole selection when the call reports everything done, and otherwise
    // deselects only what the plug-in deselected.
    if (result == 1) {
        // With result 1 the flags in `items` are not consulted at all; with any other result they
        // alone decide, so unfinished items stay selected for another try.
        for (ListedItem* item : picked) item->selected = false;
        return;
    }
    DeselectFinished(picked, items);
}

void RereadAfterOperation(HostSession& session) {
    const int panel = session.Active();
    // A panel that the operation closed, or that cannot be read again, ends this quietly before
    // the header and the selection are shown.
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
    // The break handler captures the session by reference and is meant for the span up to
    // EndOperation, so the plug-in call has to stay between the two.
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
