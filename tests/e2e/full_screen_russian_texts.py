#!/usr/bin/env python3
"""The full-screen host's own texts in Russian, in a tmux pane under the Russian UTF-8 locale: the
column titles of both panels, "<Вверх>" on both sides' "..", "<Папка>" on the drive list's
drives, the key bar, the information panel's title, and Far's own boxes on the PC side: F7's
"Создание папки" with its buttons, F8's "Удаление" with "Удалить" and "Отмена", whose Cyrillic hot
letters press them at once (о keeps the file, у deletes it); F9's menu bar with its Russian titles
and items, and F10's question "Вы хотите выйти из FAR?", whose Да ends the run.

Skipped (exit code 77) without tmux or without the ru_RU.UTF-8 locale (scripts/setup generates
it). The tmux server has a socket of its own, made for this run and killed at the end."""

import sys

from full_screen_russian import LOCALE, locale_present
from host_in_pane import PC_SIDE, PLUGIN_SIDE, SKIPPED, half, main, names

HEADINGS = ("Имя", "Размер", "Дата", "Время")
# The key bar's first keys, each number with its label (a pane of 100 columns gives the last
# ones one column too few for six letters).
KEY_BAR_START = ["1Помощь", "2ПользМ", "3Просм", "4Редакт", "5Копир", "6Перен", "7Папка",
                 "8Удален", "9КонфМн", "10Выход"]
PC_FILE = "letter.txt"
MENU_BAR_TITLES = ["Левая", "Файлы", "Команды", "Параметры", "Правая"]


def has_line(text):
    return lambda lines: any(text in line for line in lines)


def both_halves(lines, test):
    return all(test(half(lines[1], side)) for side in (PC_SIDE, PLUGIN_SIDE))


def play(host):
    lines = host.wait_for_panels(
        "Russian column titles on both panels",
        lambda lines: both_halves(lines, lambda part: all(word in part for word in HEADINGS)) and
        "C:" in names(lines, PLUGIN_SIDE))
    # The drive list has ".." above its drives, as Far adds it for the plug-in.
    assert "<Вверх>" in half(lines[2], PC_SIDE), lines[2]
    assert "<Вверх>" in half(lines[2], PLUGIN_SIDE), lines[2]
    assert "<Папка>" in half(lines[3], PLUGIN_SIDE), lines[3]
    key_bar = lines[-2] if not lines[-1].strip() else lines[-1]
    assert key_bar.split()[:len(KEY_BAR_START)] == KEY_BAR_START, key_bar

    host.keys("C-l")
    host.wait_for("the information panel's Russian title", has_line("═ Информация ═"))
    host.keys("C-l")
    host.wait_for_panels("the panels again", lambda lines: "Информация" not in "".join(lines))

    host.keys("Tab")
    host.move_to(PC_SIDE, PC_FILE)
    host.keys("F7")
    host.wait_for_box("Создание папки", lambda lines: has_line("Создать папку")(lines) and
                      has_line("[ Ok ] [ Отмена ]")(lines))
    host.keys("Escape")
    host.wait_for_panels("F7's box closed")

    host.keys("F8")
    host.wait_for_box("Удаление", has_line("{ Удалить } [ Отмена ]"))
    host.type("о")
    host.wait_for_panels("F8's box closed by Отмена's letter")
    assert (host.pc / PC_FILE).is_file(), "о (Отмена) deleted the file"

    host.keys("F8")
    host.wait_for_box("Удаление", has_line("Вы хотите удалить"))
    host.type("у")
    host.wait_for_panels("the file gone after Удалить's letter",
                         lambda lines: PC_FILE not in names(lines, PC_SIDE))
    assert not (host.pc / PC_FILE).exists(), "у (Удалить) left the file"

    # F9: the menu bar's titles in Russian, the active side's menu (Левая) pulled down with its
    # items; Esc closes it.
    host.keys("F9")
    lines = host.wait_for("the Russian menu bar", lambda lines: "Команды" in lines[0] and
                          has_line("Перечитать")(lines))
    assert lines[0].split() == MENU_BAR_TITLES, lines[0]
    host.keys("Escape")
    host.wait_for_panels("the panels after the menu bar")

    # F10: Far's quit question in Russian, then Да (Enter) ends the run.
    host.keys("F10")
    host.wait_for_box("Выход", lambda lines: has_line("Вы хотите выйти из FAR?")(lines) and
                      has_line("{ Да } [ Нет ]")(lines))
    host.keys("Enter")
    host.wait_for("the host's end", has_line("host ended: 0"))


if __name__ == "__main__":
    if not locale_present():
        print("skipped: `locale -a` has no %s (scripts/setup generates it)" % LOCALE)
        sys.exit(SKIPPED)
    result = main(__doc__, play, locale=LOCALE)
    if result == 0:
        print("full-screen host: its own texts in Russian, and Far's hot letters in Cyrillic")
    sys.exit(result)
