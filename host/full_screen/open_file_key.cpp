#include "host/full_screen/open_file_key.h"

#include <iterator>

#include "host/full_screen/view_keys.h"

namespace {

const char kNoticeTitle[] = "Enter";
const char* const kNoProgramsLines[] = {
    "The stand-in host runs no programs:",
    "Enter shows the file in the viewer, as F3 does.",
};

}  // namespace

void OpenFileKey(FullScreen& screen) {
    if (!screen.toldNoPrograms) {
        screen.toldNoPrograms = true;
        ShowNotice(screen, kNoticeTitle,
                   {std::begin(kNoProgramsLines), std::end(kNoProgramsLines)});
    }
    ViewKey(screen);
}
