// The keyboard while an operation runs. Far goes on putting every key into the console input
// queue, where the plug-in's check for a stop request finds an Esc; a host whose own input comes
// in whole lines has to look at the keys itself, and put an Esc into the queue as Far would.
#pragma once

class OperationKeyboard {
public:
    virtual ~OperationKeyboard() = default;
    // An operation starts, or goes on after a question: keys are taken one by one, unseen.
    virtual void Start() = 0;
    // True when Esc was pressed since the last look. Never waits; the other keys pressed by now
    // are dropped, as the plug-in's check drops them in Far.
    virtual bool EscapePressed() = 0;
    // A question of the operation wants a typed line: lines as before, with what was typed ahead
    // kept for it.
    virtual void Pause() = 0;
    // The operation is over: lines as before, and what was typed during it is dropped.
    virtual void Stop() = 0;
    // Between Start and Pause or Stop (and false when the keyboard could not be switched).
    virtual bool Taking() const = 0;
    // True for a keyboard that puts an Esc into the console input itself, the moment it is
    // pressed: one pressed after the plug-in's last look is then simply left there, as in Far,
    // and is no fault of the plug-in.
    virtual bool FeedsConsoleInput() const { return false; }
};
