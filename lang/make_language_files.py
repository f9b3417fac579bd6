#!/usr/bin/env python3
"""Writes Trellon's language files and the MessageId header from lang/messages.tsv.

Far Manager 1.70 hands out the plug-in's texts by their position in the .lng file, so the
English file, the Russian file and the enumeration the code uses must come from one table and
agree line for line. Everything is checked before anything is written: a failed run leaves the
previous outputs as they were.

Table format (UTF-8, one row per MessageId, fields separated by one tab):
    id <TAB> symbolic name <TAB> English text <TAB> Russian text
Lines starting with '#' and empty lines are ignored; the first other line is the column header.
Inside a text, \\n stands for a line feed, \\t for a tab and \\\\ for a backslash.
"""

import argparse
import os
import re
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "cmake"))
from generated_files import write_if_changed  # noqa: E402  (the build's shared writer)

MESSAGE_COUNT = 72
TABLE_HEADER = ["id", "name", "english", "russian"]

# Far reads a .lng line with fgets into a 1024-byte buffer; a longer line would arrive in pieces.
FAR_LINE_BUFFER_SIZE = 1024
LINE_END = b"\r\n"  # Far's own files are DOS text


class Language:
    def __init__(self, column, file_name, code_page, statement):
        self.column = column
        self.file_name = file_name
        self.code_page = code_page
        self.statement = statement


LANGUAGES = [
    Language("english", "TrellonEng.lng", "cp437", ".Language=English,English"),
    Language("russian", "TrellonRus.lng", "cp866", ".Language=Russian,Russian"),
]

IDENTIFIER = re.compile(r"[A-Za-z_][A-Za-z0-9_]*\Z")

# A printf conversion as the host's sprintf reads it: flags, width, precision, then the type.
# Only %s (an OEM text) and %d (a 32-bit integer) are ever passed by the plug-in.
CONVERSION = re.compile(r"%(?P<modifiers>[-+ #0]*[0-9]*(?:\.[0-9]*)?)(?P<type>.?)", re.DOTALL)
ALLOWED_CONVERSION_TYPES = "sd"

# Characters that a .lng message can only hold as an escape. Other control characters have no
# escape in Far's reader and would end up raw in the file.
LNG_ESCAPES = {"\\": "\\\\", '"': '\\"', "\n": "\\n", "\r": "\\r", "\t": "\\t", "\b": "\\b"}
TABLE_ESCAPES = {"n": "\n", "t": "\t", "\\": "\\"}


class TableError(Exception):
    pass


class Message:
    def __init__(self, line_number, message_id, name, texts):
        self.line_number = line_number
        self.message_id = message_id
        self.name = name
        self.texts = texts  # column name -> text with real line feeds

    def where(self):
        return "messages.tsv:%d (%s)" % (self.line_number, self.name)


def unescape_table_text(raw, where):
    out = []
    i = 0
    while i < len(raw):
        ch = raw[i]
        if ch != "\\":
            out.append(ch)
            i += 1
            continue
        if i + 1 >= len(raw) or raw[i + 1] not in TABLE_ESCAPES:
            raise TableError("%s: unknown escape %r; use \\n, \\t or \\\\" % (where, raw[i:i + 2]))
        out.append(TABLE_ESCAPES[raw[i + 1]])
        i += 2
    return "".join(out)


def read_table(path):
    try:
        with open(path, encoding="utf-8", newline="") as table_file:
            lines = table_file.read().splitlines()
    except (OSError, UnicodeDecodeError) as problem:
        raise TableError("cannot read %s: %s" % (path, problem))

    messages = []
    header_seen = False
    for line_number, line in enumerate(lines, start=1):
        if not line.strip() or line.startswith("#"):
            continue
        fields = line.split("\t")
        if not header_seen:
            if fields != TABLE_HEADER:
                raise TableError("messages.tsv:%d: the header must be %s"
                                 % (line_number, "<TAB>".join(TABLE_HEADER)))
            header_seen = True
            continue
        if len(fields) != len(TABLE_HEADER):
            raise TableError("messages.tsv:%d: %d fields, expected %d separated by tabs"
                             % (line_number, len(fields), len(TABLE_HEADER)))
        id_text, name = fields[0], fields[1]
        if not id_text.isdigit():
            raise TableError("messages.tsv:%d: id %r is not a number" % (line_number, id_text))
        if not IDENTIFIER.match(name):
            raise TableError("messages.tsv:%d: %r is not a C++ identifier" % (line_number, name))
        where = "messages.tsv:%d (%s)" % (line_number, name)
        texts = {}
        for column, raw in zip(TABLE_HEADER[2:], fields[2:]):
            texts[column] = unescape_table_text(raw, where)
        messages.append(Message(line_number, int(id_text), name, texts))
    if not header_seen:
        raise TableError("%s holds no header and no rows" % path)
    return messages


def conversions(text, where):
    """The sequence of printf conversions in text, each written as Far's sprintf would see it."""
    found = []
    for match in CONVERSION.finditer(text):
        conversion_type = match.group("type")
        if conversion_type == "%" and not match.group("modifiers"):
            continue
        if conversion_type == "" or conversion_type not in ALLOWED_CONVERSION_TYPES:
            raise TableError("%s: %r is not a %%s or %%d conversion" % (where, match.group(0)))
        found.append(match.group(0))
    return found


def check_messages(messages):
    if len(messages) != MESSAGE_COUNT:
        ids = {message.message_id for message in messages}
        missing = [str(i) for i in range(MESSAGE_COUNT) if i not in ids]
        detail = ("missing ids: " + ", ".join(missing)) if missing else "too many rows"
        raise TableError("the table has %d rows, expected %d (%s)"
                         % (len(messages), MESSAGE_COUNT, detail))
    names = set()
    for expected_id, message in enumerate(messages):
        if message.message_id != expected_id:
            raise TableError("%s: id %d where %d is due; ids run 0..%d in order"
                             % (message.where(), message.message_id, expected_id, MESSAGE_COUNT - 1))
        if message.name in names:
            raise TableError("%s: the name is used twice" % message.where())
        names.add(message.name)

        english, russian = (message.texts[language.column] for language in LANGUAGES)
        english_conversions = conversions(english, message.where() + " english")
        russian_conversions = conversions(russian, message.where() + " russian")
        if english_conversions != russian_conversions:
            raise TableError("%s: placeholders differ: english %s, russian %s"
                             % (message.where(), " ".join(english_conversions) or "none",
                                " ".join(russian_conversions) or "none"))
        # Boxes split their text at line feeds and take the last lines as buttons: both
        # languages must give the same number of lines.
        english_lines, russian_lines = english.count("\n") + 1, russian.count("\n") + 1
        if english_lines != russian_lines:
            raise TableError("%s: english has %d lines, russian %d"
                             % (message.where(), english_lines, russian_lines))


def lng_line(text, code_page, where):
    escaped = []
    for ch in text:
        if ch in LNG_ESCAPES:
            escaped.append(LNG_ESCAPES[ch])
        elif ord(ch) < 0x20 or ord(ch) == 0x7F:
            raise TableError("%s: control character U+%04X has no .lng escape" % (where, ord(ch)))
        else:
            escaped.append(ch)
    quoted = '"' + "".join(escaped) + '"'
    try:
        encoded = quoted.encode(code_page)
    except UnicodeEncodeError as problem:
        bad = quoted[problem.start:problem.end]
        raise TableError("%s: %r cannot be written in code page %s"
                         % (where, bad, code_page[2:]))
    if len(encoded) + len(LINE_END) > FAR_LINE_BUFFER_SIZE - 1:
        raise TableError("%s: the line is %d bytes; Far reads at most %d per line"
                         % (where, len(encoded) + len(LINE_END), FAR_LINE_BUFFER_SIZE - 1))
    return encoded


def lng_file_bytes(messages, language):
    lines = [language.statement.encode("ascii")]
    for message in messages:
        lines.append(lng_line(message.texts[language.column], language.code_page,
                              "%s %s" % (message.where(), language.column)))
    return b"".join(line + LINE_END for line in lines)


def header_comment(text):
    # Quoted, so that the comment never ends in a backslash that would splice the next line.
    shown = text.replace("\\", "\\\\").replace("\n", "\\n").replace("\t", "\\t")
    return '"%s"' % shown


def header_bytes(messages):
    lines = [
        "// Generated by lang/make_language_files.py from lang/messages.tsv: edit the table, not",
        "// this file. Each id is the index of its text in TrellonEng.lng and TrellonRus.lng; the",
        "// comment shows the English text.",
        "#pragma once",
        "",
        "enum MessageId : int {",
    ]
    for message in messages:
        lines.append("    %s = %d,  // %s" % (message.name, message.message_id,
                                              header_comment(message.texts["english"])))
    lines += [
        "};",
        "",
        "// Number of texts in each language file.",
        "constexpr int kMessageIdCount = %d;" % len(messages),
        "",
    ]
    return "\n".join(lines).encode("utf-8")


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--table", required=True, help="lang/messages.tsv")
    parser.add_argument("--lng-dir", required=True, help="folder for TrellonEng.lng and TrellonRus.lng")
    parser.add_argument("--header", required=True, help="path of the generated message_ids.h")
    args = parser.parse_args(argv)

    try:
        messages = read_table(args.table)
        check_messages(messages)
        outputs = [(os.path.join(args.lng_dir, language.file_name), lng_file_bytes(messages, language))
                   for language in LANGUAGES]
        outputs.append((args.header, header_bytes(messages)))
    except TableError as problem:
        print("make_language_files: error: %s" % problem, file=sys.stderr)
        return 1
    for path, data in outputs:
        write_if_changed(path, data)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
