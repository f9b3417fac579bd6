// The boxes a plug-in draws while an operation runs (Message with FMSG_ALLINONE and no buttons):
// a transfer draws one per chunk, so the transcript keeps them by a policy, and the scripted
// stops (Esc, Ctrl+Break) fire when the operation draws a given box, as a person would press the
// key while looking at it. A person's own Esc is looked for at each box too.
#pragma once

#include <functional>
#include <string>

#include "host/far/operation_keyboard.h"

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

// Brackets one operation. `deliverBreak` runs Far's Ctrl+Break (FE_BREAK from another thread);
// `keyboard`, when there is one, is taken key by key until the operation ends, and an Esc
// pressed there goes into the console input when the next box is drawn.
void BeginOperation(std::function<void()> deliverBreak, OperationKeyboard* keyboard = nullptr);
// Shows what is held back and says so when an armed stop was never reached.
void EndOperation();

// Between BeginOperation and EndOperation; safe to ask from another thread.
bool OperationRunning();

// A drawn progress box, to show by the policy.
void ShowProgressBox(const std::string& drawnBox);
