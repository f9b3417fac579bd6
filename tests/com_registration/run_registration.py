#!/usr/bin/env python3
"""TrellonDevice.dll's registration under wine, in the build's wine prefix.

    run_registration.py COMMON refusal
    run_registration.py COMMON sessions --host EXE --module DLL --sessions DIR

  refusal   a registration of the device server's class that names another DLL (the user's or
            the machine's) makes `regsvr32` fail and stays as it was, and `regsvr32 /u` leaves
            it alone too, also one that replaced the DLL's own machine registration.
  sessions  `regsvr32` alone registers the DLL, for the user and, since wine's COM reads only the
            machine's classes, machine-wide; the stand-in host with --system-server (the
            plug-in's CoCreateInstance finds the DLL through the registry) plays
            registered.session, `regsvr32 /u` removes both registrations, and
            unregistered.session then shows the start-up box for a missing server class. The
            device is a fresh demo device, made from the source tree by sim/demo_device.py.
            The host makes its own PC folder in the prefix's temporary folder; each session
            checks that it is gone when the host has ended.

Every run starts and ends with the prefix holding no registration of the class, also when it
fails.

With TRELLON_E2E_REGENERATE=1 the transcripts are written instead of compared; read them before
committing them.
"""
import argparse
import difflib
import os
import subprocess
import sys
import tempfile

# The demo device, and what the host leaves in the prefix, from the source tree this runner is
# part of.
for part in ("sim", os.path.join("tests", "e2e")):
    sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir,
                                    os.pardir, part))
import demo_device  # noqa: E402
import wine_temp  # noqa: E402

CLASS_KEY = r"Software\Classes\CLSID\{3C476920-F450-11CF-885E-0020AFC04E78}"
USER_KEY = "HKCU\\" + CLASS_KEY
MACHINE_KEY = "HKLM\\" + CLASS_KEY
INPROC = "\\InprocServer32"
# How reg query shows a key's default value that is not there.
VALUE_NOT_SET = "(value not set)"
# What a vendor's installation would leave behind.
FOREIGN_SERVER = r"C:\Program Files\Vendor\Connectivity\DeviceServer.dll"
DEVICE_FOLDER_VARIABLE = "TRELLON_DEVICE_FOLDER"
LOCALE = "C.UTF-8"
LOCALE_OVERRIDES = ("LC_ALL", "LC_CTYPE", "LC_MESSAGES")
TIMEOUT_SECONDS = 120
# 2006-03-28 12:00:00 UTC, the time every file of the device copy carries, as in the end-to-end
# sessions, so that a listing does not depend on when the tree was checked out.
FIXED_TIME = 1143547200


def make_device(target):
    demo_device.prepare(target)
    # Files first, then folders from the deepest up: writing a file touches its folder.
    for root, folders, files in os.walk(target, topdown=False):
        for name in files + folders:
            os.utime(os.path.join(root, name), (FIXED_TIME, FIXED_TIME))
    os.utime(target, (FIXED_TIME, FIXED_TIME))


def windows_path(native):
    # Wine's Z: drive is the root of the Linux file system.
    return "Z:" + os.path.abspath(native).replace("/", "\\")


class Failures:
    def __init__(self):
        self.messages = []

    def check(self, condition, message):
        if not condition:
            self.messages.append(message)
            print("FAILED: " + message)
        return condition


class Prefix:
    """Runs Windows programs in the build's wine prefix through wine-run."""

    def __init__(self, emulator, build_dir):
        self.emulator = emulator
        self.system32 = os.path.join(build_dir, "wineprefix", "drive_c", "windows", "system32")
        self.folder = os.path.join(build_dir, "wineprefix")

    def make(self, program):
        """Has wine-run make the prefix, if it is not there yet, for a program of the build: the
        system's own programs (reg, regsvr32) are found only in a prefix that exists."""
        if self.run(program, "--help").returncode != 0:
            raise RuntimeError(f"{program} --help failed: the wine prefix may not be there")

    def run(self, program, *arguments, environment=None):
        return subprocess.run([self.emulator, program, *arguments], stdout=subprocess.PIPE,
                              stderr=subprocess.PIPE, stdin=subprocess.DEVNULL,
                              env=environment, timeout=TIMEOUT_SECONDS)

    def tool(self, name, *arguments):
        return self.run(os.path.join(self.system32, name), *arguments)

    def regsvr32(self, *arguments):
        return self.tool("regsvr32.exe", *arguments).returncode

    def reg(self, *arguments):
        return self.tool("reg.exe", *arguments)

    def key_exists(self, key):
        return self.reg("query", key).returncode == 0

    def value(self, key, name=None):
        """A text value of `key` (its default value when `name` is None); None when missing."""
        result = self.reg("query", key, *(["/ve"] if name is None else ["/v", name]))
        if result.returncode != 0:
            return None
        label = "(Default)" if name is None else name
        for line in result.stdout.decode("utf-8", "replace").splitlines():
            parts = line.strip().split(None, 2)
            if len(parts) >= 2 and parts[0] == label and parts[1].startswith("REG_"):
                text = parts[2] if len(parts) == 3 else ""
                return None if name is None and text == VALUE_NOT_SET else text
        return None

    def add_default(self, key, text):
        result = self.reg("add", key, "/ve", "/d", text, "/f")
        if result.returncode != 0:
            raise RuntimeError(f"reg add {key} failed: {result.stdout!r} {result.stderr!r}")

    def clear_registrations(self):
        for key in (USER_KEY, MACHINE_KEY):
            if self.key_exists(key):
                self.reg("delete", key, "/f")
            if self.key_exists(key):
                raise RuntimeError(f"{key} cannot be removed")


def check_refusal(prefix, dll, failures):
    cases = (
        ("the user's registration", USER_KEY, MACHINE_KEY),
        ("the machine's registration", MACHINE_KEY, USER_KEY),
    )
    for label, key, other_key in cases:
        print(f"-- {label} names another DLL")
        prefix.clear_registrations()
        prefix.add_default(key + INPROC, FOREIGN_SERVER)
        failures.check(prefix.regsvr32("/s", dll) != 0,
                       f"{label}: regsvr32 succeeded over another DLL's registration")
        failures.check(prefix.value(key + INPROC) == FOREIGN_SERVER,
                       f"{label}: the other DLL's InprocServer32 changed")
        failures.check(prefix.value(key + INPROC, "ThreadingModel") is None,
                       f"{label}: a ThreadingModel was written beside the other DLL")
        failures.check(prefix.value(key) is None,
                       f"{label}: a description was written over the other DLL's key")
        # A user's registration would hide the machine's; a machine's would be half of one.
        failures.check(not prefix.key_exists(other_key),
                       f"{label}: {other_key} was written all the same")
        failures.check(prefix.regsvr32("/u", "/s", dll) != 0,
                       f"{label}: regsvr32 /u reported success for another DLL's key")
        failures.check(prefix.value(key + INPROC) == FOREIGN_SERVER,
                       f"{label}: regsvr32 /u removed another DLL's registration")

    # The vendor's software installed machine-wide after the DLL was registered: /u takes the
    # DLL's own registration away and leaves the vendor's.
    print("-- the machine's registration was replaced after regsvr32")
    prefix.clear_registrations()
    failures.check(prefix.regsvr32("/s", dll) == 0, "regsvr32 failed")
    prefix.add_default(MACHINE_KEY + INPROC, FOREIGN_SERVER)
    failures.check(prefix.regsvr32("/u", "/s", dll) != 0,
                   "regsvr32 /u reported success with another DLL's machine registration left")
    failures.check(prefix.value(MACHINE_KEY + INPROC) == FOREIGN_SERVER,
                   "regsvr32 /u removed the machine registration that names another DLL")
    failures.check(not prefix.key_exists(USER_KEY), f"{USER_KEY} is still there")


def play(prefix, arguments, name, extra_environment, failures):
    session = os.path.join(arguments.sessions, name + ".session")
    transcript_path = os.path.join(arguments.sessions, name + ".transcript")
    environment = dict(os.environ)
    for variable in LOCALE_OVERRIDES + (DEVICE_FOLDER_VARIABLE,):
        environment.pop(variable, None)
    environment["LANG"] = LOCALE
    environment.update(extra_environment)
    temp_before = wine_temp.host_entries(prefix.folder)
    result = prefix.run(arguments.host, "--module", windows_path(arguments.module),
                        "--system-server", "--session", windows_path(session),
                        environment=environment)
    if os.environ.get("TRELLON_E2E_REGENERATE") == "1":
        with open(transcript_path, "wb") as transcript:
            transcript.write(result.stdout)
        print(f"wrote {transcript_path} (exit code {result.returncode}); read it before "
              "committing it")
        return
    with open(transcript_path, "rb") as transcript:
        expected = transcript.read()
    if not failures.check(result.stdout == expected, f"{name}: the transcript differs"):
        sys.stdout.writelines(difflib.unified_diff(
            expected.decode("utf-8", "replace").splitlines(keepends=True),
            result.stdout.decode("utf-8", "replace").splitlines(keepends=True),
            "expected", "actual"))
        sys.stdout.write(result.stderr.decode("utf-8", "replace"))
    left_behind = sorted(wine_temp.host_entries(prefix.folder) - temp_before)
    failures.check(not left_behind, f"{name}: the host left {left_behind} in the temporary folder")
    # The start-up box is an answer the host plays, not a failure of the session.
    failures.check(result.returncode == 0, f"{name}: the host exited with {result.returncode}")


def check_registered(prefix, key, dll, failures):
    failures.check(prefix.value(key + INPROC) == dll,
                   f"{key}: InprocServer32 is {prefix.value(key + INPROC)!r}, not {dll!r}")
    failures.check(prefix.value(key + INPROC, "ThreadingModel") == "Apartment",
                   f"{key}: ThreadingModel is not Apartment")
    description = prefix.value(key) or ""
    failures.check("Trellon" in description and "vendor" in description,
                   f"{key}: the description {description!r} does not say what stands in for what")


def check_sessions(prefix, arguments, dll, failures):
    prefix.clear_registrations()

    print("-- regsvr32 registers the DLL for the user and machine-wide")
    failures.check(prefix.regsvr32("/s", dll) == 0, "regsvr32 failed")
    # Registering again over its own registration is no conflict.
    failures.check(prefix.regsvr32("/s", dll) == 0, "regsvr32 failed over its own registration")
    check_registered(prefix, USER_KEY, dll, failures)
    check_registered(prefix, MACHINE_KEY, dll, failures)

    print("-- a session finds the registered DLL through COM")
    with tempfile.TemporaryDirectory(prefix="trellon-com-") as work:
        device = os.path.join(work, "device")
        make_device(device)
        play(prefix, arguments, "registered", {DEVICE_FOLDER_VARIABLE: windows_path(device)},
             failures)

    print("-- regsvr32 /u removes both registrations")
    failures.check(prefix.regsvr32("/u", "/s", dll) == 0, "regsvr32 /u failed")
    for key in (USER_KEY, MACHINE_KEY):
        failures.check(not prefix.key_exists(key), f"{key} is still there")
    failures.check(prefix.regsvr32("/u", "/s", dll) == 0,
                   "regsvr32 /u failed with nothing left to remove")

    print("-- without the registration the plug-in finds no server")
    play(prefix, arguments, "unregistered", {}, failures)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--emulator", required=True, help="scripts/wine-run")
    parser.add_argument("--build-dir", required=True, help="holds the wine prefix")
    parser.add_argument("--dll", required=True, help="TrellonDevice.dll")
    parser.add_argument("--host", required=True,
                        help="trellon-host.exe, the build's program that makes the prefix")
    commands = parser.add_subparsers(dest="command", required=True)
    commands.add_parser("refusal")
    sessions = commands.add_parser("sessions")
    sessions.add_argument("--module", required=True)
    sessions.add_argument("--sessions", required=True, help="holds NAME.session/.transcript")
    arguments = parser.parse_args()

    prefix = Prefix(arguments.emulator, arguments.build_dir)
    dll = windows_path(arguments.dll)
    failures = Failures()
    prefix.make(arguments.host)
    try:
        prefix.clear_registrations()
        if arguments.command == "refusal":
            check_refusal(prefix, dll, failures)
        else:
            check_sessions(prefix, arguments, dll, failures)
    finally:
        prefix.clear_registrations()
    if failures.messages:
        print(f"{len(failures.messages)} check(s) failed")
        return 1
    print(f"{arguments.command}: all checks passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
