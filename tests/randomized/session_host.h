// Far's services for the sessions: texts of our own for every MessageId, so that a question can be
// told by its title and its paths read by line; each question answered by the session's
// generator and written into the step's journal.
#pragma once

#include <functional>
#include <string>

#include "far/plugin_interface.h"
#include "tests/randomized/session_journal.h"

namespace randomized {

struct SessionHost {
    // The answer to a question with buttons (0-based, or kEscape); may set breakDelivered after
    // delivering a Ctrl+Break while the question is shown.
    std::function<int(JournalQuestion&)> answerQuestion;
    // The answer to an input line: false for Esc, else the text in `typed`.
    std::function<bool(JournalQuestion&, const std::string& offered)> answerInput;
    Journal* journal = nullptr;

    // The tables the plug-in receives; `functions` must outlive the call of SetStartupInfo.
    PluginStartupInfo StartupInfo(FarStandardFunctions* functions);
};

// The one host the plug-in talks to.
void SetCurrentHost(SessionHost* host);

}  // namespace randomized
