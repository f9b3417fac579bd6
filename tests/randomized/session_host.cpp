/*
 * Plays Far's part for the plug-in: StartupInfo hands it tables of functions, and these count or
 * record its calls in the journal and ask the session for the answers. The callbacks carry no
 * context, so the message, input and screen services reach the session through one global pointer;
 * SetCurrentHost must have set it, and the host's journal and answer functions must be filled in,
 * before the plug-in calls them. The message texts serve as a protocol too, as their first line
 * decides the kind of a question with its own buttons.
 */
#include "tests/randomized/session_host.h"

#include <cstdio>
#include <cstring>
#include <map>

#include "host/far/far_strings.h"
#include "lang/message_ids.h"

namespace randomized {

namespace {

SessionHost* current = nullptr;

// Titles of the questions, as the texts below give them.
const char kOverwriteTitle[] = "overwrite";
const char kTransferErrorTitle[] = "transfer error";
const char kNonEmptyTitle[] = "not empty";
const char kDeleteErrorTitle[] = "delete error";

std::map<int, std::string> Texts() {
    // Answers are 0-based places among the button lines at the end of a question: 2 is Skip for an
    // overwrite but Cancel for a transfer error. Moving a button here changes what an answer
    // means.
    return {
        {MPanelTitle, "Device: %s"},
        {MPluginMenu, "plugin"},
        {MErrorBoxFormat, "%s\n%s\n%s"},
        {MNoSystemText, "no code"},
        {MCopyTitle, "copy"},
        {MMoveTitle, "move"},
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
        {MTransferErrorQuestion, "transfer error\n%s\n%s\n%s\nSkip\nSkip all\nCancel"},
        {MOverwriteQuestion, "overwrite\n%s\nOverwrite\nOverwrite all\nSkip\nSkip all\nCancel"},
        {MMakeDirTitle, "make dir"},
        {MMakeDirPrompt, "name"},
        {MErrorMakeDir, "cannot make dir"},
        {MDeleteTitle, "delete"},
        {MDeleteItemsPrompt, "delete %d items"},
        {MDeleteFilePrompt, "delete file %s"},
        {MDeleteDirPrompt, "delete dir %s"},
        {MNonEmptyQuestion, "not empty\n%s\nDelete\nAll\nSkip\nCancel"},
        {MDeleteErrorQuestion, "delete error\n%s\n%s\nSkip\nSkip all\nCancel"},
    };
}

std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (;;) {
        size_t end = text.find('\n', start);
        lines.push_back(
            text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) return lines;
        start = end + 1;
    }
}

QuestionKind KindOf(const std::vector<std::string>& lines) {
    const std::string& title = lines.empty() ? std::string() : lines[0];
    if (title == kOverwriteTitle) return QuestionKind::Overwrite;
    if (title == kTransferErrorTitle) return QuestionKind::TransferError;
    if (title == kNonEmptyTitle) return QuestionKind::NonEmpty;
    if (title == kDeleteErrorTitle) return QuestionKind::DeleteError;
    return QuestionKind::Unknown;
}

const char* FAR_API GetMsgService(int, int id) {
    // Static, so that the pointers returned stay valid after the call; adding an entry to a map
    // moves no others. An id missing from the table, say 999, becomes "msg999" rather than null.
    static std::map<int, std::string> texts = Texts();
    auto found = texts.find(id);
    if (found == texts.end()) found = texts.emplace(id, "msg" + std::to_string(id)).first;
    return found->second.c_str();
}

int FAR_API MessageService(int, DWORD flags, const char*, const char* const* items, int itemsNumber,
                           int buttonsNumber) {
    std::string text;
    if (flags & FMSG_ALLINONE) {
        // With this flag items is one whole string passed under the array's type, not an array,
        // and itemsNumber does not apply.
        text = reinterpret_cast<const char*>(items);
    } else {
        for (int i = 0; i < itemsNumber; ++i) text += (i ? "\n" : "") + std::string(items[i]);
    }
    Journal& journal = *current->journal;
    // A box with no buttons and neither flag waits for no answer, so it is a progress box:
    // counted, not journalled as a question.
    const bool asks = buttonsNumber > 0 || (flags & (FMSG_MB_OK | FMSG_MB_YESNO)) != 0;
    if (!asks) {
        ++journal.progressBoxes;
        return 0;
    }
    JournalQuestion question;
    question.sequence = journal.Next();
    question.lines = SplitLines(text);
    if (flags & FMSG_MB_OK)
        question.kind = QuestionKind::ErrorBox;
    else if (flags & FMSG_MB_YESNO)
        question.kind = QuestionKind::DeleteConfirmation;
    else
        question.kind = KindOf(question.lines);
    // An error box has only OK, so the callback is not asked. The question is stored afterwards
    // because the callback may still change it, as with breakDelivered.
    question.answer =
        question.kind == QuestionKind::ErrorBox ? 0 : current->answerQuestion(question);
    journal.questions.push_back(question);
    return question.answer;
}

int FAR_API InputBoxService(const char* title, const char*, const char* history,
                            const char* srcText, char* destText, int destLength, const char*,
                            DWORD) {
    Journal& journal = *current->journal;
    JournalQuestion question;
    question.sequence = journal.Next();
    question.lines = {title != nullptr ? title : ""};
    const std::string historyName = history != nullptr ? history : "";
    question.kind = historyName == "Copy"        ? QuestionKind::Destination
                    : historyName == "NewFolder" ? QuestionKind::FolderName
                                                 : QuestionKind::Unknown;
    const bool confirmed = current->answerInput(question, srcText != nullptr ? srcText : "");
    // The journal's code runs opposite to the return value: confirmed is 0 here but 1 to the
    // plug-in.
    question.answer = confirmed ? 0 : kEscape;
    // A long text is cut to destLength - 1 characters and ended with a zero; the journal keeps it
    // whole. After Esc destText is left as it was.
    if (confirmed)
        std::snprintf(destText, static_cast<size_t>(destLength), "%s", question.typed.c_str());
    journal.questions.push_back(question);
    return confirmed ? 1 : 0;
}

HANDLE FAR_API SaveScreenService(int, int, int, int) {
    int number = ++current->journal->screensSaved;
    return reinterpret_cast<HANDLE>(static_cast<intptr_t>(number));
}

void FAR_API RestoreScreenService(HANDLE) {
    ++current->journal->screensRestored;
}

int FAR_API ControlService(HANDLE, int, void*) {
    return TRUE;
}

// The registry key Far gives the plug-ins: one of this process's own.
const std::string& RootKey() {
    // Static because StartupInfo hands out a pointer into it; the process id keeps runs at the
    // same time apart.
    static const std::string key =
        "Software\\Trellon Random Sessions\\" + std::to_string(GetCurrentProcessId()) + "\\Plugins";
    return key;
}

}  // namespace

void SetCurrentHost(SessionHost* host) {
    current = host;
}

PluginStartupInfo SessionHost::StartupInfo(FarStandardFunctions* functions) {
    // Cleared before StructSize is set, so functions not provided are null pointers rather than
    // stray values.
    std::memset(functions, 0, sizeof *functions);
    functions->StructSize = sizeof *functions;
    functions->sprintf = FarSprintf;
    functions->TruncPathStr = FarTruncPathStr;
    functions->AddEndSlash = FarAddEndSlash;

    PluginStartupInfo info;
    std::memset(&info, 0, sizeof info);
    info.StructSize = sizeof info;
    std::snprintf(info.ModuleName, sizeof info.ModuleName,
                  "C:\\Far\\Plugins\\Trellon\\Trellon.dll");
    info.ModuleNumber = 7;
    info.RootKey = RootKey().c_str();
    info.Message = MessageService;
    info.GetMsg = GetMsgService;
    info.Control = ControlService;
    info.SaveScreen = SaveScreenService;
    info.RestoreScreen = RestoreScreenService;
    info.InputBox = InputBoxService;
    info.FSF = functions;
    return info;
}

}  // namespace randomized
