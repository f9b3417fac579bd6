/*
 * Stands in for Far in tests: it hands the plug-in a table of service functions and answers them
 * from scripted queues. StartupInfo fills that table; the services are plain functions without a
 * host argument, so they reach their FakeHost through TheHost, and one must be built before any of
 * them runs. Most services add a HostCall to the host's log, which a test reads back through
 * CallsOf and MessageTexts. Questions take their answers from the front of a queue, so a test has
 * to queue them in the order they will be asked.
 */
#include "tests/support/fake_host.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "host/far/far_services.h"
#include "host/far/far_strings.h"
#include "lang/message_ids.h"
#include "tests/support/allocation_side.h"

namespace {

// The host built last; constructing another redirects every service to it.
FakeHost* Current;

const char* FAR_API FakeGetMsg(int, int id) {
    OutsideThePlugin outside;
    // A text made for an id stays with the host, as long as the plug-in may hold it.
    std::map<int, std::string>& messages = TheHost().Messages;
    // An id without a text gets one made from its number, 900 giving "msg900". Map nodes do not
    // move, so pointers handed out earlier survive later insertions.
    auto found = messages.find(id);
    if (found == messages.end()) found = messages.emplace(id, "msg" + std::to_string(id)).first;
    return found->second.c_str();
}

// A box with no buttons, such as a progress display, is no question and must not use up a scripted
// answer.
bool AsksQuestion(DWORD flags, int buttons) {
    return buttons > 0 || (flags & (FMSG_MB_OK | FMSG_MB_YESNO)) != 0;
}

int FAR_API FakeMessage(int, DWORD flags, const char*, const char* const* items, int itemsNumber,
                        int buttonsNumber) {
    OutsideThePlugin outside;
    FakeHost& host = TheHost();
    HostCall call;
    call.Service = "Message";
    call.Flags = flags;
    call.ItemsNumber = itemsNumber;
    call.ButtonsNumber = buttonsNumber;
    if (flags & FMSG_ALLINONE) {
        // With this flag Far expects one string with its lines already joined, passed through the
        // array parameter; reading it as an array would follow text bytes as pointers.
        call.Text = reinterpret_cast<const char*>(items);
    } else {
        for (int i = 0; i < itemsNumber; ++i) {
            if (i) call.Text += '\n';
            call.Text += items[i];
        }
    }
    // Logged before any answer is looked for, so a question nobody scripted still appears in the
    // log.
    host.Calls.push_back(call);
    if (!AsksQuestion(flags, buttonsNumber)) return 0;
    if (flags & FMSG_MB_OK) {
        // A plain notice: the test may script an answer, but needs not.
        if (host.MessageAnswers.empty()) return 0;
    }
    if (host.MessageAnswers.empty()) {
        ++host.UnexpectedQuestions;
        // Far returns -1 when a box is closed without choosing a button, so an unscripted question
        // reads as a cancel, and the counter lets the test notice it.
        return -1;
    }
    int answer = host.MessageAnswers.front();
    host.MessageAnswers.pop_front();
    // Runs while the box would be on screen. The answer is already off the queue, so a question
    // asked from inside the hook takes the next one.
    if (host.WhileAsking) host.WhileAsking();
    return answer;
}

int FAR_API FakeInputBox(const char* title, const char* subTitle, const char* history,
                         const char* srcText, char* destText, int destLength, const char*,
                         DWORD flags) {
    OutsideThePlugin outside;
    FakeHost& host = TheHost();
    HostCall call;
    call.Service = "InputBox";
    call.Text = subTitle ? subTitle : "";
    call.Flags = flags;
    call.ItemsNumber = destLength;
    call.Arguments = {title ? title : "", subTitle ? subTitle : "", history ? history : "",
                      srcText ? srcText : ""};
    host.Calls.push_back(call);
    if (host.InputAnswers.empty()) {
        ++host.UnexpectedQuestions;
        return 0;
    }
    InputAnswer answer = host.InputAnswers.front();
    host.InputAnswers.pop_front();
    // Cuts the answer to the caller's buffer, terminator included: with destLength 5, "folder"
    // arrives as "fold". The text is written whatever Result says.
    std::snprintf(destText, static_cast<size_t>(destLength), "%s", answer.Text.c_str());
    return answer.Result;
}

HANDLE FAR_API FakeSaveScreen(int, int, int, int) {
    OutsideThePlugin outside;
    FakeHost& host = TheHost();
    HostCall call;
    call.Service = "SaveScreen";
    // Each save gets its own number, so a later restore can be matched to it in the log. The
    // handle is only a number and points to nothing.
    call.Handle = host.NextScreen++;
    host.Calls.push_back(call);
    return reinterpret_cast<HANDLE>(call.Handle);
}

void FAR_API FakeRestoreScreen(HANDLE screen) {
    OutsideThePlugin outside;
    HostCall call;
    call.Service = "RestoreScreen";
    call.Handle = reinterpret_cast<intptr_t>(screen);
    TheHost().Calls.push_back(call);
}

// Far's answer about the panel opposite `plugin`; a plug-in panel there is described inside,
// on the side that called the host, since that is the plug-in's own work.
int AnswerShortInfo(FakeHost& host, HANDLE plugin, PanelInfo* info, AllocationSide caller) {
    // Relies on FakeControl having just logged this call. An index is kept rather than a
    // reference, because describing the opposite panel may call the host again and make Calls
    // reallocate.
    const size_t logged = host.Calls.size() - 1;
    if (host.ShortInfoFails) return FALSE;
    std::memset(info, 0, sizeof *info);
    auto found = host.Opposite.find(plugin);
    const OppositePanel opposite = found == host.Opposite.end() ? OppositePanel{} : found->second;
    info->PanelType = opposite.Type;
    // A panel without a plug-in reports only its type; the cleared structure leaves its folder
    // empty.
    if (opposite.Plugin == nullptr) return TRUE;
    info->Plugin = 1;
    OpenPluginInfo described;
    std::memset(&described, 0, sizeof described);
    {
        // Lasts only for the block, so the copying and logging below count as the host's work
        // again.
        AllocationSideScope back(caller);
        GetOpenPluginInfo(opposite.Plugin, &described);
    }
    std::snprintf(info->CurDir, sizeof info->CurDir, "%s",
                  described.CurDir != nullptr ? described.CurDir : "");
    host.Calls[logged].Text = info->CurDir;
    return TRUE;
}

int FAR_API FakeControl(HANDLE plugin, int command, void* param) {
    // Must be read before the next line, which would make the answer Outside for every caller.
    const AllocationSide caller = CurrentAllocationSide();
    OutsideThePlugin outside;
    FakeHost& host = TheHost();
    HostCall call;
    call.Service = "Control";
    call.Handle = reinterpret_cast<intptr_t>(plugin);
    call.ItemsNumber = command;
    host.Calls.push_back(call);
    if (command == FCTL_GETANOTHERPANELSHORTINFO)
        return AnswerShortInfo(host, plugin, static_cast<PanelInfo*>(param), caller);
    if (host.OnControl) host.OnControl(plugin, command);
    return TRUE;
}

// As Far: its version for ACTL_GETFARVERSION, 0 for a command it does not know. Not logged:
// only the trace asks, and a session with the trace must show the host the calls one without
// it shows.
int FAR_API FakeAdvControl(int, int command, void*) {
    return command == ACTL_GETFARVERSION ? TheHost().FarVersion : 0;
}

int FAR_VARARGS FakeSprintf(char* buffer, const char* format, ...) {
    OutsideThePlugin outside;
    va_list arguments;
    va_start(arguments, format);
    int length = std::vsprintf(buffer, format, arguments);
    va_end(arguments);
    HostCall call;
    call.Service = "sprintf";
    call.Text = buffer;
    TheHost().Calls.push_back(call);
    return length;
}

char* FAR_API FakeTruncPathStr(char* text, int maxLength) {
    OutsideThePlugin outside;
    HostCall call;
    call.Service = "TruncPathStr";
    call.Text = text;
    call.ItemsNumber = maxLength;
    // Logged before the call, so the entry holds the text as it was handed in, not the shortened
    // one.
    TheHost().Calls.push_back(call);
    return FarTruncPathStr(text, maxLength);
}

BOOL FAR_API FakeAddEndSlash(char* path) {
    OutsideThePlugin outside;
    HostCall call;
    call.Service = "AddEndSlash";
    call.Text = path;
    TheHost().Calls.push_back(call);
    return FarAddEndSlash(path);
}

}  // namespace

// The process id in the key keeps test programs running at the same time out of each other's
// registry settings.
FakeHost::FakeHost()
    : Messages(DefaultFakeMessages()),
      RootKey("Software\\Trellon Tests\\" + std::to_string(GetCurrentProcessId()) + "\\Plugins"),
      FarVersion(kHostFarVersion) {
    Current = this;
}

FakeHost& TheHost() {
    return *Current;
}

PluginStartupInfo FakeHost::StartupInfo(FarStandardFunctions* functions) {
    // Services not set below stay null, so a plug-in calling one more needs a fake added here. The
    // result points at `functions` and at this host's RootKey, and both must outlive its use.
    std::memset(functions, 0, sizeof *functions);
    functions->StructSize = sizeof *functions;
    functions->sprintf = FakeSprintf;
    functions->TruncPathStr = FakeTruncPathStr;
    functions->AddEndSlash = FakeAddEndSlash;

    PluginStartupInfo info;
    std::memset(&info, 0, sizeof info);
    info.StructSize = sizeof info;
    std::snprintf(info.ModuleName, sizeof info.ModuleName,
                  "C:\\Far\\Plugins\\Trellon\\Trellon.dll");
    info.ModuleNumber = 7;
    info.RootKey = RootKey.c_str();
    info.Message = FakeMessage;
    info.GetMsg = FakeGetMsg;
    info.Control = FakeControl;
    info.SaveScreen = FakeSaveScreen;
    info.RestoreScreen = FakeRestoreScreen;
    info.InputBox = FakeInputBox;
    info.AdvControl = FakeAdvControl;
    info.FSF = functions;
    return info;
}

std::vector<HostCall> FakeHost::CallsOf(const std::string& service) const {
    std::vector<HostCall> found;
    for (const HostCall& call : Calls)
        if (call.Service == service) found.push_back(call);
    return found;
}

// Holds progress boxes as well as questions, in the order they were shown.
std::vector<std::string> FakeHost::MessageTexts() const {
    std::vector<std::string> texts;
    for (const HostCall& call : CallsOf("Message")) texts.push_back(call.Text);
    return texts;
}

// Placeholders must keep the kind and order of the arguments formatted into them. In the question
// texts the closing lines are the buttons, which Far numbers from zero: for the overwrite question
// "over" is 0, "skip" 2 and "cancel" 4, and scripted answers use these numbers.
std::map<int, std::string> DefaultFakeMessages() {
    return {
        {MPanelTitle, "Device: %s"},
        {MErrorBoxFormat, "%s\n%s\n%s"},
        {MNoSystemText, "no code"},
        {MCopyItemsPrompt, "copy %d items"},
        {MCopyFilePrompt, "copy file %s"},
        {MCopyDirPrompt, "copy dir %s"},
        {MMoveItemsPrompt, "move %d items"},
        {MMoveFilePrompt, "move file %s"},
        {MMoveDirPrompt, "move dir %s"},
        {MCopyFileProgress, "copy file\n%s\n%s\n%s\n@\n%d\n%s"},
        {MCopyDirProgress, "copy dir\n%s\n%s\n%s\n@\n%d\n%s"},
        {MMoveFileProgress, "move file\n%s\n%s\n%s\n@\n%d\n%s"},
        {MMoveDirProgress, "move dir\n%s\n%s\n%s\n@\n%d\n%s"},
        {MTransferErrorQuestion, "error\n%s\n%s\n%s\nskip\nskip all\ncancel"},
        {MOverwriteQuestion, "exists\n%s\nover\nover all\nskip\nskip all\ncancel"},
        {MDeleteItemsPrompt, "delete %d items"},
        {MDeleteFilePrompt, "delete file %s"},
        {MDeleteDirPrompt, "delete dir %s"},
        {MNonEmptyQuestion, "not empty\n%s\ndelete\nall\nskip\ncancel"},
        {MDeleteErrorQuestion, "delete error\n%s\n%s\nskip\nskip all\ncancel"},
    };
}
