/*
 * Runs each box as a loop: ShowOver draws a whole new picture, one key is waited for, and the key
 * either changes the focus or the text or ends the loop with an answer. The box's state lives in
 * the loop's own variables, so nothing of it outlasts the call. The input box offers a key to the
 * buttons' hot letters before its line editor, so that Alt with a letter presses a button and does
 * not reach the text.
 */
#include "host/full_screen/modal_boxes.h"

#include <optional>

#include "host/screen/message_box.h"
#include "host/screen/size_notice.h"
#include "host/screen/utf8_characters.h"

namespace {

// The input box's buttons, as its focus numbers them.
constexpr int kInputCancelButton = 1;

// Adding `count` keeps a step left of 0 in range, as % keeps the sign of its left operand: for
// (-1, 3) the sum is -1 + 3 = 2. `count` must be above 0.
int Wrap(int index, int count) {
    return (index % count + count) % count;
}

// Focus -1 is the line, then the buttons in order.
int NextInputFocus(const InputBoxModel& box, int step) {
    if (!box.withButtons) return -1;
    // The focus is moved up by 1 so that the three stops count from 0 for the wrap, then back: Tab
    // on button 1 gives Wrap(3, 3) - 1 = -1, the line.
    return Wrap(box.focus + 1 + step, 3) - 1;
}

// Edits the decoded text, so that the caret counts characters and not UTF-8 bytes. True means the
// key belongs to the line, even when nothing changed, as with Left at the start.
bool EditLine(InputBoxModel& box, const KeyPress& press) {
    std::u32string text = DecodeUtf8(box.text);
    std::size_t caret = box.caret > text.size() ? text.size() : box.caret;
    // A character, Backspace or Delete on the marked text replaces or removes it whole; any
    // other key leaves it as it is, no longer marked.
    const bool marked = box.textMarked;
    box.textMarked = false;
    // A typed character goes on to the switch with an emptied line: with "abc" marked, x leaves
    // "x" and the caret at 1.
    if (marked && (press.key == Key::Backspace || press.key == Key::Delete ||
                   (press.key == Key::Character && (press.modifiers & (kCtrl | kAlt)) == 0))) {
        text.clear();
        caret = 0;
        if (press.key != Key::Character) {
            box.text.clear();
            box.caret = 0;
            return true;
        }
    }
    switch (press.key) {
        case Key::Character:
            if (press.modifiers & (kCtrl | kAlt)) return false;
            text.insert(caret++, 1, press.character);
            break;
        case Key::Left:
            if (caret > 0) --caret;
            break;
        case Key::Right:
            if (caret < text.size()) ++caret;
            break;
        case Key::Home:
            caret = 0;
            break;
        case Key::End:
            caret = text.size();
            break;
        case Key::Backspace:
            if (caret > 0) text.erase(--caret, 1);
            break;
        case Key::Delete:
            if (caret < text.size()) text.erase(caret, 1);
            break;
        default:
            return false;
    }
    box.text = EncodeUtf8(text);
    box.caret = caret;
    return true;
}

// Focus -1 and button 0 both give the text, so the caller can pass the focus as it is.
Reply InputBoxReply(const InputBoxModel& box, int button) {
    Reply reply;
    if (button == kInputCancelButton) {
        reply.kind = Reply::Kind::Button;
        reply.button = kInputCancelButton;
    } else {
        reply.kind = Reply::Kind::Text;
        reply.text = box.text;
    }
    return reply;
}

// A hot letter typed with Alt, or alone while a button has the focus: its button's reply.
std::optional<Reply> HotLetterReply(const InputBoxModel& box, const KeyPress& press) {
    if (!box.withButtons || press.key != Key::Character || (press.modifiers & kCtrl)) return {};
    if (box.focus < 0 && (press.modifiers & kAlt) == 0) return {};
    const int button = ButtonOfHotKey(InputBoxButtons(), press.character);
    if (button < 0) return {};
    return InputBoxReply(box, button);
}

}  // namespace

void ShowOver(ScreenIo& io, const Background& under,
              const std::function<void(ScreenBuffer& screen)>& over) {
    int width = 0;
    int height = 0;
    io.Size(width, height);
    ScreenBuffer screen = MakeScreen(width, height);
    if (!ScreenBigEnough(screen)) {
        DrawSizeNotice(screen);
    } else {
        if (under) under(screen);
        // A cursor the background left on is turned off here, before `over`, so that the box alone
        // decides whether one shows.
        screen.cursorVisible = false;
        if (over) over(screen);
    }
    io.Show(screen);
}

int RunMessageBox(ScreenIo& io, const Background& under, const TextBox& box) {
    const int count = static_cast<int>(box.buttons.size());
    // The focus starts on the first button, so Enter pressed at once answers 0.
    int focus = 0;
    for (;;) {
        ShowOver(io, under, [&](ScreenBuffer& screen) { DrawMessageBox(screen, box, focus); });
        const KeyPress press = io.WaitForKey();
        switch (press.key) {
            case Key::Escape:
                return -1;
            case Key::Enter:
                return focus;
            case Key::Left:
                focus = Wrap(focus - 1, count);
                break;
            case Key::Right:
                focus = Wrap(focus + 1, count);
                break;
            case Key::Tab:
                focus = Wrap(focus + ((press.modifiers & kShift) ? -1 : 1), count);
                break;
            case Key::Character: {
                // Ctrl with a letter is another key (Ctrl+C is Ctrl+Break), never a hot letter.
                if (press.modifiers & kCtrl) break;
                const int pressed = ButtonOfHotKey(box.buttons, press.character);
                if (pressed >= 0) return pressed;
                break;
            }
            default:
                break;
        }
    }
}

Reply RunInputBox(ScreenIo& io, const Background& under, InputBoxModel box) {
    // The caret goes after the last character, counted decoded: a lone "é" gives 1, though it
    // takes two bytes.
    box.caret = DecodeUtf8(box.text).size();
    box.focus = -1;
    // A text given beforehand starts marked, so the first character typed replaces it; an empty
    // one has nothing to mark.
    box.textMarked = !box.text.empty();
    for (;;) {
        ShowOver(io, under, [&](ScreenBuffer& screen) { DrawInputBox(screen, box); });
        const KeyPress press = io.WaitForKey();
        if (press.key == Key::Escape) return Reply{};
        if (press.key == Key::Enter) return InputBoxReply(box, box.focus);
        if (press.key == Key::Tab) {
            // Tab does not reach EditLine, which drops the mark for other keys, so it is dropped
            // here.
            box.textMarked = false;
            box.focus = NextInputFocus(box, (press.modifiers & kShift) ? -1 : 1);
            continue;
        }
        if (const std::optional<Reply> pressed = HotLetterReply(box, press)) return *pressed;
        if (box.focus < 0) {
            EditLine(box, press);
        } else if (press.key == Key::Left || press.key == Key::Right) {
            // There are two buttons, so either arrow goes to the other one; only Tab leads back to
            // the line.
            box.focus = box.focus == 0 ? 1 : 0;
        }
    }
}
