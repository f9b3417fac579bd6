#!/usr/bin/env python3
"""Packs Trellon's distributable zip: the module, its language and help files, readme and license.

The archive holds one folder, Plugins/Trellon/, so that unpacking it into Far's folder puts the
plug-in where Far looks for it. The module and the language and help files go in byte for byte as
the build made them, so the zip carries exactly what the tests ran. The readme and the license are
kept with LF line ends in the source tree and go in as DOS text (CRLF), the way Windows' own
viewers expect it; the readme must be plain ASCII, since it is read in whatever code page the
user's console or editor has.
"""

import argparse
import os
import sys
import tempfile
import time
import zipfile

PACKAGE_FOLDER = "Plugins/Trellon/"

# Archive name -> file name in the build's bin folder.
BUILT_FILES = [
    ("Trellon.dll", "Trellon.dll"),
    ("TrellonEng.lng", "TrellonEng.lng"),
    ("TrellonRus.lng", "TrellonRus.lng"),
    ("TrellonEng.hlf", "TrellonEng.hlf"),
    ("TrellonRus.hlf", "TrellonRus.hlf"),
]
README_NAME = "readme.txt"
LICENSE_NAME = "License.txt"

# What a file extracted from the archive gets on a system that keeps Unix permissions.
FILE_MODE = 0o644


class PackageError(Exception):
    pass


def read_bytes(path):
    try:
        with open(path, "rb") as source:
            return source.read()
    except OSError as problem:
        raise PackageError("cannot read %s: %s" % (path, problem))


def dos_text(path, ascii_only):
    data = read_bytes(path)
    if ascii_only and any(byte >= 0x80 for byte in data):
        raise PackageError("%s holds a byte outside ASCII" % path)
    if b"\r" in data.replace(b"\r\n", b""):
        raise PackageError("%s holds a carriage return that ends no line" % path)
    lines = data.replace(b"\r\n", b"\n").split(b"\n")
    if lines and lines[-1] == b"":
        lines.pop()
    return b"".join(line + b"\r\n" for line in lines)


def package_entries(bin_dir, readme, license_file):
    entries = [(PACKAGE_FOLDER + name, read_bytes(os.path.join(bin_dir, built)))
               for name, built in BUILT_FILES]
    entries.append((PACKAGE_FOLDER + README_NAME, dos_text(readme, ascii_only=True)))
    entries.append((PACKAGE_FOLDER + LICENSE_NAME, dos_text(license_file, ascii_only=False)))
    return entries


def write_package(path, entries):
    folder = os.path.dirname(os.path.abspath(path))
    os.makedirs(folder, exist_ok=True)
    handle, temporary = tempfile.mkstemp(dir=folder, prefix=".tmp-", suffix=".zip")
    os.close(handle)
    date_time = package_time()
    try:
        with zipfile.ZipFile(temporary, "w", compression=zipfile.ZIP_DEFLATED) as package:
            for name, data in entries:
                info = zipfile.ZipInfo(name, date_time=date_time)
                info.compress_type = zipfile.ZIP_DEFLATED
                info.external_attr = (0o100000 | FILE_MODE) << 16
                package.writestr(info, data)
        os.chmod(temporary, FILE_MODE)
        os.replace(temporary, path)
    except BaseException:
        if os.path.exists(temporary):
            os.unlink(temporary)
        raise


def package_time():
    """The files' date in the archive: SOURCE_DATE_EPOCH when set, so that builds can repeat."""
    epoch = os.environ.get("SOURCE_DATE_EPOCH")
    moment = time.gmtime(int(epoch)) if epoch and epoch.isdigit() else time.localtime()
    # A zip date cannot lie before 1980.
    return max(tuple(moment[:6]), (1980, 1, 1, 0, 0, 0))


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--output", required=True, help="path of the zip to write")
    parser.add_argument("--bin-dir", required=True, help="the build's bin folder")
    parser.add_argument("--readme", required=True, help="packaging/readme.txt")
    parser.add_argument("--license", required=True, help="the LICENSE file")
    args = parser.parse_args(argv)
    try:
        entries = package_entries(args.bin_dir, args.readme, args.license)
    except PackageError as problem:
        print("make_package: error: %s" % problem, file=sys.stderr)
        return 1
    write_package(args.output, entries)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
