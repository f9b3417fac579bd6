// F1 in the stand-in host: the module's help file, chosen by the host's language as Far chooses
// it, and one of its topics shown as text.
#pragma once

#include <string>

#include "host/host_session.h"

// Chooses the help file of the modules in `folder` as Far does: the first *.hlf, in name order,
// whose ".Language=" Name is `language` (ignoring case); else the last English one; else the last
// *.hlf. Empty when the folder has none.
std::string FindHelpFile(const std::string& folder, const std::string& language);

// "f1 [TOPIC]": the topic (Contents when none is named) of the module's help file.
void HelpTopicCommand(HostSession& session, const std::string& arguments);
