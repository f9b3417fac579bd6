// The session's hold on an operation while it runs: how its progress boxes are shown, and Esc or
// Ctrl+Break pressed at one of them.
#include <cstdlib>

#include "host/commands/command_support.h"
#include "host/commands/operation_commands.h"
#include "host/far/progress_boxes.h"
#include "host/sessions/transcript.h"

namespace {

const char kAfterWord[] = "after ";

// "after N" -> N (1 or more); 0 for anything else.
int BoxNumberOf(const std::string& arguments) {
    if (arguments.compare(0, sizeof kAfterWord - 1, kAfterWord) != 0) return 0;
    std::string number = arguments.substr(sizeof kAfterWord - 1);
    if (number.empty() || number.size() > 6 ||
        number.find_first_not_of("0123456789") != std::string::npos)
        return 0;
    return std::atoi(number.c_str());
}

}  // namespace

void ProgressCommand(HostSession&, const std::string& arguments) {
    ProgressPolicy policy;
    if (!ParseProgressPolicy(arguments, policy)) {
        Show("progress: all, ends or none\n");
        return;
    }
    SetProgressPolicy(policy);
}

void EscCommand(HostSession&, const std::string& arguments) {
    int box = BoxNumberOf(arguments);
    if (box == 0) {
        Show("esc: after N (the Nth progress box of the next operation)\n");
        return;
    }
    ArmStop({ScriptedStop::Kind::Escape, box});
}

bool ArmBreakCommand(const std::string& arguments) {
    int box = BoxNumberOf(arguments);
    if (box == 0) return false;
    ArmStop({ScriptedStop::Kind::Break, box});
    return true;
}
