#!/usr/bin/env python3
"""The PC folder the host makes for a run (no --pc-dir) goes when the run ends, however the host
ends it, unless --keep-pc-dir asks to keep it; a folder given with --pc-dir is never removed.

    pc_folder_test.py --host EXE --module MODULE [--emulator WINE_RUN --wine-prefix DIR]

Each case runs the host on a fresh demo device with a system temporary folder of its own (TMPDIR;
under wine the prefix's, where only the host's names count: wine_temp.py) and looks at what is
left there.
Under wine the case typed at the terminal is left out: wine-run gives the program no standard
input.
"""
import argparse
import collections
import os
import shutil
import subprocess
import sys
import tempfile

for part in ("sim", os.path.join("tests", "e2e")):
    sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir,
                                    os.pardir, part))
import demo_device  # noqa: E402
import wine_temp  # noqa: E402

TIMEOUT_SECONDS = 120
FRESH_PREFIX = "trellon-pc-"
COPIED = "Notes.txt"
COPY_SESSION = f"open\ncd C:\\My Documents\ncopy {COPIED}\nanswer 1\nquit\n"
# At the terminal an input line is answered by Enter, which keeps the text shown.
COPY_TYPED = f"open\ncd C:\\My Documents\ncopy {COPIED}\n\nquit\n"

# What the case leaves: nothing in the temporary folder; one fresh folder there holding the copy;
# or the copy in the folder given with --pc-dir.
NOTHING, KEPT_FRESH, GIVEN_FOLDER = "nothing", "the fresh folder", "the given folder"
# The module: the build's, a path with no module, or the module alone without its language files
# (whose first message brings up Far's error box with Quit).
BUILT, MISSING, WITHOUT_LANGUAGES = "built", "missing", "without languages"

Case = collections.namedtuple(
    "Case", "label commands typed options module expected_exit leaves")
CASES = (
    Case("a session that copies into the PC folder and quits", COPY_SESSION, False, [], BUILT, 0,
         NOTHING),
    Case("a session that ends without quit", "open\ncd C:\\My Documents\n", False, [], BUILT, 0,
         NOTHING),
    Case("a session that fails on a question it does not answer",
         f"open\ncd C:\\My Documents\ncopy {COPIED}\nquit\n", False, [], BUILT, 1, NOTHING),
    Case("a module that cannot be loaded", "open\nquit\n", False, [], MISSING, 3, NOTHING),
    # Far ends on the spot; the way out is std::exit, past main's own clean-up, and still a
    # clean one.
    Case("Quit in the language file's error box", "answer Quit\n", False, [], WITHOUT_LANGUAGES,
         0, NOTHING),
    Case("--keep-pc-dir", COPY_SESSION, False, ["--keep-pc-dir"], BUILT, 0, KEPT_FRESH),
    Case("--pc-dir", COPY_SESSION, False, ["--pc-dir"], BUILT, 0, GIVEN_FOLDER),
    Case("commands typed at the terminal", COPY_TYPED, True, [], BUILT, 0, NOTHING),
)


def windows_path(native):
    # Wine's Z: drive is the root of the Linux file system.
    return "Z:" + os.path.abspath(native).replace("/", "\\")


class Temp:
    """The host's system temporary folder: one of the case's own, or the wine prefix's."""

    def __init__(self, work, wine_prefix):
        self.wine_prefix = wine_prefix
        self.own = os.path.join(work, "temp")
        os.mkdir(self.own)
        self.before = self.entries()

    def environment(self):
        # Not under wine: wine finds the prefix's running wineserver through TMPDIR, and a run
        # with a TMPDIR of its own would start a second one on the same prefix.
        return {} if self.wine_prefix else {"TMPDIR": self.own}

    def entries(self):
        if self.wine_prefix:
            return wine_temp.host_entries(self.wine_prefix)
        return {os.path.join(self.own, name) for name in os.listdir(self.own)}

    def new_entries(self):
        return sorted(self.entries() - self.before)


def module_for(case, arguments, work):
    if case.module == MISSING:
        return os.path.join(work, "no-module", os.path.basename(arguments.module))
    if case.module == WITHOUT_LANGUAGES:
        alone = os.path.join(work, "module-alone")
        os.mkdir(alone)
        return shutil.copy(arguments.module, alone)
    return arguments.module


def run_case(case, arguments, failures):
    windows = bool(arguments.emulator)
    convert = windows_path if windows else os.path.abspath
    with tempfile.TemporaryDirectory(prefix="trellon-pc-folder-test-") as work:
        temp = Temp(work, arguments.wine_prefix)
        device = os.path.join(work, "device")
        demo_device.prepare(device)
        command = ([arguments.emulator] if windows else []) + [
            arguments.host, "--module", convert(module_for(case, arguments, work)),
            "--device", convert(device)]
        for option in case.options:
            command.append(option)
            if option == "--pc-dir":
                given = os.path.join(work, "given")
                os.mkdir(given)
                command.append(convert(given))
        if not case.typed:
            session = os.path.join(work, "case.session")
            with open(session, "w", encoding="utf-8") as script:
                script.write(case.commands)
            command += ["--session", convert(session)]
        environment = dict(os.environ, LANG="C.UTF-8", **temp.environment())
        result = subprocess.run(command, input=case.commands.encode() if case.typed else None,
                                stdin=None if case.typed else subprocess.DEVNULL,
                                stdout=subprocess.PIPE, stderr=subprocess.STDOUT, env=environment,
                                timeout=TIMEOUT_SECONDS)
        output = result.stdout.decode("utf-8", "replace")
        left = temp.new_entries()

        problems = []
        if case.expected_exit is not None and result.returncode != case.expected_exit:
            problems.append(f"the host exited with {result.returncode}, not {case.expected_exit}")
        if case.leaves == KEPT_FRESH:
            kept = [entry for entry in left if os.path.basename(entry).startswith(FRESH_PREFIX)]
            if len(kept) != 1 or not os.path.isfile(os.path.join(kept[0], COPIED)):
                problems.append(f"the fresh folder holding {COPIED} was not kept: {left}")
            left = [entry for entry in left if entry not in kept]
            for entry in kept:
                shutil.rmtree(entry)
        if case.leaves == GIVEN_FOLDER and not os.path.isfile(os.path.join(given, COPIED)):
            problems.append(f"the folder given with --pc-dir lost {COPIED}")
        if left:
            problems.append(f"left in the temporary folder: {left}")
        if case.typed and "removed when the host ends" not in output:
            problems.append("the person is not told that the PC folder goes at the end")
        for entry in left:
            shutil.rmtree(entry, ignore_errors=True)

    print(("FAILED: " if problems else "ok: ") + case.label)
    for problem in problems:
        print("  " + problem)
    if problems:
        print(output)
        failures.append(case.label)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--host", required=True)
    parser.add_argument("--module", required=True)
    parser.add_argument("--emulator", default="", help="runs the host (wine-run for win32)")
    parser.add_argument("--wine-prefix", default="", help="the prefix wine-run uses (win32)")
    arguments = parser.parse_args()
    if bool(arguments.emulator) != bool(arguments.wine_prefix):
        parser.error("--emulator and --wine-prefix go together")

    if arguments.emulator:
        # wine-run makes the prefix on first use, and with it what its temporary folder holds.
        subprocess.run([arguments.emulator, arguments.host, "--help"], stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL, stdin=subprocess.DEVNULL,
                       timeout=TIMEOUT_SECONDS)
    failures = []
    for case in CASES:
        if case.typed and arguments.emulator:
            continue
        run_case(case, arguments, failures)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
