#!/usr/bin/env python3
"""Checks Trellon's distributable zip against the build that was tested.

The archive must hold exactly the files a user installs, under Plugins/Trellon/; the module and
its language and help files must be byte for byte the ones in the build's bin folder, which the
tests ran; the readme and the license must be DOS text (CRLF) with the texts of their sources,
the readme plain ASCII. Every problem found is printed; the exit code is 1 when there is any.
"""

import argparse
import os
import sys
import zipfile

FOLDER = "Plugins/Trellon/"
BUILT = ["Trellon.dll", "TrellonEng.lng", "TrellonRus.lng", "TrellonEng.hlf", "TrellonRus.hlf"]
README = "readme.txt"
LICENSE = "License.txt"
EXPECTED_NAMES = sorted(FOLDER + name for name in BUILT + [README, LICENSE])


def read_file(path, problems):
    try:
        with open(path, "rb") as source:
            return source.read()
    except OSError as problem:
        problems.append("cannot read %s: %s" % (path, problem))
        return None


def as_lines(data):
    """The text's lines without their ends, whatever the ends were."""
    lines = data.replace(b"\r\n", b"\n").split(b"\n")
    if lines and lines[-1] == b"":
        lines.pop()
    return lines


def check_dos_text(name, data, source_data, problems):
    if not data.endswith(b"\r\n"):
        problems.append("%s does not end with CRLF" % name)
    if data.count(b"\n") != data.count(b"\r\n") or data.count(b"\r") != data.count(b"\r\n"):
        problems.append("%s has line ends other than CRLF" % name)
    if source_data is not None and as_lines(data) != as_lines(source_data):
        problems.append("%s differs from its source" % name)


def check_package(package_path, bin_dir, readme_source, license_source):
    problems = []
    try:
        package = zipfile.ZipFile(package_path)
    except (OSError, zipfile.BadZipFile) as problem:
        return ["cannot open %s as a zip: %s" % (package_path, problem)]
    with package:
        names = [info.filename for info in package.infolist()]
        if sorted(names) != EXPECTED_NAMES:
            missing = sorted(set(EXPECTED_NAMES) - set(names))
            extra = sorted(set(names) - set(EXPECTED_NAMES))
            twice = sorted({name for name in names if names.count(name) > 1})
            for label, found in (("missing", missing), ("not expected", extra), ("twice", twice)):
                if found:
                    problems.append("%s: %s" % (label, ", ".join(found)))
        damaged = package.testzip()
        if damaged is not None:
            problems.append("%s fails its CRC check" % damaged)
            return problems
        present = set(names)

        for name in BUILT:
            if FOLDER + name not in present:
                continue
            built_path = os.path.join(bin_dir, name)
            built = read_file(built_path, problems)
            if built is not None and package.read(FOLDER + name) != built:
                problems.append("%s differs from %s" % (FOLDER + name, built_path))

        if FOLDER + README in present:
            readme = package.read(FOLDER + README)
            if any(byte >= 0x80 for byte in readme):
                problems.append("%s holds a byte outside ASCII" % (FOLDER + README))
            check_dos_text(FOLDER + README, readme, read_file(readme_source, problems), problems)
        if FOLDER + LICENSE in present:
            check_dos_text(FOLDER + LICENSE, package.read(FOLDER + LICENSE),
                           read_file(license_source, problems), problems)
    return problems


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--package", required=True, help="the zip to check")
    parser.add_argument("--bin-dir", required=True, help="the build's bin folder")
    parser.add_argument("--readme", required=True, help="packaging/readme.txt")
    parser.add_argument("--license", required=True, help="the LICENSE file")
    args = parser.parse_args(argv)
    problems = check_package(args.package, args.bin_dir, args.readme, args.license)
    for problem in problems:
        print("check_package: %s" % problem, file=sys.stderr)
    if problems:
        return 1
    print("check_package: %s holds the %d expected files" % (args.package, len(EXPECTED_NAMES)))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
