// The boxes a plug-in draws while an operation runs (Message with FMSG_ALLINONE and no buttons):
// a transfer draws one per chunk, so the transcript keeps them by a policy, and the scripted
// stops (Esc, Ctrl+Break) fire when the operation draws a given box, as a person would press the
// key while looking at it.
#pragma once

#include <functional>
#include <string>

// all: every box. ends: the first and the last of each run of boxes, the ones between counted.
// none: only the count of each run.
enum class ProgressPolicy { All, Ends, None };

// "all", "ends", "none"; false for another word.
bool ParseProgressPolicy(const std::string& word, ProgressPolicy& policy);
void SetProgressPolicy(ProgressPolicy policy);

struct ScriptedStop {
    enum class Kind { None, Escape, Break };
    Kind kind = Kind::None;
    int atBox = 0;  // 1-based, counted over the whole operation
};

// For the next operation only.
void ArmStop(const ScriptedStop& stop);

// Brackets one operation. `deliverBreak` runs Far's Ctrl+Break (FE_BREAK from another thread).
void BeginOperation(std::function<void()> deliverBreak);
// Shows what is held back and says so when an armed stop was never reached.
void EndOperation();

// A drawn progress box, to show by the policy.
void ShowProgressBox(const std::string& drawnBox);
