// The full-screen host: Far's two panels on the terminal, the PC folder on the left and the
// plug-in's panel, opened from the disk menu, on the right, driven by Far's keys until F10.
#pragma once

#include <string>

#include "host/far/host_session.h"
#include "host/full_screen/full_screen_state.h"
#include "host/full_screen/screen_conversation.h"

// Runs until F10, then closes the panels and calls ExitFAR as Far does, with the screen still up
// for any question that asks.
void RunFullScreen(HostSession& session, ScreenConversation& talk);

// One key on the panels, as the run takes it (the tests play keys through it).
void TakeKey(FullScreen& screen, const KeyPress& press);
