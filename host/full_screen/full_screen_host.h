// The full-screen host: Far's two panels on the terminal, the PC folder on the left and the
// plug-in's panel, opened from the disk menu, on the right, driven by Far's keys until F10.
#pragma once

#include <string>

#include "host/far/host_session.h"

// Runs until F10 and asks the session to quit; the caller shuts the session down as the line
// host does. False with a message when there is no terminal to draw on.
bool RunFullScreen(HostSession& session, std::string& error);
