// The host's services as the plug-in uses them: one small helper per kind of call, all going
// through the module's copies of the host tables with the plug-in's own module number.
#pragma once

#include "hostlink/module_state.h"

// The language-file text of a MessageId; owned by the host.
const char* GetMsg(int messageId);

// A box built from one text whose lines are separated by line feeds; the first line is the
// title and the last `buttons` lines are the buttons. Returns the 0-based button, -1 for Esc.
int ShowTextBox(DWORD flags, const char* text, int buttons);

// A box from separate items (title first).
int ShowItemsBox(DWORD flags, const char* const* items, int itemsNumber, int buttons);

// The input line: nonzero when confirmed, with the text in `answer` (kFarPathSize bytes).
int AskLine(const char* title, const char* prompt, const char* history, const char* initial,
            char* answer);

// Asks the host to draw the panel beside `panel` (the host's handle for it) again, so that an
// information panel shown there reads the plug-in's description anew.
void RedrawAnotherPanel(HANDLE panel);

// True when Far's information panel stands opposite `panel` (the host's handle for it), so that
// it shows the plug-in's lines now. Far answers from its own state, but when the panel opposite
// is a plug-in's it asks that plug-in for its description first, so a panel of ours may be
// described inside this call. A call that fails, or one off Far's own thread, counts as no
// information panel.
bool InformationPanelOpposite(HANDLE panel);

// Shortens a path in place to at most `maxLength` characters in the host's form.
void TruncPath(char* path, int maxLength);

// Saves the whole screen and puts it back when it goes out of scope, or earlier with Restore().
class SavedScreen {
public:
    SavedScreen();
    ~SavedScreen();
    void Restore();
    SavedScreen(const SavedScreen&) = delete;
    SavedScreen& operator=(const SavedScreen&) = delete;

private:
    HANDLE screen_;
    bool restored_ = false;
};
