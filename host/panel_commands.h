// The panel commands a person types or a session script lists, one table of them: the name,
// what it takes, a line of help, and the step it runs. Operations that come later (copy, move,
// delete, ...) have their rows already and answer that they are not available yet.
#pragma once

#include <string>

#include "host/host_session.h"

// Runs one command line. Unknown commands and bad arguments are told, not fatal.
void RunCommand(HostSession& session, const std::string& line);
