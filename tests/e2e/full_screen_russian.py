#!/usr/bin/env python3
"""The full-screen host in a tmux pane under a Russian UTF-8 locale: the plug-in's texts come
from TrellonRus.lng (code page 866) and reach the screen in Cyrillic (the drive list's title,
the Copy box's title and prompt); the Cyrillic names in D:\\Russian are listed as the device
folder spells them, and F5 on one puts a file of that name with the same bytes in the PC folder.

The expected texts are read from the built TrellonRus.lng beside the module. Skipped (exit code
77) without tmux or without the ru_RU.UTF-8 locale (scripts/setup generates it). The tmux server
has a socket of its own, made for this run and killed at the end."""

import re
import subprocess
import sys

from host_in_pane import PC_SIDE, PLUGIN_SIDE, SKIPPED, digest, main, names

LOCALE = "ru_RU.UTF-8"
# Message numbers, as in lang/messages.tsv.
PANEL_TITLE = 1
DRIVE_LIST = 3
COPY_TITLE = 14
COPY_FILE_PROMPT = 16
LNG_ESCAPES = {"\\\\": "\\", '\\"': '"', "\\n": "\n", "\\r": "\r", "\\t": "\t", "\\b": "\b"}


def language_texts(lng):
    """The messages of a .lng file in order, unquoted and unescaped."""
    lines = lng.read_bytes().decode("cp866").splitlines()
    assert lines[0].startswith(".Language="), lng
    return [re.sub(r"\\.", lambda escape: LNG_ESCAPES[escape.group(0)], line[1:-1])
            for line in lines[1:]]


def locale_present():
    listed = subprocess.run(["locale", "-a"], stdout=subprocess.PIPE, text=True).stdout.split()
    wanted = LOCALE.lower().replace("-", "")
    return any(name.lower().replace("-", "") == wanted for name in listed)


def play(host):
    texts = language_texts(host.module.parent / "TrellonRus.lng")
    drives_title = texts[PANEL_TITLE] % texts[DRIVE_LIST]
    host.wait_for('the drive list titled "%s"' % drives_title,
                  lambda lines: " %s " % drives_title in lines[0])

    russian = host.device / "D" / "Russian"
    device_names = sorted(path.name for path in russian.iterdir())
    assert any(re.search("[а-яё]", name, re.IGNORECASE) for name in device_names), device_names
    host.move_to(PLUGIN_SIDE, "D:")
    host.keys("Enter")
    host.wait_for_listed(PLUGIN_SIDE, "Russian")
    host.move_to(PLUGIN_SIDE, "Russian")
    host.keys("Enter")
    host.wait_for_panels("the Cyrillic names of D:\\Russian",
                                 lambda lines: set(device_names) <= set(names(lines, PLUGIN_SIDE)))

    report = next(name for name in device_names if re.search("[а-яё]", name, re.IGNORECASE))
    host.copy_from_plugin(report, title=texts[COPY_TITLE], prompt=texts[COPY_FILE_PROMPT] % report)
    host.wait_for_listed(PC_SIDE, report)
    assert digest(host.pc / report) == digest(russian / report), report + " differs on the PC"
    host.quit()
    host.wait_for("the host's end", lambda lines: any("host ended: 0" in line for line in lines))


if __name__ == "__main__":
    if not locale_present():
        print("skipped: `locale -a` has no %s (scripts/setup generates it)" % LOCALE)
        sys.exit(SKIPPED)
    result = main(__doc__, play, locale=LOCALE)
    if result == 0:
        print("full-screen host: the plug-in's Russian texts and Cyrillic names on the screen")
    sys.exit(result)
