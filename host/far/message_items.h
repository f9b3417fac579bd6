// The items of a Message as the plug-in gives them, in OEM, read into the box's lines: shared by
// the line host and the screen's boxes, so that both read a separator alike.
#pragma once

#include <string>
#include <vector>

#include "host/far/text_box.h"

// Far's FMSG_ALLINONE split: a line feed ends an item, and one at the very end adds no empty one.
std::vector<std::string> SplitAllInOne(const char* text);

// One body item as a line: a leading byte 1 makes a single separator, 2 a double one, with the
// rest of the item as its text.
BoxLine BoxLineFromOem(const std::string& oemItem);
