// F5 and F6 in both directions. From the device panel Far calls GetFiles with the other panel's
// folder as DestPath and OpMode 0; into it, PutFiles with the source folder made current and the
// items' bare names.
#include <cstdio>

#include "host/commands/command_support.h"
#include "host/commands/operation_commands.h"
#include "host/far/display_text.h"
#include "host/far/operation_items.h"
#include "host/pc/native_path.h"
#include "host/pc/pc_entries.h"
#include "host/sessions/transcript.h"

namespace fs = std::filesystem;

namespace {

// The plug-in's copies and moves ask nothing of Far's kind: OpMode 0 is what F5 and F6 give.
constexpr int kInteractiveOpMode = 0;

std::string CountText(std::size_t count) {
    return std::to_string(count) + (count == 1 ? " item" : " items");
}

void GetFilesCommand(HostSession& session, const std::string& arguments, bool move) {
    const std::string command = move ? "move" : "copy";
    if (!RequireOpenPanel(session)) return;
    if (session.Exports().GetFiles == nullptr) {
        Show(command + ": the plug-in has no GetFiles\n");
        return;
    }
    std::vector<std::string> names;
    std::vector<ListedItem*> picked;
    if (!SplitItemNames(session, command, arguments, names) ||
        !PickItems(session, command, names, picked))
        return;

    OperationItems items(picked);
    // Far's buffer for the other panel's folder; the plug-in may write its answer back into it.
    char destPath[kFarPathSize];
    std::snprintf(destPath, sizeof destPath, "%s", session.Places().pc.OemForm().c_str());
    const std::string shownDest = DisplayFromOem(destPath);
    session.Places().pc.EnterFolder();

    HANDLE handle = session.Slot(session.Active()).handle;
    int result = RunOperation(session, [&] {
        return session.Exports().GetFiles(handle, items.Data(), items.Count(), move ? 1 : 0,
                                          destPath, kInteractiveOpMode);
    });
    Show("GetFiles(" + CountText(picked.size()) + ", Move " + (move ? "1" : "0") + ", \"" +
         shownDest + "\", OpMode 0): " + ResultText(result) + "\n");
    DeselectAfterTransfer(picked, items.Items(), result);
    RereadAfterOperation(session);
}

void PutFilesCommand(HostSession& session, const std::string& arguments, bool move) {
    const std::string command = move ? "putmove" : "put";
    if (!RequireOpenPanel(session)) return;
    if (session.Exports().PutFiles == nullptr) {
        Show(command + ": the plug-in has no PutFiles\n");
        return;
    }
    std::vector<std::string> names;
    if (!SplitNames(arguments, names)) return;
    if (names.empty()) {
        Show(command + ": which PC files? (put NAME...)\n");
        return;
    }
    PcSide& pc = session.Places().pc;
    std::vector<PluginPanelItem> items;
    for (const std::string& name : names) {
        PcEntry entry;
        if (!ReadPcEntry(pc.Folder() / PathFromUtf8(name), entry)) {
            Show(command + ": no \"" + name + "\" in the PC folder " + pc.PcForm() + "\n");
            return;
        }
        // Several names stand for a selection on the PC panel, one for the item under the cursor.
        items.push_back(PutItemFor(entry, names.size() > 1));
    }
    if (!pc.EnterFolder()) {
        Show(command + ": cannot make " + pc.PcForm() + " the current directory\n");
        return;
    }

    HANDLE handle = session.Slot(session.Active()).handle;
    int result = RunOperation(session, [&] {
        return session.Exports().PutFiles(handle, items.data(), static_cast<int>(items.size()),
                                          move ? 1 : 0, kInteractiveOpMode);
    });
    Show("PutFiles(" + CountText(items.size()) + " from \"" + DisplayFromOem(pc.OemForm()) +
         "\", Move " + (move ? "1" : "0") + ", OpMode 0): " +
         (result == 2 ? std::string("2 (done, the cursor stays)") : ResultText(result)) + "\n");
    RereadAfterOperation(session);
}

}  // namespace

void CopyCommand(HostSession& session, const std::string& arguments) {
    GetFilesCommand(session, arguments, false);
}

void MoveCommand(HostSession& session, const std::string& arguments) {
    GetFilesCommand(session, arguments, true);
}

void PutCommand(HostSession& session, const std::string& arguments) {
    PutFilesCommand(session, arguments, false);
}

void PutMoveCommand(HostSession& session, const std::string& arguments) {
    PutFilesCommand(session, arguments, true);
}
