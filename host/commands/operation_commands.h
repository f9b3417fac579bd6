// The steps of the commands that change files, and of those that set them up and check them: the
// command table (panel_commands.cpp) names them. Each takes the rest of its command line.
#pragma once

#include <string>

#include "host/far/host_session.h"

// Selection on the active panel.
void SelectCommand(HostSession& session, const std::string& arguments);
void UnselectCommand(HostSession& session, const std::string& arguments);

// F5 and F6 from the device panel to the PC folder (GetFiles), and from the PC folder into the
// device panel (PutFiles).
void CopyCommand(HostSession& session, const std::string& arguments);
void MoveCommand(HostSession& session, const std::string& arguments);
void PutCommand(HostSession& session, const std::string& arguments);
void PutMoveCommand(HostSession& session, const std::string& arguments);

// F8 (DeleteFiles) and F7 (MakeDirectory).
void DeleteCommand(HostSession& session, const std::string& arguments);
void MakeDirectoryCommand(HostSession& session, const std::string& arguments);

// F3 and F4 through a temporary folder, as Far fetches a file it views or edits.
void ViewCommand(HostSession& session, const std::string& arguments);
void EditCommand(HostSession& session, const std::string& arguments);
// Enter on a file: fetched as for F3, then Far would open it by its associations.
void OpenFileItem(HostSession& session, ListedItem& item);

// The PC side (pc list, pc cd, pc mkdir, pc write, pc make) and the trees of both sides.
void PcCommand(HostSession& session, const std::string& arguments);
void TreeCommand(HostSession& session, const std::string& arguments);

// How progress boxes are shown, and the keys a script presses while an operation runs.
void ProgressCommand(HostSession& session, const std::string& arguments);
void EscCommand(HostSession& session, const std::string& arguments);
// "after N": arms Ctrl+Break for the next operation; false when the arguments say something else.
bool ArmBreakCommand(const std::string& arguments);
