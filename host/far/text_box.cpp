/*
 * Draws a message box as text lines inside a frame. DrawTextBox first measures the title, body and
 * buttons to settle one width, then draws each row to that width and cuts what is longer. Widths
 * are counted in display columns, not bytes, so texts must pass through the display helpers before
 * they are padded.
 */
#include "host/far/text_box.h"

#include <algorithm>

#include "host/far/display_text.h"

namespace {

const char kTopLeft[] = "╔";
const char kTopRight[] = "╗";
const char kBottomLeft[] = "╚";
const char kBottomRight[] = "╝";
const char kDoubleHorizontal[] = "═";
const char kSingleHorizontal[] = "─";
const char kVertical[] = "║";
const char kSingleSeparatorLeft[] = "╟";
const char kSingleSeparatorRight[] = "╢";
const char kDoubleSeparatorLeft[] = "╠";
const char kDoubleSeparatorRight[] = "╣";
const char kWarningMark[] = "! ";

// The piece is a string because a frame character can take several bytes.
std::string Repeat(const char* piece, std::size_t count) {
    std::string text;
    for (std::size_t i = 0; i < count; ++i) text += piece;
    return text;
}

// `text` centred in `width` columns, drawn over `fill`; a text that does not fit is cut.
std::string Centred(const std::string& text, std::size_t width, const char* fill) {
    std::string shown = DisplayPrefix(text, width);
    std::size_t used = DisplayWidth(shown);
    // An odd column goes to the right: 4 columns of text in 9 get 2 on the left and 3 on the
    // right.
    std::size_t left = (width - used) / 2;
    return Repeat(fill, left) + shown + Repeat(fill, width - used - left);
}

std::string Padded(const std::string& text, std::size_t width) {
    std::string shown = DisplayPrefix(text, width);
    return shown + std::string(width - DisplayWidth(shown), ' ');
}

// Numbers start at 1, giving a row such as "[1 OK] [2 Cancel]".
std::string ButtonRow(const std::vector<std::string>& buttons) {
    std::string row;
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        if (i) row += ' ';
        row += "[" + std::to_string(i + 1) + " " + ButtonLabel(buttons[i]) + "]";
    }
    return row;
}

// The added blanks count towards the box width. An empty title gets none, which leaves the top
// edge unbroken, but a warning shows its mark even without a title.
std::string Title(const TextBox& box) {
    std::string title = box.warning ? kWarningMark + box.title : box.title;
    return title.empty() ? title : " " + title + " ";
}

}  // namespace

std::string ButtonLabel(const std::string& label) {
    std::string shown;
    for (std::size_t i = 0; i < label.size(); ++i) {
        if (label[i] == '&') {
            // A doubled ampersand stands for one real one, and a lone one is dropped: "&Yes" gives
            // "Yes" and "A&&B" gives "A&B".
            if (i + 1 < label.size() && label[i + 1] == '&') shown += '&', ++i;
            continue;
        }
        shown += label[i];
    }
    return shown;
}

std::string DrawTextBox(const TextBox& box) {
    const std::string title = Title(box);
    const std::string buttons = ButtonRow(box.buttons);

    std::size_t width = DisplayWidth(title);
    for (const BoxLine& line : box.body) {
        std::size_t lineWidth = DisplayWidth(line.text);
        // A separator's text comes without its marker byte; this adds the marker's column back
        // when the box asks for it.
        if (line.kind != BoxLine::Kind::Text && box.separatorMarkerCounts) ++lineWidth;
        width = std::max(width, lineWidth);
    }
    width = std::max(width, DisplayWidth(buttons));
    // The limit comes after all measuring, so it holds for the buttons too; Centred and Padded
    // then cut whatever exceeds it.
    width = std::min(width, static_cast<std::size_t>(kMaxBoxTextWidth));
    // One blank column on each side of the text, inside the frame.
    const std::size_t inner = width + 2;

    std::string drawn = kTopLeft + Centred(title, inner, kDoubleHorizontal) + kTopRight + "\n";
    for (const BoxLine& line : box.body) {
        switch (line.kind) {
            case BoxLine::Kind::Text: {
                std::string text =
                    box.leftAlign ? Padded(line.text, width) : Centred(line.text, width, " ");
                drawn += std::string(kVertical) + " " + text + " " + kVertical + "\n";
                break;
            }
            case BoxLine::Kind::SingleSeparator: {
                // The label was measured without these two blanks, but the rule spans `inner`, two
                // columns more than `width`, so they still fit.
                std::string label = line.text.empty() ? line.text : " " + line.text + " ";
                drawn += kSingleSeparatorLeft + Centred(label, inner, kSingleHorizontal) +
                         kSingleSeparatorRight + "\n";
                break;
            }
            case BoxLine::Kind::DoubleSeparator: {
                std::string label = line.text.empty() ? line.text : " " + line.text + " ";
                drawn += kDoubleSeparatorLeft + Centred(label, inner, kDoubleHorizontal) +
                         kDoubleSeparatorRight + "\n";
                break;
            }
        }
    }
    // A box without buttons gets no row for them, not even a blank one.
    if (!box.buttons.empty())
        drawn +=
            std::string(kVertical) + " " + Centred(buttons, width, " ") + " " + kVertical + "\n";
    drawn += kBottomLeft + Repeat(kDoubleHorizontal, inner) + kBottomRight + "\n";
    return drawn;
}
