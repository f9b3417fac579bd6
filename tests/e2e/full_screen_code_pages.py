#!/usr/bin/env python3
"""F3 on the demo's D:\\Russian\\Отчёт.txt with the full-screen host in a tmux pane under the
Russian locale. The device keeps its texts in its ANSI code page (1251), and the viewer shows a
file as Far 1.70's does: in the OEM code page (866) first, where those bytes read as other
characters, with "DOS" on the title line; F8 reads it in the ANSI code page, the Russian text as
written, with "Win" there; F8 again goes back. F8's label names the code page it turns to.

Skipped (exit code 77) without tmux or without the ru_RU.UTF-8 locale (scripts/setup generates
it). The tmux server has a socket of its own, made for this run and killed at the end."""

import subprocess
import sys

from host_in_pane import HEIGHT, PLUGIN_SIDE, SKIPPED, main

LOCALE = "ru_RU.UTF-8"
REPORT = "Отчёт.txt"


def locale_present():
    listed = subprocess.run(["locale", "-a"], stdout=subprocess.PIPE, text=True).stdout.split()
    wanted = LOCALE.lower().replace("-", "")
    return any(name.lower().replace("-", "") == wanted for name in listed)


def viewer_shows(first_line, code_page, f8_label):
    def test(lines):
        return (lines[0].startswith(REPORT) and lines[0].rstrip().endswith(code_page + "  1/2")
                and lines[1].rstrip() == first_line and ("8" + f8_label) in lines[HEIGHT - 1])
    return test


def play(host):
    text = (host.device / "D" / "Russian" / REPORT).read_bytes()
    first = text.split(b"\r\n")[0]
    assert first.decode("cp1251") == "Отчёт за квартал", "the demo's text is not in code page 1251"
    host.wait_for_listed(PLUGIN_SIDE, "D:")
    host.move_to(PLUGIN_SIDE, "D:")
    host.keys("Enter")
    host.wait_for_listed(PLUGIN_SIDE, "Russian")
    host.move_to(PLUGIN_SIDE, "Russian")
    host.keys("Enter")
    host.wait_for_listed(PLUGIN_SIDE, REPORT)
    host.move_to(PLUGIN_SIDE, REPORT)

    host.keys("F3")
    host.wait_for("the text in the OEM code page", viewer_shows(first.decode("cp866"), "DOS", "Win"))
    host.keys("F8")
    host.wait_for("the text in the ANSI code page", viewer_shows("Отчёт за квартал", "Win", "DOS"))
    host.keys("F8")
    host.wait_for("the OEM code page again", viewer_shows(first.decode("cp866"), "DOS", "Win"))
    host.keys("Escape")
    host.wait_for_panels("the panels after the viewer")


if __name__ == "__main__":
    if not locale_present():
        print("skipped: `locale -a` has no %s (scripts/setup generates it)" % LOCALE)
        sys.exit(SKIPPED)
    result = main(__doc__, play, locale=LOCALE)
    if result == 0:
        print("full-screen host: the viewer reads a device text in the OEM code page, F8 in the "
              "ANSI one")
    sys.exit(result)
