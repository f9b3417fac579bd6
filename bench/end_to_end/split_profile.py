#!/usr/bin/env python3
"""Splits the callgrind dumps of trellon_bench_e2e's measured steps by whose work they are.

Two views of each step, in instructions (Ir) and system calls:

- exclusive: every instruction where it ran, by module and, within the plug-in module and the
  program, by source folder; the rows add up to the step's whole;
- on whose behalf: the step split at the calls that cross from one party to another (the
  program calls the plug-in's exports; the plug-in calls the device through its COM interfaces
  and the host through its services; the device calls the plug-in back with progress), so that
  the plug-in's share holds its own code and what it calls in the platform layer and libc, and
  the device's share holds the simulator's code and the file system work it asks for.

    split_profile.py --source ROOT [--functions N] DUMP...
"""

import argparse
import os
import re
import sys
from collections import defaultdict

PROGRAM = "trellon_bench_e2e"
PLUGIN_MODULE = "Trellon.so"
PLATFORM_MODULE = "libtrellon_platform.so"
PLUGIN_FOLDERS = ("exports", "panel", "fileops", "hostlink", "device", "far")
HOST_FOLDERS = ("bench", "host")
# The simulator, and the servers' shared skeleton (device/), whose templates the simulator's code
# instantiates inside the program: in the plug-in's module device/ stays the plug-in's.
DEVICE_FOLDERS = ("sim", "device")
# Far calls these; a call from outside into any other function of the plug-in is a callback.
PLUGIN_EXPORTS = {
    "SetStartupInfo", "GetPluginInfo", "OpenPlugin", "ClosePlugin", "GetFindData",
    "FreeFindData", "GetOpenPluginInfo", "SetDirectory", "GetFiles", "PutFiles", "DeleteFiles",
    "MakeDirectory", "ProcessKey", "ProcessEvent", "ExitFAR", "GetMinFarVersion"}

# The exclusive view's rows, in the order shown.
EXCLUSIVE_ROWS = [
    *(f"{PLUGIN_MODULE}  {folder}/" for folder in PLUGIN_FOLDERS),
    f"{PLUGIN_MODULE}  library code from headers",
    f"{PROGRAM}  sim/",
    f"{PROGRAM}  library code from headers",
    f"{PROGRAM}  bench/ host/",
    PLATFORM_MODULE,
    "libc.so.6",
    "libstdc++.so.6",
    "other: ld.so, iconv's code-page modules, libm, libgcc",
]
BEHALF_PLUGIN = "plug-in: its code, and the platform layer and libc for it"
BEHALF_DEVICE = "device: sim/, and the platform layer, libc, system calls for it"
BEHALF_HOST = "host services: the drawing host's boxes, texts, path helpers"
BEHALF_DRIVER = "the program around the exports"
LABEL_WIDTH = 66

NAME_REFERENCE = re.compile(r"^\((\d+)\)(?: (.*))?$")
# measured_step.cpp names each dump "<step>/<units>/<unit word>".
TRIGGER = re.compile(r"^desc: Trigger: Client Request: ([^/]+)/(\d+)/(.+)$")
COST_LINE_START = "0123456789+-*"
# Which table of compressed names each key's "(id) name" belongs to.
NAME_TABLE = {"ob": "ob", "cob": "ob", "fl": "fl", "fi": "fl", "fe": "fl", "cfi": "fl",
              "cfl": "fl", "fn": "fn", "cfn": "fn"}


class Dump:
    """One dump: exclusive costs by (module, source file, defining file, function), and the
    inclusive costs of calls between functions, each named (module, defining file, name)."""

    def __init__(self, path):
        self.path = path
        self.step = os.path.basename(path)
        self.units = 0
        self.unit_word = "unit"
        self.events = []
        self.summary = None
        self.self_cost = {}
        self.calls = {}
        self._read(path)

    def event(self, costs, name):
        return costs[self.events.index(name)] if name in self.events else 0

    def whole(self, name):
        return self.event(self.summary, name)

    def _costs(self, table, key):
        if key not in table:
            table[key] = [0] * len(self.events)
        return table[key]

    def _read(self, path):
        names = {"ob": {}, "fl": {}, "fn": {}}
        position_columns = 1
        module = source = function_file = function = None
        callee = {}
        call_pending = False

        def resolve(key, value):
            match = NAME_REFERENCE.match(value)
            if not match:
                return value
            table = names[NAME_TABLE[key]]
            if match.group(2) is not None:
                table[match.group(1)] = match.group(2)
            return table.get(match.group(1), value)

        with open(path, encoding="utf-8", errors="replace") as dump:
            for line in dump:
                line = line.rstrip("\n")
                if not line or line.startswith("#"):
                    continue
                if line[0] in COST_LINE_START:
                    if function is None:
                        continue
                    costs = [int(v) for v in line.split()[position_columns:]]
                    if call_pending:
                        target = (callee.get("ob", module), callee.get("fl", source),
                                  callee.get("fn"))
                        total = self._costs(self.calls,
                                            ((module, function_file, function), target))
                        call_pending = False
                        callee = {}
                    else:
                        total = self._costs(self.self_cost,
                                            (module, source, function_file, function))
                    for i, cost in enumerate(costs[:len(self.events)]):
                        total[i] += cost
                    continue
                trigger = TRIGGER.match(line)
                if trigger:
                    self.step, self.units, self.unit_word = \
                        trigger.group(1), int(trigger.group(2)), trigger.group(3)
                    continue
                key, _, value = line.partition("=")
                if key == "ob":
                    module = resolve(key, value)
                elif key == "fl":
                    source = function_file = resolve(key, value)
                elif key in ("fi", "fe"):
                    source = resolve(key, value)
                elif key == "fn":
                    function = resolve(key, value)
                    source = function_file
                elif key in ("cob", "cfi", "cfl", "cfn"):
                    callee[NAME_TABLE[key]] = resolve(key, value)
                elif key == "calls":
                    call_pending = True
                elif line.startswith("events:"):
                    self.events = line.split(":", 1)[1].split()
                elif line.startswith("positions:"):
                    position_columns = len(line.split(":", 1)[1].split())
                elif line.startswith("summary:"):
                    self.summary = [int(v) for v in line.split(":", 1)[1].split()]
        if self.summary is None:
            sys.exit(f"split_profile: {path} has no summary line")


class Parties:
    """Who a function is, by its module and the file that defines it."""

    def __init__(self, source_root):
        self.source_root = source_root

    @staticmethod
    def module_name(module):
        return os.path.basename(module or "?")

    def folder(self, file):
        """The project folder ("exports", "sim", ...) that holds `file`; None for a file outside
        the project (a library header compiled into our code, libc's own sources)."""
        if not file or not os.path.isabs(file):
            return None
        relative = os.path.relpath(file, self.source_root)
        return None if relative.startswith("..") else relative.split(os.sep, 1)[0]

    def party(self, module, file):
        name = self.module_name(module)
        if name == PLUGIN_MODULE:
            return "plug-in"
        if name != PROGRAM:
            return "library"
        folder = self.folder(file)
        if folder in DEVICE_FOLDERS:
            return "device"
        if folder in HOST_FOLDERS:
            return "host"
        return "program library code"

    def exclusive_row(self, module, file):
        name = self.module_name(module)
        folder = self.folder(file)
        if name == PLUGIN_MODULE:
            return (f"{PLUGIN_MODULE}  {folder}/" if folder in PLUGIN_FOLDERS
                    else f"{PLUGIN_MODULE}  library code from headers")
        if name == PROGRAM:
            if folder in DEVICE_FOLDERS:
                return f"{PROGRAM}  sim/"
            if folder in HOST_FOLDERS:
                return f"{PROGRAM}  bench/ host/"
            return f"{PROGRAM}  library code from headers"
        if name == PLATFORM_MODULE:
            return PLATFORM_MODULE
        if name.startswith("libc.so"):
            return "libc.so.6"
        if name.startswith("libstdc++"):
            return "libstdc++.so.6"
        return EXCLUSIVE_ROWS[-1]


def add(total, costs):
    for i, cost in enumerate(costs):
        total[i] += cost


def exclusive_split(dump, parties):
    rows = {label: [0] * len(dump.events) for label in EXCLUSIVE_ROWS}
    for (module, file, _, _), costs in dump.self_cost.items():
        add(rows[parties.exclusive_row(module, file)], costs)
    return list(rows.items())


def behalf_split(dump, parties):
    """The program's calls into the exports hold everything below them. Taken out of them: the
    calls into the device (from the plug-in through its interfaces, or from the platform layer's
    class table) and the plug-in's calls into the host's services. Given back: the device's
    calls into the plug-in (its progress sink), which run inside the device's calls."""
    n = len(dump.events)
    exports, device, callbacks, host, unplaced = ([0] * n for _ in range(5))
    for ((caller_module, caller_file, _), (callee_module, callee_file, callee)), costs in \
            dump.calls.items():
        caller = parties.party(caller_module, caller_file)
        target = parties.party(callee_module, callee_file)
        if target == "plug-in" and caller != "plug-in":
            add(exports if callee in PLUGIN_EXPORTS else callbacks, costs)
        elif target == "device" and parties.module_name(caller_module) != PROGRAM:
            add(device, costs)
        elif caller == "plug-in" and target == "host":
            add(host, costs)
        elif caller == "plug-in" and target == "program library code":
            add(unplaced, costs)
    if any(unplaced):
        print(f"split_profile: {dump.step}: the plug-in called library code inside the program "
              f"({unplaced[0]:,} Ir), counted as the plug-in's", file=sys.stderr)
    plugin = [exports[i] - device[i] + callbacks[i] - host[i] for i in range(n)]
    device_only = [device[i] - callbacks[i] for i in range(n)]
    driver = [dump.summary[i] - exports[i] for i in range(n)]
    return [(BEHALF_PLUGIN, plugin), (BEHALF_DEVICE, device_only), (BEHALF_HOST, host),
            (BEHALF_DRIVER, driver)]


def millions(value):
    return f"{value / 1e6:,.2f} M"


def print_table(title, dumps, splits):
    print(title)
    header = f"  {'':<{LABEL_WIDTH}}"
    for dump in dumps:
        header += f"{dump.step + ' Ir':>16}{'share':>9}{'syscalls':>10}"
    print(header)
    for index, (label, _) in enumerate(splits[0]):
        line = f"  {label:<{LABEL_WIDTH}}"
        for dump, rows in zip(dumps, splits):
            costs = rows[index][1]
            ir = dump.event(costs, "Ir")
            line += f"{millions(ir):>16}{100.0 * ir / dump.whole('Ir'):>8.2f}%"
            line += f"{dump.event(costs, 'sysCount'):>10,}"
        print(line)
    line = f"  {'whole step':<{LABEL_WIDTH}}"
    for dump in dumps:
        line += f"{millions(dump.whole('Ir')):>16}{100.0:>8.2f}%{dump.whole('sysCount'):>10,}"
    print(line)
    print()


def print_per_unit(dumps, splits):
    print("per unit of work")
    for dump, rows in zip(dumps, splits):
        if dump.units <= 0:
            continue
        by_label = dict(rows)
        plugin = dump.event(by_label[BEHALF_PLUGIN], "Ir")
        device = dump.event(by_label[BEHALF_DEVICE], "Ir")
        print(f"  {dump.step:<8} {dump.units:>6,} x {dump.unit_word:<6}"
              f"  plug-in {plugin / dump.units:>9,.0f} Ir/{dump.unit_word}"
              f"   device {device / dump.units:>11,.0f} Ir/{dump.unit_word}"
              f"   plug-in's share {100.0 * plugin / dump.whole('Ir'):.2f} %")
    print()


def print_functions(dumps, parties, count):
    for dump in dumps:
        by_function = defaultdict(int)
        for (module, _, _, function), costs in dump.self_cost.items():
            by_function[(parties.module_name(module), function)] += dump.event(costs, "Ir")
        print(f"{dump.step}: the {count} functions with the most exclusive instructions")
        ranked = sorted(by_function.items(), key=lambda item: -item[1])[:count]
        for (module, function), ir in ranked:
            print(f"  {millions(ir):>12}  {module:<24} {function[:100]}")
        print()


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--source", required=True, help="the source tree's root")
    parser.add_argument("--functions", type=int, default=0, metavar="N",
                        help="also list each step's N functions with the most instructions")
    parser.add_argument("dumps", nargs="+")
    arguments = parser.parse_args()

    parties = Parties(os.path.realpath(arguments.source))
    dumps = [Dump(path) for path in arguments.dumps]
    for dump in dumps:
        if "Ir" not in dump.events:
            sys.exit(f"split_profile: {dump.path} counts no instructions")
    behalf = [behalf_split(dump, parties) for dump in dumps]
    print_table("exclusive: where the instructions ran, by module and source folder", dumps,
                [exclusive_split(dump, parties) for dump in dumps])
    print_table("on whose behalf: split where calls cross between the parties", dumps, behalf)
    print_per_unit(dumps, behalf)
    if arguments.functions > 0:
        print_functions(dumps, parties, arguments.functions)


if __name__ == "__main__":
    main()
