// F1 in the stand-in host: the module's help file, chosen by the host's language as Far chooses
// it, and one of its topics shown as text.
#pragma once

#include <string>
#include <string_view>

#include "host/far/host_session.h"

// "f1 [TOPIC]": the topic (Contents when none is named) of the module's help file.
void HelpTopicCommand(HostSession& session, const std::string& arguments);

// The topic F1 opens, and the one F1 in the help window goes to.
constexpr std::string_view kHelpContentsTopic = "Contents";

// The module's help file, chosen by the host's language: its path and its bytes (OEM). False
// when the module has none, or it cannot be read.
bool ReadModuleHelpFile(HostSession& session, std::string& path, std::string& bytes);
