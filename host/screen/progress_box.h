// The progress box: the text a plug-in redraws while it works (Message with FMSG_ALLINONE and no
// buttons), in OEM, drawn as a buttonless message box. The bars the plug-in builds from the OEM
// blocks 219 and 176 reach the screen as █ and ░ through the same conversion every text takes.
#pragma once

#include <string>

#include "host/screen/screen_buffer.h"

// `oemText`: the title, then the body lines, each ended by a line feed.
Rect DrawProgressBox(ScreenBuffer& screen, const std::string& oemText);
