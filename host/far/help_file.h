// The stand-in host's reader of a plug-in's help files (.hlf): a topic laid out as text the way
// Far's help viewer lays it out, so that a help text can be read and checked without Far. The
// text stays in the file's OEM bytes; the caller converts it for the terminal.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// Far's help window shows this many columns of text.
constexpr std::size_t kHelpTextWidth = 72;

struct HelpTopicText {
    std::string title;               // the `$` header lines, marks removed, joined by blanks
    std::vector<std::string> lines;  // the body, laid out in kHelpTextWidth columns
};

// One line of help text as shown: `#text#` plainly, `~text~@Topic@` as "text [Topic]", and
// `~~`, `##`, `@@` as the characters themselves.
std::string PlainHelpLine(std::string_view line);

// The raw lines of the topic named `topic` (case ignored) after its `@Name` line, up to the next
// topic; false when the file has no such topic.
bool FindHelpTopic(std::string_view fileBytes, std::string_view topic,
                   std::vector<std::string>& rawLines);

// Header and body of a topic's raw lines: a line that starts with a blank (or is empty) starts a
// paragraph, a line that does not joins the one before while reflow is on (`@-` turns it off,
// `@+` on again); paragraphs are wrapped at `width`, `^` lines centred in it.
HelpTopicText LayOutHelpTopic(const std::vector<std::string>& rawLines,
                              std::size_t width = kHelpTextWidth);
