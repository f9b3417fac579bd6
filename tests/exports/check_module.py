#!/usr/bin/env python3
"""Checks that Trellon.dll is a module Far Manager 1.70 can load.

Far looks the entry points up by their plain names, so each of the sixteen must be exported
undecorated (a stdcall name keeps its "@N" unless the .def file maps it, and a cdecl one gets a
leading "_"). Nothing else may be exported. Far loads the DLL on its own, so it may import only
DLLs that every Windows has: a mingw runtime DLL (libstdc++, libgcc, winpthread) missing beside it
makes the load fail.

    check_module.py [--objdump PROGRAM] MODULE.dll
    check_module.py --dump OBJDUMP_OUTPUT.txt

The second form checks saved `objdump -p` output; the self-test uses it on canned excerpts.
Exit code 0 when the module is fit, 1 when it is not (each problem on a line), 2 on usage errors.
"""

import argparse
import re
import subprocess
import sys
from dataclasses import dataclass, field

REQUIRED_EXPORTS = frozenset({
    "SetStartupInfo", "GetPluginInfo", "OpenPlugin", "ClosePlugin", "GetFindData",
    "FreeFindData", "GetOpenPluginInfo", "SetDirectory", "GetFiles", "PutFiles",
    "DeleteFiles", "MakeDirectory", "ProcessKey", "ProcessEvent", "ExitFAR",
    "GetMinFarVersion",
})

# Compared without case, as Windows compares module names.
SYSTEM_DLLS = frozenset({
    "kernel32.dll", "user32.dll", "ole32.dll", "oleaut32.dll", "advapi32.dll", "msvcrt.dll",
})
SYSTEM_DLL_PATTERNS = (re.compile(r"^api-ms-win-[a-z0-9-]+\.dll$"),)

# Far 1.70 is a 32-bit program and loads only 32-bit modules.
EXPECTED_FORMAT = "pei-i386"

_FORMAT_LINE = re.compile(r"file format (\S+)")
_DLL_NAME_LINE = re.compile(r"^\s*DLL Name:\s*(\S+)")
_EXPORT_COUNTS_START = "Number in:"
_EXPORT_ADDRESSES_START = "Table Addresses"
_EXPORT_COUNT_LINE = re.compile(r"^\s*Export Address Table\s+([0-9a-fA-F]+)\s*$")
_NAME_TABLE_START = "[Ordinal/Name Pointer] Table"
_NAME_TABLE_ENTRY = re.compile(r"^\s*\[\s*\d+\]\s+(\S+)")
# "_Name", "Name@12" and "_Name@12" are the decorations a C or stdcall name can get.
_DECORATED = re.compile(r"^_?(?P<base>[A-Za-z][A-Za-z0-9]*?)(?:@\d+)?$")


@dataclass
class ModuleTables:
    file_format: str = ""
    export_names: list = field(default_factory=list)
    export_count: int = 0
    imported_dlls: list = field(default_factory=list)


def parse_objdump(text):
    """Reads the file format, the export names and count, and the imported DLLs."""
    tables = ModuleTables()
    in_name_table = False
    in_counts = False
    for line in text.splitlines():
        if not tables.file_format:
            match = _FORMAT_LINE.search(line)
            if match:
                tables.file_format = match.group(1)
                continue
        if in_name_table:
            match = _NAME_TABLE_ENTRY.match(line)
            if match:
                tables.export_names.append(match.group(1))
                continue
            in_name_table = False
        if line.strip() == _NAME_TABLE_START:
            in_name_table = True
            continue
        match = _DLL_NAME_LINE.match(line)
        if match:
            tables.imported_dlls.append(match.group(1))
            continue
        if line.strip() == _EXPORT_COUNTS_START:
            in_counts = True
            continue
        if in_counts:
            # "Table Addresses" below repeats the label with an address; only the count is wanted.
            if line.strip() == _EXPORT_ADDRESSES_START:
                in_counts = False
                continue
            match = _EXPORT_COUNT_LINE.match(line)
            if match:
                tables.export_count = int(match.group(1), 16)
                in_counts = False
    return tables


def is_system_dll(name):
    lowered = name.lower()
    return lowered in SYSTEM_DLLS or any(p.match(lowered) for p in SYSTEM_DLL_PATTERNS)


def find_problems(tables):
    """Every reason Far could not use the module, one text each; empty when it is fit."""
    problems = []
    if tables.file_format != EXPECTED_FORMAT:
        problems.append(f"file format is '{tables.file_format or 'unknown'}', "
                        f"not {EXPECTED_FORMAT} (32-bit Windows)")

    present = set()
    for name in tables.export_names:
        if name in REQUIRED_EXPORTS:
            present.add(name)
            continue
        match = _DECORATED.match(name)
        if match and match.group("base") in REQUIRED_EXPORTS:
            # Reported once, as decorated, rather than again as missing.
            present.add(match.group("base"))
            problems.append(f"export '{name}' is decorated; Far looks up '{match.group('base')}'")
        else:
            problems.append(f"unexpected export '{name}'")
    for name in sorted(REQUIRED_EXPORTS - present):
        problems.append(f"missing export '{name}'")

    unnamed = tables.export_count - len(tables.export_names)
    if unnamed > 0:
        problems.append(f"{unnamed} export(s) by ordinal only, without a name")

    for dll in tables.imported_dlls:
        if not is_system_dll(dll):
            problems.append(f"imports '{dll}', which is not a system DLL")
    return problems


def run_objdump(objdump, module):
    try:
        result = subprocess.run([objdump, "-p", module], capture_output=True, text=True,
                                check=False)
    except OSError as error:
        sys.exit(f"check_module: cannot run {objdump}: {error}")
    if result.returncode != 0:
        sys.exit(f"check_module: {objdump} -p {module} failed:\n{result.stderr}")
    return result.stdout


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--objdump", default="i686-w64-mingw32-objdump")
    source = parser.add_mutually_exclusive_group(required=True)
    source.add_argument("module", nargs="?", help="the DLL to check")
    source.add_argument("--dump", help="saved output of objdump -p to check instead")
    args = parser.parse_args(argv)

    if args.dump:
        with open(args.dump, encoding="utf-8") as dump:
            text = dump.read()
        subject = args.dump
    else:
        text = run_objdump(args.objdump, args.module)
        subject = args.module

    problems = find_problems(parse_objdump(text))
    for problem in problems:
        print(f"{subject}: {problem}")
    if problems:
        return 1
    print(f"{subject}: the {len(REQUIRED_EXPORTS)} entry points, undecorated, nothing else; "
          f"only system DLLs imported")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
