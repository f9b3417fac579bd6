#!/usr/bin/env python3
"""Plays trellon-host --full-screen in a tmux pane of 100 x 30 over a fresh demo device and reads
the screen back as text: both panels' frames and headings, the drive list, Enter into C: and
"My Documents", Tab to the other panel, the size notice on a small pane, and F10 ending the host with the terminal restored.

The tmux server has a socket of its own, made for this run and killed at the end; no other tmux
server is touched. Without tmux the test is skipped (exit code 77)."""

import pathlib
import sys
import time

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
from host_in_pane import HEIGHT, WIDTH, host_command, run_scenario  # noqa: E402
from tmux_pane import WAIT_SECONDS  # noqa: E402
# Black on cyan: the cursor's colours, as tmux gives them back with capture-pane -e.
CURSOR_COLOURS = ("\x1b[30m\x1b[46m", "\x1b[30;46m", "\x1b[46;30m")


def right_half(line):
    return line[WIDTH // 2:]


def left_half(line):
    return line[:WIDTH // 2]


def has_cursor(escaped_line):
    return any(colours in escaped_line for colours in CURSOR_COLOURS)


def play(pane, host_command):
    pane.start(WIDTH, HEIGHT, host_command)

    lines = pane.wait_for("the two panels", lambda lines: "Handheld: Drives" in lines[0])
    assert lines[0].startswith("╔") and lines[0].rstrip().endswith("╗"), lines[0]
    assert lines[0][WIDTH // 2 - 1:WIDTH // 2 + 1] == "╗╔", "two frames side by side: " + lines[0]
    assert left_half(lines[1]).count("Name") == 1 and right_half(lines[1]).count("Name") == 1
    # Far puts ".." above the plug-in's drives too (OPIF_ADDDOTS), with the cursor on it.
    drives = [right_half(line)[1:].split("│")[0].strip() for line in lines[2:5]]
    assert drives == ["..", "C:", "D:"], drives
    assert "10Quit" in lines[HEIGHT - 1], lines[HEIGHT - 1]
    assert pane.alternate_screen(), "the host draws on the alternate screen"

    pane.keys("Down", "Enter")
    lines = pane.wait_for("C:'s folders", lambda lines: "Handheld: C:\\" in lines[0])
    assert "My Documents" in right_half(lines[3]), lines[3]
    pane.keys("Down", "Enter")
    lines = pane.wait_for("My Documents' files",
                          lambda lines: any("Notes.txt" in right_half(line) for line in lines))
    right = "\n".join(right_half(line) for line in lines)
    for name in ("..", "Letters", "Backup.dat", "Notes.txt", "Résumé.txt"):
        assert name in right, name + " is missing from\n" + right

    escaped = pane.lines(escapes=True)
    assert has_cursor(escaped[2]), "the cursor starts in the plug-in panel"
    pane.keys("Tab")
    deadline = time.monotonic() + WAIT_SECONDS
    while time.monotonic() < deadline:
        row = pane.lines(escapes=True)[2]
        # The PC folder's only file takes the cursor; the plug-in panel's ".." loses it.
        first_frame = row.find("║")
        second_frame = row.find("║", row.find("║", first_frame + 1) + 1)
        if has_cursor(row[:second_frame]) and not has_cursor(row[second_frame:]):
            break
        time.sleep(0.1)
    else:
        raise AssertionError("Tab left the cursor where it was:\n" + repr(row))

    # Below 80 x 25 the host says what it needs; back at full size the panels return.
    pane.tmux("resize-window", "-t", "trellon", "-x", "70", "-y", "20")
    pane.wait_for("the size notice", lambda lines: any("80" in line and "25" in line
                                                       for line in lines) and
                  not any("Name" in line for line in lines))
    pane.tmux("resize-window", "-t", "trellon", "-x", str(WIDTH), "-y", str(HEIGHT))
    pane.wait_for("the panels again", lambda lines: "My Documents" in lines[0])

    pane.quit()
    lines = pane.wait_for("the host's end", lambda lines: any("host ended: 0" in line
                                                               for line in lines))
    assert not pane.alternate_screen(), "F10 leaves the terminal as it was found"


def main():
    return run_scenario(__doc__, lambda pane, arguments, work, device, pc: play(
        pane, host_command(arguments, device, pc)),
        done="full-screen host: panels, drives, Enter, Tab and F10 as expected")

if __name__ == "__main__":
    sys.exit(main())
