#!/usr/bin/env python3
"""F5 and F6 between two panels of the plug-in, with the full-screen host in a tmux pane: the
device opened on the left too (Alt+F1, its entry's digit), C:\\My Documents on the left and
D:\\Music on the right. F5 of two selected items (a file and a folder) shows Far's own copy box
offering the other panel's folder; left so, the items go through a temporary folder onto the
other panel, byte for byte. F6 of one file moves it (gone from the source). F5 with a PC path
typed instead is an ordinary copy to the PC folder, through the plug-in's own box.

The tmux server has a socket of its own, made for this run and killed at the end. Without tmux
the test is skipped (exit code 77)."""

import sys

from host_in_pane import MY_DOCUMENTS, digest, main, names

LEFT = 0
RIGHT = 1


def open_folder(host, side, path):
    """Enter, on `side`, each folder of `path` in turn, from the drive list."""
    for name in path:
        host.wait_for("%s on the %s side" % (name, "left" if side == LEFT else "right"),
                      lambda lines: name in names(lines, side))
        host.move_to(side, name)
        host.keys("Enter")
    host.wait_for("the way into %s" % "\\".join(path), lambda lines: path[-1] in lines[0])


def play(host):
    documents = host.device / MY_DOCUMENTS
    music = host.device / "D" / "Music"

    # The device on the left as well, from the left disk menu; its drives, then My Documents.
    host.wait_for("the drives on the right", lambda lines: "Handheld: Drives" in lines[0])
    host.keys("M-F1")
    host.wait_for("the left disk menu", lambda lines: any("1: " in line for line in lines))
    host.keys("1")
    host.wait_for("the device on the left", lambda lines: lines[0].count("Handheld") == 2)
    open_folder(host, LEFT, ["C:", "My Documents"])
    host.keys("Tab")
    open_folder(host, RIGHT, ["D:", "Music"])
    host.keys("Tab")

    # Two items selected; Far's box offers the right panel's folder, and Enter leaves it so.
    host.select(LEFT, "Letters")
    host.select(LEFT, "Notes.txt")
    host.keys("F5")
    host.wait_for_box("Copy", lambda lines: any("Copy 2 items to:" in line for line in lines) and
                      any("D:\\Music" in line for line in lines))
    host.keys("Enter")
    host.wait_for_panels("the copies listed on the right",
                         lambda lines: {"Letters", "Notes.txt"} <= set(names(lines, RIGHT)))
    assert digest(music / "Notes.txt") == digest(documents / "Notes.txt")
    assert digest(music / "Letters" / "To Anna.txt") == digest(documents / "Letters" /
                                                               "To Anna.txt")
    assert (documents / "Notes.txt").is_file(), "a copy leaves the source"

    # F6 of the file under the cursor: on the right, and gone from the left.
    moved = digest(documents / "Résumé.txt")
    host.move_to(LEFT, "Résumé.txt")
    host.keys("F6")
    host.wait_for_box("Rename/Move",
                      lambda lines: any('Rename or move "Résumé.txt" to:' in line
                                        for line in lines))
    host.keys("Enter")
    host.wait_for_panels("Résumé.txt moved to the right",
                         lambda lines: "Résumé.txt" in names(lines, RIGHT) and
                         "Résumé.txt" not in names(lines, LEFT))
    assert digest(music / "Résumé.txt") == moved, "the moved file arrived with other bytes"
    assert not (documents / "Résumé.txt").exists(), "the move left the source"

    # A PC path typed over the offered folder: an ordinary GetFiles there, which the plug-in
    # asks about in its own Copy box.
    host.move_to(LEFT, "Backup.dat")
    host.keys("F5")
    host.wait_for_box("Copy", lambda lines: any('Copy "Backup.dat" to:' in line
                                                for line in lines))
    host.type("Z:" + str(host.pc).replace("/", "\\"))
    host.keys("Enter")
    host.wait_for_box("Copy", lambda lines: any('Copy the file "Backup.dat" to:' in line
                                                for line in lines))
    host.keys("Enter")
    host.wait_for_panels("the panels after the copy to the PC")
    host.wait_for("Backup.dat in the PC folder", lambda lines: (host.pc / "Backup.dat").exists())
    assert digest(host.pc / "Backup.dat") == digest(documents / "Backup.dat")
    assert not (music / "Backup.dat").exists(), "the typed target is not the other panel"
    host.quit()
    host.wait_for("the host's end", lambda lines: any("host ended: 0" in line for line in lines))


if __name__ == "__main__":
    result = main(__doc__, play)
    if result == 0:
        print("full-screen host: copies and moves between two panels of the plug-in")
    sys.exit(result)
