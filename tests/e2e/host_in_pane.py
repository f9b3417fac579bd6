"""The full-screen host in a tmux pane over a fresh demo device and PC folder, for the scenarios
that work on files: the run's set-up (its arguments, the skip without tmux, the folders, a tmux
server of its own) and the screen read back by text (a side's names, the name under its cursor,
the boxes over the panels)."""

import argparse
import contextlib
import hashlib
import os
import pathlib
import re
import shlex
import shutil
import sys
import tempfile

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[2] / "sim"))
sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
import demo_device  # noqa: E402
from tmux_pane import Pane  # noqa: E402

SKIPPED = 77
WIDTH = 100
HEIGHT = 30
# The host starts with the drive list on the right and the PC folder on the left.
PC_SIDE = 0
PLUGIN_SIDE = 1
SIDE_NAMES = {PC_SIDE: "PC", PLUGIN_SIDE: "plug-in"}
MY_DOCUMENTS = pathlib.PurePosixPath("C") / "My Documents"


class Host:
    """The host's pane and the folders it works on."""

    def __init__(self, pane, device, pc, module):
        self.pane = pane
        self.device = device
        self.pc = pc
        self.module = module

    def keys(self, *keys):
        self.pane.keys(*keys)

    def quit(self):
        self.pane.quit()

    def type(self, text):
        self.pane.tmux("send-keys", "-t", "trellon", "-l", text)

    def wait_for(self, what, test):
        return self.pane.wait_for(what, test)

    def wait_for_box(self, title, also=lambda lines: True):
        """Waits for a box titled `title` over the panels (and for `also`); its lines."""
        return self.wait_for('the "%s" box' % title,
                             lambda lines: box_shown(lines, title) and also(lines))

    def wait_for_panels(self, what, test=lambda lines: True):
        """Waits for the panels with no box over them (and for `test`)."""
        return self.wait_for(what + " (with no box over the panels)",
                             lambda lines: panels_only(lines) and test(lines))

    def wait_for_listed(self, side, name):
        return self.wait_for_panels('"%s" listed on the %s side' % (name, SIDE_NAMES[side]),
                                    lambda lines: name in names(lines, side))

    def move_to(self, side, name):
        """The cursor of the active `side` put on the row named `name`, with arrow keys."""
        lines = self.pane.lines()
        listed = names(lines, side)
        assert name in listed, '"%s" is not on the %s side:\n%s' % (
            name, SIDE_NAMES[side], "\n".join(lines))
        here = [i for i, row in enumerate(listed) if under_cursor(lines, side, row)]
        assert here, "no row of the %s side is under the cursor:\n%s" % (
            SIDE_NAMES[side], "\n".join(lines))
        steps = listed.index(name) - here[0]
        if steps:
            self.keys(*(["Down"] * steps if steps > 0 else ["Up"] * -steps))
        self.wait_for('the cursor on "%s"' % name, lambda lines: under_cursor(lines, side, name))

    def copy_from_plugin(self, name, key="F5", title="Copy", prompt=""):
        """F5 (or F6) on the plug-in side's `name`: the plug-in's box asks where to (with
        `prompt` among its lines), and Enter takes the PC folder it offers."""
        self.move_to(PLUGIN_SIDE, name)
        self.keys(key)
        self.wait_for_box(title, lambda lines: any(prompt in line for line in lines))
        self.keys("Enter")

    def select(self, side, name):
        """Insert on the row named `name`: it is selected, and the cursor goes one row down."""
        self.move_to(side, name)
        listed = names(self.pane.lines(), side)
        below = listed[min(listed.index(name) + 1, len(listed) - 1)]
        self.keys("IC")
        self.wait_for('the cursor on "%s" after Insert' % below,
                      lambda lines: under_cursor(lines, side, below))

    def enter_my_documents(self):
        """From the drive list at the start into C:\\My Documents."""
        self.wait_for_listed(PLUGIN_SIDE, "C:")
        self.move_to(PLUGIN_SIDE, "C:")
        self.keys("Enter")
        self.wait_for_listed(PLUGIN_SIDE, "My Documents")
        self.move_to(PLUGIN_SIDE, "My Documents")
        self.keys("Enter")
        return self.wait_for_listed(PLUGIN_SIDE, "Notes.txt")


def half(line, side):
    return line[:WIDTH // 2] if side == 0 else line[WIDTH // 2:]


def names(lines, side):
    """The names in a side's name column, top to bottom ("..", when shown, first)."""
    listed = []
    for line in lines[2:]:
        part = half(line, side)
        if not part.startswith("║"):
            break
        name = part[1:].split("│")[0].strip()
        if name:
            listed.append(name)
    return listed


def status_line(lines, side):
    """The line under a side's rows that describes the item under the cursor."""
    for number, line in enumerate(lines):
        if half(line, side).startswith("╟"):
            return half(lines[number + 1], side)[1:-1]
    return ""


def under_cursor(lines, side, name):
    status = status_line(lines, side)
    return status.startswith(name) and status[len(name):len(name) + 1] in ("", " ")


def box_shown(lines, title):
    return any("═ %s ═" % title in line for line in lines[1:])


def panels_only(lines):
    """The panels, with no box drawn over them: only the panels' own top frames open a frame."""
    return lines[0].startswith("╔") and not any("╔" in line for line in lines[1:])


def digest(path):
    return hashlib.sha256(pathlib.Path(path).read_bytes()).hexdigest()


def folder_names(folder):
    return sorted(os.listdir(folder))


def set_device_settings(device, bytes_per_second=0, faults=""):
    """The demo device's link speed replaced (0: unpaced, so that copies take no time) and a
    [faults] table added."""
    settings = device / "device.toml"
    text = re.sub(r"(?m)^bytes_per_second = \d+$", "bytes_per_second = %d" % bytes_per_second,
                  settings.read_text(encoding="utf-8"))
    if faults:
        text += "\n[faults]\n" + faults
    settings.write_text(text, encoding="utf-8")


def parse_arguments(description):
    """The scenario's --host and --module; None (having said why) when tmux is missing."""
    parser = argparse.ArgumentParser(description=description)
    parser.add_argument("--host", required=True)
    parser.add_argument("--module", required=True)
    arguments = parser.parse_args()
    if shutil.which("tmux") is None:
        print("skipped: tmux is not installed (scripts/setup installs it)")
        return None
    return arguments


@contextlib.contextmanager
def fresh_folders(paced=False):
    """A work folder of its own with a fresh demo device (unpaced unless `paced`) and a PC
    folder holding letter.txt; yields (work, device, pc), all removed afterwards."""
    with tempfile.TemporaryDirectory(prefix="trellon-full-screen-") as work:
        work = pathlib.Path(work)
        device = work / "device"
        demo_device.prepare(device)
        if not paced:
            set_device_settings(device)
        pc = work / "pc"
        pc.mkdir()
        (pc / "letter.txt").write_text("from the PC\n")
        yield work, device, pc


def host_command(arguments, device, pc, more=(), environment=(), locale="C.UTF-8"):
    """The shell line that starts the full-screen host on `device` and `pc` (with `more`
    arguments and `environment` settings, "NAME=value" or "-u NAME"), under TERM=screen. The
    shell stays after the host so that what the host left on the terminal can be read."""
    host = [arguments.host, "--full-screen", "--device", str(device), "--module",
            arguments.module, "--pc-dir", str(pc), *more]
    # env takes its -u options before the settings.
    unset = [setting for setting in environment if setting.startswith("-u ")]
    settings = ["LANG=" + locale, "LC_ALL=" + locale, "TERM=screen",
                *(setting for setting in environment if not setting.startswith("-u "))]
    return ("env " + " ".join(unset + [shlex.quote(setting) for setting in settings]) + " " +
            shlex.join(host) + '; echo "host ended: $?"; sleep 60')


def fresh_pane():
    return Pane("trellon-e2e-%d" % os.getpid())


def run_scenario(description, play, paced=True, done=""):
    """Runs `play(pane, arguments, work, device, pc)` with a fresh pane (not started yet) and
    fresh folders, the pane's tmux server killed afterwards; prints `done` when it passes.
    Exit 0 when it passes, 77 without tmux; a failure raises."""
    arguments = parse_arguments(description)
    if arguments is None:
        return SKIPPED
    with fresh_folders(paced=paced) as (work, device, pc):
        pane = fresh_pane()
        try:
            play(pane, arguments, work, device, pc)
        finally:
            pane.kill()
    if done:
        print(done)
    return 0


def main(description, play, prepare=None, locale="C.UTF-8"):
    """Runs `play(host)` on the host in a fresh pane over unpaced folders; `prepare(device, pc)`
    may change the folders first."""
    def started(pane, arguments, work, device, pc):
        if prepare is not None:
            prepare(device, pc)
        pane.start(WIDTH, HEIGHT, host_command(arguments, device, pc, locale=locale))
        play(Host(pane, device, pc, pathlib.Path(arguments.module)))
    return run_scenario(description, started, paced=False)
