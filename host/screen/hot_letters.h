// Far's hot letters: the character after a single '&' in a button's label ("S&kip") is shown
// highlighted, without the '&', and typing it presses the button; "&&" stands for one '&'. The
// host's boxes, the plug-in's boxes and the line host's answers all read a label by these rules.
#pragma once

#include <string>
#include <vector>

// Where the hot letter stands among the characters of the label as shown (without its '&'
// marks); -1 when it has none.
int HotLetterAt(const std::string& label);

// The hot letter in lower case, as a typed character is compared with it; 0 for none.
char32_t ButtonHotKey(const std::string& label);

// The 0-based button whose hot letter `typed` is, in either case; -1 when none is.
int ButtonOfHotKey(const std::vector<std::string>& labels, char32_t typed);
