/*
 * Shows one help topic at a time in a loop that draws the window, waits for a key and lets
 * TakeHelpKey change the state until it returns false. Open lays out a topic and starts it at the
 * top; GoTo first pushes the present place on a stack, and GoBack pops it. ScrollTo keeps the top
 * line on the page and the focus on a link in sight, or at -1 when there is none, and the other
 * moves rely on that.
 */
#include "host/full_screen/help_viewer.h"

#include <algorithm>
#include <vector>

#include "host/commands/help_command.h"
#include "host/far/display_text.h"
#include "host/screen/help_window.h"
#include "host/texts/host_texts.h"

namespace {

// Where the reader was in a topic, to come back to it.
struct HelpPlace {
    std::string topic;
    int topLine = 0;
    // An index into the page's links, or -1 for none; it fits again later because the same topic
    // is laid out from the same bytes.
    int focusedLink = -1;
};

struct HelpState {
    // Held by reference, so the caller's bytes must last until the viewer returns.
    const std::string& fileBytes;
    ScreenIo& io;
    std::string topic;
    HelpWindowModel window;
    std::vector<HelpPlace> back;
};

void ShowOnTerminal(HelpLine& line) {
    for (HelpSpan& span : line) span.text = DisplayFromOem(span.text);
}

// The page is given no links, so Tab and Enter do nothing on it, while Backspace still leads back.
HelpPage MissingTopicPage(const std::string& topic) {
    HelpPage page;
    page.title = HostSays(HostText::HelpTopicNotFound);
    page.header.push_back({{HelpLook::Text, " ", -1}, {HelpLook::Bold, page.title, -1}});
    page.body.push_back(
        {{HelpLook::Text, " " + HostSaysWith(HostText::HelpHasNoTopic, {DisplayFromOem(topic)}),
          -1}});
    return page;
}

// The topic's page with its texts for the terminal; the link targets stay as the file names
// its topics.
HelpPage PageOf(const std::string& fileBytes, const std::string& topic) {
    std::vector<std::string> rawLines;
    if (!FindHelpTopic(fileBytes, topic, rawLines)) return MissingTopicPage(topic);
    // The layout runs on the file's own OEM text; only the finished spans are converted for the
    // terminal.
    HelpPage page = LayOutHelpPage(rawLines);
    page.title = DisplayFromOem(page.title);
    for (HelpLine& line : page.header) ShowOnTerminal(line);
    for (HelpLine& line : page.body) ShowOnTerminal(line);
    return page;
}

std::string FrameTitle(const std::string& fileBytes) {
    const std::string name = HelpContentsName(fileBytes);
    return name.empty() ? std::string(HostSays(HostText::HelpTitle))
                        : HostSaysWith(HostText::HelpTitleOf, {DisplayFromOem(name)});
}

// Asked of the terminal each time, since its height may have changed since the last key.
int BodyRows(HelpState& state) {
    int width = 0;
    int height = 0;
    state.io.Size(width, height);
    return HelpBodyRows(height, state.window.page);
}

int LastTopLine(const HelpWindowModel& window, int rows) {
    return std::max(static_cast<int>(window.page.body.size()) - rows, 0);
}

int LinkLine(const HelpWindowModel& window, int link) {
    return window.page.links[static_cast<std::size_t>(link)].line;
}

// A header link is always in sight.
bool LinkInSight(const HelpWindowModel& window, int link, int rows) {
    const int line = LinkLine(window, link);
    return line < 0 || (line >= window.topLine && line < window.topLine + rows);
}

int FirstLinkInSight(const HelpWindowModel& window, int rows) {
    const int count = static_cast<int>(window.page.links.size());
    for (int link = 0; link < count; ++link)
        if (LinkInSight(window, link, rows)) return link;
    return -1;
}

// The text scrolled to `topLine`, kept on the page; the focus goes to the first link in sight
// when its own has left it, as Far keeps a focused link on the screen.
void ScrollTo(HelpWindowModel& window, int rows, int topLine) {
    window.topLine = std::clamp(topLine, 0, LastTopLine(window, rows));
    if (window.focusedLink < 0 || !LinkInSight(window, window.focusedLink, rows))
        window.focusedLink = FirstLinkInSight(window, rows);
}

// Tab (step 1) and Shift+Tab (step -1): the next link round the topic, or, with none focused,
// the first below the top of the window (the last above its bottom); scrolled into sight.
void MoveFocus(HelpWindowModel& window, int rows, int step) {
    const int count = static_cast<int>(window.page.links.size());
    if (count == 0) return;
    int link = window.focusedLink;
    if (link >= 0) {
        // Adding count keeps the sum from going negative: with 5 links, Shift+Tab on link 0 gives
        // (0 - 1 + 5) % 5 = 4.
        link = (link + step + count) % count;
    } else if (step > 0) {
        link = 0;
        // Running downwards leaves the lowest link that qualifies; when none lies below the top,
        // link 0 stands and the focus goes round to the start.
        for (int i = count - 1; i >= 0; --i)
            if (LinkLine(window, i) < 0 || LinkLine(window, i) >= window.topLine) link = i;
    } else {
        link = count - 1;
        // Running upwards leaves the highest link that qualifies, or the last link of the topic
        // when none does.
        for (int i = 0; i < count; ++i)
            if (LinkLine(window, i) < window.topLine + rows) link = i;
    }
    window.focusedLink = link;
    const int line = LinkLine(window, link);
    if (line < 0 || LinkInSight(window, link, rows)) return;
    window.topLine =
        std::clamp(line < window.topLine ? line : line - rows + 1, 0, LastTopLine(window, rows));
}

// `topic` may refer to a link's target inside the page that is replaced here, so it must not be
// read after that assignment.
void Open(HelpState& state, const std::string& topic) {
    state.topic = topic;
    state.window.page = PageOf(state.fileBytes, topic);
    // The old index belongs to the old page; with -1, ScrollTo picks the first link in sight. The
    // page is set before BodyRows is called, because the row count depends on it.
    state.window.focusedLink = -1;
    ScrollTo(state.window, BodyRows(state), 0);
}

void GoTo(HelpState& state, const std::string& topic) {
    // Saved before Open overwrites it. Every jump is pushed, even one to the topic already shown.
    state.back.push_back({state.topic, state.window.topLine, state.window.focusedLink});
    Open(state, topic);
}

void GoBack(HelpState& state) {
    if (state.back.empty()) return;
    // A copy, since pop_back destroys the entry.
    const HelpPlace place = state.back.back();
    state.back.pop_back();
    Open(state, place.topic);
    // Set before scrolling, so ScrollTo keeps this link if it is in sight at the old top line, and
    // picks another if the window has shrunk past it.
    state.window.focusedLink = place.focusedLink;
    ScrollTo(state.window, BodyRows(state), place.topLine);
}

// False when the key closes the window.
bool TakeHelpKey(HelpState& state, const KeyPress& press) {
    HelpWindowModel& window = state.window;
    const int rows = BodyRows(state);
    if (IsKey(press, Key::Escape) || IsKey(press, Key::F10)) return false;
    if (IsKey(press, Key::Up)) {
        ScrollTo(window, rows, window.topLine - 1);
    } else if (IsKey(press, Key::Down)) {
        ScrollTo(window, rows, window.topLine + 1);
    } else if (IsKey(press, Key::PageUp)) {
        ScrollTo(window, rows, window.topLine - rows);
    } else if (IsKey(press, Key::PageDown)) {
        ScrollTo(window, rows, window.topLine + rows);
    } else if (IsKey(press, Key::Home)) {
        ScrollTo(window, rows, 0);
    } else if (IsKey(press, Key::End)) {
        ScrollTo(window, rows, LastTopLine(window, rows));
    } else if (IsKey(press, Key::Tab) || IsKey(press, Key::Tab, kShift)) {
        MoveFocus(window, rows, press.modifiers == kShift ? -1 : 1);
    } else if (IsKey(press, Key::Enter)) {
        if (window.focusedLink >= 0)
            GoTo(state, window.page.links[static_cast<std::size_t>(window.focusedLink)].target);
    } else if (IsKey(press, Key::Backspace) || IsKey(press, Key::F1, kAlt)) {
        GoBack(state);
    } else if (IsKey(press, Key::F1)) {
        GoTo(state, std::string(kHelpContentsTopic));
    } else if (IsKey(press, Key::Resize)) {
        // The same top line is asked for again, to fit it and the focus to the new height.
        ScrollTo(window, rows, window.topLine);
    }
    // Keys with no meaning here also keep the window open.
    return true;
}

}  // namespace

void RunHelpViewer(ScreenIo& io, const Background& under, const std::string& fileBytes,
                   const std::string& topic) {
    HelpState state{fileBytes, io, std::string(), HelpWindowModel{}, {}};
    // Taken once, because it names the file and not the topic.
    state.window.frameTitle = FrameTitle(fileBytes);
    Open(state, topic);
    for (;;) {
        ShowOver(io, under,
                 [&state](ScreenBuffer& screen) { DrawHelpWindow(screen, state.window); });
        if (!TakeHelpKey(state, io.WaitForKey())) return;
    }
}

void HelpKey(FullScreen& screen) {
    std::string path;
    std::string bytes;
    if (!ReadModuleHelpFile(screen.session, path, bytes)) {
        ShowNotice(screen, HostSays(HostText::HelpTitle), {HostSays(HostText::NoHelpFile)}, true);
        return;
    }
    RunHelpViewer(screen.talk.Io(), MainScreenBackground(screen), bytes,
                  std::string(kHelpContentsTopic));
}
