#!/usr/bin/env python3
"""Stops a copy from a slow device with the full-screen host in a tmux pane: Esc while the
progress box shows, then Ctrl+C (the terminal's interrupt, the host's Ctrl+Break) during another
copy. Each time the copy ends with nothing under the target's name in the PC folder, not even a
partial file; the host goes on drawing its panels, and a copy after the stops runs to its end.

The device pauses after each 64 KiB chunk, so that the 2 MiB file takes seconds to copy and the
keys land while it runs. The tmux server has a socket of its own, made for this run and killed
at the end. Without tmux the test is skipped (exit code 77)."""

import sys

from host_in_pane import (MY_DOCUMENTS, PC_SIDE, digest, folder_names, main,
                          set_device_settings)

# 32 chunks of Backup.dat at 150 ms each: about five seconds, against a stop within one chunk.
CHUNK_DELAY_MS = 150


def prepare(device, pc):
    set_device_settings(device, faults="chunk_delay_ms = %d\n" % CHUNK_DELAY_MS)


def stop_copy(host, keys, how):
    before = folder_names(host.pc)
    host.copy_from_plugin("Backup.dat")
    # The bar's first cells: the server is between chunks of the file.
    host.wait_for_box("Copying", lambda lines: any("█░" in line for line in lines))
    host.keys(*keys)
    lines = host.wait_for_panels("the panels after " + how)
    assert "Handheld: C:\\My Documents" in lines[0], lines[0]
    after = folder_names(host.pc)
    assert after == before, "%s left %s in the PC folder (before: %s)" % (how, after, before)


def play(host):
    host.enter_my_documents()
    stop_copy(host, ["Escape"], "Esc")
    stop_copy(host, ["C-c"], "Ctrl+C")
    assert not any("host ended" in line for line in host.pane.lines()), "Ctrl+C ended the host"

    # Neither stop is still pending: the next copy goes through.
    host.copy_from_plugin("Notes.txt")
    host.wait_for_listed(PC_SIDE, "Notes.txt")
    assert digest(host.pc / "Notes.txt") == digest(host.device / MY_DOCUMENTS / "Notes.txt")
    host.quit()
    host.wait_for("the host's end", lambda lines: any("host ended: 0" in line for line in lines))


if __name__ == "__main__":
    result = main(__doc__, play, prepare)
    if result == 0:
        print("full-screen host: Esc and Ctrl+C stop a copy and leave no file behind")
    sys.exit(result)
