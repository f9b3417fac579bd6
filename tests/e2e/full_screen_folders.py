#!/usr/bin/env python3
"""Folders on the device with the full-screen host in a tmux pane: Ctrl+R shows a file that
came into the device folder behind the panel's back; F7 makes a folder with the name typed into
the plug-in's box, and the cursor goes to it; F8 on a folder with files asks, then asks again
for the folder that is not empty, and All removes it with its files; Enter on ".." comes back
with the cursor on the folder left; Ctrl+\\ goes to the plug-in's root; F10 ends the host with
exit code 0 and the terminal off the alternate screen.

The tmux server has a socket of its own, made for this run and killed at the end. Without tmux
the test is skipped (exit code 77)."""

import sys

from host_in_pane import MY_DOCUMENTS, PLUGIN_SIDE, main, names, under_cursor


def has_line(text):
    return lambda lines: any(text in line for line in lines)


def play(host):
    documents = host.device / MY_DOCUMENTS
    host.enter_my_documents()
    assert host.pane.alternate_screen(), "the host draws on the alternate screen"

    (documents / "Added.txt").write_text("put there behind the panel's back\n")
    host.keys("C-r")
    host.wait_for_listed(PLUGIN_SIDE, "Added.txt")

    # F7 from the last row: the cursor moves to the new folder, wherever it is listed.
    host.move_to(PLUGIN_SIDE, names(host.pane.lines(), PLUGIN_SIDE)[-1])
    host.keys("F7")
    host.wait_for_box("Make directory")
    host.type("Trip Photos")
    host.wait_for_box("Make directory", has_line("Trip Photos"))
    host.keys("Enter")
    host.wait_for_listed(PLUGIN_SIDE, "Trip Photos")
    assert (documents / "Trip Photos").is_dir(), "F7 made no folder on the device"
    host.wait_for("the cursor on the new folder",
                  lambda lines: under_cursor(lines, PLUGIN_SIDE, "Trip Photos"))

    assert (documents / "Letters" / "To Anna.txt").is_file()
    host.move_to(PLUGIN_SIDE, "Letters")
    host.keys("F8")
    host.wait_for_box("Delete", has_line('Delete the directory "Letters"?'))
    host.keys("Enter")
    host.wait_for_box("Delete", has_line("The directory is not empty:"))
    host.keys("Right")
    host.wait_for_box("Delete", has_line("{ All }"))
    host.keys("Enter")
    host.wait_for_panels("Letters gone from the plug-in side",
                         lambda lines: "Letters" not in names(lines, PLUGIN_SIDE))
    assert not (documents / "Letters").exists(), "F8 left Letters on the device"

    host.move_to(PLUGIN_SIDE, "..")
    host.keys("Enter")
    host.wait_for("C:\\ with the cursor on My Documents",
                  lambda lines: "Handheld: C:\\ " in lines[0] and
                  under_cursor(lines, PLUGIN_SIDE, "My Documents"))
    host.keys("C-\\")
    host.wait_for("the drive list after Ctrl+\\", lambda lines: "Handheld: Drives" in lines[0])

    host.quit()
    host.wait_for("the host's end", has_line("host ended: 0"))
    assert not host.pane.alternate_screen(), "F10 leaves the terminal as it was found"


if __name__ == "__main__":
    result = main(__doc__, play)
    if result == 0:
        print("full-screen host: Ctrl+R, F7, F8 of a full folder, .., Ctrl+\\ and F10")
    sys.exit(result)
