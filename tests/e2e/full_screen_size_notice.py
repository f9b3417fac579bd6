#!/usr/bin/env python3
"""Keys typed while the full-screen host's "Needs 80 × 25" notice covers a tmux pane that is too
small do nothing: F5 and Enter on a device file under the notice copy nothing, F8 and Enter
delete nothing, and no box is left open under it; F10 is the one key taken there (it closes the
viewer hidden under the notice, where Esc and F8 did nothing). Back at full size the panels show
as they were.

The tmux server has a socket of its own, made for this run and killed at the end. Without tmux
the test is skipped (exit code 77)."""

import sys

from host_in_pane import (HEIGHT, MY_DOCUMENTS, PLUGIN_SIDE, WIDTH, folder_names, main,
                          under_cursor)


def notice(lines):
    return any("Needs 80" in line for line in lines) and not any("║" in line for line in lines)


def shrink(host):
    host.pane.tmux("resize-window", "-t", "trellon", "-x", "70", "-y", "20")
    host.wait_for("the size notice", notice)


def grow(host):
    host.pane.tmux("resize-window", "-t", "trellon", "-x", str(WIDTH), "-y", str(HEIGHT))


def play(host):
    documents = host.device / MY_DOCUMENTS
    host.enter_my_documents()
    host.move_to(PLUGIN_SIDE, "Notes.txt")
    pc_before = folder_names(host.pc)
    device_before = folder_names(documents)

    shrink(host)
    # Copy with the offered target, delete with Yes, a stray letter and Esc: all unseen.
    host.keys("F5", "Enter", "F8", "Enter", "y", "Enter", "Escape")
    lines = host.wait_for("the size notice after the keys", notice)
    grow(host)
    lines = host.wait_for_panels("the panels at full size again",
                                 lambda lines: under_cursor(lines, PLUGIN_SIDE, "Notes.txt"))
    assert folder_names(host.pc) == pc_before, "a copy ran under the notice: %s" % (
        folder_names(host.pc))
    assert folder_names(documents) == device_before, "a delete ran under the notice: %s" % (
        folder_names(documents))

    host.keys("F3")
    host.wait_for("the viewer on Notes.txt", lambda lines: lines[0].startswith("Notes.txt"))
    shrink(host)
    # Esc would close the viewer and F8 then ask to delete Notes.txt: neither is taken.
    host.keys("Escape", "F8", "F10")
    host.wait_for("the size notice after F10", notice)
    grow(host)
    host.wait_for_panels("the panels after F10 closed the viewer under the notice",
                         lambda lines: under_cursor(lines, PLUGIN_SIDE, "Notes.txt"))


if __name__ == "__main__":
    result = main(__doc__, play)
    if result == 0:
        print("full-screen host: under the size notice only F10 is taken")
    sys.exit(result)
