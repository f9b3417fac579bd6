#!/usr/bin/env python3
"""Copies and moves with the full-screen host in a tmux pane, both ways: F5 on a device file
(the plug-in's Copy box, Enter) puts its bytes in the PC folder; the same copy again brings the
plug-in's overwrite question, answered Skip with the arrows and then Overwrite with Enter; F5 on
the PC side puts a PC file on the device, and again over it once the plug-in asked; two files
selected with Insert go over with one F5; F6 moves a file out of a device folder into the PC
folder.

The tmux server has a socket of its own, made for this run and killed at the end. Without tmux
the test is skipped (exit code 77)."""

import sys

from host_in_pane import (MY_DOCUMENTS, PC_SIDE, PLUGIN_SIDE, digest, folder_names, half,
                          main, names)


def answer_overwrite(host, button, arrows):
    """The overwrite question answered: `arrows` Right presses, then Enter on `button`."""
    host.wait_for_box("Overwrite")
    if arrows:
        host.keys(*(["Right"] * arrows))
    host.wait_for_box("Overwrite", lambda lines: any("{ %s }" % button in line for line in lines))
    host.keys("Enter")


def play(host):
    documents = host.device / MY_DOCUMENTS
    host.enter_my_documents()

    host.copy_from_plugin("Notes.txt")
    host.wait_for_listed(PC_SIDE, "Notes.txt")
    assert digest(host.pc / "Notes.txt") == digest(documents / "Notes.txt"), \
        "the PC's Notes.txt holds other bytes than the device's"

    # Over a PC copy that differs: Skip leaves it, Overwrite replaces it.
    (host.pc / "Notes.txt").write_text("an older copy\n")
    host.copy_from_plugin("Notes.txt")
    answer_overwrite(host, "Skip", arrows=2)
    host.wait_for_panels("the panels after Skip")
    assert (host.pc / "Notes.txt").read_text() == "an older copy\n", "Skip replaced the file"
    host.copy_from_plugin("Notes.txt")
    answer_overwrite(host, "Overwrite", arrows=0)
    host.wait_for_panels("the panels after Overwrite")
    assert digest(host.pc / "Notes.txt") == digest(documents / "Notes.txt"), \
        "Overwrite left the PC's Notes.txt as it was"

    # From the PC side into the plug-in: PutFiles asks nothing of a new name.
    host.keys("Tab")
    host.move_to(PC_SIDE, "letter.txt")
    host.keys("F5")
    host.wait_for_listed(PLUGIN_SIDE, "letter.txt")
    assert digest(documents / "letter.txt") == digest(host.pc / "letter.txt"), \
        "letter.txt reached the device with other bytes"
    # Again with new bytes: now the plug-in asks before it replaces the device's file.
    (host.pc / "letter.txt").write_text("from the PC, written again\n")
    host.keys("F5")
    answer_overwrite(host, "Overwrite", arrows=0)
    host.wait_for_panels("the panels after the PC file's Overwrite")
    assert (documents / "letter.txt").read_text() == "from the PC, written again\n", \
        "Overwrite left the device's letter.txt as it was"

    # Two files selected with Insert, one F5 for both.
    host.keys("Tab")
    host.select(PLUGIN_SIDE, "Backup.dat")
    host.select(PLUGIN_SIDE, "Résumé.txt")
    host.wait_for("two files selected",
                  lambda lines: any("in 2 files" in half(line, PLUGIN_SIDE) for line in lines))
    host.keys("F5")
    host.wait_for_box("Copy", lambda lines: any("Copy 2 items to:" in line for line in lines))
    host.keys("Enter")
    host.wait_for_panels("both selected files on the PC side",
                         lambda lines: {"Backup.dat", "Résumé.txt"} <= set(names(lines, PC_SIDE)))
    for name in ("Backup.dat", "Résumé.txt"):
        assert digest(host.pc / name) == digest(documents / name), name + " differs on the PC"

    # F6 inside a device folder: the file leaves the device for the PC.
    letters = documents / "Letters"
    moved = digest(letters / "To Anna.txt")
    host.move_to(PLUGIN_SIDE, "Letters")
    host.keys("Enter")
    host.wait_for_listed(PLUGIN_SIDE, "To Anna.txt")
    host.copy_from_plugin("To Anna.txt", key="F6", title="Move")
    host.wait_for_listed(PC_SIDE, "To Anna.txt")
    host.wait_for_panels("To Anna.txt gone from the plug-in side",
                         lambda lines: "To Anna.txt" not in names(lines, PLUGIN_SIDE))
    assert folder_names(letters) == [], "the move left %s on the device" % folder_names(letters)
    assert digest(host.pc / "To Anna.txt") == moved, "the moved file arrived with other bytes"
    host.quit()
    host.wait_for("the host's end", lambda lines: any("host ended: 0" in line for line in lines))


if __name__ == "__main__":
    result = main(__doc__, play)
    if result == 0:
        print("full-screen host: copies and moves both ways, the overwrite question, a selection")
    sys.exit(result)
