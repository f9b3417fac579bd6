#include "host/far/progress_boxes.h"

#include <atomic>
#include <mutex>

#include "host/far/console_keys.h"
#include "host/sessions/transcript.h"

namespace {

struct ProgressState {
    ProgressPolicy policy = ProgressPolicy::Ends;
    ScriptedStop armed;
    // Read by the Ctrl+Break thread too.
    std::atomic<bool> running{false};
    int boxesDrawn = 0;
    std::function<void()> deliverBreak;
    OperationKeyboard* keyboard = nullptr;
    // The run of boxes being drawn: how many, and the newest one not shown yet.
    int runLength = 0;
    std::string heldBox;
};

ProgressState& State() {
    static ProgressState state;
    return state;
}

// The box counted into the current run of boxes and shown or held by the policy; false outside
// an operation, where it is only shown.
bool TakeIntoRun(const std::string& drawnBox);

std::string Plural(int count, const char* one, const char* many) {
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

// Ends the current run of boxes: what the policy still owes the transcript.
std::string TakeHeldText() {
    ProgressState& state = State();
    std::string text;
    if (state.runLength == 0) return text;
    switch (state.policy) {
        case ProgressPolicy::All:
            break;
        case ProgressPolicy::Ends: {
            // The first box was shown when it came, the last is held; the rest are counted.
            int between = state.runLength - 2;
            if (between > 0)
                text += "(" + Plural(between, "more progress box", "more progress boxes") + ")\n";
            text += state.heldBox;
            break;
        }
        case ProgressPolicy::None:
            text += "(" + Plural(state.runLength, "progress box", "progress boxes") + ")\n";
            break;
    }
    state.runLength = 0;
    state.heldBox.clear();
    return text;
}

void PressEscape(int box) {
    Show("(Esc pressed at progress box " + std::to_string(box) + ")\n");
    QueueEscapeKeystroke();
}

// A person's Esc since the last box. One still waiting in the queue stands for this one too:
// the plug-in stops once, and an Esc it never reads would be taken for its fault.
void LookAtKeyboard(int box) {
    ProgressState& state = State();
    if (state.keyboard == nullptr || !state.keyboard->EscapePressed()) return;
    if (!EscapePressQueued()) PressEscape(box);
}

void FireStopAt(int box) {
    ProgressState& state = State();
    if (state.armed.kind == ScriptedStop::Kind::None || state.armed.atBox != box) return;
    ScriptedStop stop = state.armed;
    state.armed = ScriptedStop{};
    if (stop.kind == ScriptedStop::Kind::Escape) {
        PressEscape(box);
    } else {
        Show("(Ctrl+Break pressed at progress box " + std::to_string(box) + ")\n");
        if (state.deliverBreak) state.deliverBreak();
    }
}

}  // namespace

bool ParseProgressPolicy(const std::string& word, ProgressPolicy& policy) {
    if (word == "all")
        policy = ProgressPolicy::All;
    else if (word == "ends")
        policy = ProgressPolicy::Ends;
    else if (word == "none")
        policy = ProgressPolicy::None;
    else
        return false;
    return true;
}

void SetProgressPolicy(ProgressPolicy policy) {
    std::lock_guard<std::recursive_mutex> guard(TranscriptLock());
    Show(TakeHeldText());
    State().policy = policy;
}

void ArmStop(const ScriptedStop& stop) {
    State().armed = stop;
}

void BeginOperation(std::function<void()> deliverBreak, OperationKeyboard* keyboard) {
    std::lock_guard<std::recursive_mutex> guard(TranscriptLock());
    ProgressState& state = State();
    SetHeldTextSource(TakeHeldText);
    Show(TakeHeldText());
    state.running = true;
    state.boxesDrawn = 0;
    state.deliverBreak = std::move(deliverBreak);
    state.keyboard = keyboard;
    if (keyboard != nullptr) keyboard->Start();
}

void EndOperation() {
    std::lock_guard<std::recursive_mutex> guard(TranscriptLock());
    ProgressState& state = State();
    const bool keyboardFeedsInput =
        state.keyboard != nullptr && state.keyboard->FeedsConsoleInput();
    if (state.keyboard != nullptr) state.keyboard->Stop();
    state.keyboard = nullptr;
    Show(TakeHeldText());
    if (state.armed.kind != ScriptedStop::Kind::None) {
        const char* key = state.armed.kind == ScriptedStop::Kind::Escape ? "Esc" : "Ctrl+Break";
        Show(std::string("(") + key + " not pressed: the operation drew " +
             Plural(state.boxesDrawn, "progress box", "progress boxes") + ", not " +
             std::to_string(state.armed.atBox) + ")\n");
        state.armed = ScriptedStop{};
    }
    // An Esc pressed during the operation must have been taken as the request to stop it.
    if (EscapePressQueued() && !keyboardFeedsInput)
        ShowHostError("the plug-in left the Esc in the console input unread");
    DiscardQueuedInput();
    state.running = false;
    state.deliverBreak = nullptr;
}

bool OperationRunning() {
    return State().running;
}

void ShowProgressBox(const std::string& drawnBox) {
    ProgressState& state = State();
    {
        // The held box changes under the transcript's lock, where the Ctrl+Break thread's
        // Show takes it; the lock is let go before a scripted stop delivers a break.
        std::lock_guard<std::recursive_mutex> guard(TranscriptLock());
        if (!TakeIntoRun(drawnBox)) return;
    }
    FireStopAt(state.boxesDrawn);
    LookAtKeyboard(state.boxesDrawn);
}

namespace {

bool TakeIntoRun(const std::string& drawnBox) {
    ProgressState& state = State();
    // Outside an operation there is no run to shorten.
    if (!state.running) {
        Show(drawnBox);
        return false;
    }
    switch (state.policy) {
        case ProgressPolicy::All:
            Show(drawnBox);
            break;
        case ProgressPolicy::Ends:
            if (state.runLength == 0) {
                Show(drawnBox);
            } else {
                state.heldBox = drawnBox;
            }
            break;
        case ProgressPolicy::None:
            break;
    }
    // Show() above settles an earlier run; this box starts or continues the current one.
    ++state.runLength;
    ++state.boxesDrawn;
    return true;
}

}  // namespace
