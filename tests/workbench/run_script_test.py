#!/usr/bin/env python3
"""scripts/run used as a person uses it: what the person changes on the device stays in that run.

    run_script_test.py --script scripts/run --prebuilt BIN --sources ROOT

Each run gets commands on its standard input, as typed at the terminal, in a temporary folder of
the test's own ($TMPDIR). The test fails when a run changes a tree that the end-to-end sessions
copy (the demo device and the sessions' fixtures, compared by checksum), when a later run or the
demo sees what an earlier one did, when a kept device is not kept, or when a run leaves anything
in the temporary folder (its own folder, the host's PC folder).
"""
import argparse
import hashlib
import os
import subprocess
import sys
import tempfile

TIMEOUT_SECONDS = 120
# The trees the end-to-end sessions copy from, below the source root.
SESSION_SOURCES = ("sim/demo-device", "tests/e2e/devices", "tests/e2e/pc")

# A person's session that changes the device every way the panel can: a folder made, a file put
# from the PC, one deleted, a folder moved away; a file copied to the PC on the way.
CHANGING_COMMANDS = """open
enter C:
mkdir
MyFolder
enter My Documents
copy Notes.txt

pc write Hello.txt hello
put Hello.txt
delete Résumé.txt
1
move Letters

list
quit
"""
LOOKING_COMMANDS = """open
enter C:
list
enter My Documents
list
quit
"""
MAKING_COMMANDS = """open
enter C:
mkdir
Kept
quit
"""


def tree_digest(root):
    """One checksum over the names, kinds and contents of everything below `root`."""
    digest = hashlib.sha256()
    for folder, folders, files in os.walk(root):
        folders.sort()
        for name in sorted(files):
            path = os.path.join(folder, name)
            digest.update(os.path.relpath(path, root).encode() + b"\0")
            with open(path, "rb") as content:
                digest.update(hashlib.sha256(content.read()).digest())
        for name in folders:
            digest.update(os.path.relpath(os.path.join(folder, name), root).encode() + b"/\0")
    return digest.hexdigest()


class Check:
    def __init__(self):
        self.failures = []

    def that(self, condition, message):
        if not condition:
            self.failures.append(message)
            print("FAILED: " + message)


class Runs:
    def __init__(self, arguments, temp, check):
        self.arguments = arguments
        self.temp = temp
        self.check = check

    def run(self, label, options, commands):
        """Runs scripts/run with `options` and `commands` on its input; returns its output."""
        print(f"-- {label}")
        environment = dict(os.environ, TMPDIR=self.temp)
        result = subprocess.run(
            [self.arguments.script, "--prebuilt", self.arguments.prebuilt, *options],
            input=commands.encode(), stdout=subprocess.PIPE, stderr=subprocess.PIPE,
            env=environment, timeout=TIMEOUT_SECONDS)
        output = result.stdout.decode("utf-8", "replace")
        if result.returncode != 0:
            print(output + result.stderr.decode("utf-8", "replace"))
        self.check.that(result.returncode == 0, f"{label}: scripts/run exited with "
                        f"{result.returncode}")
        left = os.listdir(self.temp)
        self.check.that(not left, f"{label}: left {left} in the temporary folder")
        return output


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--script", required=True, help="scripts/run")
    parser.add_argument("--prebuilt", required=True, help="the build's bin folder")
    parser.add_argument("--sources", required=True, help="the source tree")
    arguments = parser.parse_args()

    sources = [os.path.join(arguments.sources, tree) for tree in SESSION_SOURCES]
    before = [tree_digest(tree) for tree in sources]
    check = Check()
    with tempfile.TemporaryDirectory(prefix="trellon-run-test-") as work:
        temp = os.path.join(work, "temp")
        os.mkdir(temp)
        runs = Runs(arguments, temp, check)

        changed = runs.run("a run that changes its device", [], CHANGING_COMMANDS)
        # Unless the first run really changed its device, the next one proves nothing.
        for change in ('MakeDirectory("MyFolder", OpMode 0): 1 (done)', "PutFiles(1 item from",
                       "DeleteFiles(1 item, OpMode 0): TRUE", "GetFiles(1 item, Move 1, "):
            check.that(any(change in line and line.endswith(("1 (done)", "TRUE"))
                           for line in changed.splitlines()),
                       f"the first run did not change its device: no {change!r} done")

        fresh = runs.run("the next run", [], LOOKING_COMMANDS)
        check.that("MyFolder" not in fresh, "the next run sees the folder the first one made")
        check.that("Hello.txt" not in fresh, "the next run sees the file the first one put")
        check.that("Résumé.txt" in fresh and "Letters" in fresh,
                   "the next run misses what the first one deleted or moved")

        demo = runs.run("the demo", ["--demo"], "")
        check.that("module unloaded" in demo, "the demo did not play to its end")
        check.that("MyFolder" not in demo, "the demo sees what a run made")

        kept = os.path.join(work, "kept device")
        runs.run("a run that keeps its device", ["--keep-device", kept], MAKING_COMMANDS)
        check.that(os.path.isdir(os.path.join(kept, "C", "Kept")),
                   "--keep-device did not keep the folder the run made")
        again = runs.run("a run on the kept device", ["--device", kept], LOOKING_COMMANDS)
        check.that("Kept" in again, "--device does not show the kept device as it was left")

    for tree, digest in zip(sources, before):
        check.that(tree_digest(tree) == digest, f"the runs changed {tree}")
    if check.failures:
        return 1
    print("every run kept its changes to itself")
    return 0


if __name__ == "__main__":
    sys.exit(main())
