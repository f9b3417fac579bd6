// The terminal as the full-screen host's parts see it: a picture goes out whole, keys come in one
// at a time. The terminal layer gives the real one; the tests give one that plays keys from a list
// and keeps the pictures, so that a box, a menu or the viewer is driven without a terminal.
#pragma once

#include <functional>

#include "host/screen/keys.h"
#include "host/screen/screen_buffer.h"

class ScreenIo {
public:
    virtual ~ScreenIo() = default;
    // The screen's size now: a picture is drawn for it.
    virtual void Size(int& width, int& height) = 0;
    virtual void Show(const ScreenBuffer& screen) = 0;
    // Waits for the next key.
    virtual KeyPress WaitForKey() = 0;
    // While an operation runs the host waits for no key, yet a person's Esc must reach the
    // console input at once, as Far's console puts it there whatever the plug-in is doing:
    // `onEscape` runs (on a thread of its own) for each Esc pressed until the watch stops.
    // The other keys pressed meanwhile are dropped, as the plug-in's check drops them.
    virtual void WatchForEscape(std::function<void()> onEscape) = 0;
    virtual void StopWatchingForEscape() = 0;
    // The next picture goes out whole, whatever the terminal is thought to show already, so that
    // whatever else reached the terminal meanwhile is gone (Ctrl+R).
    virtual void RepaintWhole() {}
    // The terminal handed to another program (the editor) and taken back afterwards.
    virtual void Suspend() = 0;
    virtual void Resume() = 0;
    // Ctrl+O: the terminal's own screen, as it was before the host took it, until a key is
    // pressed; that key only brings the host's picture back.
    virtual void ShowOwnScreenUntilKey() = 0;
};
