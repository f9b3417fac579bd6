#!/usr/bin/env python3
"""The line host with its commands and answers piped into standard input, as a person pipes a
script of session commands: `input TEXT` answers the plug-in's input box with TEXT alone, so F7's
folder on the device is named "New Stuff" (not "input New Stuff"), a comment line at the question
answers nothing, and `answer 1` takes the copy box's default.

    line_host_piped.py --host EXE --module MODULE

The host runs on a fresh demo device with a PC folder and a temporary folder of its own; natively
only, as the Windows build under wine gets no standard input."""

import argparse
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir, os.pardir,
                                "sim"))
import demo_device  # noqa: E402

TIMEOUT_SECONDS = 120
FOLDER = "New Stuff"
COPIED = "Notes.txt"
PIPED = (
    "open\n"
    "cd C:\\My Documents\n"
    "mkdir\n"
    "# the name follows\n"
    f"input {FOLDER}\n"
    f"copy {COPIED}\n"
    "answer 1\n"
    "quit\n"
)


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--host", required=True)
    parser.add_argument("--module", required=True)
    arguments = parser.parse_args()
    with tempfile.TemporaryDirectory(prefix="trellon-piped-") as work:
        device = os.path.join(work, "device")
        demo_device.prepare(device)
        pc = os.path.join(work, "pc")
        temp = os.path.join(work, "temp")
        os.mkdir(pc)
        os.mkdir(temp)
        environment = dict(os.environ, LANG="C.UTF-8", TMPDIR=temp)
        for name in ("LC_ALL", "LC_CTYPE", "LC_MESSAGES"):
            environment.pop(name, None)
        run = subprocess.run(
            [arguments.host, "--device", device, "--module", arguments.module, "--pc-dir", pc],
            input=PIPED.encode(), stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
            env=environment, timeout=TIMEOUT_SECONDS)
        shown = run.stdout.decode("utf-8", "replace")
        documents = os.path.join(device, "C", "My Documents")
        made = sorted(name for name in os.listdir(documents)
                      if os.path.isdir(os.path.join(documents, name)))
        problems = []
        if run.returncode != 0:
            problems.append(f"the host ended with {run.returncode}")
        if FOLDER not in made:
            problems.append(f'no folder "{FOLDER}" on the device; its folders: {made}')
        if any(name.startswith("input") for name in made):
            problems.append(f"the answer word went into a folder's name: {made}")
        if not os.path.isfile(os.path.join(pc, COPIED)):
            problems.append(f"answer 1 did not copy {COPIED} into the PC folder")
        if problems:
            print("\n".join(problems) + "\n--- what the host showed:\n" + shown)
            return 1
    print(f'piped into the line host, "input {FOLDER}" named the folder "{FOLDER}"')
    return 0


if __name__ == "__main__":
    sys.exit(main())
