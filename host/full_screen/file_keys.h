// The keys that work on files, as Far does them on the full screen: Enter, F5 and F6 to the other
// side, F7, F8, the selection (Insert, Shift+arrows, gray + - *), Ctrl+R and Ctrl+\. On the
// plug-in's side each goes through the line host's command for it, so that both hosts take the
// same steps with the plug-in; its questions come up as boxes through the conversation.
#pragma once

#include "host/full_screen/full_screen_state.h"

void EnterKey(FullScreen& screen);
void CopyKey(FullScreen& screen, bool move);
void MakeFolderKey(FullScreen& screen);
void DeleteKey(FullScreen& screen);
void RereadKey(FullScreen& screen);
void RootKey(FullScreen& screen);

// Insert and Shift+Up/Down: the row under the cursor selected or not, and the cursor moved.
void ToggleSelectionKey(FullScreen& screen, bool down);
// Gray + and -: a mask asked for, the rows it matches selected or unselected; gray *: every
// row's selection turned round. ".." is never selected.
void SelectByMaskKey(FullScreen& screen, bool select);
void InvertSelectionKey(FullScreen& screen);

// '*' and '?' as Far's masks read them, letters compared without case; several masks separated
// by commas or semicolons.
bool MatchesMask(const std::string& name, const std::string& masks);
// One mask alone, commas and semicolons in it taken as themselves.
bool MatchesOneMask(const std::string& name, const std::string& mask);
