#!/usr/bin/env python3
"""Plays the full-screen host's menus and information panel in a tmux pane of 100 x 30 over a
fresh demo device, with the keys sent as tmux sends them under TERM=screen: Alt+F2 closes and
opens the device on the right (and Enter browses into C:), Alt+F1 and the
plug-in's entry open the device on the left, Alt+F1 and the PC folder bring the PC back, Ctrl+L
on the device's side shows its information panel on the other side, Shift+F3 (after a file was
put on the device behind the host's back) shows the device's lines read afresh, Ctrl+L closes
the panel, and F11 lists the plug-in's entry.

The tmux server has a socket of its own, made for this run and killed at the end; no other tmux
server is touched. Without tmux the test is skipped (exit code 77)."""

import pathlib
import sys
import time

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
from host_in_pane import HEIGHT, WIDTH, host_command, run_scenario  # noqa: E402
# Esc and a key close behind it are read as Alt with the key, as a terminal sends Alt: a key
# sent after an Esc waits this long.
AFTER_ESCAPE_SECONDS = 0.3


def left_half(line):
    return line[:WIDTH // 2]


def right_half(line):
    return line[WIDTH // 2:]


def left_text(lines):
    return "\n".join(left_half(line) for line in lines)


def info_value(lines, label):
    """The value on the information panel's line with this label (the panel is on the left)."""
    for line in lines:
        text = left_half(line).strip("║ ")
        if text.startswith(label + " "):
            return text[len(label):].strip()
    return None


def play(pane, host_command, device):
    pane.start(WIDTH, HEIGHT, host_command)
    pane.wait_for("the two panels", lambda lines: "Handheld: Drives" in right_half(lines[0]))

    # Alt+F2: the right panel's disk menu. The PC folder there closes the device panel; the
    # plug-in's entry, chosen with the cursor keys, opens it again, and Enter browses into C:.
    pane.keys("M-F2")
    pane.wait_for("the right disk menu", lambda lines: " Disk " in "\n".join(
        right_half(line) for line in lines))
    pane.keys("Home", "Enter")
    pane.wait_for("the PC folder on the right", lambda lines: "Handheld" not in lines[0])
    pane.keys("M-F2")
    pane.wait_for("the right disk menu", lambda lines: " Disk " in "\n".join(
        right_half(line) for line in lines))
    pane.keys("End", "Enter")
    pane.wait_for("the device on the right",
                  lambda lines: "Handheld: Drives" in right_half(lines[0]))
    pane.keys("Down", "Enter")
    pane.wait_for("C: on the right", lambda lines: "Handheld: C:" in right_half(lines[0]))
    pane.keys("C-\\")
    pane.wait_for("the drive list again",
                  lambda lines: "Handheld: Drives" in right_half(lines[0]))

    # Alt+F1: the disk menu over the left panel; the plug-in's entry (hot key 1) opens it there.
    pane.keys("M-F1")
    lines = pane.wait_for("the disk menu", lambda lines: " Disk " in left_text(lines))
    menu = left_text(lines)
    assert "PC folder" in menu and "1: Trellon handheld" in menu, menu
    assert menu.index("PC folder") < menu.index("1: Trellon handheld"), menu
    pane.keys("1")
    lines = pane.wait_for("the device on the left",
                          lambda lines: "Handheld: Drives" in left_half(lines[0]))
    assert " Disk " not in left_text(lines), "the menu is closed"

    # Alt+F1 again: the PC folder (the first entry) closes the device panel there.
    pane.keys("M-F1")
    pane.wait_for("the disk menu", lambda lines: " Disk " in left_text(lines))
    pane.keys("Home", "Enter")
    lines = pane.wait_for("the PC folder on the left",
                          lambda lines: "letter.txt" in left_text(lines) and
                          "Handheld" not in left_half(lines[0]))
    assert "Handheld: Drives" in right_half(lines[0]), "the right side keeps the device"

    # The left side was the menu's and is active now: Tab to the device, Ctrl+L there.
    pane.keys("Tab", "C-l")
    # Waited for whole: a slow build (the sanitizers') is read back while it is still drawing.
    lines = pane.wait_for("the information panel on the left",
                          lambda lines: "Information" in left_half(lines[0]) and
                          info_value(lines, "Name") is not None and
                          "C: (Main memory)" in left_text(lines) and
                          info_value(lines, "Free memory") is not None)
    assert info_value(lines, "Name") == "Trellon Demo Handheld", left_text(lines)
    assert "Device" in left_text(lines) and "C: (Main memory)" in left_text(lines)
    assert "Handheld: Drives" in right_half(lines[0]), "the device stays on the right"
    free_before = info_value(lines, "Free memory")
    assert free_before is not None, left_text(lines)

    # A megabyte put on C: behind the host's back: Shift+F3 has the plug-in read the device
    # again and ask for the panel beside it to be drawn, which shows the new free memory.
    (device / "C" / "Extra.bin").write_bytes(b"\0" * 1024 * 1024)
    pane.keys("S-F3")
    lines = pane.wait_for("the free memory read afresh",
                          lambda lines: info_value(lines, "Free memory") not in (None,
                                                                                 free_before))
    assert "Information" in left_half(lines[0]), "Shift+F3 leaves the panel showing"
    before_k = int(free_before.rstrip("K"))
    after_k = int(info_value(lines, "Free memory").rstrip("K"))
    assert after_k == before_k - 1024, (free_before, info_value(lines, "Free memory"))

    # Ctrl+L again: the PC folder is back on the left.
    pane.keys("C-l")
    pane.wait_for("the information panel closed",
                  lambda lines: "Information" not in left_half(lines[0]) and
                  "letter.txt" in left_text(lines))

    # F11: the plug-ins menu with the plug-in's entry; Esc closes it.
    pane.keys("F11")
    lines = pane.wait_for("the plug-ins menu",
                          lambda lines: any("Plugin commands" in line for line in lines))
    assert any("Trellon handheld" in line for line in lines), "\n".join(lines)
    pane.keys("Escape")
    pane.wait_for("the plug-ins menu closed",
                  lambda lines: not any("Plugin commands" in line for line in lines))
    time.sleep(AFTER_ESCAPE_SECONDS)

    pane.quit()
    pane.wait_for("the host's end", lambda lines: any("host ended: 0" in line for line in lines))


def main():
    return run_scenario(__doc__, lambda pane, arguments, work, device, pc: play(
        pane, host_command(arguments, device, pc), device),
        done="full-screen host: disk menu, plug-ins menu and information panel as expected")

if __name__ == "__main__":
    sys.exit(main())
