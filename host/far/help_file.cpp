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
void WrapParagraph(const std::string& paragraph, std::size_t width, std::vector<std::string>& out) {
    std::size_t indent = paragraph.find_first_not_of(' ');
    if (indent == std::string::npos) {
        out.emplace_back();
        return;
    }
    std::string line = paragraph.substr(0, indent);
    bool lineHasWord = false;
    std::size_t at = indent;
    while (at < paragraph.size()) {
        std::size_t wordStart = paragraph.find_first_not_of(' ', at);
        if (wordStart == std::string::npos) break;
        std::size_t wordEnd = paragraph.find(' ', wordStart);
        if (wordEnd == std::string::npos) wordEnd = paragraph.size();
        std::string gap = lineHasWord ? paragraph.substr(at, wordStart - at) : std::string();
        std::string word = paragraph.substr(wordStart, wordEnd - wordStart);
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

std::string Centred(const std::string& text, std::size_t width) {
    std::size_t start = text.find_first_not_of(' ');
    std::string body = start == std::string::npos ? std::string() : text.substr(start);
    std::size_t padding = body.size() < width ? (width - body.size()) / 2 : 0;
    return std::string(padding, ' ') + body;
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
            std::size_t textEnd = line.find(kLinkMark, i + 1);
            bool hasTarget = textEnd != std::string_view::npos && textEnd + 1 < line.size() &&
                             line[textEnd + 1] == kTopicMark;
            std::size_t targetEnd =
                hasTarget ? line.find(kTopicMark, textEnd + 2) : std::string_view::npos;
            if (targetEnd == std::string_view::npos) {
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
    std::size_t first = 0;
    for (; first < rawLines.size() && !rawLines[first].empty() && rawLines[first][0] == kHeaderMark;
         ++first) {
        std::string header = PlainHelpLine(std::string_view(rawLines[first]).substr(1));
        std::size_t start = header.find_first_not_of(' ');
        if (start == std::string::npos) continue;
        if (!topic.title.empty()) topic.title += ' ';
        topic.title += header.substr(start);
    }

    bool reflow = true;
    bool open = false;  // a paragraph is being gathered in `paragraph`
    std::string paragraph;
    auto flush = [&] {
        if (open) WrapParagraph(paragraph, width, topic.lines);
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
            topic.lines.push_back(Centred(PlainHelpLine(raw.substr(1)), width));
            continue;
        }
        std::string text = PlainHelpLine(raw);
        if (!reflow) {
            flush();
            topic.lines.push_back(text);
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
            topic.lines.emplace_back();
            continue;
        }
        paragraph = text;
        open = true;
    }
    flush();
    while (!topic.lines.empty() && topic.lines.back().empty()) topic.lines.pop_back();
    return topic;
}
