#!/usr/bin/env python3
"""The benchmark figures beside their goals, from one run of trellon_bench (its JSON output, the
medians of the repetitions) and, when given, the callgrind dumps of its counting run; or the
whole line-host sessions of bench/end_to_end/host_sessions.py beside cp -r.

    goals.py --results FILE.json [--dumps DIR] [--markdown]
    goals.py --sessions FILE.json [--markdown]

Each paired work gives a line of times (the plug-in's and its floor's per unit, timed in one
loop) and a line of instructions (one run of each, counted by callgrind: everything that ran,
the host's and the server's work included, as in the times). A goal on a ratio holds for both
lines. Lines whose benchmark did not run (a --benchmark_filter left it out) are left out.

Each direction of the sessions gives a line per size, the session's best time beside cp -r's,
and a line of how the larger size scales on the smaller; with counted system calls, a line of
the calls per file between the two sizes.
"""

import argparse
import glob
import json
import os
import re
import sys

# A listing at 10,000 entries, the transfer loop at every size and kind of name, the boxes per
# item, the plug-in's own part of a redrawn box; and the goals met before, kept in sight.
LISTING_SIZES = (1000, 10000, 65535)
NAME_KINDS = ("7-bit", "accented", "Russian", "250-char")
TRANSFER_COUNTS = (1, 100, 1000, 10000)
LISTING_GOALS = {"7-bit": 1.2, "accented": 1.2, "Russian": 1.2, "250-char": 1.2}
TRANSFER_GOAL = 2.0
BOXES_PER_ITEM_GOAL = 51
PROGRESS_CALL_GOAL_NS = 400
PEAK_HEAP_GOAL = 1.1
# Ten times the files in at most twelve times the time: linear, with room for the n log n of
# sorting a listing and for caches that hold less of a larger folder. And the larger session,
# start and listing included, at most four times what cp -r takes for the same folder.
SESSION_SCALING_GOAL = 12.0
SESSION_CP_GOAL = 4.0
SESSION_HEADER = ("what", "session", "cp -r", "ratio", "goal", "met")
DIRECTION_NAMES = {"device-to-pc": "device → PC", "pc-to-device": "PC → device"}
DUMP_REQUEST = re.compile(r"^desc: Trigger: Client Request: (.*)$")
TOTALS = re.compile(r"^(?:totals|summary): (\d+)")


def base_name(run_name):
    """The benchmark's name without the options Google Benchmark adds to it."""
    parts = [part for part in run_name.split("/")
             if not part.startswith(("min_time:", "min_warmup_time:", "iterations:"))]
    return "/".join(parts)


def read_results(path):
    """Benchmark name -> the median run's fields (or the one run, where there are no medians)."""
    with open(path, encoding="utf-8") as results_file:
        runs = json.load(results_file)["benchmarks"]
    results = {}
    for run in runs:
        if run.get("run_type") == "aggregate" and run.get("aggregate_name") != "median":
            continue
        name = base_name(run["run_name"])
        if run.get("error_occurred"):
            results[name] = {"error": run.get("error_message", "error")}
        elif run.get("run_type") == "aggregate" or name not in results:
            results[name] = run
    return results


def read_dumps(folder):
    """(work, side) -> instructions per unit, from the dumps the counting run wrote."""
    counts = {}
    for path in glob.glob(os.path.join(folder, "callgrind.out.*")):
        request = None
        total = None
        with open(path, encoding="utf-8", errors="replace") as dump:
            for line in dump:
                match = DUMP_REQUEST.match(line)
                if match:
                    request = match.group(1)
                match = TOTALS.match(line)
                if match:
                    total = int(match.group(1))
        if request is None or total is None or request.count("|") != 3:
            continue
        work, side, units, _ = request.split("|")
        counts[(work, side)] = total / float(units)
    return counts


def figure(value, unit, digits=1):
    if value is None:
        return ""
    if value >= 10000:
        text = f"{value:,.0f}"
    else:
        text = f"{value:,.{digits}f}"
    return f"{text} {unit}".strip()


def verdict(ratio, goal):
    if goal is None or ratio is None:
        return ""
    return "yes" if ratio <= goal else f"no ({ratio / goal - 1:+.0%})"


class Table:
    HEADER = ("what", "measure", "plug-in", "floor", "ratio", "goal", "met")

    def __init__(self, results, counts):
        self.results = results
        self.counts = counts
        self.rows = []

    def counter(self, name, key):
        run = self.results.get(name)
        if run is None or "error" in run:
            return None
        return run.get(key)

    def skipped(self, name, what):
        run = self.results.get(name)
        if run is not None and "error" in run:
            self.rows.append((what, "error", run["error"], "", "", "", "no"))
            return True
        return run is None

    def paired(self, name, what, unit, goal, floor=True):
        if self.skipped(name, what):
            return
        goal_text = f"≤ {goal:g}" if goal is not None else ""
        plugin_ns = self.counter(name, f"ns/{unit}")
        floor_ns = self.counter(name, f"floor_ns/{unit}") if floor else None
        ratio = self.counter(name, "x_floor") if floor else None
        self.rows.append((what, "time", figure(plugin_ns, f"ns/{unit}"),
                          figure(floor_ns, f"ns/{unit}"),
                          f"{ratio:.2f}" if ratio is not None else "", goal_text,
                          verdict(ratio, goal)))
        plugin_ir = self.counts.get((name, "plugin"))
        floor_ir = self.counts.get((name, "floor"))
        if plugin_ir is not None:
            ir_ratio = plugin_ir / floor_ir if floor_ir else None
            self.rows.append(("", "instructions", figure(plugin_ir, f"Ir/{unit}", 0),
                              figure(floor_ir, f"Ir/{unit}", 0),
                              f"{ir_ratio:.2f}" if ir_ratio is not None else "", goal_text,
                              verdict(ir_ratio, goal)))
        # Each side's own part: its figure less what the host and the server cost both alike.
        shared_ns = self.counter(name, f"shared_ns/{unit}")
        if shared_ns is not None and plugin_ns is not None and floor_ns is not None:
            self.own_part("own part, time", plugin_ns - shared_ns, floor_ns - shared_ns,
                          f"ns/{unit}", 1)
        shared_ir = self.counts.get((name, "shared"))
        if shared_ir is not None and plugin_ir is not None and floor_ir is not None:
            self.own_part("own part, instructions", plugin_ir - shared_ir, floor_ir - shared_ir,
                          f"Ir/{unit}", 0)

    def own_part(self, measure, plugin, floor, unit, digits):
        ratio = plugin / floor if floor > 0 else None
        self.rows.append(("", measure, figure(plugin, unit, digits), figure(floor, unit, digits),
                          f"{ratio:.2f}" if ratio is not None else "", "", ""))

    def progress_call(self, name, what, goal_ns):
        if self.skipped(name, what):
            return
        ns = self.counter(name, "ns/call")
        met = "" if goal_ns is None else ("yes" if ns <= goal_ns else
                                          f"no ({ns / goal_ns - 1:+.0%})")
        self.rows.append((what, "time", figure(ns, "ns/call"), "", "",
                          f"≤ {goal_ns} ns" if goal_ns else "", met))
        ir = self.counts.get((name, "plugin"))
        if ir is not None:
            self.rows.append(("", "instructions", figure(ir, "Ir/call", 0), "", "", "", ""))

    def boxes(self, name, what):
        if self.skipped(name, what):
            return
        per_item = self.counter(name, "boxes/item")
        per_mib = self.counter(name, "boxes/MiB")
        reports = self.counter(name, "reports/MiB")
        self.rows.append((what, "boxes", f"{per_item:.3g}/item, {per_mib:.3g}/MiB",
                          f"{reports:.3g} reports/MiB", "", f"≤ {BOXES_PER_ITEM_GOAL}/item",
                          "yes" if per_item <= BOXES_PER_ITEM_GOAL else "no"))
        ns_mib = self.counter(name, "ns/MiB")
        ns_item = self.counter(name, "ns/item")
        self.rows.append(("", "time", f"{figure(ns_item, 'ns/item')}, {figure(ns_mib, 'ns/MiB')}",
                          "", "", "", ""))
        ir = self.counts.get((name, "plugin"))
        if ir is not None:
            self.rows.append(("", "instructions", figure(ir, "Ir/item", 0), "", "", "", ""))

    def single(self, name, what, key, unit, goal=None, measure="time", floor_text=""):
        if self.skipped(name, what):
            return
        value = self.counter(name, key)
        goal_text = f"≤ {goal:g}" if goal is not None else ""
        met = "" if goal is None else ("yes" if value <= goal else "no")
        self.rows.append((what, measure, figure(value, unit, 2), floor_text, "", goal_text, met))

    def print(self, markdown):
        print_rows(self.HEADER, self.rows, markdown)


def print_rows(header, rows, markdown):
    if markdown:
        print("| " + " | ".join(header) + " |")
        print("|" + "---|" * len(header))
        for row in rows:
            print("| " + " | ".join(row) + " |")
        return
    everything = [header] + rows
    widths = [max(len(row[i]) for row in everything) for i in range(len(header))]
    for row in everything:
        print("  ".join(cell.ljust(width) for cell, width in zip(row, widths)).rstrip())


def session_rows(figures):
    """The sessions beside cp -r and beside each other, per direction."""
    small, large = figures["sizes"]
    factor = large / small
    rows = []
    for direction, by_size in figures["directions"].items():
        name = DIRECTION_NAMES.get(direction, direction)
        for count in (small, large):
            measured = by_size[str(count)]
            per_file_us = measured["session_ms"] * 1000.0 / count
            ratio = measured["session_ms"] / measured["cp_ms"]
            goal = SESSION_CP_GOAL if count == large else None
            rows.append((f"{name}, {count:,} files",
                         f"{figure(measured['session_ms'], 'ms')} "
                         f"({figure(per_file_us, 'µs/file')})",
                         figure(measured["cp_ms"], "ms"), f"{ratio:.2f} × cp -r",
                         f"≤ {goal:g} × cp -r" if goal else "", verdict(ratio, goal)))
        scaling = by_size[str(large)]["session_ms"] / by_size[str(small)]["session_ms"]
        rows.append(("", "", "", f"{scaling:.2f} × {small:,} files",
                     f"≤ {SESSION_SCALING_GOAL:g} × for {factor:g} × the files",
                     verdict(scaling, SESSION_SCALING_GOAL)))
        if "session_calls" in by_size[str(small)]:
            between = large - small
            session = (by_size[str(large)]["session_calls"] -
                       by_size[str(small)]["session_calls"]) / between
            cp = (by_size[str(large)]["cp_calls"] - by_size[str(small)]["cp_calls"]) / between
            rows.append(("  system calls per file", f"{session:.1f}", f"{cp:.1f}",
                         f"{session / cp:.2f} × cp -r", "", ""))
    return rows


def main(arguments=None):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--results", default=None)
    parser.add_argument("--dumps", default=None)
    parser.add_argument("--sessions", default=None)
    parser.add_argument("--markdown", action="store_true")
    options = parser.parse_args(arguments)
    if options.sessions:
        with open(options.sessions, encoding="utf-8") as sessions:
            print_rows(SESSION_HEADER, session_rows(json.load(sessions)), options.markdown)
        # Benchmarks are not tests: a goal missed is a figure to read, not a failure.
        return 0
    if not options.results:
        parser.error("--results or --sessions is needed")

    table = Table(read_results(options.results),
                  read_dumps(options.dumps) if options.dumps else {})
    for entries in LISTING_SIZES:
        kinds = NAME_KINDS if entries == 10000 else ("7-bit",)
        for kind in kinds:
            goal = LISTING_GOALS[kind] if entries == 10000 else None
            table.paired(f"Listing/entries:{entries}/names:{kind}",
                         f"listing, {entries:,} entries, {kind} names", "entry", goal)
    for kind in NAME_KINDS:
        for count in TRANSFER_COUNTS:
            table.paired(f"TransferLoop/items:{count}/names:{kind}",
                         f"transfer loop, {count:,} {'item' if count == 1 else 'items'}, "
                         f"{kind} names", "item", TRANSFER_GOAL)
    for name, what in (("TransferProgress/items:1000/KiB:2", "copy with progress, 1,000 × 2 KiB"),
                       ("TransferProgress/items:100/KiB:1024", "copy with progress, 100 × 1 MiB"),
                       ("TransferProgress/items:1/KiB:65536", "copy with progress, 1 × 64 MiB")):
        table.boxes(name, what)
    table.progress_call("ProgressCall/box:redrawn/host:counting",
                        "OnProgress, box redrawn, host only counting it", PROGRESS_CALL_GOAL_NS)
    table.progress_call("ProgressCall/box:redrawn/host:drawing",
                        "OnProgress, box redrawn and drawn", None)
    table.progress_call("ProgressCall/box:unchanged", "OnProgress, box unchanged", None)
    table.single("CancelCheckEmptyQueue", "CheckForCancel, empty queue", "real_time", "ns")
    table.single("Description/drives:0", "description, cached lines, 0 drives", "ns/call", "ns")
    table.single("Description/drives:26", "description, cached lines, 26 drives", "x_0_drives",
                 "× 0 drives", measure="ratio")
    table.single("ListingPeakHeap/entries:65535", "peak heap, listing 65,535 entries", "x_goal",
                 "× items and records", PEAK_HEAP_GOAL, measure="heap")
    table.print(options.markdown)
    # The benchmarks are not tests: a goal missed is a figure to read, not a failure.
    return 0


if __name__ == "__main__":
    sys.exit(main())
