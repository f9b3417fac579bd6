// A screen for the full-screen host's tests: keys played from a list, every picture kept, the
// size fixed by the test. When the keys run out it answers Esc (and F10 on the panels), so that a
// test that forgot one ends instead of waiting; `ranOut` says it happened.
#pragma once

#include <deque>
#include <vector>

#include "host/screen/screen_io.h"

struct ScriptedScreenIo : ScreenIo {
    int width = 80;
    int height = 25;
    std::deque<KeyPress> keys;
    // Keys pressed while an operation runs: the Esc among them reach the watch, when one starts.
    std::deque<KeyPress> keysDuringOperation;
    bool watching = false;
    std::vector<ScreenBuffer> shown;
    bool ranOut = false;
    int suspended = 0;

    void Size(int& w, int& h) override {
        w = width;
        h = height;
    }
    void Show(const ScreenBuffer& screen) override {
        shown.push_back(screen);
        if (onShow) onShow();
    }
    std::function<void()> onShow;
    KeyPress WaitForKey() override {
        if (keys.empty()) {
            ranOut = true;
            // Esc closes any box, and F10 after it ends the panels.
            static int turn = 0;
            return Press((turn++ % 2) == 0 ? Key::Escape : Key::F10);
        }
        KeyPress press = keys.front();
        keys.pop_front();
        return press;
    }
    void WatchForEscape(std::function<void()> onEscape) override {
        watching = true;
        for (const KeyPress& press : keysDuringOperation)
            if (press.key == Key::Escape && press.modifiers == 0) onEscape();
        keysDuringOperation.clear();
    }
    void StopWatchingForEscape() override { watching = false; }
    void Suspend() override { ++suspended; }
    void Resume() override {}
    // The key that ends the terminal's own screen is taken, as the terminal takes it.
    void ShowOwnScreenUntilKey() override {
        ++ownScreens;
        WaitForKey();
    }
    int ownScreens = 0;

    const ScreenBuffer& Last() const { return shown.back(); }
};
