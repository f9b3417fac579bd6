// What happened during one step, in order: the server calls the plug-in made and the questions it
// asked, each with a place in one sequence so that the checks can walk them together.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/win32.h"

namespace randomized {

enum class StopKind { None, Escape, Break };

struct JournalCall {
    int sequence = 0;
    std::string operation;  // "FileCopy", "ListDirectory", ...
    uint16_t firstLocation = 0;
    std::string first;  // the path as sent (ANSI)
    uint16_t secondLocation = 0;
    std::string second;
    uint16_t overwrite = 0;
    HRESULT result = 0;
    bool injected = false;   // the result is the fault's, the real server was not called
    bool countLied = false;  // the listing was real, its count was reported as 0
    StopKind stopDelivered = StopKind::None;  // Esc or Ctrl+Break came during this call
};

enum class QuestionKind {
    Overwrite,
    TransferError,
    NonEmpty,
    DeleteError,
    DeleteConfirmation,
    ErrorBox,
    Destination,  // the copy's input line
    FolderName,   // F7's input line
    Unknown,
};

// Buttons as the plug-in counts them; -1 is Esc.
constexpr int kEscape = -1;

struct JournalQuestion {
    int sequence = 0;
    QuestionKind kind = QuestionKind::Unknown;
    std::vector<std::string> lines;  // the box's lines, title first (OEM)
    int answer = kEscape;
    std::string typed;            // an input line's answer
    bool breakDelivered = false;  // Ctrl+Break came while it was shown
};

struct Journal {
    int nextSequence = 0;
    std::vector<JournalCall> calls;
    std::vector<JournalQuestion> questions;
    int progressBoxes = 0;
    int screensSaved = 0;
    int screensRestored = 0;

    int Next() { return nextSequence++; }
    void Clear() { *this = Journal(); }
};

}  // namespace randomized
