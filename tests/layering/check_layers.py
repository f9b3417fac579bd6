#!/usr/bin/env python3
"""Checks that every #include of the plug-in, the stand-in host, the simulated device and the
benchmarks goes only where the rules file lets its folder go.

The rules file (layers.txt at the top of the tree) has one line per folder:

    folder: the folders its files may include, besides its own | what the folder holds

in order from the top layer to the bottom one. Both include forms are looked at, as the tree's
root is on the include path: `#include "folder/..."` and `#include <folder/...>` name the folder
they start with. A quoted include that starts with "./" or "../" is taken from the including
file's own folder (`"../fileops/x.h"` in panel/ names fileops/). Includes of a folder the rules do
not name (a system header, a generated one) and includes that leave the tree are not looked at. A
file's folder is the first component of its path below the root.

    check_layers.py [--root DIR] [--rules FILE]      the check; exit 1 with file:line per fault
    check_layers.py --diagram [--rules FILE]          the layers as the README draws them
    check_layers.py --readme FILE [--write]           FILE's drawing is the diagram (or make it so)

ROOT defaults to the tree this script lies in, FILE for --rules to ROOT/layers.txt. Bad rules exit
with 2. In the README the drawing is the fenced block right after the line README_MARK.
"""

import argparse
import os
import re
import sys

# The quoted form and the angle-bracket form, each with the path as written.
INCLUDE = re.compile(r'^\s*#\s*include\s*(?:"([^"]+)"|<([^>]+)>)')
RELATIVE_PREFIXES = ("./", "../")
SOURCE_SUFFIXES = (".cpp", ".h", ".hpp", ".cc", ".inc")
README_MARK = "<!-- drawn from layers.txt by tests/layering/check_layers.py -->"
FENCE = "```"


class RulesError(Exception):
    pass


def read_rules(path):
    """The folders in order, each with the set of folders it may include."""
    rules = []
    seen = set()
    with open(path, encoding="utf-8") as rules_file:
        for number, line in enumerate(rules_file, 1):
            text = line.split("#", 1)[0].strip()
            if not text:
                continue
            if ":" not in text:
                raise RulesError(f"{path}:{number}: expected 'folder: folders it may include'")
            folder, rest = text.split(":", 1)
            allowed, _, holds = rest.partition("|")
            folder = folder.strip()
            if not folder or folder in seen:
                raise RulesError(f"{path}:{number}: folder '{folder}' named twice or empty")
            seen.add(folder)
            rules.append((folder, allowed.split(), holds.strip()))
    for folder, allowed, _ in rules:
        for target in allowed:
            if target not in seen:
                raise RulesError(f"{path}: {folder} may include '{target}', which has no rule")
            if target == folder:
                raise RulesError(f"{path}: {folder} lists itself")
    return rules


def source_files(root, folder):
    base = os.path.join(root, folder)
    for directory, subdirectories, files in os.walk(base):
        subdirectories.sort()
        for name in sorted(files):
            if name.endswith(SOURCE_SUFFIXES):
                yield os.path.join(directory, name)


def included_folder(root, path, match):
    """The first folder below the root of what an include names, or None when it names no
    folder there (a name without one, or a path that leaves the tree)."""
    quoted, angled = match.group(1), match.group(2)
    written = (quoted if quoted is not None else angled).replace("\\", "/")
    if quoted is not None and written.startswith(RELATIVE_PREFIXES):
        base = os.path.relpath(os.path.dirname(path), root)
        written = os.path.join(base, written)
    resolved = os.path.normpath(written).replace(os.sep, "/")
    if resolved == ".." or resolved.startswith("../") or "/" not in resolved:
        return None
    return resolved.split("/", 1)[0]


def faults(root, rules):
    """Every include against the rules, as 'path:line: message'."""
    allowed = {folder: set(targets) for folder, targets, _ in rules}
    found = []
    for folder, _, _ in rules:
        for path in source_files(root, folder):
            with open(path, encoding="utf-8", errors="replace") as source:
                for number, line in enumerate(source, 1):
                    match = INCLUDE.match(line)
                    if match is None:
                        continue
                    target = included_folder(root, path, match)
                    if target is None or target == folder or target not in allowed:
                        continue
                    if target not in allowed[folder]:
                        relative = os.path.relpath(path, root)
                        found.append(f"{relative}:{number}: {folder}/ may not include {target}/ "
                                     f"({line.strip()})")
    return found


def diagram(rules):
    """The layers from the top, each with what it holds and what it may use, as the README shows
    them."""
    width = max(len(folder) for folder, _, _ in rules) + 2
    lines = []
    for folder, allowed, holds in rules:
        lines.append(f"{folder + '/':<{width}}{holds}")
        uses = ", ".join(allowed) if allowed else "nothing but the platform's own headers"
        lines.append(f"{'':<{width}}  may use: {uses}")
    return "\n".join(lines) + "\n"


def readme_drawing(text):
    """The start and end offsets of the fenced block after README_MARK, or None."""
    mark = text.find(README_MARK)
    if mark < 0:
        return None
    opening = text.find(FENCE, mark)
    if opening < 0:
        return None
    start = text.find("\n", opening) + 1
    end = text.find(FENCE, start)
    if start == 0 or end < 0:
        return None
    return start, end


def check_readme(path, rules, write):
    with open(path, encoding="utf-8") as readme:
        text = readme.read()
    place = readme_drawing(text)
    if place is None:
        print(f"check_layers: {path} has no fenced block after {README_MARK}", file=sys.stderr)
        return 1
    start, end = place
    drawn = diagram(rules)
    if text[start:end] == drawn:
        print(f"check_layers: the drawing in {path} is the rules' own")
        return 0
    if write:
        with open(path, "w", encoding="utf-8") as readme:
            readme.write(text[:start] + drawn + text[end:])
        print(f"check_layers: drew the layers into {path}")
        return 0
    print(f"check_layers: the drawing in {path} is not the rules' (--write draws it):",
          file=sys.stderr)
    sys.stderr.write(drawn)
    return 1


def main(arguments=None):
    summary = __doc__.split("\n\n", 1)[0].replace("\n", " ")
    parser = argparse.ArgumentParser(description=summary)
    here = os.path.dirname(os.path.abspath(__file__))
    parser.add_argument("--root", default=os.path.normpath(os.path.join(here, "..", "..")),
                        help="the tree to check (default: the one this script lies in)")
    parser.add_argument("--rules", default=None, help="default: ROOT/layers.txt")
    parser.add_argument("--diagram", action="store_true",
                        help="print the layers as the README draws them")
    parser.add_argument("--readme", default=None,
                        help="check that this file's drawing is the rules' own")
    parser.add_argument("--write", action="store_true", help="with --readme: redraw it")
    options = parser.parse_args(arguments)
    rules_path = options.rules or os.path.join(options.root, "layers.txt")
    try:
        rules = read_rules(rules_path)
    except (OSError, RulesError) as error:
        print(f"check_layers: {error}", file=sys.stderr)
        return 2
    if options.diagram:
        sys.stdout.write(diagram(rules))
        return 0
    if options.readme:
        return check_readme(options.readme, rules, options.write)
    found = faults(options.root, rules)
    for fault in found:
        print(fault)
    if found:
        print(f"check_layers: {len(found)} includes against {rules_path}", file=sys.stderr)
        return 1
    print(f"check_layers: every include keeps to {os.path.relpath(rules_path, options.root)}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
