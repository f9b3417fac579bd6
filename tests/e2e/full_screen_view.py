#!/usr/bin/env python3
"""Plays F3 and F4 of trellon-host --full-screen in a tmux pane of 100 x 30 over a fresh demo
device: F3 on the folder "Letters" in C:\\My Documents shows its size (the 49 bytes of its one
file) in place of "<Folder>"; F3 on "Notes.txt" there shows its text in the viewer and Esc closes
it; F4 with $EDITOR naming a small script (it appends a line to the file it is given) puts the
changed file back on the device, whose file then holds the new bytes; the temporary folders are
gone.

The tmux server has a socket of its own, made for this run and killed at the end; no other tmux
server is touched. Without tmux the test is skipped (exit code 77)."""

import pathlib
import sys
import time

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
from host_in_pane import HEIGHT, WIDTH, host_command, run_scenario  # noqa: E402
from tmux_pane import WAIT_SECONDS  # noqa: E402

ADDED = b"Added in the editor.\r\n"
EDITOR_SCRIPT = """#!/bin/sh
# The one argument is the file; anything more would be a fault of the host.
[ "$#" -eq 1 ] || exit 3
printf 'Added in the editor.\\r\\n' >> "$1"
"""


def right_half(line):
    return line[WIDTH // 2:]


def row_of(name, lines):
    rows = [right_half(line) for line in lines if name in right_half(line)]
    return rows[0] if rows else ""


def notes_row(lines):
    return row_of("Notes.txt", lines)


def wait_until(what, test):
    deadline = time.monotonic() + WAIT_SECONDS
    while time.monotonic() < deadline:
        if test():
            return
        time.sleep(0.1)
    raise AssertionError(what)


def play(pane, host_command, notes, temp):
    pane.start(WIDTH, HEIGHT, host_command)
    pane.wait_for("the two panels", lambda lines: "Handheld: Drives" in lines[0])
    pane.keys("Down", "Enter")
    pane.wait_for("C:'s folders", lambda lines: "Handheld: C:\\" in lines[0])
    pane.keys("Down", "Enter")
    pane.wait_for("My Documents' files", lambda lines: notes_row(lines))
    # "..", Letters, Backup.dat, then Notes.txt.
    pane.keys("Down")
    assert "<Folder>" in row_of("Letters", pane.lines()), row_of("Letters", pane.lines())
    pane.keys("F3")
    pane.wait_for("Letters' size in its row",
                  lambda lines: "<Folder>" not in row_of("Letters", lines) and
                  "│       49│" in row_of("Letters", lines))
    pane.keys("Down", "Down")
    original = notes.read_bytes()

    pane.keys("F3")
    # The terminal is drawn row by row: the whole viewer is waited for, its last row included.
    lines = pane.wait_for("the viewer on Notes.txt",
                          lambda lines: lines[0].startswith("Notes.txt") and
                          "10Quit" in lines[HEIGHT - 1] and "3View" not in lines[HEIGHT - 1])
    assert lines[0].rstrip().endswith("1/1"), lines[0]
    assert lines[1].rstrip() == original.decode("ascii").rstrip("\r\n"), lines[1]
    assert "3Quit" in lines[HEIGHT - 1], lines[HEIGHT - 1]
    pane.keys("Escape")
    pane.wait_for("the panels after Esc", lambda lines: "My Documents" in lines[0])
    assert not any(temp.iterdir()), "the viewed file's folder stays: " + str(list(temp.iterdir()))

    pane.keys("F4")
    size = str(len(original) + len(ADDED))
    lines = pane.wait_for("Notes.txt's new size on the panel",
                          lambda lines: size in notes_row(lines))
    wait_until("the device's Notes.txt never changed",
               lambda: notes.read_bytes() == original + ADDED)
    assert not any(temp.iterdir()), "the edited file's folder stays: " + str(list(temp.iterdir()))

    # The device gives the new text back.
    pane.keys("F3")
    lines = pane.wait_for("the viewer on the edited file",
                          lambda lines: lines[0].startswith("Notes.txt") and
                          "Added in the editor." in lines[2])
    pane.keys("F10")
    pane.wait_for("the panels after F10", lambda lines: "My Documents" in lines[0])
    pane.quit()
    pane.wait_for("the host's end", lambda lines: any("host ended: 0" in line for line in lines))


def play_with_an_editor(pane, arguments, work, device, pc):
    temp = work / "temp"
    temp.mkdir()
    editor = work / "append-a-line"
    editor.write_text(EDITOR_SCRIPT)
    editor.chmod(0o755)
    # $VISUAL would win over $EDITOR: the caller's is not wanted here.
    command = host_command(arguments, device, pc, more=["--temp-dir", str(temp)],
                           environment=["-u VISUAL", "EDITOR=" + str(editor)])
    play(pane, command, device / "C" / "My Documents" / "Notes.txt", temp)


def main():
    return run_scenario(
        __doc__, play_with_an_editor,
        done="full-screen host: F3 sizes a device folder and views a device file, F4 edits it "
             "and puts it back")

if __name__ == "__main__":
    sys.exit(main())
