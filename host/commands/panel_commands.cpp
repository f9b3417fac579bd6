/*
 * Runs one typed line: its first word, in lower case, is looked up in a table and the step found
 * there gets the rest of the line. The steps share no state of their own; they work on the
 * session, whose active slot holds the plug-in's handle, the title and the last listing. Steps
 * that need a plug-in panel check RequireOpenPanel before they touch that slot. Moves between
 * directories come together in ChangeDirectory and UpCommand, which call SetDirectory, drop the
 * selection only once the plug-in agreed, and then read the panel again. Steps for copying,
 * deleting, viewing and the like are declared elsewhere and are only named in the table.
 */
#include "host/commands/panel_commands.h"

#include <cctype>
#include <cstdlib>

#include "host/commands/command_support.h"
#include "host/commands/help_command.h"
#include "host/commands/key_names.h"
#include "host/commands/operation_commands.h"
#include "host/far/break_delivery.h"
#include "host/far/display_text.h"
#include "host/sessions/transcript.h"

namespace {

using CommandStep = void (*)(HostSession&, const std::string& arguments);

// One row of the command table. RunCommand matches `name` and calls `step`; `arguments` and `help`
// are only printed. A command that takes nothing has "" for `arguments`, not null, because
// HelpCommand looks at its first character.
struct Command {
    const char* name;
    const char* arguments;
    const char* help;
    CommandStep step;
};

// Serves both as the name a person types and as the directory handed to SetDirectory.
const char kDotDot[] = "..";
// The help text starts in this column.
constexpr std::size_t kUsageColumn = 30;

// "open", "open 1", "open plugins", "open plugins 1", "open disk 0".
void OpenCommand(HostSession& session, const std::string& arguments) {
    // The disk menu is the default, so "open 1" and "open disk 1" choose the same item.
    int openFrom = OPEN_DISKMENU;
    std::string rest = arguments;
    // Takes `word` off the front of `rest` only when it stands whole: "plugins 1" leaves "1" and
    // "plugins" leaves nothing, while "plugins1" is not taken and later fails the digits test. On
    // false `rest` is unchanged, so another word can be tried.
    auto takeWord = [&rest](const std::string& word) {
        if (rest.compare(0, word.size(), word) != 0) return false;
        if (rest.size() > word.size() && rest[word.size()] != ' ') return false;
        rest = rest.size() > word.size() ? rest.substr(word.size() + 1) : std::string();
        return true;
    };
    if (takeWord("plugins"))
        openFrom = OPEN_PLUGINSMENU;
    else
        takeWord("disk");

    // The range check below must use the menu that was chosen, as the two lists can differ in
    // length.
    const std::vector<std::string>& entries =
        openFrom == OPEN_DISKMENU ? session.Menus().disk : session.Menus().plugins;
    // Without a number the first item of the menu is opened.
    int item = 0;
    if (!rest.empty()) {
        // Tested before atoi, which would read "1x" as 1 and "x" as 0 and so open an item nobody
        // named.
        if (rest.find_first_not_of("0123456789") != std::string::npos) {
            Show("open: the menu item is a number\n");
            return;
        }
        item = std::atoi(rest.c_str());
    }
    // Items count from 0: a menu of three takes 0 to 2, and an empty menu refuses even the default
    // 0. The sign is tested before the cast, which would turn a negative number into a huge one.
    if (item < 0 || static_cast<std::size_t>(item) >= entries.size()) {
        Show(std::string("open: the ") +
             (openFrom == OPEN_DISKMENU ? "disk menu" : "plug-ins menu") + " has no item " +
             std::to_string(item) + "\n");
        return;
    }
    session.Open(openFrom, item);
}

void CloseCommand(HostSession& session, const std::string&) {
    if (!RequireOpenPanel(session)) return;
    session.CloseWithConsent(session.Active());
}

// Reads the panel anew instead of showing the last listing, so the title and items printed come
// from after the read. When the read fails, nothing is listed.
void ListCommand(HostSession& session, const std::string&) {
    if (!RequireOpenPanel(session)) return;
    const int panel = session.Active();
    if (!session.Read(panel)) return;
    const PanelSlot& slot = session.Slot(panel);
    Show(HostSession::PanelName(panel) + ": " + slot.title + "\n");
    Show(FormatListing(slot.listing, slot.withDots));
}

// ".." as Far takes it: at the plug-in's root ("" as CurDir) the panel closes instead.
void UpCommand(HostSession& session, const std::string&) {
    if (!RequireOpenPanel(session)) return;
    const int panel = session.Active();
    OpenPluginInfo info = session.Describe(panel);
    if (info.CurDir[0] == '\0') {
        Show("..: at the plug-in's root Far leaves the plug-in\n");
        session.CloseWithConsent(panel);
        return;
    }
    // A plug-in that does not export SetDirectory is treated as one that refuses; the null test
    // has to come first, since the second half calls through the pointer.
    if (session.Exports().SetDirectory == nullptr ||
        !session.Exports().SetDirectory(session.Slot(panel).handle, kDotDot, 0)) {
        Show("SetDirectory \"..\": refused, the panel stays\n");
        return;
    }
    // Reached only after the plug-in has changed directory, so a refused move leaves the selection
    // as it was.
    ClearSelection(session);
    if (session.Read(panel)) session.ShowHeader(panel);
}

// Moves the active panel to `name`, given in display form. The callers have already checked that a
// panel is open. ".." is passed to UpCommand, because at the plug-in's root it closes the panel
// rather than calling SetDirectory.
void ChangeDirectory(HostSession& session, const std::string& name) {
    if (name == kDotDot) {
        UpCommand(session, std::string());
        return;
    }
    const int panel = session.Active();
    // The plug-in gets the name in OEM form, while the messages keep the display form.
    std::string oemName = OemFromDisplay(name);
    if (session.Exports().SetDirectory == nullptr ||
        !session.Exports().SetDirectory(session.Slot(panel).handle, oemName.c_str(), 0)) {
        Show("SetDirectory \"" + name + "\": refused, the panel stays\n");
        return;
    }
    ClearSelection(session);
    if (session.Read(panel)) session.ShowHeader(panel);
}

// Ctrl+\\: Far asks the plug-in for its root.
void RootCommand(HostSession& session, const std::string&) {
    if (!RequireOpenPanel(session)) return;
    ChangeDirectory(session, "\\");
}

// "cd .." goes through ChangeDirectory to UpCommand, so at the plug-in's root it asks to close the
// panel just as "up" does.
void CdCommand(HostSession& session, const std::string& arguments) {
    if (!RequireOpenPanel(session)) return;
    if (arguments.empty()) {
        Show("cd: which directory?\n");
        return;
    }
    ChangeDirectory(session, WholeName(arguments));
}

// Enter on an item of the last listing: into a directory, ".." up, a file fetched as for F3.
void EnterCommand(HostSession& session, const std::string& typed) {
    if (!RequireOpenPanel(session)) return;
    const std::string arguments = WholeName(typed);
    PanelSlot& slot = session.Slot(session.Active());
    // ".." means the parent only when the listing has that entry; otherwise it is looked up like
    // any other name.
    if (arguments == kDotDot && slot.withDots) {
        UpCommand(session, std::string());
        return;
    }
    if (ListedItem* item = FindListedItem(session, arguments)) {
        // The listed name is OEM, and ChangeDirectory expects display form and converts it back
        // for the plug-in.
        if (item->attributes & FILE_ATTRIBUTE_DIRECTORY)
            ChangeDirectory(session, DisplayFromOem(item->name));
        else
            OpenFileItem(session, *item);
        return;
    }
    Show("enter: no item \"" + arguments + "\" in the last listing of " +
         HostSession::PanelName(session.Active()) + "\n");
}

// "info" shows the whole description; "info panel" only the information panel, as Ctrl+L
// opens it beside the panel, where it stays until "info close".
void InfoCommand(HostSession& session, const std::string& arguments) {
    if (!RequireOpenPanel(session)) return;
    // Other words are refused before anything is asked of the plug-in or the information panel is
    // touched.
    if (!arguments.empty() && arguments != "panel" && arguments != "close") {
        Show("info: nothing, panel or close\n");
        return;
    }
    const int panel = session.Active();
    if (arguments == "panel") {
        session.ShowInformationPanel(panel);
        return;
    }
    if (arguments == "close") {
        session.CloseInformationPanel();
        Show("the information panel is closed\n");
        return;
    }
    OpenPluginInfo info = session.Describe(panel);
    Show(HostSession::PanelName(panel) + " description:\n");
    Show(FormatPanelDescription(info));
}

// Far 1.70 hands every key on a plug-in panel over twice: first with PKF_PREPROCESS in the
// key, and only when that is declined, plainly.
void KeyCommand(HostSession& session, const std::string& arguments) {
    if (!RequireOpenPanel(session)) return;
    FarKey key;
    if (!ParseKeyName(arguments, key)) {
        Show("key: no such key \"" + arguments + "\" (for example shift+f3, ctrl+r, enter)\n");
        return;
    }
    HANDLE handle = session.Slot(session.Active()).handle;
    if (session.Exports().ProcessKey == nullptr) {
        Show("key " + arguments + ": the plug-in has no ProcessKey\n");
        return;
    }
    // The flag travels inside the key code itself, not in the control state. A nonzero answer
    // means the plug-in took the key, and the second, plain call must then not be made, or one key
    // press would act twice.
    if (session.Exports().ProcessKey(handle, key.virtualKey | PKF_PREPROCESS, key.controlState)) {
        Show("key " + arguments + ": taken by the plug-in before Far (PKF_PREPROCESS)\n");
        return;
    }
    if (session.Exports().ProcessKey(handle, key.virtualKey, key.controlState))
        Show("key " + arguments + ": handled by the plug-in\n");
    else
        Show("key " + arguments + ": not handled by the plug-in\n");
}

// Needs no open plug-in panel, since an empty side can be made active too, for instance before
// "open".
void PanelCommand(HostSession& session, const std::string& arguments) {
    if (arguments != "1" && arguments != "2") {
        Show("panel: 1 or 2\n");
        return;
    }
    // Panels are numbered from 0 inside the session: "1" gives 0 and "2" gives 1. The exact
    // comparison above guarantees a first character in that range.
    const int panel = arguments[0] - '1';
    session.SetActive(panel);
    if (session.IsOpen(panel))
        Show(HostSession::PanelName(panel) + " is active: " + session.Slot(panel).title + "\n");
    else
        Show(HostSession::PanelName(panel) + " is active: no plug-in panel\n");
}

// "break" now, or "break after N" at the Nth progress box of the next operation.
void BreakCommand(HostSession& session, const std::string& arguments) {
    if (arguments.empty()) {
        DeliverBreakNow([&session] { session.DeliverBreak(); });
        return;
    }
    // This form only arms the break and returns; an operation started later meets it.
    if (!ArmBreakCommand(arguments)) Show("break: now, or after N (the Nth progress box)\n");
}

void QuitCommand(HostSession& session, const std::string&) {
    session.RequestQuit();
}

// Declared ahead because the table names HelpCommand and HelpCommand's body walks the table.
void HelpCommand(HostSession&, const std::string&);

// The order here is the order "help" prints. Names must be in lower case, since RunCommand lowers
// the typed word before comparing, and must differ, since the first match wins.
const Command kCommands[] = {
    {"open", "[disk|plugins] [ITEM]", "OpenPlugin from the disk menu (or the plug-ins menu)",
     OpenCommand},
    {"close", "", "close the active panel's plug-in (FE_CLOSE, then ClosePlugin)", CloseCommand},
    {"list", "", "read the panel (GetFindData) and show its items; @N names the Nth", ListCommand},
    {"cd", "NAME|PATH", "SetDirectory", CdCommand},
    {"root", "", "Ctrl+\\: SetDirectory \"\\\", the plug-in's root", RootCommand},
    {"enter", "NAME", "Enter on an item of the last listing", EnterCommand},
    {"up", "", "Enter on \"..\" (at the root Far leaves the plug-in)", UpCommand},
    {"info", "[panel|close]",
     "GetOpenPluginInfo: directory, title, key bar; Ctrl+L's information panel (open, close)",
     InfoCommand},
    {"key", "KEY", "ProcessKey, e.g. key shift+f3", KeyCommand},
    {"panel", "1|2", "make panel 1 or 2 the active one", PanelCommand},
    {"break", "[after N]", "Ctrl+Break: FE_BREAK from another thread (now, or at a box)",
     BreakCommand},
    {"select", "NAME...|all", "select items (Insert)", SelectCommand},
    {"unselect", "[NAME...]", "drop items from the selection (all without names)", UnselectCommand},
    {"copy", "[NAME...]", "F5: GetFiles to the PC folder (the selection without names)",
     CopyCommand},
    {"move", "[NAME...]", "F6: GetFiles with Move to the PC folder", MoveCommand},
    {"put", "NAME...", "F5 on the PC side: PutFiles of PC entries into the panel", PutCommand},
    {"putmove", "NAME...", "F6 on the PC side: PutFiles with Move", PutMoveCommand},
    {"delete", "[NAME...]", "F8: DeleteFiles", DeleteCommand},
    {"mkdir", "", "F7: MakeDirectory (the plug-in asks for the name)", MakeDirectoryCommand},
    {"view", "NAME",
     "F3: a file: GetFiles into a temporary folder, then the viewer; a folder: its size, found"
     " by Far's walk (SetDirectory and GetFindData with OPM_FIND)",
     ViewCommand},
    {"edit", "NAME TEXT", "F4: fetch, replace the text, PutFiles with OPM_EDIT", EditCommand},
    {"pc", "list|cd|mkdir|write|make",
     "the PC folder: list; cd DIR; mkdir NAME; write NAME TEXT;"
     " make NAME SIZE",
     PcCommand},
    {"tree", "pc [PATH]|device PATH", "a tree with sizes and checksums", TreeCommand},
    {"progress", "all|ends|none", "which progress boxes the transcript shows", ProgressCommand},
    {"esc", "after N", "press Esc at the Nth progress box of the next operation", EscCommand},
    {"f1", "[TOPIC]", "F1: a topic of the plug-in's help file (Contents)", HelpTopicCommand},
    {"help", "", "this list", HelpCommand},
    {"quit", "", "close the panels, ExitFAR, unload the plug-in", QuitCommand},
};

void HelpCommand(HostSession&, const std::string&) {
    for (const Command& command : kCommands) {
        std::string usage = std::string(command.name) +
                            (command.arguments[0] ? std::string(" ") + command.arguments : "");
        // Pads with blanks to a common width: "cd NAME|PATH" has 12 characters and gets 18 more.
        // Usage of 30 characters or more gets a single blank instead, so that resize never cuts it
        // and the help text never touches it.
        usage.resize(usage.size() < kUsageColumn ? kUsageColumn : usage.size() + 1, ' ');
        Show("  " + usage + command.help + "\n");
    }
}

}  // namespace

void RunCommand(HostSession& session, const std::string& line) {
    // With no blank in the line the result is npos, and substr then takes the whole line as the
    // name.
    std::size_t space = line.find(' ');
    std::string name = line.substr(0, space);
    std::string arguments;
    if (space != std::string::npos) {
        // Skips every blank after the name, so "cd   Docs" passes "Docs". Blanks at the end of the
        // line are kept, and a name followed only by blanks passes an empty string.
        std::size_t start = line.find_first_not_of(' ', space);
        if (start != std::string::npos) arguments = line.substr(start);
    }
    // Only the command word is lowered; the arguments keep their case. The cast to unsigned char
    // is needed because tolower is undefined for negative values, which a char above 127 can have.
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const Command& command : kCommands) {
        if (name != command.name) continue;
        command.step(session, arguments);
        return;
    }
    Show("unknown command \"" + name + "\" (help lists them)\n");
}
