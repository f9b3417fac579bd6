// F8 and F7 on the device panel: DeleteFiles with the chosen items, MakeDirectory with an empty
// name buffer for the plug-in to ask about.
#include "host/commands/command_support.h"
#include "host/commands/operation_commands.h"
#include "host/far/display_text.h"
#include "host/far/far_services.h"
#include "host/far/operation_items.h"
#include "host/sessions/transcript.h"
#include "host/texts/host_texts.h"

namespace {

constexpr int kInteractiveOpMode = 0;
constexpr DWORD kFarMessageDown = 0x8;  // MSG_DOWN: the box sits lower on the screen

}  // namespace

void DeleteCommand(HostSession& session, const std::string& arguments) {
    if (!RequireOpenPanel(session)) return;
    if (session.Exports().DeleteFiles == nullptr) {
        Show("delete: the plug-in has no DeleteFiles\n");
        return;
    }
    std::vector<std::string> names;
    std::vector<ListedItem*> picked;
    if (!SplitItemNames(session, "delete", arguments, names) ||
        !PickItems(session, "delete", names, picked))
        return;

    OperationItems items(picked);
    session.Places().pc.EnterFolder();
    HANDLE handle = session.Slot(session.Active()).handle;
    int result = RunOperation(session, [&] {
        return session.Exports().DeleteFiles(handle, items.Data(), items.Count(),
                                             kInteractiveOpMode);
    });
    // TRUE or FALSE: FALSE also when the user declines the confirmation.
    Show("DeleteFiles(" + std::to_string(picked.size()) +
         (picked.size() == 1 ? " item" : " items") + ", OpMode 0): " + (result ? "TRUE" : "FALSE") +
         "\n");
    DeselectFinished(picked, items.Items());
    RereadAfterOperation(session);
}

void MakeDirectoryCommand(HostSession& session, const std::string& arguments) {
    if (!RequireOpenPanel(session)) return;
    if (!arguments.empty()) {
        Show("mkdir: the plug-in asks for the name (answer it with input NAME)\n");
        return;
    }
    if (session.Exports().MakeDirectory == nullptr) {
        Show("mkdir: the plug-in has no MakeDirectory\n");
        return;
    }
    // F7 hands over an empty buffer of Far's path size.
    char name[kFarPathSize] = {};
    session.Places().pc.EnterFolder();
    HANDLE handle = session.Slot(session.Active()).handle;
    int result = RunOperation(
        session, [&] { return session.Exports().MakeDirectory(handle, name, kInteractiveOpMode); });
    // -1: the user cancelled, or the plug-in has said itself what went wrong.
    Show("MakeDirectory(\"" + DisplayFromOem(name) + "\", OpMode 0): " +
         (result == -1 ? std::string("-1 (Far adds nothing)") : ResultText(result)) + "\n");
    if (result == 0) {
        // Far's own message follows. Far puts the system's text for the thread's last error at
        // its top; the plug-in sets none, so that text is whatever an unrelated call left (it
        // differs from system to system) and the host leaves it out.
        Show(
            "(Far's box below also shows the text of the last system error, which the plug-in "
            "does not set)\n");
        // Far's own texts, in OEM as the box takes a plug-in's.
        ShowFarMessage(FMSG_WARNING | kFarMessageDown,
                       {OemFromDisplay(HostSays(HostText::ErrorTitle)),
                        OemFromDisplay(HostSays(HostText::CannotCreateFolder)), name,
                        OemFromDisplay(HostSays(HostText::ButtonOk))},
                       1);
    }
    if (result != 1) return;
    // A new directory is read into the panel, the selection kept, and the cursor goes to the
    // name the plug-in left in the buffer.
    RereadAfterOperation(session);
    if (name[0] != '\0') Show("the cursor is on \"" + DisplayFromOem(name) + "\"\n");
}
