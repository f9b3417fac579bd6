// The panel commands a person types or a session script lists, one table of them: the name,
// what it takes, a line of help, and the step it runs.
#pragma once

#include <string>

#include "host/far/host_session.h"

// Runs one command line. Unknown commands and bad arguments are told, not fatal.
void RunCommand(HostSession& session, const std::string& line);
