/*
 * Shows the file in the viewer on every call; the flag, set before the first notice, keeps it from
 * coming again.
 */
#include "host/full_screen/open_file_key.h"

#include "host/full_screen/view_keys.h"
#include "host/texts/host_texts.h"

void OpenFileKey(FullScreen& screen) {
    if (!screen.toldNoPrograms) {
        screen.toldNoPrograms = true;
        ShowNotice(
            screen, HostSays(HostText::OpenFileTitle),
            {HostSays(HostText::RunsNoProgramsOnEnter), HostSays(HostText::EnterShowsInViewer)});
    }
    ViewKey(screen);
}
