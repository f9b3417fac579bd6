// F1 in the stand-in host: the module's help file, chosen by the host's language as Far chooses
// it, and one of its topics shown as text.
#pragma once

#include <string>

#include "host/far/host_session.h"

// "f1 [TOPIC]": the topic (Contents when none is named) of the module's help file.
void HelpTopicCommand(HostSession& session, const std::string& arguments);
