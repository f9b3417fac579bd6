#include "host/sessions/transcript.h"

#include <cstdio>
#include <mutex>
#include <utility>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>

#include "platform/win32.h"
#endif

void StartTranscript() {
#ifdef _WIN32
    // "\n" stays "\n": the expected transcripts are the same files on both targets.
    _setmode(_fileno(stdout), _O_BINARY);
    SetConsoleOutputCP(CP_UTF8);
#endif
}

namespace {

std::string (*HeldTextSource)() = nullptr;
bool muted = false;
std::vector<std::string> errorsWhileMuted;

void Write(const std::string& utf8Text) {
    std::fwrite(utf8Text.data(), 1, utf8Text.size(), stdout);
}

}  // namespace

void SetHeldTextSource(std::string (*takeHeldText)()) {
    HeldTextSource = takeHeldText;
}

std::recursive_mutex& TranscriptLock() {
    static std::recursive_mutex lock;
    return lock;
}

void Show(const std::string& utf8Text) {
    std::lock_guard<std::recursive_mutex> guard(TranscriptLock());
    // Nothing is held back or shown while muted: the held text stays for when it is not.
    if (muted) return;
    if (HeldTextSource != nullptr) Write(HeldTextSource());
    Write(utf8Text);
}

void SetTranscriptMuted(bool mute) {
    std::lock_guard<std::recursive_mutex> guard(TranscriptLock());
    muted = mute;
}

void FlushTranscript() {
    std::fflush(stdout);
}

std::vector<std::string> TakeErrorsWhileMuted() {
    std::lock_guard<std::recursive_mutex> guard(TranscriptLock());
    return std::exchange(errorsWhileMuted, {});
}

void ShowHostError(const std::string& message) {
    std::lock_guard<std::recursive_mutex> guard(TranscriptLock());
    if (muted) {
        errorsWhileMuted.push_back(message);
        return;
    }
    // Into the transcript only: under wine the console merges both streams, and a second copy
    // on standard error would change the transcript there. The exit code tells the failure.
    Show("host: " + message + "\n");
    FlushTranscript();
}
