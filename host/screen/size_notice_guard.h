// While the size notice covers the screen, nothing under it may be worked blind: a box, the
// viewer or the panels hidden there take no keys but F10 (which closes the viewer, or quits),
// and an Esc or Ctrl+C meant to stop an operation does not reach it either. A run asked to end
// (stop_request.h) still ends under the notice. The guard goes between the terminal and
// everything that reads keys from it.
#pragma once

#include <atomic>
#include <functional>
#include <memory>

#include "host/screen/screen_io.h"

class SizeNoticeGuard : public ScreenIo {
public:
    explicit SizeNoticeGuard(std::unique_ptr<ScreenIo> terminal) : terminal_(std::move(terminal)) {}

    void Size(int& width, int& height) override { terminal_->Size(width, height); }
    // Notes whether the picture is the notice.
    void Show(const ScreenBuffer& screen) override;
    // Drops the keys pressed while the notice shows or the screen is too small for the panels,
    // but F10 and the terminal's own news of a new size (after which the picture is drawn anew).
    KeyPress WaitForKey() override;
    void WatchForEscape(std::function<void()> onEscape) override;
    void StopWatchingForEscape() override { terminal_->StopWatchingForEscape(); }
    void RepaintWhole() override { terminal_->RepaintWhole(); }
    void Suspend() override { terminal_->Suspend(); }
    void Resume() override { terminal_->Resume(); }
    void ShowOwnScreenUntilKey() override { terminal_->ShowOwnScreenUntilKey(); }

private:
    bool TooSmallNow();

    std::unique_ptr<ScreenIo> terminal_;
};

// Whether the last picture a guard showed is the size notice; read on any thread (the Ctrl+Break
// one), since there is one terminal per process.
bool SizeNoticeShown();
