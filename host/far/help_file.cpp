#include "host/far/help_file.h"

#include <algorithm>

namespace {

constexpr char kHighlightMark = '#';
constexpr char kLinkMark = '~';
constexpr char kTopicMark = '@';
constexpr char kHeaderMark = '$';
constexpr char kCentreMark = '^';
constexpr std::string_view kReflowOff = "@-";
constexpr std::string_view kReflowOn = "@+";
constexpr std::string_view kContentsStatement = ".PluginContents=";

// The look of one character of the window's layout.
struct CharMark {
    HelpLook look = HelpLook::Text;
    int link = -1;
};

bool operator==(const CharMark& a, const CharMark& b) {
    return a.look == b.look && a.link == b.link;
}

// A line's characters each with its look: what the window's layout joins and wraps, with the
// few string operations the layout uses.
struct MarkedText {
    std::string chars;
    std::vector<CharMark> marks;

    MarkedText() = default;
    MarkedText(std::size_t count, char c) : chars(count, c), marks(count) {}
    std::size_t size() const { return chars.size(); }
    bool empty() const { return chars.empty(); }
    void clear() {
        chars.clear();
        marks.clear();
    }
    std::size_t find(char c, std::size_t from = 0) const { return chars.find(c, from); }
    std::size_t find_first_not_of(char c, std::size_t from = 0) const {
        return chars.find_first_not_of(c, from);
    }
    MarkedText substr(std::size_t at, std::size_t count = std::string::npos) const {
        MarkedText part;
        part.chars = chars.substr(at, count);
        part.marks.assign(marks.begin() + static_cast<std::ptrdiff_t>(at),
                          marks.begin() + static_cast<std::ptrdiff_t>(at + part.chars.size()));
        return part;
    }
    void erase(std::size_t at, std::size_t count) {
        const MarkedText rest = substr(std::min(at + count, size()));
        chars.resize(at);
        marks.resize(at);
        *this += rest;
    }
    void Append(char c, CharMark mark) {
        chars += c;
        marks.push_back(mark);
    }
    MarkedText& operator+=(char c) {
        Append(c, CharMark{});
        return *this;
    }
    MarkedText& operator+=(const MarkedText& more) {
        chars += more.chars;
        marks.insert(marks.end(), more.marks.begin(), more.marks.end());
        return *this;
    }
};

MarkedText operator+(MarkedText a, const MarkedText& b) {
    a += b;
    return a;
}

char LowerAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return LowerAscii(x) == LowerAscii(y);
           });
}

std::string_view TrimLineEnd(std::string_view line) {
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n' || line.back() == ' '))
        line.remove_suffix(1);
    return line;
}

std::vector<std::string_view> SplitLines(std::string_view bytes) {
    std::vector<std::string_view> lines;
    while (!bytes.empty()) {
        std::size_t end = bytes.find('\n');
        std::size_t length = end == std::string_view::npos ? bytes.size() : end + 1;
        lines.push_back(TrimLineEnd(bytes.substr(0, length)));
        bytes.remove_prefix(length);
    }
    return lines;
}

// "@Name" starts a topic; "@-", "@+" and "@@..." (an escaped '@') do not.
bool IsTopicLine(std::string_view line) {
    return line.size() > 1 && line[0] == kTopicMark && line[1] != '-' && line[1] != '+' &&
           line[1] != kTopicMark;
}

// A paragraph wrapped into lines of at most `width` columns. Blanks inside a line stay as
// written (help files line up columns with them); at a break they are dropped. The paragraph's
// leading blanks stay on its first line, and a word longer than a line is cut at the width.
// `Text` is std::string for the plain layout or MarkedText for the window's, so that both wrap
// alike.
template <class Text>
void WrapParagraph(const Text& paragraph, std::size_t width, std::vector<Text>& out) {
    std::size_t indent = paragraph.find_first_not_of(' ');
    if (indent == std::string::npos) {
        out.emplace_back();
        return;
    }
    Text line = paragraph.substr(0, indent);
    bool lineHasWord = false;
    std::size_t at = indent;
    while (at < paragraph.size()) {
        std::size_t wordStart = paragraph.find_first_not_of(' ', at);
        if (wordStart == std::string::npos) break;
        std::size_t wordEnd = paragraph.find(' ', wordStart);
        if (wordEnd == std::string::npos) wordEnd = paragraph.size();
        Text gap = lineHasWord ? paragraph.substr(at, wordStart - at) : Text();
        Text word = paragraph.substr(wordStart, wordEnd - wordStart);
        if (lineHasWord && line.size() + gap.size() + word.size() > width) {
            out.push_back(line);
            line.clear();
            lineHasWord = false;
            gap.clear();
        }
        line += gap;
        while (line.size() + word.size() > width && line.size() < width) {
            std::size_t room = width - line.size();
            out.push_back(line + word.substr(0, room));
            word.erase(0, room);
            line.clear();
        }
        line += word;
        lineHasWord = true;
        at = wordEnd;
    }
    out.push_back(line);
}

template <class Text>
Text Centred(const Text& text, std::size_t width) {
    std::size_t start = text.find_first_not_of(' ');
    Text body = start == std::string::npos ? Text() : text.substr(start);
    std::size_t padding = body.size() < width ? (width - body.size()) / 2 : 0;
    return Text(padding, ' ') + body;
}

bool IsHeaderLine(const std::string& raw) {
    return !raw.empty() && raw[0] == kHeaderMark;
}

// The body of a topic from its raw line `first` on, each line made by `mark` (PlainHelpLine or
// its marked form) before the lines are joined and wrapped.
template <class Text, class Mark>
std::vector<Text> LayOutBody(const std::vector<std::string>& rawLines, std::size_t first,
                             std::size_t width, Mark mark) {
    std::vector<Text> lines;
    bool reflow = true;
    bool open = false;  // a paragraph is being gathered in `paragraph`
    Text paragraph;
    auto flush = [&] {
        if (open) WrapParagraph(paragraph, width, lines);
        open = false;
        paragraph.clear();
    };
    for (std::size_t i = first; i < rawLines.size(); ++i) {
        std::string_view raw = rawLines[i];
        if (raw == kReflowOff || raw == kReflowOn) {
            flush();
            reflow = raw == kReflowOn;
            continue;
        }
        if (!raw.empty() && raw[0] == kCentreMark) {
            flush();
            lines.push_back(Centred(mark(raw.substr(1)), width));
            continue;
        }
        Text text = mark(raw);
        if (!reflow) {
            flush();
            lines.push_back(text);
            continue;
        }
        bool continues = open && !raw.empty() && raw[0] != ' ';
        if (continues && !paragraph.empty()) {
            paragraph += ' ';
            paragraph += text;
            continue;
        }
        flush();
        if (raw.empty()) {
            lines.emplace_back();
            continue;
        }
        paragraph = text;
        open = true;
    }
    flush();
    while (!lines.empty() && lines.back().empty()) lines.pop_back();
    return lines;
}

// The link `~text~@Topic@` whose first mark is at `at`: where its text and its target end.
// False when the marks there do not make a whole link.
bool FindLink(std::string_view line, std::size_t at, std::size_t& textEnd, std::size_t& targetEnd) {
    textEnd = line.find(kLinkMark, at + 1);
    bool hasTarget = textEnd != std::string_view::npos && textEnd + 1 < line.size() &&
                     line[textEnd + 1] == kTopicMark;
    targetEnd = hasTarget ? line.find(kTopicMark, textEnd + 2) : std::string_view::npos;
    return targetEnd != std::string_view::npos;
}

// The line's marks read as PlainHelpLine reads them, each character keeping its look: `#` turns
// the highlight on and off, and a link's text is the link's alone, numbered in `targets`, which
// its target joins.
MarkedText MarkedHelpLine(std::string_view line, std::vector<std::string>& targets) {
    MarkedText text;
    bool bold = false;
    for (std::size_t i = 0; i < line.size();) {
        char c = line[i];
        char next = i + 1 < line.size() ? line[i + 1] : '\0';
        bool marker = c == kHighlightMark || c == kLinkMark || c == kTopicMark;
        const CharMark look{bold ? HelpLook::Bold : HelpLook::Text, -1};
        if (marker && next == c) {
            text.Append(c, look);
            i += 2;
            continue;
        }
        if (c == kHighlightMark) {
            bold = !bold;
            i += 1;
            continue;
        }
        std::size_t textEnd = 0;
        std::size_t targetEnd = 0;
        if (c == kLinkMark && FindLink(line, i, textEnd, targetEnd)) {
            const CharMark link{HelpLook::Link, static_cast<int>(targets.size())};
            targets.emplace_back(line.substr(textEnd + 2, targetEnd - textEnd - 2));
            for (char shown : PlainHelpLine(line.substr(i + 1, textEnd - i - 1)))
                text.Append(shown, link);
            i = targetEnd + 1;
            continue;
        }
        if (c != kLinkMark) text.Append(c, look);  // a lone '~' is dropped, as PlainHelpLine does
        i += 1;
    }
    return text;
}

HelpLine SpansOf(const MarkedText& text) {
    HelpLine spans;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (spans.empty() || !(text.marks[i] == CharMark{spans.back().look, spans.back().link}))
            spans.push_back({text.marks[i].look, std::string(), text.marks[i].link});
        spans.back().text += text.chars[i];
    }
    return spans;
}

// The `$` lines at the topic's start; `title` gets them joined, marks removed.
std::size_t HeaderLineCount(const std::vector<std::string>& rawLines, std::string& title) {
    std::size_t count = 0;
    for (; count < rawLines.size() && IsHeaderLine(rawLines[count]); ++count) {
        std::string header = PlainHelpLine(std::string_view(rawLines[count]).substr(1));
        std::size_t start = header.find_first_not_of(' ');
        if (start == std::string::npos) continue;
        if (!title.empty()) title += ' ';
        title += header.substr(start);
    }
    return count;
}

}  // namespace

std::string PlainHelpLine(std::string_view line) {
    std::string text;
    text.reserve(line.size());
    for (std::size_t i = 0; i < line.size();) {
        char c = line[i];
        char next = i + 1 < line.size() ? line[i + 1] : '\0';
        bool marker = c == kHighlightMark || c == kLinkMark || c == kTopicMark;
        if (marker && next == c) {  // a doubled mark is the character itself
            text += c;
            i += 2;
            continue;
        }
        if (c == kHighlightMark) {
            i += 1;
            continue;
        }
        if (c == kLinkMark) {
            // ~text~@Topic@: the text as it stands, then the target it leads to.
            std::size_t textEnd = 0;
            std::size_t targetEnd = 0;
            if (!FindLink(line, i, textEnd, targetEnd)) {
                i += 1;  // not a whole link: the mark is dropped, the text stays
                continue;
            }
            text += PlainHelpLine(line.substr(i + 1, textEnd - i - 1));
            text += " [";
            text += line.substr(textEnd + 2, targetEnd - textEnd - 2);
            text += ']';
            i = targetEnd + 1;
            continue;
        }
        text += c;
        i += 1;
    }
    return text;
}

bool FindHelpTopic(std::string_view fileBytes, std::string_view topic,
                   std::vector<std::string>& rawLines) {
    bool inTopic = false;
    bool found = false;
    for (std::string_view line : SplitLines(fileBytes)) {
        if (IsTopicLine(line)) {
            if (inTopic) break;
            inTopic = EqualsIgnoringCase(line.substr(1), topic);
            if (inTopic) {
                found = true;
                rawLines.clear();
            }
            continue;
        }
        if (inTopic) rawLines.emplace_back(line);
    }
    return found;
}

HelpTopicText LayOutHelpTopic(const std::vector<std::string>& rawLines, std::size_t width) {
    HelpTopicText topic;
    const std::size_t first = HeaderLineCount(rawLines, topic.title);
    topic.lines = LayOutBody<std::string>(rawLines, first, width, PlainHelpLine);
    return topic;
}

HelpPage LayOutHelpPage(const std::vector<std::string>& rawLines, std::size_t width) {
    HelpPage page;
    const std::size_t first = HeaderLineCount(rawLines, page.title);
    std::vector<std::string> targets;
    const auto mark = [&targets](std::string_view raw) { return MarkedHelpLine(raw, targets); };
    for (std::size_t i = 0; i < first; ++i)
        page.header.push_back(SpansOf(mark(std::string_view(rawLines[i]).substr(1))));
    const std::size_t headerLinks = targets.size();
    for (const MarkedText& line : LayOutBody<MarkedText>(rawLines, first, width, mark))
        page.body.push_back(SpansOf(line));

    for (const std::string& target : targets) page.links.push_back({target, -1});
    for (std::size_t row = page.body.size(); row-- > 0;)
        for (const HelpSpan& span : page.body[row])
            if (span.link >= static_cast<int>(headerLinks))
                page.links[static_cast<std::size_t>(span.link)].line = static_cast<int>(row);
    return page;
}

std::string HelpLineText(const HelpLine& line) {
    std::string text;
    for (const HelpSpan& span : line) text += span.text;
    return text;
}

std::string HelpContentsName(std::string_view fileBytes) {
    for (std::string_view line : SplitLines(fileBytes)) {
        if (IsTopicLine(line)) break;
        if (line.size() >= kContentsStatement.size() &&
            EqualsIgnoringCase(line.substr(0, kContentsStatement.size()), kContentsStatement)) {
            std::string_view name = line.substr(kContentsStatement.size());
            while (!name.empty() && name.front() == ' ') name.remove_prefix(1);
            return std::string(name);
        }
    }
    return std::string();
}
