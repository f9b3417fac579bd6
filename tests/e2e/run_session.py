#!/usr/bin/env python3
"""Runs one end-to-end session through the stand-in host and compares its transcript.

The host plays NAME.session against a fresh copy of a device folder whose files all carry one
fixed time, so that listings do not depend on when the tree was checked out; its standard output
must equal NAME.transcript byte for byte. The demo device is made from the source tree by
sim/demo_device.py, as scripts/run makes it, never copied from a folder a host has run on. A
session's first comment lines may set:

    # language: Russian        the host's --language
    # locale: ru_RU.UTF-8      LANG for the run (the code pages follow it, under wine too)
    # expect-exit: 1           the host's exit code (default 0)
    # device: faulty           the device copied is devices/faulty beside the session (default:
                               a fresh demo device)
    # pc: documents            the PC folder starts as a copy of pc/documents (default: empty)
    # faults: fail = { FileCopy = 5 }   a line of the device's [faults] settings (may repeat)
    # trace: trace.txt         the host's --trace, a path in the work folder ('/' between names);
                               the transcript then ends with what the file holds, each line's
                               time stamp masked, or says that there is no such file

Each run has a work folder holding the device copy, the PC folder ("pc") and the folder for the
files F3 and F4 fetch ("temp"). Drive P: stands for the work folder, natively through a wine-style
dosdevices link of the host's own and under wine in the build's prefix, so that every path the
plug-in is given reads P:\\pc\\... on every run and both targets.

The host's system temporary folder is one of the run's own ("host-temp", as TMPDIR): a session
fails when the host leaves anything there, such as a PC folder or a viewer's folder it did not
remove. Under wine the host's temporary folder is the prefix's, and a session fails when it
leaves a folder of the host's names there (wine_temp.py).

With TRELLON_E2E_REGENERATE=1 the transcript is written instead of compared; read it before
committing it.
"""
import argparse
import difflib
import os
import re
import shutil
import subprocess
import sys
import tempfile

# The demo device comes from the source tree this runner is part of.
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir, os.pardir,
                                "sim"))
import demo_device  # noqa: E402
import wine_temp  # noqa: E402

# 2006-03-28 12:00:00 UTC, the time every file of the device copy carries.
FIXED_TIME = 1143547200
HEADER_KEYS = ("language", "locale", "expect-exit", "device", "pc", "trace")
REPEATED_HEADER_KEYS = ("faults",)
DEVICE_SETTINGS = "device.toml"
DEFAULT_LOCALE = "C.UTF-8"
LOCALE_OVERRIDES = ("LC_ALL", "LC_CTYPE", "LC_MESSAGES")
TIMEOUT_SECONDS = 120
# The drive that stands for the work folder, and its spelling in a wine prefix.
WORK_DRIVE = "P:"
WORK_DRIVE_LINK = "p:"
# What scripts/wine-run leaves in a prefix once it is ready to use.
PREFIX_READY_MARK = ".trellon-prefix-ready"
DEVICE_FIXTURES = "devices"
PC_FIXTURES = "pc"
# A trace line starts with the time its call returned, in UTC; the transcript shows it masked.
TRACE_TIME_STAMP = re.compile(rb"^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z ")
TRACE_TIME_MASK = b"<time> "
TRACE_LINE_END = b"\r\n"


def read_header(session_path):
    settings = {}
    with open(session_path, encoding="utf-8") as session:
        for line in session:
            line = line.strip()
            if not line.startswith("#"):
                break
            key, _, value = line[1:].partition(":")
            if key.strip() in HEADER_KEYS:
                settings[key.strip()] = value.strip()
            elif key.strip() in REPEATED_HEADER_KEYS:
                settings.setdefault(key.strip(), []).append(value.strip())
    return settings


def copy_tree(source, target):
    shutil.copytree(source, target)
    fix_times(target)


def fix_times(target):
    # Files first, then folders from the deepest up: writing a file touches its folder.
    for root, folders, files in os.walk(target, topdown=False):
        for name in files + folders:
            os.utime(os.path.join(root, name), (FIXED_TIME, FIXED_TIME))
    os.utime(target, (FIXED_TIME, FIXED_TIME))


def fixture(session_path, kind, name):
    folder = os.path.join(os.path.dirname(os.path.abspath(session_path)), kind, name)
    if not os.path.isdir(folder):
        raise SystemExit(f"{session_path}: no {kind} fixture {folder}")
    return folder


def add_faults(device, lines):
    with open(os.path.join(device, DEVICE_SETTINGS), "a", encoding="utf-8") as settings:
        settings.write("\n[faults]\n" + "".join(line + "\n" for line in lines))
    os.utime(os.path.join(device, DEVICE_SETTINGS), (FIXED_TIME, FIXED_TIME))


def ansi_code_page(locale):
    # The code page the platform layer and wine choose by LANG, which the trace's names are in.
    return "cp1251" if locale.startswith("ru") else "cp1252"


def trace_section(work, name, code_page):
    """What the trace file holds, as the transcript shows it: time stamps masked, names in UTF-8."""
    path = os.path.join(work, *name.split("/"))
    if not os.path.exists(path):
        return f"---- no trace file {name} ----\n".encode()
    with open(path, "rb") as trace:
        data = trace.read()
    *lines, unended = data.split(TRACE_LINE_END)
    shown = [f"---- trace file {name}, time stamps masked ----"]
    for line in lines:
        masked, stamps = TRACE_TIME_STAMP.subn(TRACE_TIME_MASK, line)
        shown.append(("" if stamps else "(no time stamp) ") + masked.decode(code_page, "replace"))
    if unended:
        shown.append("(no CR LF at the end) " + unended.decode(code_page, "replace"))
    return "".join(line + "\n" for line in shown).encode()


def windows_path(native):
    # Wine's Z: drive is the root of the Linux file system.
    return "Z:" + os.path.abspath(native).replace("/", "\\")


def link_work_drive(prefix, work):
    """Makes P: in the prefix stand for the work folder; returns the link to remove."""
    devices = os.path.join(prefix, "dosdevices")
    os.makedirs(devices, exist_ok=True)
    link = os.path.join(devices, WORK_DRIVE_LINK)
    if os.path.lexists(link):
        os.remove(link)
    os.symlink(work, link)
    return link


def ready_wine_prefix(arguments):
    # The prefix must be made by wine before a drive is added to it: wine gives a prefix its C:
    # and Z: only when it makes the dosdevices folder itself.
    if os.path.exists(os.path.join(arguments.wine_prefix, PREFIX_READY_MARK)):
        return
    subprocess.run([arguments.emulator, arguments.host, "--help"], stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL, stdin=subprocess.DEVNULL, timeout=TIMEOUT_SECONDS)
    if not os.path.exists(os.path.join(arguments.wine_prefix, PREFIX_READY_MARK)):
        raise SystemExit(f"the wine prefix {arguments.wine_prefix} could not be made")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--host", required=True)
    parser.add_argument("--module", required=True)
    parser.add_argument("--session", required=True)
    parser.add_argument("--transcript", required=True)
    parser.add_argument("--emulator", default="", help="runs the host (wine-run for win32)")
    parser.add_argument("--wine-prefix", default="",
                        help="the prefix wine-run uses (win32), where drive P: is added")
    arguments = parser.parse_args()

    settings = read_header(arguments.session)
    windows = bool(arguments.emulator)
    if windows and not arguments.wine_prefix:
        parser.error("--emulator needs --wine-prefix")
    convert = windows_path if windows else os.path.abspath

    environment = dict(os.environ)
    for name in LOCALE_OVERRIDES:
        environment.pop(name, None)
    environment["LANG"] = settings.get("locale", DEFAULT_LOCALE)

    with tempfile.TemporaryDirectory(prefix="trellon-e2e-") as work:
        device = os.path.join(work, "device")
        if "device" in settings:
            copy_tree(fixture(arguments.session, DEVICE_FIXTURES, settings["device"]), device)
        else:
            demo_device.prepare(device)
            fix_times(device)
        if "faults" in settings:
            add_faults(os.path.join(work, "device"), settings["faults"])
        if "pc" in settings:
            copy_tree(fixture(arguments.session, PC_FIXTURES, settings["pc"]),
                      os.path.join(work, "pc"))
        else:
            os.mkdir(os.path.join(work, "pc"))
        os.mkdir(os.path.join(work, "temp"))
        host_temp = os.path.join(work, "host-temp")
        os.mkdir(host_temp)
        if not windows:
            # Not under wine: wine finds the prefix's running wineserver through TMPDIR, and a
            # session with a TMPDIR of its own would start a second one on the same prefix.
            environment["TMPDIR"] = host_temp

        if windows:
            ready_wine_prefix(arguments)
            wine_temp_before = wine_temp.host_entries(arguments.wine_prefix)
            link = link_work_drive(arguments.wine_prefix, work)
            place = lambda name: WORK_DRIVE + "\\" + name.replace("/", "\\")
        else:
            # The host's platform layer maps drive letters as wine does, from $WINEPREFIX.
            prefix = os.path.join(work, "prefix")
            link = link_work_drive(prefix, work)
            environment["WINEPREFIX"] = prefix
            place = lambda name: os.path.join(work, *name.split("/"))

        command = ([arguments.emulator] if windows else []) + [
            arguments.host,
            "--module", convert(arguments.module),
            "--device", place("device"),
            "--session", convert(arguments.session),
            "--pc-dir", place("pc"),
            "--temp-dir", place("temp"),
            "--file-time", str(FIXED_TIME),
        ]
        if "language" in settings:
            command += ["--language", settings["language"]]
        if "trace" in settings:
            command += ["--trace", place(settings["trace"])]
        try:
            result = subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                                    stdin=subprocess.DEVNULL, env=environment,
                                    timeout=TIMEOUT_SECONDS)
        finally:
            os.remove(link)
        if "trace" in settings:
            result.stdout += trace_section(work, settings["trace"],
                                           ansi_code_page(environment["LANG"]))
        left_behind = (sorted(wine_temp.host_entries(arguments.wine_prefix) - wine_temp_before)
                       if windows else sorted(os.listdir(host_temp)))

    expected_exit = int(settings.get("expect-exit", "0"))
    if os.environ.get("TRELLON_E2E_REGENERATE") == "1":
        with open(arguments.transcript, "wb") as transcript:
            transcript.write(result.stdout)
        print(f"wrote {arguments.transcript} (exit code {result.returncode}); read it before "
              "committing it")
        return 0

    with open(arguments.transcript, "rb") as transcript:
        expected = transcript.read()
    failed = False
    if result.stdout != expected:
        failed = True
        print(f"the transcript differs from {arguments.transcript}:")
        sys.stdout.writelines(difflib.unified_diff(
            expected.decode("utf-8", "replace").splitlines(keepends=True),
            result.stdout.decode("utf-8", "replace").splitlines(keepends=True),
            "expected", "actual"))
    if result.returncode != expected_exit:
        failed = True
        print(f"the host exited with {result.returncode}, expected {expected_exit}")
    if left_behind:
        failed = True
        print("the host left these in its temporary folder: " + ", ".join(left_behind))
    if failed and result.stderr:
        print("standard error of the host:")
        sys.stdout.write(result.stderr.decode("utf-8", "replace"))
    if not failed:
        print(f"{os.path.basename(arguments.session)}: transcript matches")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
