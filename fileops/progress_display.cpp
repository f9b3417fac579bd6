// The progress box, drawn from the server's callbacks while a copy or move runs.
#include <algorithm>
#include <cstddef>
#include <cstring>

#include "device/records.h"
#include "fileops/progress_sink.h"
#include "fileops/transfer_progress.h"
#include "hostlink/cancel.h"
#include "hostlink/exception_boundary.h"
#include "hostlink/host_services.h"
#include "hostlink/module_state.h"
#include "hostlink/text_format.h"

TransferProgressRecord TransferProgress;

namespace {

constexpr int kBarWidth = 50;
constexpr int kShownPathLength = 50;
constexpr char kDoneCell = '\xDB';    // full block in the OEM code page
constexpr char kToDoCell = '\xB0';    // light shade
constexpr char kSeparatorMark = '@';  // in the language texts: start of a separator line
constexpr char kHostSeparator = '\x01';

bool TransferRunning() {
    return TransferProgress.SourceName != nullptr && TransferProgress.TargetPath != nullptr;
}

// A server that calls back on a thread of its own gets no box: Far's services run on its main
// thread only, and the transfer loop's records (the target text, the box last drawn) belong to
// that thread. The stop request is still heard through the flag, which is left set for the loop
// to see and clear at its next check.
int32_t AnswerFromAnotherThread() {
    return BreakRequested.load() != 0 ? 1 : 0;
}

// The server's text, cut to the buffer: read as a field of the buffer's size, so that no more
// than that is ever read of it, and a text without a terminator ends where the buffer does.
void CopyServerText(char (&shown)[kFarPathSize], const char* text) {
    shown[0] = '\0';
    if (text == nullptr) return;
    CopyTextField(shown, sizeof shown, reinterpret_cast<const uint8_t*>(text), 0, sizeof shown);
}

// Every at sign becomes the host's separator mark, the names' own included. A box holds one or
// two among some 200 characters, so they are looked for rather than every character tested.
void MarkSeparators(char* text, size_t length) {
    char* end = text + length;
    char* at = text;
    while ((at = static_cast<char*>(
                std::memchr(at, kSeparatorMark, static_cast<size_t>(end - at)))) != nullptr)
        *at++ = kHostSeparator;
}

// The box last drawn during the running server call. A server calls back far more often than
// the box changes (after every chunk it writes, where a cell of the bar is 2 % of the file), and
// every box is a whole Message in the host, so a callback whose box would read as the one on
// screen draws nothing. While a server call runs the record does not change: the third text
// alone tells one box from another.
struct ShownBox {
    bool Drawn;
    char Third[kFarPathSize];
};

ShownBox shownBox;

// Formats the box with the item's format and shows it, unless it would read as the one shown;
// the third text is the item bar or the server's text.
void ShowProgressBox(const char* third) {
    if (shownBox.Drawn && std::strcmp(shownBox.Third, third) == 0) return;
    char overallBar[kBarWidth + 1];
    MakeProgressBar(overallBar, kBarWidth, static_cast<uint16_t>(OverallPercent(TransferProgress)));
    TruncPath(TransferProgress.TargetPath, kShownPathLength);
    WholeText text;
    // Without memory for the box the transfer goes on undrawn, and the next callback tries again;
    // the cancel check still runs.
    if (!FormatWhole(text, GetMsg(TransferProgress.ProgressFormatId), TransferProgress.SourceName,
                     TransferProgress.TargetPath, third, TransferProgress.ItemCount, overallBar))
        return;
    MarkSeparators(text.Characters(), text.Length());
    ShowTextBox(FMSG_ALLINONE, text.Text(), 0);
    shownBox.Drawn = true;
    CopyText(shownBox.Third, sizeof shownBox.Third, third);
}

}  // namespace

void MakeProgressBar(char* buffer, int width, uint16_t percent) {
    int done = percent * width / 100;
    if (done > width) done = width;  // the server sends at most 100; a bar never grows past it
    std::fill(buffer, buffer + done, kDoneCell);
    std::fill(buffer + done, buffer + width, kToDoCell);
    buffer[width] = '\0';
}

void ForgetShownProgress() {
    shownBox.Drawn = false;
}

int OverallPercent(const TransferProgressRecord& progress) {
    if (progress.ItemCount <= 1) return 100;
    return progress.ItemIndex * 100 / (progress.ItemCount - 1);
}

HRESULT TRELLON_COM_CALL ProgressSink::OnProgress(uint16_t percent, int32_t* cancel) {
    if (cancel == nullptr) return E_POINTER;
    if (!OnFarThread()) {
        *cancel = AnswerFromAnotherThread();
        return S_OK;
    }
    *cancel = 0;
    if (!TransferRunning()) return S_OK;
    char itemBar[kBarWidth + 1];
    MakeProgressBar(itemBar, kBarWidth, percent);
    // Whatever becomes of the box, the user's request to stop is still heard.
    CallWithinBoundary([&] { ShowProgressBox(itemBar); });
    if (CheckForCancel()) *cancel = 1;
    return S_OK;
}

HRESULT TRELLON_COM_CALL ProgressSink::OnProgressText(const char* text) {
    // Off Far's thread there is nothing to draw with; the text is not even read.
    if (!OnFarThread() || !TransferRunning()) return S_OK;
    char shown[kFarPathSize];
    CopyServerText(shown, text);
    TruncPath(shown, kShownPathLength);
    CallWithinBoundary([&] { ShowProgressBox(shown); });
    return S_OK;
}
