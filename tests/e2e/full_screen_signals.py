#!/usr/bin/env python3
"""scripts/run's full-screen host in a tmux pane, ended from outside, with a temporary folder of
the test's own ($TMPDIR): nothing of the run may stay there.

- The terminal closes (the pane is killed: SIGHUP) while the viewer shows a device file, under
  the size notice of a pane made too small: the run's folder (trellon-run.*, made by scripts/run), the host's PC folder (trellon-pc-*) and the
  viewer's folder (FTMP*) all go, and every process of the run ends.
- SIGTERM to the host while it copies the 2 MiB file from a slow device: the copy stops, the
  host ends with 143 (128 + SIGTERM) and so does scripts/run, the terminal is given back (the
  shell's line shows, with the host's word on why it ended, the alternate screen is off, and the
  terminal's settings are those the shell had before the run), and the temporary folder is empty.
- SIGTERM to the host while Ctrl+O shows the terminal's own screen (the host waiting for a key
  with the terminal's settings changed): the run ends all the same, with 143, the terminal's
  settings as the shell had them, and nothing left in the temporary folder.

The tmux server has a socket of its own, made for this run and killed at the end. Without tmux
the test is skipped (exit code 77)."""

import os
import pathlib
import shlex
import signal
import sys
import tempfile
import time

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
from host_in_pane import (HEIGHT, PLUGIN_SIDE, SKIPPED, WIDTH, Host, fresh_pane,  # noqa: E402
                          parse_arguments, set_device_settings)
from tmux_pane import WAIT_SECONDS  # noqa: E402

import demo_device  # noqa: E402

RUN_SCRIPT = pathlib.Path(__file__).resolve().parents[2] / "scripts" / "run"
HOST_NAME = "trellon-host"
# Backup.dat's 32 chunks at 150 ms each: the copy runs for seconds, the signal lands inside it.
CHUNK_DELAY_MS = 150


TERMINAL_AS_FOUND = "terminal as found"


def run_command(arguments, temp, more=()):
    """The pane's shell line: scripts/run on the build's programs, its status shown after it, and
    whether the terminal's settings are again those from before the run."""
    run = [str(RUN_SCRIPT), "--prebuilt", os.path.dirname(arguments.host), "--full-screen",
           *more]
    return ('found=$(stty -g); env TMPDIR=%s LANG=C.UTF-8 LC_ALL=C.UTF-8 TERM=screen %s; '
            'echo "run ended: $?"; '
            'if [ "$(stty -g)" = "$found" ]; then echo "%s"; else echo "terminal changed"; fi; '
            'sleep 60' % (shlex.quote(str(temp)), shlex.join(run), TERMINAL_AS_FOUND))


def children(pid):
    found = []
    for task in pathlib.Path("/proc/%d/task" % pid).glob("*"):
        try:
            found += [int(child) for child in (task / "children").read_text().split()]
        except OSError:
            pass
    return found


def descendants(pid):
    every = []
    for child in children(pid):
        every += [child] + descendants(child)
    return every


def command_name(pid):
    try:
        return pathlib.Path("/proc/%d/comm" % pid).read_text().strip()
    except OSError:
        return ""


def alive(pid):
    # A process that has ended but is not yet waited for is as good as gone.
    try:
        status = pathlib.Path("/proc/%d/stat" % pid).read_text()
    except OSError:
        return False
    return status.rsplit(")", 1)[1].split()[0] != "Z"


# Every process a scenario's run had, so that one a failed scenario leaves running is ended.
RUNS = []


def the_run(pane):
    """The pane's processes below its shell (scripts/run, the host) and the host's pid."""
    shell = int(pane.tmux("display-message", "-p", "-t", "trellon", "#{pane_pid}").stdout)
    processes = descendants(shell)
    RUNS.extend((pid, command_name(pid)) for pid in processes)
    hosts = [pid for pid in processes if command_name(pid) == HOST_NAME]
    assert len(hosts) == 1, "the host among %s: %s" % (processes, hosts)
    return processes, hosts[0]


def end_what_is_left():
    # Only a process still of the name it had: its number may have gone to another one since.
    for pid, name in RUNS:
        if alive(pid) and command_name(pid) == name:
            os.kill(pid, signal.SIGKILL)
    RUNS.clear()


def wait_until(what, test):
    """Waits for `test`; `what()` says what went wrong when it never holds."""
    deadline = time.monotonic() + WAIT_SECONDS
    while time.monotonic() < deadline:
        if test():
            return
        time.sleep(0.1)
    raise AssertionError(what())


def left_in(temp):
    return sorted(os.listdir(temp))


def started_host(pane, arguments, temp, device, more=()):
    pane.start(WIDTH, HEIGHT, run_command(arguments, temp, more))
    host = Host(pane, device, None, pathlib.Path(arguments.module))
    host.enter_my_documents()
    return host


def hang_up(pane, arguments, work):
    temp = work / "hangup-temp"
    temp.mkdir()
    host = started_host(pane, arguments, temp, None)
    host.move_to(PLUGIN_SIDE, "Notes.txt")
    host.keys("F3")
    host.wait_for("the viewer on Notes.txt", lambda lines: lines[0].startswith("Notes.txt"))
    made = left_in(temp)
    for prefix in ("trellon-run.", "trellon-pc-", "FTMP"):
        assert any(name.startswith(prefix) for name in made), "no %s* in %s" % (prefix, made)
    processes, _ = the_run(pane)
    # Under the size notice, which takes no key but F10, the run still ends.
    pane.tmux("resize-window", "-t", "trellon", "-x", "70", "-y", "20")
    host.wait_for("the size notice", lambda lines: any("Needs 80" in line for line in lines))

    pane.tmux("kill-pane", "-t", "trellon")
    wait_until(lambda: "the run's processes never ended: %s" % [
        (pid, command_name(pid)) for pid in processes if alive(pid)],
        lambda: not any(alive(pid) for pid in processes))
    wait_until(lambda: "the closed terminal left %s in $TMPDIR" % left_in(temp),
               lambda: not left_in(temp))


def terminate(pane, host, host_pid, temp):
    """SIGTERM to the host: the run ends with 143 and gives the terminal back as it found it, and
    nothing stays in $TMPDIR."""
    os.kill(host_pid, signal.SIGTERM)
    lines = host.wait_for("scripts/run's end and the terminal's settings after it",
                          lambda lines: any("run ended:" in line for line in lines) and
                          any(TERMINAL_AS_FOUND in line or "terminal changed" in line
                              for line in lines))
    ended = [line for line in lines if "run ended:" in line]
    assert [line.strip() for line in ended] == ["run ended: 143"], ended
    assert not pane.alternate_screen(), "SIGTERM left the terminal on the alternate screen"
    assert any("host: ended by SIGTERM" in line for line in lines), "\n".join(lines)
    assert any(TERMINAL_AS_FOUND in line for line in lines), "\n".join(lines)
    wait_until(lambda: "SIGTERM left %s in $TMPDIR" % left_in(temp), lambda: not left_in(temp))


def terminate_on_the_own_screen(pane, arguments, work):
    temp = work / "own-screen-temp"
    temp.mkdir()
    host = started_host(pane, arguments, temp, None)
    _, host_pid = the_run(pane)
    host.keys("C-o")
    host.wait_for("the terminal's own screen",
                  lambda lines: not any("║" in line for line in lines) and
                  not pane.alternate_screen())
    terminate(pane, host, host_pid, temp)


def terminate_during_a_copy(pane, arguments, work):
    temp = work / "terminate-temp"
    temp.mkdir()
    device = work / "slow-device"
    demo_device.prepare(device)
    set_device_settings(device, bytes_per_second=0,
                        faults="chunk_delay_ms = %d\n" % CHUNK_DELAY_MS)
    host = started_host(pane, arguments, temp, device, more=["--device", str(device)])
    host.copy_from_plugin("Backup.dat")
    host.wait_for_box("Copying", lambda lines: any("█░" in line for line in lines))
    _, host_pid = the_run(pane)

    terminate(pane, host, host_pid, temp)
    backup = device / "C" / "My Documents" / "Backup.dat"
    assert backup.stat().st_size == demo_device.LARGE_FILE_BYTES, "the device's file changed"


def main():
    arguments = parse_arguments(__doc__)
    if arguments is None:
        return SKIPPED
    with tempfile.TemporaryDirectory(prefix="trellon-full-screen-signals-") as work:
        for scenario in (hang_up, terminate_during_a_copy, terminate_on_the_own_screen):
            pane = fresh_pane()
            try:
                scenario(pane, arguments, pathlib.Path(work))
            finally:
                pane.kill()
                end_what_is_left()
    print("full-screen host: a closed terminal and SIGTERM, also on Ctrl+O's screen, leave "
          "nothing in $TMPDIR and the terminal as it was")
    return 0


if __name__ == "__main__":
    sys.exit(main())
