/*
 * Gives the plug-in the tables of functions it calls Far through and plays Far's part behind them.
 * SetUpServices comes first, because FillStartupInfo takes the module path and root key from the
 * state it stores. The services then share that one state: the language file, the saved screens,
 * the fault count and the find-walk mark. Boxes are drawn as text, and the conversation in the
 * setup supplies the user's answers. A misused service is reported and counted, while a slot the
 * host does not serve ends the process.
 */
#include "host/far/far_services.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <vector>

#include "host/far/console_keys.h"
#include "host/far/display_text.h"
#include "host/far/far_strings.h"
#include "host/far/language_file.h"
#include "host/far/message_items.h"
#include "host/far/progress_boxes.h"
#include "host/far/text_box.h"
#include "host/sessions/terminal_keyboard.h"
#include "host/sessions/transcript.h"
#include "host/texts/host_texts.h"

namespace {

// Far's message area: a box holds at most this many lines, title and buttons included.
constexpr int kScreenHeight = 25;
// With 25 rows this is 23: a message of 30 items keeps its first 23.
constexpr int kMaxMessageItems = kScreenHeight - 2;

// The button sets are numbers inside these three bits, not separate flags: 0x30000 shares bits
// with 0x20000. They have to be masked out and compared whole.
constexpr DWORD kMessageButtonsMask = 0x70000;
constexpr DWORD kMessageOkCancel = 0x20000;
constexpr DWORD kMessageAbortRetryIgnore = 0x30000;
constexpr DWORD kMessageYesNoCancel = 0x50000;
constexpr DWORD kMessageRetryCancel = 0x60000;
// Makes HostInputBox draw asterisks for the initial text and mark the question as a password.
constexpr DWORD kInputPassword = 0x2;

// An input line is shown at least this wide, as Far's edit field is.
constexpr std::size_t kInputFieldWidth = 40;

// Used when the setup names no root key. It is static, so the pointer handed to the plug-in stays
// valid.
const char kRootKey[] = "Software\\Far\\Plugins";

// All that the services remember between calls. SetUpServices replaces it whole, so a field added
// here is reset there as well.
struct ServiceState {
    ServiceSetup setup;
    // Means that loading was tried, not that it worked.
    bool languageLoaded = false;
    LanguageFile language;
    // Empty when no file was found; the error box then names the module folder instead.
    std::string languagePath;
    // Handles given out by SaveScreen and not yet restored.
    std::set<intptr_t> savedScreens;
    // Starts at 1 because a handle of 0 would be null, which RestoreScreen treats as a request to
    // repaint.
    intptr_t nextScreen = 1;
    int faults = 0;
    // While true, the services that draw or touch a panel refuse to work and report a fault.
    bool findWalk = false;
};

// The state is created on the first call and lives until the process ends.
ServiceState& State() {
    static ServiceState state;
    return state;
}

// The run goes on after a fault; the count lets the host ask later whether there were any.
void ReportFault(const std::string& message) {
    ++State().faults;
    ShowHostError("fault: " + message);
}

// True, the fault reported, when a find walk runs: the service must then do nothing.
bool RefusedDuringFindWalk(const char* service) {
    // The caller then returns its own failing value: -1 from Message, FALSE from InputBox and
    // Control, null from SaveScreen.
    if (!State().findWalk) return false;
    ReportFault(std::string(service) +
                " called while Far walks the panel's folders in find mode (OPM_FIND), when "
                "nothing may be drawn and no panel touched");
    return true;
}

// A wrong number is only reported; the service still does its work.
void CheckModuleNumber(const char* service, int pluginNumber) {
    if (pluginNumber != kModuleNumber)
        ReportFault(std::string(service) + " called with module number " +
                    std::to_string(pluginNumber) + ", not the one Far gave (" +
                    std::to_string(kModuleNumber) + ")");
}

// Shows the box and, when it has buttons, waits for the answer: the 0-based button or -1.
int AskBox(const TextBox& box) {
    Show(DrawTextBox(box));
    Conversation& conversation = *State().setup.conversation;
    // Nothing to choose from, so nobody is asked: the box is handed over and the call returns at
    // once with 0.
    if (box.buttons.empty()) {
        conversation.ShowBox(box);
        return 0;
    }
    Question question;
    question.buttons = box.buttons;
    // The whole box goes with the question, so whoever answers can see its text as well as its
    // buttons.
    question.box = box;
    Reply reply = State().setup.conversation->Answer(question);
    if (reply.kind == Reply::Kind::Button) return reply.button;
    // Far closes a box on the press of Esc; the release stays in the console input.
    QueueEscapeRelease();
    return -1;
}

// These labels come from the host's own texts and are used as they are, while labels from the
// plug-in go through DisplayFromOem first.
std::vector<std::string> Buttons(std::initializer_list<HostText> texts) {
    std::vector<std::string> labels;
    for (HostText text : texts) labels.push_back(HostSays(text));
    return labels;
}

// Far's own buttons for the FMSG_MB_ forms, in Far's interface language.
std::vector<std::string> HostButtons(DWORD flags) {
    // A value without a case, such as all three bits set, gives no buttons, and the message is
    // then treated as one that asks nothing.
    switch (flags & kMessageButtonsMask) {
        case FMSG_MB_OK:
            return Buttons({HostText::ButtonOk});
        case kMessageOkCancel:
            return Buttons({HostText::ButtonOk, HostText::ButtonCancel});
        case kMessageAbortRetryIgnore:
            return Buttons({HostText::ButtonAbort, HostText::ButtonRetry, HostText::ButtonIgnore});
        case FMSG_MB_YESNO:
            return Buttons({HostText::ButtonYes, HostText::ButtonNo});
        case kMessageYesNoCancel:
            return Buttons({HostText::ButtonYes, HostText::ButtonNo, HostText::ButtonCancel});
        case kMessageRetryCancel:
            return Buttons({HostText::ButtonRetry, HostText::ButtonCancel});
        default:
            return {};
    }
}

// The system's text for the last error, one item per line, in OEM as Far shows it.
std::vector<std::string> LastErrorLines() {
    // Read before any other call here, since a later system call may overwrite it.
    DWORD code = GetLastError();
    char* text = nullptr;
    // With ALLOCATE_BUFFER the system allocates the text and stores its address in `text`, hence
    // the cast of a pointer to the pointer; LocalFree has to release it. IGNORE_INSERTS leaves
    // marks such as %1 alone, as there are no arguments to fill them.
    DWORD length = FormatMessageA(
        FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS | FORMAT_MESSAGE_ALLOCATE_BUFFER,
        nullptr, code, LANG_USER_DEFAULT, reinterpret_cast<LPSTR>(&text), 0, nullptr);
    std::vector<std::string> lines;
    if (length == 0 || text == nullptr) return lines;
    std::string all(text, length);
    LocalFree(text);
    // Converted in place, before the split, so every line comes out in OEM.
    CharToOemA(all.c_str(), &all[0]);
    std::string line;
    for (char c : all) {
        // Either character ends a line and empty lines are dropped, so "A\r\nB\r\n" gives just "A"
        // and "B".
        if (c == '\r' || c == '\n') {
            if (!line.empty()) lines.push_back(line);
            line.clear();
        } else {
            line += c;
        }
    }
    // Keeps a last line that has no line end after it.
    if (!line.empty()) lines.push_back(line);
    return lines;
}

void LoadLanguageOnce() {
    ServiceState& state = State();
    if (state.languageLoaded) return;
    // Set before the attempt, so a missing or damaged file is not searched for again on each
    // GetMsg.
    state.languageLoaded = true;
    state.languagePath = FindLanguageFile(state.setup.moduleFolder, state.setup.language);
    std::string error;
    // On failure the list is emptied, so no half-read file is used and every message number leads
    // to the error box.
    if (state.languagePath.empty() || !LoadLanguageFile(state.languagePath, state.language, &error))
        state.language.Messages.clear();
}

// ---- The services -------------------------------------------------------------------------

const char* FAR_API HostGetMsg(int pluginNumber, int msgId) {
    CheckModuleNumber("GetMsg", pluginNumber);
    // The file is read on the first request for a text, not at set-up.
    LoadLanguageOnce();
    const ServiceState& state = State();
    // The pointer leads into the loaded list, which does not change after loading; it holds until
    // SetUpServices starts afresh.
    if (msgId >= 0 && static_cast<std::size_t>(msgId) < state.language.Messages.size())
        return state.language.Messages[static_cast<std::size_t>(msgId)].c_str();

    // Far's own box for a bad id: Quit ends Far there and then.
    TextBox box;
    box.title = HostSays(HostText::ErrorTitle);
    box.warning = true;
    std::string file = state.languagePath.empty() ? state.setup.moduleFolder : state.languagePath;
    // The path on a line of its own, its start cut away when it is too long for the box.
    char shownFile[kFarPathSize];
    // FarTruncStr shortens the text in place, so it gets a copy in a buffer of its own.
    std::snprintf(shownFile, sizeof shownFile, "%s", file.c_str());
    FarTruncStr(shownFile, kMaxBoxTextWidth);
    box.body.push_back({BoxLine::Kind::Text, HostSays(HostText::LanguageFileDamaged)});
    box.body.push_back({BoxLine::Kind::Text, shownFile});
    box.body.push_back(
        {BoxLine::Kind::Text, HostSaysWith(HostText::MessageNotFound, {std::to_string(msgId)})});
    box.buttons = Buttons({HostText::ButtonOk, HostText::ButtonQuit});
    constexpr int kQuitButton = 1;
    // Ok and Esc (-1) both carry on, and the plug-in gets an empty text.
    if (AskBox(box) == kQuitButton) {
        ShowHostError("Quit chosen in the language file error: Far ends here");
        std::exit(0);
    }
    return "";
}

// Sorts the items into title, body and buttons, then shows the box. The result is the 0-based
// button, 0 for a box without buttons, or -1 when the box was closed with Esc or the call was
// refused. The unnamed parameter is ignored.
int FAR_API HostMessage(int pluginNumber, DWORD flags, const char*, const char* const* items,
                        int itemsNumber, int buttonsNumber) {
    CheckModuleNumber("Message", pluginNumber);
    if (RefusedDuringFindWalk("Message")) return -1;
    if (items == nullptr) return -1;
    // An ordinary message needs a title and at least one line. An all-in-one text does not rely on
    // the count, and an error message gets its lines from the system.
    if (itemsNumber < 2 && (flags & (FMSG_ALLINONE | FMSG_ERRORTYPE)) == 0) return -1;

    std::vector<std::string> all;
    if (flags & FMSG_ALLINONE) {
        // The argument is really the one text.
        all = SplitAllInOne(reinterpret_cast<const char*>(items));
    } else {
        // A null item becomes an empty line, so the items after it keep their places and the
        // buttons are still counted correctly from the end.
        for (int i = 0; i < itemsNumber; ++i) all.push_back(items[i] != nullptr ? items[i] : "");
    }
    // Done before the buttons are split off, so buttonsNumber counts back from the end of what is
    // left.
    if (all.size() > static_cast<std::size_t>(kMaxMessageItems)) all.resize(kMaxMessageItems);

    TextBox box;
    box.warning = (flags & FMSG_WARNING) != 0;
    box.leftAlign = (flags & FMSG_LEFTALIGN) != 0;
    box.title = all.empty() ? std::string() : DisplayFromOem(all[0]);

    std::size_t bodyEnd = all.size();
    // With one of Far's own button sets, buttonsNumber is ignored and every item after the title
    // belongs to the body.
    if (flags & kMessageButtonsMask) {
        box.buttons = HostButtons(flags);
    } else {
        std::size_t buttons = buttonsNumber > 0 ? static_cast<std::size_t>(buttonsNumber) : 0;
        // The title is never taken as a button. Of 5 items with 2 buttons, item 0 is the title, 1
        // and 2 the body, 3 and 4 the buttons; a request for 9 buttons is reduced to 4 and leaves
        // no body. The check for an empty list keeps the unsigned subtraction from wrapping
        // around.
        if (buttons > all.size() - (all.empty() ? 0 : 1))
            buttons = all.empty() ? 0 : all.size() - 1;
        bodyEnd = all.size() - buttons;
        for (std::size_t i = bodyEnd; i < all.size(); ++i)
            box.buttons.push_back(DisplayFromOem(all[i]));
    }
    // The system's explanation comes above the plug-in's own lines.
    if (flags & FMSG_ERRORTYPE)
        for (const std::string& line : LastErrorLines()) box.body.push_back(BoxLineFromOem(line));
    for (std::size_t i = 1; i < bodyEnd; ++i) box.body.push_back(BoxLineFromOem(all[i]));
    // A box given whole and without buttons is what a plug-in redraws while it works.
    if (box.buttons.empty() && (flags & FMSG_ALLINONE)) {
        // Returns without waiting, so the plug-in can get on with its work. The drawing goes to
        // ShowProgressBox here, while a box without buttons made of separate items is drawn by
        // Show in AskBox.
        State().setup.conversation->ShowBox(box);
        ShowProgressBox(DrawTextBox(box));
        return 0;
    }
    return AskBox(box);
}

// Draws the input line as a box, asks for a text and copies the answer to destText in OEM. TRUE
// means destText was filled; every FALSE leaves it untouched. The unnamed parameters are ignored.
int FAR_API HostInputBox(const char* title, const char* subTitle, const char*, const char* srcText,
                         char* destText, int destLength, const char*, DWORD flags) {
    if (RefusedDuringFindWalk("InputBox")) return FALSE;
    if (destText == nullptr || destLength <= 0) return FALSE;
    // A copy, taken before destText is written, so srcText and destText may be the same buffer.
    std::string initial = srcText != nullptr ? srcText : "";

    TextBox box;
    box.title = title != nullptr ? DisplayFromOem(title) : std::string();
    box.leftAlign = true;
    if (subTitle != nullptr) box.body.push_back({BoxLine::Kind::Text, DisplayFromOem(subTitle)});
    // A password shows one asterisk for each byte of the initial text.
    std::string field =
        (flags & kInputPassword) ? std::string(initial.size(), '*') : DisplayFromOem(initial);
    std::size_t fieldWidth = DisplayWidth(field);
    // Filled up by columns, not bytes, since UTF-8 may take several bytes for a character: "abc"
    // gets 37 underscores to reach 40.
    if (fieldWidth < kInputFieldWidth) field += std::string(kInputFieldWidth - fieldWidth, '_');
    box.body.push_back({BoxLine::Kind::Text, field});
    if (flags & FIB_BUTTONS) box.buttons = Buttons({HostText::ButtonOk, HostText::ButtonCancel});
    Show(DrawTextBox(box));

    Question question;
    question.buttons = box.buttons;
    // Tells the conversation that a typed text is accepted, not only a button.
    question.wantsText = true;
    question.box = box;
    question.input.title = box.title;
    if (subTitle != nullptr) question.input.prompt = DisplayFromOem(subTitle);
    // The initial text itself, without the asterisks and underscores of the drawn field.
    question.input.text = DisplayFromOem(initial);
    question.input.password = (flags & kInputPassword) != 0;
    question.input.withButtons = (flags & FIB_BUTTONS) != 0;
    Reply reply = State().setup.conversation->Answer(question);
    std::string answer;
    switch (reply.kind) {
        case Reply::Kind::Escape:
            QueueEscapeRelease();  // as after a Message: the release stays queued
            return FALSE;
        case Reply::Kind::Button:
            // Button 0 is Ok, which accepts the initial text unchanged; the other one is Cancel.
            if (reply.button != 0) return FALSE;
            answer = initial;
            break;
        case Reply::Kind::Text:
            // The reply is in UTF-8 and the plug-in reads OEM, so characters its code page lacks
            // are already replaced here.
            answer = OemFromDisplay(reply.text);
            break;
    }
    // An empty answer counts as a refusal unless the plug-in asked to allow it.
    if (answer.empty() && (flags & FIB_ENABLEEMPTY) == 0) return FALSE;
    // DestLength counts the terminator.
    std::size_t length = answer.size();
    // A longer answer is cut, not refused: with destLength 10 at most 9 bytes are copied, and the
    // null goes to index 9 at the latest.
    if (length > static_cast<std::size_t>(destLength - 1))
        length = static_cast<std::size_t>(destLength - 1);
    std::memcpy(destText, answer.data(), length);
    destText[length] = '\0';
    return TRUE;
}

// Declared ahead because HostControl calls it. The noreturn mark is what lets HostControl end
// without a return value.
[[noreturn]] void StopForService(const char* slot);

// The two commands the plug-in sends: Far redraws the panel beside the plug-in's there and then,
// or tells what that panel is.
int FAR_API HostControl(HANDLE plugin, int command, void* param) {
    if (RefusedDuringFindWalk("Control")) return FALSE;
    const ServiceSetup& setup = State().setup;
    if (command == FCTL_REDRAWANOTHERPANEL) {
        // Without a callback in the setup the command simply fails, with no fault reported; the
        // same holds for the other command below.
        if (!setup.redrawAnotherPanel) return FALSE;
        return setup.redrawAnotherPanel(plugin) ? TRUE : FALSE;
    }
    if (command == FCTL_GETANOTHERPANELSHORTINFO) {
        // A missing PanelInfo is the plug-in's mistake, so it is counted as a fault, unlike a
        // callback that is not set.
        if (param == nullptr) {
            ReportFault("Control(FCTL_GETANOTHERPANELSHORTINFO) without a PanelInfo to fill");
            return FALSE;
        }
        PanelInfo& info = *static_cast<PanelInfo*>(param);
        if (!setup.anotherPanelShortInfo) return FALSE;
        return setup.anotherPanelShortInfo(plugin, info) ? TRUE : FALSE;
    }
    // Any other command ends the process instead of returning FALSE, so a new command needs a
    // branch above this point.
    std::string slot = "Control with command " + std::to_string(command);
    StopForService(slot.c_str());
}

// Far answers a command it does not know with 0.
int FAR_API HostAdvControl(int pluginNumber, int command, void*) {
    // There is no find-walk check here, because this service draws nothing and touches no panel.
    CheckModuleNumber("AdvControl", pluginNumber);
    return command == ACTL_GETFARVERSION ? kHostFarVersion : 0;
}

// No screen content is kept and the coordinates are ignored; the handle is just the next number.
// Numbers are not reused before the next SetUpServices, so restoring an old handle cannot match a
// newer screen.
HANDLE FAR_API HostSaveScreen(int, int, int, int) {
    if (RefusedDuringFindWalk("SaveScreen")) return nullptr;
    ServiceState& state = State();
    intptr_t screen = state.nextScreen++;
    state.savedScreens.insert(screen);
    return reinterpret_cast<HANDLE>(screen);
}

void FAR_API HostRestoreScreen(HANDLE screen) {
    if (RefusedDuringFindWalk("RestoreScreen")) return;
    // Null repaints the whole screen from Far's buffer: nothing to free.
    if (screen == nullptr) return;
    ServiceState& state = State();
    // Erasing returns 0 when the handle is not in the set, which covers both a second restore and
    // a made-up handle.
    if (state.savedScreens.erase(reinterpret_cast<intptr_t>(screen)) == 0)
        ReportFault(
            "RestoreScreen with a handle that is not saved (restored twice, or never "
            "given out)");
}

// ---- Slots the plug-in does not use ----------------------------------------------------------

[[noreturn]] void StopForService(const char* slot) {
    // Ends the process with the exit code for plug-in faults. _Exit runs no destructors or exit
    // handlers, so the transcript is flushed and the terminal restored by hand first.
    ShowHostError(std::string("the plug-in called ") + slot +
                  ", a service this host does not offer");
    FlushTranscript();
    RestoreTerminalSettings();
    std::_Exit(kExitPluginFault);
}

// Sits in every slot of a stale table, whatever the slot's parameters. It reads none of them and
// never returns, so it has no result to give back. It leaves the process by the same steps as
// StopForService.
[[noreturn]] void FAR_API StaleService() {
    ShowHostError(
        "the plug-in called a service through the host's temporary copy of "
        "PluginStartupInfo or FarStandardFunctions (it was handed over on the stack "
        "and is gone after SetStartupInfo): keep a copy of your own");
    FlushTranscript();
    RestoreTerminalSettings();
    std::_Exit(kExitPluginFault);
}

// Makes one function per slot: for Menu it defines UnusedMenu, which reports "Menu". The
// parameters are left out because the function never looks at them; Pick casts it to the slot's
// type.
#define HOST_UNUSED_SERVICE(slot)              \
    [[noreturn]] void FAR_API Unused##slot() { \
        StopForService(#slot);                 \
    }

// FillStartupInfo refers to each of these by its Unused name. A slot that gets a real service
// loses its line here and has its assignment there changed; sprintf, TruncPathStr and AddEndSlash
// are missing from the list for that reason.
HOST_UNUSED_SERVICE(Menu)
HOST_UNUSED_SERVICE(Dialog)
HOST_UNUSED_SERVICE(GetDirList)
HOST_UNUSED_SERVICE(GetPluginDirList)
HOST_UNUSED_SERVICE(FreeDirList)
HOST_UNUSED_SERVICE(Viewer)
HOST_UNUSED_SERVICE(Editor)
HOST_UNUSED_SERVICE(CmpName)
HOST_UNUSED_SERVICE(CharTable)
HOST_UNUSED_SERVICE(Text)
HOST_UNUSED_SERVICE(EditorControl)
HOST_UNUSED_SERVICE(ShowHelp)
HOST_UNUSED_SERVICE(DialogEx)
HOST_UNUSED_SERVICE(SendDlgMessage)
HOST_UNUSED_SERVICE(DefDlgProc)
HOST_UNUSED_SERVICE(ViewerControl)
HOST_UNUSED_SERVICE(atoi)
HOST_UNUSED_SERVICE(atoi64)
HOST_UNUSED_SERVICE(itoa)
HOST_UNUSED_SERVICE(itoa64)
HOST_UNUSED_SERVICE(sscanf)
HOST_UNUSED_SERVICE(qsort)
HOST_UNUSED_SERVICE(bsearch)
HOST_UNUSED_SERVICE(qsortex)
HOST_UNUSED_SERVICE(LIsLower)
HOST_UNUSED_SERVICE(LIsUpper)
HOST_UNUSED_SERVICE(LIsAlpha)
HOST_UNUSED_SERVICE(LIsAlphanum)
HOST_UNUSED_SERVICE(LUpper)
HOST_UNUSED_SERVICE(LLower)
HOST_UNUSED_SERVICE(LUpperBuf)
HOST_UNUSED_SERVICE(LLowerBuf)
HOST_UNUSED_SERVICE(LStrupr)
HOST_UNUSED_SERVICE(LStrlwr)
HOST_UNUSED_SERVICE(LStricmp)
HOST_UNUSED_SERVICE(LStrnicmp)
HOST_UNUSED_SERVICE(Unquote)
HOST_UNUSED_SERVICE(ExpandEnvironmentStr)
HOST_UNUSED_SERVICE(LTrim)
HOST_UNUSED_SERVICE(RTrim)
HOST_UNUSED_SERVICE(Trim)
HOST_UNUSED_SERVICE(TruncStr)
HOST_UNUSED_SERVICE(QuoteSpaceOnly)
HOST_UNUSED_SERVICE(PointToName)
HOST_UNUSED_SERVICE(GetPathRoot)
HOST_UNUSED_SERVICE(CopyToClipboard)
HOST_UNUSED_SERVICE(PasteFromClipboard)
HOST_UNUSED_SERVICE(FarKeyToName)
HOST_UNUSED_SERVICE(FarNameToKey)
HOST_UNUSED_SERVICE(FarInputRecordToKey)
HOST_UNUSED_SERVICE(XLat)
HOST_UNUSED_SERVICE(GetFileOwner)
HOST_UNUSED_SERVICE(GetNumberOfLinks)
HOST_UNUSED_SERVICE(FarRecursiveSearch)
HOST_UNUSED_SERVICE(MkTemp)
HOST_UNUSED_SERVICE(DeleteBuffer)
HOST_UNUSED_SERVICE(ProcessName)
HOST_UNUSED_SERVICE(MkLink)
HOST_UNUSED_SERVICE(ConvertNameToReal)
HOST_UNUSED_SERVICE(GetReparsePointInfo)

#undef HOST_UNUSED_SERVICE

// The real service, or the stale-copy trap, for a typed slot. The slot is assigned, not bound
// by reference: the host's tables are 2-byte packed.
template <typename Slot, typename Function>
Slot Pick(Function function, bool stale) {
    // The slot's type is given by the caller and the function's is deduced, so one template serves
    // every signature. The cast hides a mismatch from the compiler, so a real service must be
    // checked by eye against its slot.
    return stale ? reinterpret_cast<Slot>(StaleService) : reinterpret_cast<Slot>(function);
}

}  // namespace

// Call it before FillStartupInfo and before any service runs. It also clears the fault count and
// the find-walk mark. Message texts and a root key pointer handed out earlier lead into the state
// replaced here and must not be used afterwards.
void SetUpServices(const ServiceSetup& setup) {
    // A fresh start: the language file is read again on the next GetMsg, no screen is saved.
    State() = ServiceState{};
    State().setup = setup;
}

// The reference leads into the shared state, so after another SetUpServices it reads the new
// language.
const std::string& ServicesLanguage() {
    return State().setup.language;
}

// Fills both tables and links them. With `stale` every function slot gets the trap instead, which
// exposes a plug-in that kept a pointer to the host's tables instead of copying them.
void FillStartupInfo(PluginStartupInfo& info, FarStandardFunctions& functions, bool stale) {
    // Zeroed first, so a field not assigned below is null and holds no leftover bytes.
    std::memset(&functions, 0, sizeof functions);
    functions.StructSize = sizeof functions;
    functions.atoi = Pick<decltype(functions.atoi)>(Unusedatoi, stale);
    functions.atoi64 = Pick<decltype(functions.atoi64)>(Unusedatoi64, stale);
    functions.itoa = Pick<decltype(functions.itoa)>(Unuseditoa, stale);
    functions.itoa64 = Pick<decltype(functions.itoa64)>(Unuseditoa64, stale);
    // One of three slots in this table with a real function behind it; the others are TruncPathStr
    // and AddEndSlash.
    functions.sprintf = Pick<decltype(functions.sprintf)>(FarSprintf, stale);
    functions.sscanf = Pick<decltype(functions.sscanf)>(Unusedsscanf, stale);
    functions.qsort = Pick<decltype(functions.qsort)>(Unusedqsort, stale);
    functions.bsearch = Pick<decltype(functions.bsearch)>(Unusedbsearch, stale);
    functions.qsortex = Pick<decltype(functions.qsortex)>(Unusedqsortex, stale);
    functions.LIsLower = Pick<decltype(functions.LIsLower)>(UnusedLIsLower, stale);
    functions.LIsUpper = Pick<decltype(functions.LIsUpper)>(UnusedLIsUpper, stale);
    functions.LIsAlpha = Pick<decltype(functions.LIsAlpha)>(UnusedLIsAlpha, stale);
    functions.LIsAlphanum = Pick<decltype(functions.LIsAlphanum)>(UnusedLIsAlphanum, stale);
    functions.LUpper = Pick<decltype(functions.LUpper)>(UnusedLUpper, stale);
    functions.LLower = Pick<decltype(functions.LLower)>(UnusedLLower, stale);
    functions.LUpperBuf = Pick<decltype(functions.LUpperBuf)>(UnusedLUpperBuf, stale);
    functions.LLowerBuf = Pick<decltype(functions.LLowerBuf)>(UnusedLLowerBuf, stale);
    functions.LStrupr = Pick<decltype(functions.LStrupr)>(UnusedLStrupr, stale);
    functions.LStrlwr = Pick<decltype(functions.LStrlwr)>(UnusedLStrlwr, stale);
    functions.LStricmp = Pick<decltype(functions.LStricmp)>(UnusedLStricmp, stale);
    functions.LStrnicmp = Pick<decltype(functions.LStrnicmp)>(UnusedLStrnicmp, stale);
    functions.Unquote = Pick<decltype(functions.Unquote)>(UnusedUnquote, stale);
    functions.ExpandEnvironmentStr =
        Pick<decltype(functions.ExpandEnvironmentStr)>(UnusedExpandEnvironmentStr, stale);
    functions.LTrim = Pick<decltype(functions.LTrim)>(UnusedLTrim, stale);
    functions.RTrim = Pick<decltype(functions.RTrim)>(UnusedRTrim, stale);
    functions.Trim = Pick<decltype(functions.Trim)>(UnusedTrim, stale);
    functions.TruncStr = Pick<decltype(functions.TruncStr)>(UnusedTruncStr, stale);
    functions.TruncPathStr = Pick<decltype(functions.TruncPathStr)>(FarTruncPathStr, stale);
    functions.QuoteSpaceOnly =
        Pick<decltype(functions.QuoteSpaceOnly)>(UnusedQuoteSpaceOnly, stale);
    functions.PointToName = Pick<decltype(functions.PointToName)>(UnusedPointToName, stale);
    functions.GetPathRoot = Pick<decltype(functions.GetPathRoot)>(UnusedGetPathRoot, stale);
    functions.AddEndSlash = Pick<decltype(functions.AddEndSlash)>(FarAddEndSlash, stale);
    functions.CopyToClipboard =
        Pick<decltype(functions.CopyToClipboard)>(UnusedCopyToClipboard, stale);
    functions.PasteFromClipboard =
        Pick<decltype(functions.PasteFromClipboard)>(UnusedPasteFromClipboard, stale);
    functions.FarKeyToName = Pick<decltype(functions.FarKeyToName)>(UnusedFarKeyToName, stale);
    functions.FarNameToKey = Pick<decltype(functions.FarNameToKey)>(UnusedFarNameToKey, stale);
    functions.FarInputRecordToKey =
        Pick<decltype(functions.FarInputRecordToKey)>(UnusedFarInputRecordToKey, stale);
    functions.XLat = Pick<decltype(functions.XLat)>(UnusedXLat, stale);
    functions.GetFileOwner = Pick<decltype(functions.GetFileOwner)>(UnusedGetFileOwner, stale);
    functions.GetNumberOfLinks =
        Pick<decltype(functions.GetNumberOfLinks)>(UnusedGetNumberOfLinks, stale);
    functions.FarRecursiveSearch =
        Pick<decltype(functions.FarRecursiveSearch)>(UnusedFarRecursiveSearch, stale);
    functions.MkTemp = Pick<decltype(functions.MkTemp)>(UnusedMkTemp, stale);
    functions.DeleteBuffer = Pick<decltype(functions.DeleteBuffer)>(UnusedDeleteBuffer, stale);
    functions.ProcessName = Pick<decltype(functions.ProcessName)>(UnusedProcessName, stale);
    functions.MkLink = Pick<decltype(functions.MkLink)>(UnusedMkLink, stale);
    functions.ConvertNameToReal =
        Pick<decltype(functions.ConvertNameToReal)>(UnusedConvertNameToReal, stale);
    functions.GetReparsePointInfo =
        Pick<decltype(functions.GetReparsePointInfo)>(UnusedGetReparsePointInfo, stale);

    std::memset(&info, 0, sizeof info);
    info.StructSize = sizeof info;
    // In the stale form the module name stays empty and the root key null from the zeroing above,
    // so no usable value is left there either.
    if (!stale) {
        std::snprintf(info.ModuleName, sizeof info.ModuleName, "%s",
                      State().setup.moduleFarPath.c_str());
        info.ModuleNumber = kModuleNumber;
        const std::string& rootKey = State().setup.rootKey;
        // The pointer leads into the stored setup, not a copy, and holds until the next
        // SetUpServices.
        info.RootKey = rootKey.empty() ? kRootKey : rootKey.c_str();
    } else {
        info.ModuleNumber = -1;
    }
    info.Menu = Pick<decltype(info.Menu)>(UnusedMenu, stale);
    info.Dialog = Pick<decltype(info.Dialog)>(UnusedDialog, stale);
    info.Message = Pick<decltype(info.Message)>(HostMessage, stale);
    info.GetMsg = Pick<decltype(info.GetMsg)>(HostGetMsg, stale);
    info.Control = Pick<decltype(info.Control)>(HostControl, stale);
    info.SaveScreen = Pick<decltype(info.SaveScreen)>(HostSaveScreen, stale);
    info.RestoreScreen = Pick<decltype(info.RestoreScreen)>(HostRestoreScreen, stale);
    info.GetDirList = Pick<decltype(info.GetDirList)>(UnusedGetDirList, stale);
    info.GetPluginDirList = Pick<decltype(info.GetPluginDirList)>(UnusedGetPluginDirList, stale);
    info.FreeDirList = Pick<decltype(info.FreeDirList)>(UnusedFreeDirList, stale);
    info.Viewer = Pick<decltype(info.Viewer)>(UnusedViewer, stale);
    info.Editor = Pick<decltype(info.Editor)>(UnusedEditor, stale);
    info.CmpName = Pick<decltype(info.CmpName)>(UnusedCmpName, stale);
    info.CharTable = Pick<decltype(info.CharTable)>(UnusedCharTable, stale);
    info.Text = Pick<decltype(info.Text)>(UnusedText, stale);
    info.EditorControl = Pick<decltype(info.EditorControl)>(UnusedEditorControl, stale);
    info.ShowHelp = Pick<decltype(info.ShowHelp)>(UnusedShowHelp, stale);
    info.AdvControl = Pick<decltype(info.AdvControl)>(HostAdvControl, stale);
    info.InputBox = Pick<decltype(info.InputBox)>(HostInputBox, stale);
    info.DialogEx = Pick<decltype(info.DialogEx)>(UnusedDialogEx, stale);
    info.SendDlgMessage = Pick<decltype(info.SendDlgMessage)>(UnusedSendDlgMessage, stale);
    info.DefDlgProc = Pick<decltype(info.DefDlgProc)>(UnusedDefDlgProc, stale);
    info.ViewerControl = Pick<decltype(info.ViewerControl)>(UnusedViewerControl, stale);
    // Only the address is stored, so `functions` has to live as long as `info` is read through it.
    info.FSF = &functions;
}

// Sends a message of the host's own through the plug-in's path, so it looks and is answered the
// same. The items must be in OEM, the title first and any buttons last. FMSG_ALLINONE does not fit
// here: HostMessage would read the array of pointers as text.
int ShowFarMessage(DWORD flags, const std::vector<std::string>& items, int buttonsNumber) {
    std::vector<const char*> texts;
    // These pointers lead into `items`, which outlives the call.
    for (const std::string& item : items) texts.push_back(item.c_str());
    return HostMessage(kModuleNumber, flags, nullptr, texts.data(), static_cast<int>(texts.size()),
                       buttonsNumber);
}

// Counts from the last SetUpServices, and includes only faults after which the run went on.
int PluginFaultCount() {
    return State().faults;
}

// The caller has to switch it off when the walk ends; until then Message, InputBox, Control and
// the screen services keep refusing.
void SetFindWalkRunning(bool running) {
    State().findWalk = running;
}

// Above 0 once an operation is over, it means the plug-in saved a screen and did not restore it.
int OpenScreenCount() {
    return static_cast<int>(State().savedScreens.size());
}
