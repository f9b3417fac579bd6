#!/usr/bin/env python3
"""The PC side of the full-screen host in a tmux pane, where a first hour met faults:

- F7 makes the folder with the name as typed (no quotes around it; quotes typed are taken off,
  as Far takes them), and the cursor goes to it.
- PC names that the ANSI code page cannot spell (an emoji, CJK characters) show as Far 1.70
  shows them, each missing character as '?' in one cell, and every frame stays in its column;
  an emoji typed on the command line shows as '?' too.
- Bytes written to the terminal behind the host's back are gone after Ctrl+R.

The tmux server has a socket of its own, made for this run and killed at the end. Without tmux
the test is skipped (exit code 77)."""

import pathlib
import sys

from host_in_pane import HEIGHT, PC_SIDE, WIDTH, main, names, under_cursor

# An emoji is two UTF-16 units to Windows, each a '?' in the ANSI code page.
ODD_NAMES = {"smile \U0001F600.txt": "smile ??.txt", "\u6F22\u5B57.txt": "??.txt",
             "R\u00E9sum\u00E9.txt": "R\u00E9sum\u00E9.txt"}
DAMAGE = "DAMAGE-DONE-BEHIND-THE-HOST"


def prepare(device, pc):
    for name in ODD_NAMES:
        (pc / name).write_text("a file with an odd name\n")


def frames_in_place(lines):
    """Every line of the panels has its four frame columns where 100 one-cell columns put them."""
    for line in lines[1:HEIGHT - 2]:
        if len(line) < WIDTH or not line.startswith(("║", "╟", "╚")):
            return False
        if line[WIDTH // 2 - 1] not in "║╢╝" or line[WIDTH // 2] not in "║╟╚":
            return False
        if line[WIDTH - 1] not in "║╢╝":
            return False
    return True


def make_folder(host, typed, made):
    host.keys("F7")
    host.wait_for_box("Make folder")
    host.type(typed)
    host.wait_for_box("Make folder", lambda lines: any(typed in line for line in lines))
    host.keys("Enter")
    host.wait_for_listed(PC_SIDE, made)
    assert (host.pc / made).is_dir(), "F7 made no folder " + made
    assert sorted(path.name for path in host.pc.iterdir() if path.is_dir()) == sorted(
        name for name in host.made + [made]), list(host.pc.iterdir())
    host.made.append(made)
    host.wait_for('the cursor on "%s"' % made, lambda lines: under_cursor(lines, PC_SIDE, made))


def play(host):
    host.made = []
    lines = host.wait_for_panels("the PC folder's files",
                                 lambda lines: "letter.txt" in names(lines, PC_SIDE))
    listed = names(lines, PC_SIDE)
    for name, shown in ODD_NAMES.items():
        assert shown in listed, "%s is not shown as %s: %s" % (name, shown, listed)
    assert frames_in_place(lines), "a PC name pushed a frame:\n" + "\n".join(lines)

    host.keys("Tab")
    host.wait_for("the cursor on the PC side", lambda lines: under_cursor(lines, PC_SIDE, ".."))
    make_folder(host, "abc", "abc")
    make_folder(host, '"Trip Photos"', "Trip Photos")

    # A character typed that would take two columns shows as '?' in one.
    host.type("\U0001F600")
    host.wait_for("the typed emoji on the command line as '?'",
                  lambda lines: lines[HEIGHT - 2].rstrip().endswith(">?"))
    host.keys("BSpace")

    tty = host.pane.tmux("display-message", "-p", "-t", "trellon", "#{pane_tty}").stdout.strip()
    with open(tty, "w") as terminal:
        terminal.write("\x1b[5;10H" + DAMAGE + "\x1b[12;60H" + DAMAGE)
    host.wait_for("the damage on the screen", lambda lines: any(DAMAGE in line for line in lines))
    host.keys("C-r")
    lines = host.wait_for("the screen drawn anew after Ctrl+R",
                          lambda lines: not any(DAMAGE in line for line in lines))
    assert frames_in_place(lines), "Ctrl+R left the frames pushed:\n" + "\n".join(lines)
    assert under_cursor(lines, PC_SIDE, "Trip Photos"), "Ctrl+R moved the cursor"


if __name__ == "__main__":
    result = main(__doc__, play, prepare)
    if result == 0:
        print("full-screen host: F7 on the PC side, odd PC names in one cell each, Ctrl+R")
    sys.exit(result)
