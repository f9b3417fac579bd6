#include "host/screen/size_notice_guard.h"

#include "host/run/stop_request.h"
#include "host/screen/size_notice.h"

namespace {

std::atomic<bool> noticeShown{false};

bool KeyTakenUnderTheNotice(const KeyPress& press) {
    return IsKey(press, Key::F10) || press.key == Key::Resize || press.key == Key::None;
}

}  // namespace

bool SizeNoticeShown() {
    return noticeShown;
}

void SizeNoticeGuard::Show(const ScreenBuffer& screen) {
    noticeShown = !ScreenBigEnough(screen);
    terminal_->Show(screen);
}

bool SizeNoticeGuard::TooSmallNow() {
    ScreenBuffer size;
    terminal_->Size(size.width, size.height);
    return noticeShown || !ScreenBigEnough(size);
}

KeyPress SizeNoticeGuard::WaitForKey() {
    for (;;) {
        const KeyPress press = terminal_->WaitForKey();
        // A run asked to end closes what is open (the terminal answers Esc), seen or not.
        if (StopRequested() || KeyTakenUnderTheNotice(press) || !TooSmallNow()) return press;
    }
}

void SizeNoticeGuard::WatchForEscape(std::function<void()> onEscape) {
    // The watch runs on a thread of its own: it looks only at what the last picture was.
    terminal_->WatchForEscape([onEscape = std::move(onEscape)] {
        if (!noticeShown || StopRequested()) onEscape();
    });
}
