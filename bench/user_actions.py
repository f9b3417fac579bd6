#!/usr/bin/env python3
"""Server calls per user action, on the simulated device over a slow link.

Each action is played by the stand-in host as Far plays it (the line host's commands make the
calls Far makes, the description after every listing included), with the plug-in's trace on.
The trace has a line for every call of the device server, of the enumerators it hands out and
of the record objects: the lines an action adds are its calls. Each action runs twice, once
without its own commands, so that what the setting-up and the quitting cost is left out; the
time is the trace's own, from the last call before the action to its last call.

The fewest calls an action needs are set beside it, each with the reason it cannot do with less.
"""

import argparse
import datetime
import os
import re
import shutil
import subprocess
import sys
import tempfile

LATENCY_MS = 5
SMALL_FILES = 100
SMALL_FILE_BYTES = 2048
TIME_STAMP = re.compile(r"^(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3})Z (.*)$")
ENUMERATOR = re.compile(r"enumerator=#(\d+)")
OBJECT_CALL = re.compile(r"^#(\d+)\.(\w+)\(")

# The demo device has two drives; the folders below are added to it for the actions.
DRIVES = 2
MY_DOCUMENTS_ENTRIES = 3
ROOT_ENTRIES = 4  # C:\ with My Documents, Program Files, and the two folders added

# What any listing costs at least: the listing call; Reset, Next and Release on its enumerator;
# one record per entry; and the description Far asks for right after it, which reads the
# machine information afresh (one call and its record), as the information panel's rules have
# it after every listing, the drives' free space not.
def listing(entries):
    return (1 + 1, 3, entries + 1)


def plus(*counts):
    return tuple(sum(part[i] for part in counts) for i in range(3))


# Each action: its name, the commands that bring the panel to where it starts, its own
# commands, and its fewest calls as (server, enumerator, record).
ACTIONS = [
    ("open the panel", [], ["open"],
     # The drive letters, each drive and its record; the machine information for the
     # description Far asks for before the first listing, and again for the one after it.
     (1 + DRIVES + 2, 0, DRIVES + 2)),
    ("enter a folder", ["open", "enter C:"], ["enter My Documents"],
     listing(MY_DOCUMENTS_ENTRIES)),
    ("go up", ["open", "enter C:", "enter My Documents"], ["up"], listing(ROOT_ENTRIES)),
    ("Ctrl+\\", ["open", "enter C:", "enter My Documents"], ["root"],
     # The drive list is the one read when the panel opened; the description as ever.
     (1, 0, 1)),
    ("F5 of one file", ["open", "enter C:", "enter My Documents"],
     ["copy Notes.txt", "answer 1"],
     # The copy, then Far reads the panel again.
     plus((1, 0, 0), listing(MY_DOCUMENTS_ENTRIES))),
    (f"F5 of {SMALL_FILES} small files", ["open", "enter C:", "enter Small", "select all"],
     ["copy", "answer 1"], plus((SMALL_FILES, 0, 0), listing(SMALL_FILES))),
    ("F8 of a folder", ["open", "enter C:"], ["delete Old", "answer 1", "answer 1"],
     # Whether it holds anything (a listing, its enumerator let go), the removal, the reread.
     plus((2, 1, 0), listing(ROOT_ENTRIES - 1))),
    ("Ctrl+L", ["open", "enter C:"], ["info panel"],
     # The information panel's first description reads every drive afresh.
     (DRIVES, 0, DRIVES)),
    ("Shift+F3, no information panel", ["open", "enter C:"], ["key shift+f3"],
     # Nothing shows the properties: they are read by the next description that shows them.
     (0, 0, 0)),
    ("Shift+F3, information panel", ["open", "enter C:", "info panel"], ["key shift+f3"],
     # The machine information and every drive, read again on the user's word for the
     # information panel that the plug-in has Far redraw.
     (1 + DRIVES, 0, 1 + DRIVES)),
]


def make_device(source, folder, latency_ms):
    device = os.path.join(folder, "device")
    shutil.copytree(source, device)
    if latency_ms > 0:
        # The demo's settings end in its [link] section.
        with open(os.path.join(device, "device.toml"), "a", encoding="utf-8") as settings:
            settings.write(f"\n# Added by the benchmark: a link that waits at every call.\n"
                           f"call_latency_ms = {latency_ms}\n")
    small = os.path.join(device, "C", "Small")
    os.makedirs(small)
    for i in range(SMALL_FILES):
        with open(os.path.join(small, f"file{i:03}.txt"), "wb") as data:
            data.write(bytes((i + j) % 251 for j in range(SMALL_FILE_BYTES)))
    old = os.path.join(device, "C", "Old")
    os.makedirs(old)
    for name in ("a.txt", "b.txt"):
        with open(os.path.join(old, name), "wb") as data:
            data.write(b"old\r\n")
    return device


def run_session(host, module, device, commands, folder):
    """The trace's calls of one session: (time, text) each, without the header."""
    work = tempfile.mkdtemp(dir=folder)
    session = os.path.join(work, "actions.session")
    trace = os.path.join(work, "trace.txt")
    pc = os.path.join(work, "pc")
    os.makedirs(pc)
    run_device = os.path.join(work, "device")
    shutil.copytree(device, run_device)
    with open(session, "w", encoding="utf-8") as script:
        script.write("progress none\n" + "".join(c + "\n" for c in commands) + "quit\n")
    result = subprocess.run([host, "--module", module, "--device", run_device, "--session",
                             session, "--pc-dir", pc, "--trace", trace],
                            stdout=subprocess.PIPE, stderr=subprocess.STDOUT, check=False)
    if result.returncode != 0:
        raise RuntimeError("the session failed:\n" + result.stdout.decode(errors="replace"))
    calls = []
    with open(trace, encoding="latin-1") as lines:
        for line in lines:
            match = TIME_STAMP.match(line.rstrip("\r\n"))
            if match and not match.group(2).startswith("trace started"):
                stamp = datetime.datetime.fromisoformat(match.group(1))
                calls.append((stamp, match.group(2)))
    shutil.rmtree(work)
    return calls


def quit_start(calls):
    """Where the way out begins: the last Disconnect."""
    for index in range(len(calls) - 1, -1, -1):
        if calls[index][1].startswith("Disconnect("):
            return index
    return len(calls)


def counted(calls, all_calls):
    """(server, enumerator, record) calls among `calls`."""
    enumerators = set()
    for _, text in all_calls:
        match = ENUMERATOR.search(text)
        if match:
            enumerators.add(match.group(1))
    server = enumerator = record = 0
    for _, text in calls:
        match = OBJECT_CALL.match(text)
        if match is None:
            server += 1
        elif match.group(1) in enumerators:
            enumerator += 1
        else:
            record += 1
    return (server, enumerator, record)


def measure(host, module, device, setup, own, folder):
    before = run_session(host, module, device, setup, folder)
    after = run_session(host, module, device, setup + own, folder)
    start = quit_start(before)
    end = quit_start(after)
    calls = after[start:end]
    counts = counted(calls, after)
    if not calls:
        return counts, 0.0, calls
    since = after[start - 1][0] if start > 0 else calls[0][0]
    return counts, (calls[-1][0] - since).total_seconds() * 1000, calls


def main(arguments=None):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--host", required=True)
    parser.add_argument("--module", required=True)
    parser.add_argument("--device", required=True, help="the demo device's folder")
    parser.add_argument("--latency-ms", type=int, default=LATENCY_MS)
    parser.add_argument("--show-calls", action="store_true",
                        help="also list each action's calls as the trace has them")
    options = parser.parse_args(arguments)

    folder = tempfile.mkdtemp(prefix="trellon-actions-")
    try:
        device = make_device(options.device, folder, options.latency_ms)
        rows = []
        for name, setup, own, fewest in ACTIONS:
            counts, ms, calls = measure(options.host, options.module, device, setup, own, folder)
            if options.show_calls:
                print(f"{name}:")
                for _, text in calls:
                    print("    " + text[:100])
            extra = sum(counts) - sum(fewest)
            # Fewer calls than the fewest would mean that the action was not played whole.
            met = "yes" if counts == fewest else (f"no (+{extra})" if extra > 0 else "fewer?")
            rows.append((name, "/".join(map(str, counts)), "/".join(map(str, fewest)),
                         f"{ms:,.0f} ms", met))
    finally:
        shutil.rmtree(folder, ignore_errors=True)

    header = ("action", "calls (server/enumerator/record)", "fewest",
              f"time, {options.latency_ms} ms link", "at fewest")
    widths = [max(len(row[i]) for row in [header] + rows) for i in range(len(header))]
    print(f"server calls per user action (the demo device, {options.latency_ms} ms per call)")
    for row in [header] + rows:
        print("  ".join(cell.ljust(width) for cell, width in zip(row, widths)).rstrip())
    return 0


if __name__ == "__main__":
    sys.exit(main())
