// The transcript: everything the host shows goes to standard output as UTF-8, byte for byte the
// same on both targets (no line-end translation), so that one expected transcript serves both.
#pragma once

#include <mutex>
#include <string>
#include <vector>

void StartTranscript();
// Another part may hold text back (the newest progress box of a run, which the next one may
// replace): before any other text is shown, `takeHeldText` gives what is held and forgets it,
// so that the transcript keeps the order in which things happened.
void SetHeldTextSource(std::string (*takeHeldText)());
// Safe from the Ctrl+Break thread too: Show takes TranscriptLock, and the part that holds text
// back changes it under the same lock.
void Show(const std::string& utf8Text);
std::recursive_mutex& TranscriptLock();
void FlushTranscript();
// While muted nothing is written: the full-screen host owns the terminal then.
void SetTranscriptMuted(bool muted);
// A problem the host found (a session error, a fault of the plug-in), marked as the host's.
// While the transcript is muted it is kept for the full-screen host to show.
void ShowHostError(const std::string& message);
std::vector<std::string> TakeErrorsWhileMuted();
