#!/usr/bin/env python3
"""Whole line-host sessions that copy a folder of small files, beside cp -r of the same folder.

    host_sessions.py --host TRELLON_HOST --module TRELLON_SO --out FILE.json
                     [--rounds N] [--count-calls] [--in FOLDER] [--keep]

For 500 and 5,000 files of 2 KiB, in both directions, one session each: the stand-in host
started on a simulated device with no link limit, the source folder listed, all of it selected,
F5, quit. Device to PC: `open`, `cd C:\\Out`, `list`, `select all`, `copy` and the destination
question answered; PC to device: `open`, `cd C:\\In`, `pc list`, `put` of every file (the line
host's form of a whole PC panel selected), `quit`. Beside each, `cp -r` of the same source folder
to a new folder on the same disk, in the same run. Every round starts with an empty target, a
round of each goes first to warm the caches, and the two take turns to go first; each figure is
the best round. Every copy is checked to have arrived whole.

With --count-calls (and strace installed) each session and each cp -r is also run once under
`strace -f -c`, and the system calls per file are those the 5,000-file run makes beyond the
500-file one, over the 4,500 files between them: what the start, the listing and the end cost
drops out.

The figures go to FILE.json; goals.py --sessions prints them beside their goals.
"""

import argparse
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time

SIZES = (500, 5000)
FILE_BYTES = 2048
NAME_FORMAT = "{:04d} Report.txt"
DIRECTIONS = ("device-to-pc", "pc-to-device")
DEFAULT_ROUNDS = 5
SESSION_TIMEOUT_SECONDS = 600
DEVICE_SETTINGS = "[link]\nbytes_per_second = 0\n"
DRIVE = "C"
DEVICE_SOURCE = "Out"
DEVICE_TARGET = "In"
# The host finds drive letters as wine does: without a prefix, Z: is the root of the file system.
UNSET_VARIABLES = ("WINEPREFIX", "LC_ALL", "LC_CTYPE", "LC_MESSAGES")
LOCALE = "C.UTF-8"


def make_files(folder, count):
    os.makedirs(folder)
    for number in range(1, count + 1):
        # Contents differ from file to file, as real files' do.
        with open(os.path.join(folder, NAME_FORMAT.format(number)), "wb") as made:
            made.write(bytes([ord("a") + number % 26]) * FILE_BYTES)


def whole_files(folder):
    return sum(1 for entry in os.scandir(folder)
               if entry.is_file() and entry.stat().st_size == FILE_BYTES)


def fresh_folder(path):
    shutil.rmtree(path, ignore_errors=True)
    os.makedirs(path)


def session_text(direction, count):
    if direction == "device-to-pc":
        commands = ["open", f"cd {DRIVE}:\\{DEVICE_SOURCE}", "list", "select all", "copy",
                    "answer 1", "quit"]
    else:
        names = " ".join('"' + NAME_FORMAT.format(n) + '"' for n in range(1, count + 1))
        commands = ["open", f"cd {DRIVE}:\\{DEVICE_TARGET}", "pc list", f"put {names}", "quit"]
    return "".join(command + "\n" for command in commands)


class Run:
    """One size's folders, sessions and commands, made up front under the run's folder."""

    def __init__(self, root, count, options, environment):
        self.count = count
        self.options = options
        self.environment = environment
        self.folder = os.path.join(root, str(count))
        self.device = os.path.join(self.folder, "device")
        self.device_source = os.path.join(self.device, DRIVE, DEVICE_SOURCE)
        self.device_target = os.path.join(self.device, DRIVE, DEVICE_TARGET)
        self.pc_source = os.path.join(self.folder, "pc-outgoing")
        self.pc_target = os.path.join(self.folder, "pc-incoming")
        self.cp_target = os.path.join(self.folder, "cp-target")
        self.transcript = os.path.join(self.folder, "transcript.txt")
        make_files(self.device_source, count)
        make_files(self.pc_source, count)
        os.makedirs(self.device_target)
        with open(os.path.join(self.device, "device.toml"), "w", encoding="utf-8") as settings:
            settings.write(DEVICE_SETTINGS)
        self.sessions = {}
        for direction in DIRECTIONS:
            path = os.path.join(self.folder, direction + ".session")
            with open(path, "w", encoding="utf-8") as session:
                session.write(session_text(direction, count))
            self.sessions[direction] = path

    def target(self, direction):
        return self.pc_target if direction == "device-to-pc" else self.device_target

    def session_command(self, direction):
        return [self.options.host, "--module", self.options.module, "--device", self.device,
                "--session", self.sessions[direction],
                "--pc-dir", self.pc_source if direction == "pc-to-device" else self.pc_target]

    def cp_command(self, direction):
        source = self.device_source if direction == "device-to-pc" else self.pc_source
        return ["cp", "-r", source, self.cp_target]

    def run_session(self, direction, prefix=()):
        fresh_folder(self.target(direction))
        with open(self.transcript, "wb") as transcript:
            started = time.perf_counter()
            result = subprocess.run(list(prefix) + self.session_command(direction),
                                    stdout=transcript, stderr=subprocess.PIPE,
                                    stdin=subprocess.DEVNULL, env=self.environment,
                                    timeout=SESSION_TIMEOUT_SECONDS)
            seconds = time.perf_counter() - started
        self.check(direction, "session", result, self.target(direction))
        return seconds

    def run_cp(self, direction, prefix=()):
        shutil.rmtree(self.cp_target, ignore_errors=True)
        started = time.perf_counter()
        result = subprocess.run(list(prefix) + self.cp_command(direction), stdout=subprocess.PIPE,
                                stderr=subprocess.PIPE, stdin=subprocess.DEVNULL,
                                timeout=SESSION_TIMEOUT_SECONDS)
        seconds = time.perf_counter() - started
        self.check(direction, "cp -r", result, self.cp_target)
        return seconds

    def check(self, direction, what, result, target):
        arrived = whole_files(target)
        if result.returncode != 0 or arrived != self.count:
            sys.exit(f"host_sessions: {what} {direction} of {self.count} files: exit code "
                     f"{result.returncode}, {arrived} files arrived whole\n"
                     + result.stderr.decode("utf-8", "replace"))
        if what == "session":
            with open(self.transcript, encoding="utf-8", errors="replace") as transcript:
                done = [line for line in transcript
                        if line.startswith(("GetFiles(", "PutFiles(")) and "): 1 (done)" in line]
            if not done:
                sys.exit(f"host_sessions: the {direction} session of {self.count} files did not "
                         f"report the copy done; its transcript is {self.transcript}")

    def best_times(self, direction, rounds):
        """(best session seconds, best cp seconds), the two taking turns to go first."""
        self.run_session(direction)
        self.run_cp(direction)
        sessions, copies = [], []
        for number in range(rounds):
            if number % 2 == 0:
                sessions.append(self.run_session(direction))
                copies.append(self.run_cp(direction))
            else:
                copies.append(self.run_cp(direction))
                sessions.append(self.run_session(direction))
        return min(sessions), min(copies)

    def calls(self, direction, cp):
        """The system calls one run makes, all its threads and children counted."""
        counts = os.path.join(self.folder, "strace.txt")
        prefix = ("strace", "-f", "-c", "-o", counts)
        if cp:
            self.run_cp(direction, prefix)
        else:
            self.run_session(direction, prefix)
        with open(counts, encoding="utf-8") as summary:
            for line in summary:
                fields = line.split()
                if fields and fields[-1] == "total":
                    return int(fields[3])
        sys.exit(f"host_sessions: no total in {counts}")


def main(arguments=None):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--host", required=True)
    parser.add_argument("--module", required=True)
    parser.add_argument("--out", required=True)
    parser.add_argument("--rounds", type=int, default=DEFAULT_ROUNDS)
    parser.add_argument("--count-calls", action="store_true")
    parser.add_argument("--in", dest="parent", default=os.environ.get("TMPDIR") or "/tmp")
    parser.add_argument("--keep", action="store_true")
    options = parser.parse_args(arguments)
    options.host = os.path.abspath(options.host)
    options.module = os.path.abspath(options.module)

    count_calls = options.count_calls and shutil.which("strace") is not None
    if options.count_calls and not count_calls:
        print("host_sessions: strace is missing (Debian: strace), so no system calls are counted")

    root = tempfile.mkdtemp(prefix="trellon-bench-sessions-", dir=options.parent)
    environment = {name: value for name, value in os.environ.items()
                   if name not in UNSET_VARIABLES}
    environment["LANG"] = LOCALE
    environment["TMPDIR"] = os.path.join(root, "host-temp")
    os.makedirs(environment["TMPDIR"])
    try:
        runs = {count: Run(root, count, options, environment) for count in SIZES}
        figures = {"sizes": list(SIZES), "file_bytes": FILE_BYTES, "rounds": options.rounds,
                   "directions": {}}
        for direction in DIRECTIONS:
            by_size = {}
            for count, run in runs.items():
                session, cp = run.best_times(direction, options.rounds)
                by_size[str(count)] = {"session_ms": session * 1000.0, "cp_ms": cp * 1000.0}
                if count_calls:
                    by_size[str(count)]["session_calls"] = run.calls(direction, cp=False)
                    by_size[str(count)]["cp_calls"] = run.calls(direction, cp=True)
            figures["directions"][direction] = by_size
        with open(options.out, "w", encoding="utf-8") as out:
            json.dump(figures, out, indent=2)
    finally:
        if options.keep:
            print(f"kept: {root}")
        else:
            shutil.rmtree(root, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
