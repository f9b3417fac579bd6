#!/usr/bin/env python3
"""The keys a Far user types without thinking, with the full-screen host in a tmux pane, sent as
tmux sends them under TERM=screen: the keypad's gray + (a mask: "*.txt"), gray - and gray *
select, deselect and turn round; Alt+N and Alt+B put the cursor on the first name so begun in
the quick-search box; Ctrl+F6 sorts by size (the largest first, the mark "s" in the frame) and
again reverses ("S"), Ctrl+F3 goes back to names; Ctrl+U swaps the panels and back; Ctrl+O shows
the terminal's own screen until a key; F9 opens the menu bar on the active side; Ctrl+PgUp goes
up to the drives and from there leaves the plug-in; F10 asks whether to quit, and No stays.

The tmux server has a socket of its own, made for this run and killed at the end. Without tmux
the test is skipped (exit code 77)."""

import sys

from host_in_pane import PLUGIN_SIDE, WIDTH, half, main, names, panels_only, under_cursor


def selection_summary(lines):
    """The selection's "... in N files" in the plug-in side's bottom frame, or ""."""
    for line in lines:
        part = half(line, PLUGIN_SIDE)
        if part.startswith("╚") and " bytes in " in part:
            return part.strip("╚═╝ ")
    return ""


def select_by_mask(host, key, title, mask, summary):
    """Gray `key`'s box, titled `title`, answered with `mask`; then `summary` in the frame."""
    host.keys(key)
    host.wait_for_box(title)
    host.type(mask)
    host.keys("Enter")
    host.wait_for_panels('"%s" after %s %s' % (summary, title, mask),
                         lambda lines: selection_summary(lines).endswith(summary))


def sorted_as(host, mark, order):
    """The plug-in side in `order` (".." first), with `mark` in its top frame's corner."""
    host.wait_for_panels("the rows %s with the mark %s" % (order, mark),
                         lambda lines: names(lines, PLUGIN_SIDE) == order and
                         half(lines[0], PLUGIN_SIDE)[:2] == "╔" + mark)


def play(host):
    host.enter_my_documents()

    # The keypad's gray keys, as the terminal sends them in its application keypad mode.
    select_by_mask(host, "KP+", "Select", "*.txt", "in 2 files")
    select_by_mask(host, "KP-", "Deselect", "N*", "in 1 file")
    host.keys("KP*")
    host.wait_for_panels("three selected after gray *",
                         lambda lines: selection_summary(lines).endswith("in 3 files"))
    host.keys("KP*")
    host.wait_for_panels("Résumé.txt selected again",
                         lambda lines: selection_summary(lines).endswith("in 1 file"))
    select_by_mask(host, "KP-", "Deselect", "*.*", "")

    # Alt+letter: the quick-search box under the panel, the cursor on the first name so begun.
    host.keys("M-n")
    host.wait_for("the quick search on Notes.txt",
                  lambda lines: any("═ Search ═" in line for line in lines) and
                  under_cursor(lines, PLUGIN_SIDE, "Notes.txt"))
    host.keys("Escape")
    host.wait_for_panels("the panels after the quick search")
    host.keys("M-b")
    host.wait_for("the quick search on Backup.dat",
                  lambda lines: under_cursor(lines, PLUGIN_SIDE, "Backup.dat"))
    # A key sent right behind an Esc is read as that key with Alt, as a terminal sends Alt.
    host.keys("Escape")
    host.wait_for_panels("the panels after the second quick search")

    # Ctrl+F6: by size, the largest first, folders on top; again: reversed. Ctrl+F3: by name.
    host.keys("C-F6")
    sorted_as(host, "s", ["..", "Letters", "Backup.dat", "Résumé.txt", "Notes.txt"])
    host.keys("C-F6")
    sorted_as(host, "S", ["..", "Letters", "Notes.txt", "Résumé.txt", "Backup.dat"])
    host.keys("C-F3")
    sorted_as(host, "n", ["..", "Letters", "Backup.dat", "Notes.txt", "Résumé.txt"])

    # Ctrl+U: the device's panel goes to the left, the PC folder to the right, and back.
    host.keys("C-u")
    host.wait_for_panels("the panels swapped",
                         lambda lines: "Handheld: C:\\My Documents" in half(lines[0], 0) and
                         "Handheld" not in half(lines[0], 1))
    host.keys("C-u")
    host.wait_for_panels("the panels back", lambda lines: "Handheld: C:\\My Documents" in
                         half(lines[0], PLUGIN_SIDE))

    # Ctrl+O: the terminal's own screen; a key brings the panels back.
    host.keys("C-o")
    host.wait_for("the terminal's own screen",
                  lambda lines: not any("║" in line for line in lines) and
                  not host.pane.alternate_screen())
    host.keys("Space")
    host.wait_for_panels("the panels after Ctrl+O", lambda lines: host.pane.alternate_screen())

    # F9: the menu bar, the Right menu pulled down under its title; Esc closes it.
    host.keys("F9")
    lines = host.wait_for("the menu bar", lambda lines: "Commands" in lines[0] and
                          any("Re-read" in line for line in lines))
    titles = lines[0].split()
    assert titles == ["Left", "Files", "Commands", "Options", "Right"], lines[0]
    menu_column = min(line.find("Re-read") for line in lines if "Re-read" in line)
    assert menu_column > WIDTH // 2, "the Right menu hangs on the right:\n" + "\n".join(lines)
    host.keys("Escape")
    host.wait_for_panels("the panels after the menu bar")

    # Ctrl+PgUp: up a folder, the cursor on the one left; at the drives (with ".." above them,
    # as Far shows it) it leaves the plug-in, and the PC folder shows on the right again.
    host.keys("C-PPage")
    host.wait_for_panels("C:\\ with the cursor on My Documents",
                         lambda lines: "Handheld: C:\\ " in lines[0] and
                         under_cursor(lines, PLUGIN_SIDE, "My Documents"))
    host.keys("C-PPage")
    host.wait_for_panels("the drives", lambda lines: names(lines, PLUGIN_SIDE) ==
                         ["..", "C:", "D:"])
    host.keys("C-PPage")
    host.wait_for_panels("the PC folder on the right",
                         lambda lines: "letter.txt" in names(lines, PLUGIN_SIDE) and
                         "Handheld" not in lines[0])

    # F10 asks as Far does; No stays.
    host.keys("F10")
    host.wait_for("the quit question",
                  lambda lines: any("Do you want to quit FAR?" in line for line in lines))
    host.keys("n")
    host.wait_for("the panels after No", panels_only)
    host.quit()
    host.wait_for("the host's end", lambda lines: any("host ended: 0" in line for line in lines))


if __name__ == "__main__":
    result = main(__doc__, play)
    if result == 0:
        print("full-screen host: gray keys, quick search, sort modes, Ctrl+U, Ctrl+O, F9, "
              "Ctrl+PgUp, F10")
    sys.exit(result)
