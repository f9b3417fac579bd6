// What the panel commands share: their arguments split into names, the open panel they need, and
// the items an operation works on, chosen as Far chooses them.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "host/far/host_session.h"

// Names separated by blanks; a name with blanks in it is written in double quotes
// ("My Documents"). False with a message for an unclosed quote.
bool SplitNames(const std::string& arguments, std::vector<std::string>& names);

// The first name (quoted or not) and the rest of the line after it, as written. False with a
// message for an unclosed quote.
bool SplitFirstName(const std::string& arguments, std::string& name, std::string& rest);

// The names of items of the active panel's last listing in `arguments`, as a person types them:
// blanks between names, double quotes around a name with blanks, or no quotes where the words
// read as that panel's items only one way ("copy My Documents"). False, having said what is
// wrong and how to quote, for an unclosed quote, a name that is no item, or words that read as
// items in more than one way.
bool SplitItemNames(HostSession& session, const std::string& command, const std::string& arguments,
                    std::vector<std::string>& names);

// The same for a command that takes one item name and then a text (edit NAME TEXT): the name,
// and the rest of the line after it as written.
bool SplitFirstItemName(HostSession& session, const std::string& command,
                        const std::string& arguments, std::string& name, std::string& rest);

// The one name or path a command takes whole (enter, cd): its blanks belong to it, and double
// quotes around it are dropped.
std::string WholeName(const std::string& arguments);

// True when the active panel holds a plug-in panel; says so otherwise.
bool RequireOpenPanel(HostSession& session);

// The item of the active panel's last listing shown as `name` (UTF-8), the first of several so
// shown; "@N" (when no item is shown so) is the N-th item, from 1. Null when there is none.
ListedItem* FindListedItem(HostSession& session, const std::string& name);

// "copy: no item "X" in the last listing of panel 1", and its line end.
void ShowNoItem(HostSession& session, const std::string& command, const std::string& name);

// The items of an operation, as Far picks them: with no names, the selection (each item with
// PPIF_SELECTED); with one name, that item as the one under the cursor (not selected); with
// several, those items selected first. Says what is wrong and gives false when a name is not in
// the listing or nothing is chosen.
bool PickItems(HostSession& session, const std::string& command,
               const std::vector<std::string>& names, std::vector<ListedItem*>& picked);

// After GetFiles or DeleteFiles, as Far does: a selected item whose Flags came back without
// PPIF_SELECTED is no longer selected.
// After GetFiles or PutFiles: as Far 1.70 and 1.75 do with the call's result.
void DeselectAfterTransfer(const std::vector<ListedItem*>& picked,
                           const std::vector<PluginPanelItem>& items, int result);
void DeselectFinished(const std::vector<ListedItem*>& picked,
                      const std::vector<PluginPanelItem>& items);

// Rereads the active panel as Far updates it after an operation, keeping the selection, and
// shows its header and what is still selected.
void RereadAfterOperation(HostSession& session);

// Drops the active panel's selection, as Far does when the panel changes directory.
void ClearSelection(HostSession& session);

// Runs a plug-in call that may draw progress boxes: they are shown by the progress policy, a
// scripted Esc or Ctrl+Break fires at its box, and an Esc the person presses meanwhile reaches
// the console input. Returns the call's result.
int RunOperation(HostSession& session, const std::function<int()>& call);

// "1 (done)", "-1 (cancelled)", ... for an operation's result.
std::string ResultText(int result);
