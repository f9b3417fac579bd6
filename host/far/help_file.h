// The stand-in host's reader of a plug-in's help files (.hlf): a topic laid out as text the way
// Far's help viewer lays it out, so that a help text can be read and checked without Far; as
// plain lines for the line host, or as lines of highlighted text and links for the help window.
// The text stays in the file's OEM bytes; the caller converts it for the terminal.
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

// The help window's layout of a topic: the same lines as LayOutHelpTopic's, but each a run of
// spans that keep their look, and a link shown as its text alone (Far shows no target).
enum class HelpLook { Text, Bold, Link };

struct HelpSpan {
    HelpLook look = HelpLook::Text;
    std::string text;
    int link = -1;  // a Link span's index in HelpPage::links; a link cut by a line break has a
                    // span on each line, both with its index
};

using HelpLine = std::vector<HelpSpan>;

struct HelpLink {
    std::string target;  // the topic named between the '@'s
    int line = -1;       // the body line its text starts on; -1 in the header, which never scrolls
};

struct HelpPage {
    std::string title;             // as HelpTopicText's
    std::vector<HelpLine> header;  // the `$` lines, marks removed, one line each
    std::vector<HelpLine> body;    // laid out in `width` columns by LayOutHelpTopic's rules
    std::vector<HelpLink> links;   // in the order they stand in the topic
};

HelpPage LayOutHelpPage(const std::vector<std::string>& rawLines,
                        std::size_t width = kHelpTextWidth);

// The line's text with its spans' looks dropped.
std::string HelpLineText(const HelpLine& line);

// The name of the plug-in's help that the ".PluginContents=" statement gives before the first
// topic (Far shows it in the help window's frame); empty when the file has none.
std::string HelpContentsName(std::string_view fileBytes);
