#!/usr/bin/env python3
"""Plays F1 in trellon-host --full-screen in a tmux pane of 100 x 30 over a fresh demo device:
the help window opens on the Contents topic of the plug-in's help file, Tab focuses its first link
(drawn in the focused link's colours) and Enter follows it to that topic, Backspace comes back,
and Esc closes the window, leaving the panels as they were.

The tmux server has a socket of its own, made for this run and killed at the end; no other tmux
server is touched. Without tmux the test is skipped (exit code 77)."""

import pathlib
import re
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
from host_in_pane import HEIGHT, WIDTH, host_command, run_scenario  # noqa: E402
FRAME_TITLE = " Help - Trellon "
CONTENTS_TITLE = "Trellon: a handheld device in a Far panel"
FIRST_LINK = "Copying and moving"


def topic_title(lines):
    """The first line inside the help window's frame: the topic's header."""
    for row, line in enumerate(lines):
        if FRAME_TITLE in line:
            inside = lines[row + 1]
            left = inside.find("║", line.find("╔"))
            return inside[left + 1:inside.find("║", left + 1)].strip()
    return None


def shows_topic(title):
    return lambda lines: topic_title(lines) == title


def colours_before(escaped_line, text):
    """The escape sequences right before `text` on a line read with capture-pane -e."""
    match = re.search(r"((?:\x1b\[[0-9;]*m)+)" + re.escape(text), escaped_line)
    return match.group(1) if match else ""


def play(pane, host_command):
    pane.start(WIDTH, HEIGHT, host_command)
    pane.wait_for("the two panels", lambda lines: "Handheld: Drives" in lines[0])

    pane.keys("F1")
    lines = pane.wait_for("the Contents topic", shows_topic(CONTENTS_TITLE))
    assert "Handheld: Drives" in lines[0], "the panels stay round the window: " + lines[0]
    assert not any(FIRST_LINK in line for line in lines), "the topic's links start further down"

    pane.keys("Tab")
    lines = pane.wait_for("the first link", lambda lines: any(FIRST_LINK in line
                                                              for line in lines))
    row = next(i for i, line in enumerate(lines) if FIRST_LINK in line)
    focused = colours_before(pane.lines(escapes=True)[row], FIRST_LINK)
    assert "40" in focused, "the focused link is drawn on black: " + repr(focused)

    pane.keys("Enter")
    pane.wait_for("the linked topic", shows_topic(FIRST_LINK))
    pane.keys("BSpace")
    pane.wait_for("the Contents topic again", shows_topic(CONTENTS_TITLE))

    pane.keys("Escape")
    lines = pane.wait_for("the panels without the window",
                          lambda lines: not any(FRAME_TITLE in line for line in lines))
    assert "Handheld: Drives" in lines[0], lines[0]
    assert "10Quit" in lines[HEIGHT - 1], lines[HEIGHT - 1]

    pane.quit()
    pane.wait_for("the host's end", lambda lines: any("host ended: 0" in line for line in lines))


def main():
    return run_scenario(__doc__, lambda pane, arguments, work, device, pc: play(
        pane, host_command(arguments, device, pc, more=["--language", "English"])),
        done="full-screen host: F1 help, a link followed and back, Esc closing it as expected")

if __name__ == "__main__":
    sys.exit(main())
