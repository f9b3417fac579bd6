#!/usr/bin/env python3
"""Runs one end-to-end session through the stand-in host and compares its transcript.

The host plays NAME.session against a fresh copy of the demo device whose files all carry one
fixed time, so that listings do not depend on when the tree was checked out; its standard output
must equal NAME.transcript byte for byte. A session's first comment lines may set:

    # language: Russian        the host's --language
    # locale: ru_RU.UTF-8      LANG for the run (the code pages follow it, under wine too)
    # expect-exit: 1           the host's exit code (default 0)

With TRELLON_E2E_REGENERATE=1 the transcript is written instead of compared; read it before
committing it.
"""
import argparse
import difflib
import os
import shutil
import subprocess
import sys
import tempfile

# 2006-03-28 12:00:00 UTC, the time every file of the device copy carries.
FIXED_TIME = 1143547200
HEADER_KEYS = ("language", "locale", "expect-exit")
DEFAULT_LOCALE = "C.UTF-8"
LOCALE_OVERRIDES = ("LC_ALL", "LC_CTYPE", "LC_MESSAGES")
TIMEOUT_SECONDS = 120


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
    return settings


def copy_device(source, target):
    shutil.copytree(source, target)
    # Files first, then folders from the deepest up: writing a file touches its folder.
    for root, folders, files in os.walk(target, topdown=False):
        for name in files + folders:
            os.utime(os.path.join(root, name), (FIXED_TIME, FIXED_TIME))
    os.utime(target, (FIXED_TIME, FIXED_TIME))


def windows_path(native):
    # Wine's Z: drive is the root of the Linux file system.
    return "Z:" + os.path.abspath(native).replace("/", "\\")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--host", required=True)
    parser.add_argument("--module", required=True)
    parser.add_argument("--device", required=True, help="the demo device folder to copy")
    parser.add_argument("--session", required=True)
    parser.add_argument("--transcript", required=True)
    parser.add_argument("--emulator", default="", help="runs the host (wine-run for win32)")
    arguments = parser.parse_args()

    settings = read_header(arguments.session)
    windows = bool(arguments.emulator)
    convert = windows_path if windows else os.path.abspath

    with tempfile.TemporaryDirectory(prefix="trellon-e2e-") as work:
        device = os.path.join(work, "device")
        copy_device(arguments.device, device)
        pc_folder = os.path.join(work, "pc")
        os.mkdir(pc_folder)
        command = ([arguments.emulator] if windows else []) + [
            arguments.host,
            "--module", convert(arguments.module),
            "--device", convert(device),
            "--session", convert(arguments.session),
            "--pc-dir", convert(pc_folder),
        ]
        if "language" in settings:
            command += ["--language", settings["language"]]
        environment = dict(os.environ)
        for name in LOCALE_OVERRIDES:
            environment.pop(name, None)
        environment["LANG"] = settings.get("locale", DEFAULT_LOCALE)
        result = subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                                stdin=subprocess.DEVNULL, env=environment,
                                timeout=TIMEOUT_SECONDS)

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
    if failed and result.stderr:
        print("standard error of the host:")
        sys.stdout.write(result.stderr.decode("utf-8", "replace"))
    if not failed:
        print(f"{os.path.basename(arguments.session)}: transcript matches")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
