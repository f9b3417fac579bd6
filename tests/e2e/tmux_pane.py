"""A tmux pane of a fixed size for the full-screen host's end-to-end tests: a tmux server of its
own (its socket made for the run, killed at the end), keys sent with send-keys, the screen read
back with capture-pane. No other tmux server is touched."""

import os
import subprocess
import time

WAIT_SECONDS = 15
# How long a screen must stay as it is to count as drawn.
SETTLE_SECONDS = 0.1


class Pane:
    def __init__(self, socket):
        self.socket = socket

    def tmux(self, *arguments, check=True):
        return subprocess.run(["tmux", "-u", "-f", "/dev/null", "-L", self.socket, *arguments],
                              stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True,
                              check=check, timeout=WAIT_SECONDS)

    def lines(self, escapes=False):
        arguments = ["capture-pane", "-p", "-t", "trellon"] + (["-e"] if escapes else [])
        return self.tmux(*arguments).stdout.split("\n")

    def wait_for(self, what, test):
        """The screen's lines once `test` holds for them and they stay the same a moment: a
        picture is read back only when the host has finished drawing it (a slow build, the
        sanitizers', is read in the middle of a redraw otherwise)."""
        deadline = time.monotonic() + WAIT_SECONDS
        while time.monotonic() < deadline:
            lines = self.lines()
            if test(lines):
                time.sleep(SETTLE_SECONDS)
                if self.lines() == lines:
                    return lines
                continue
            time.sleep(0.1)
        raise AssertionError("the screen never showed " + what + ":\n" + "\n".join(self.lines()))

    def keys(self, *keys):
        self.tmux("send-keys", "-t", "trellon", *keys)

    def quit(self):
        """F10 on the panels, and Enter on the question it brings ("Do you want to quit FAR?"):
        the host ends. The question is told by its box, in whatever language it speaks."""
        self.keys("F10")
        self.wait_for("the quit question",
                      lambda lines: any("╔" in line for line in lines[1:]))
        self.keys("Enter")

    def alternate_screen(self):
        return self.tmux("display-message", "-p", "-t", "trellon",
                         "#{alternate_on}").stdout.strip() == "1"

    def start(self, width, height, command):
        self.tmux("new-session", "-d", "-s", "trellon", "-x", str(width), "-y", str(height),
                  command)

    def kill(self):
        # tmux leaves its socket file behind when the server is killed.
        socket = self.tmux("display-message", "-p", "#{socket_path}", check=False).stdout.strip()
        self.tmux("kill-server", check=False)
        if socket and os.path.exists(socket):
            os.unlink(socket)
