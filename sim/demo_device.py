#!/usr/bin/env python3
"""Makes a copy of the demo device: sim/demo-device as committed, with a larger file added so that
a transfer of it shows the progress box moving (made here, so that it is never committed).

    demo_device.py TARGET      TARGET must not exist yet, or be an empty folder

Every user of the demo device gets a copy of its own from here: scripts/run for each run, the
end-to-end sessions for each session, the win32 build for the folder beside TrellonDevice.dll.
Nothing ever runs on sim/demo-device itself.
"""
import os
import shutil
import sys

SOURCE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "demo-device")
LARGE_FILE = os.path.join("C", "My Documents", "Backup.dat")
LARGE_FILE_BYTES = 2 * 1024 * 1024
# A readable line, so that a viewer opened on the file shows what it is.
LARGE_FILE_LINE = b"Trellon demo device: a large file for watching transfers move.......\n"


def large_file_bytes():
    whole, rest = divmod(LARGE_FILE_BYTES, len(LARGE_FILE_LINE))
    return LARGE_FILE_LINE * whole + LARGE_FILE_LINE[:rest]


def prepare(target):
    """Copies the demo device into `target` and adds the large file."""
    if os.path.lexists(target) and (not os.path.isdir(target) or os.listdir(target)):
        raise FileExistsError(f"{target} is there already and is not an empty folder")
    shutil.copytree(SOURCE, target, dirs_exist_ok=True)
    with open(os.path.join(target, LARGE_FILE), "wb") as large:
        large.write(large_file_bytes())


def main():
    if len(sys.argv) != 2:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    try:
        prepare(sys.argv[1])
    except OSError as error:
        print(f"demo_device: {error}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
