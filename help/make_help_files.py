#!/usr/bin/env python3
"""Writes Trellon's help files, TrellonEng.hlf and TrellonRus.hlf, from their UTF-8 sources.

Far Manager 1.70 reads a .hlf file as it is: in the console's OEM code page, as DOS text, with
the .Language statement on the first line. The sources are kept in UTF-8 so that they can be read
and edited anywhere; this script turns each into its code page with CRLF line ends, and refuses
what Far would show wrongly or not at all: a link to a topic that does not exist, a topic that the
other language lacks, a topic that cannot be reached from the contents, a line too long for Far's
reader, a character the code page cannot hold, or help markup left open. Everything is checked
before anything is written: a failed run leaves the previous outputs as they were.

Source format: Far's help format itself, in UTF-8. Line 1 is the .Language statement, line 2 the
.PluginContents statement; each topic starts with a line "@Name" followed by its "$" header line;
"#text#" highlights, "~text~@Topic@" links; "##", "~~" and "@@" stand for the characters.
"""

import argparse
import os
import re
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "cmake"))
from generated_files import write_if_changed  # noqa: E402  (the build's shared writer)


class Language:
    def __init__(self, source_name, file_name, code_page, statement):
        self.source_name = source_name
        self.file_name = file_name
        self.code_page = code_page
        self.statement = statement


LANGUAGES = [
    Language("TrellonEng.hlf.in", "TrellonEng.hlf", "cp437", ".Language=English,English"),
    Language("TrellonRus.hlf.in", "TrellonRus.hlf", "cp866", ".Language=Russian,Russian"),
]

# Adds the plug-in to the list of plug-in help that Far's help window offers.
PLUGIN_CONTENTS = ".PluginContents=Trellon"
CONTENTS_TOPIC = "Contents"

# Far's help reader takes at most this many characters from a line.
MAX_LINE_LENGTH = 300
LINE_END = b"\r\n"  # Far's own files are DOS text

TOPIC_LINE = re.compile(r"@([A-Za-z][A-Za-z0-9_]*)\Z")
# "@-" and "@+" turn Far's reflow of the lines that follow off and on.
REFLOW_SWITCHES = ("@-", "@+")
LINK = re.compile(r"~([^~@#]+)~@([^@]*)@")
ESCAPED_MARKUP = ("~~", "##", "@@")


class HelpError(Exception):
    pass


class Topic:
    def __init__(self, name, line_number):
        self.name = name
        self.line_number = line_number
        self.links = []  # (line number, target) in source order


class HelpSource:
    def __init__(self, path, lines, topics):
        self.path = path
        self.lines = lines
        self.topics = topics  # in source order

    def where(self, line_number):
        return "%s:%d" % (os.path.basename(self.path), line_number)

    def topic_names(self):
        return [topic.name for topic in self.topics]


def read_lines(path):
    try:
        with open(path, "rb") as source_file:
            data = source_file.read()
    except OSError as problem:
        raise HelpError("cannot read %s: %s" % (path, problem))
    try:
        text = data.decode("utf-8")
    except UnicodeDecodeError as problem:
        raise HelpError("%s is not UTF-8: %s" % (path, problem))
    if text.startswith("\ufeff"):
        # Far would see the BOM as the start of line 1 and miss the .Language statement.
        raise HelpError("%s starts with a byte order mark; save it without one" % path)
    text = text.replace("\r\n", "\n")
    if text.endswith("\n"):
        text = text[:-1]
    return text.split("\n")


def check_characters(source, line_number, line):
    for ch in line:
        if ch == "\t":
            raise HelpError("%s: a tab; indent with blanks, Far's tab width is not ours"
                            % source.where(line_number))
        if ord(ch) < 0x20 or ord(ch) == 0x7F:
            raise HelpError("%s: control character U+%04X" % (source.where(line_number), ord(ch)))


def check_markup(source, line_number, line, topic):
    """Collects the links of a body line and refuses markup that Far would read otherwise."""
    rest = line
    for escape in ESCAPED_MARKUP:
        rest = rest.replace(escape, "")
    for match in LINK.finditer(rest):
        topic.links.append((line_number, match.group(2)))
    rest = LINK.sub("", rest)
    if "~" in rest or "@" in rest:
        raise HelpError("%s: a '~' or '@' outside a link ~text~@Topic@; write ~~ or @@ for the "
                        "character itself" % source.where(line_number))
    if rest.count("#") % 2:
        raise HelpError("%s: an odd number of '#': a highlight is left open; write ## for the "
                        "character itself" % source.where(line_number))


def parse_source(path, language):
    lines = read_lines(path)
    source = HelpSource(path, lines, [])
    if not lines or lines[0] != language.statement:
        raise HelpError("%s: line 1 must be exactly %s" % (source.where(1), language.statement))
    if len(lines) < 2 or lines[1] != PLUGIN_CONTENTS:
        raise HelpError("%s: line 2 must be exactly %s" % (source.where(2), PLUGIN_CONTENTS))

    seen = {}
    topic = None
    header_due = False
    for line_number, line in enumerate(lines, start=1):
        check_characters(source, line_number, line)
        if line_number <= 2:
            continue
        topic_match = TOPIC_LINE.match(line)
        if topic_match:
            if header_due:
                raise HelpError("%s: topic %s has no '$' header line"
                                % (source.where(topic.line_number), topic.name))
            name = topic_match.group(1)
            if name.lower() in seen:
                raise HelpError("%s: topic %s is defined again (first at line %d); Far matches "
                                "topic names ignoring case"
                                % (source.where(line_number), name, seen[name.lower()]))
            seen[name.lower()] = line_number
            topic = Topic(name, line_number)
            source.topics.append(topic)
            header_due = True
            continue
        if line.startswith("@") and line not in REFLOW_SWITCHES:
            raise HelpError("%s: %r is neither a topic line @Name nor @- or @+"
                            % (source.where(line_number), line))
        if topic is None:
            if line.strip() and not line.startswith("."):
                raise HelpError("%s: text before the first topic" % source.where(line_number))
            continue
        if header_due:
            if not line.startswith("$"):
                raise HelpError("%s: topic %s has no '$' header line"
                                % (source.where(topic.line_number), topic.name))
            header_due = False
        check_markup(source, line_number, line, topic)
    if header_due:
        raise HelpError("%s: topic %s has no '$' header line"
                        % (source.where(topic.line_number), topic.name))
    check_topics(source)
    return source


def check_topics(source):
    by_name = {topic.name.lower(): topic for topic in source.topics}
    if CONTENTS_TOPIC.lower() not in by_name:
        raise HelpError("%s has no @%s topic; Far opens a plug-in's help there"
                        % (source.path, CONTENTS_TOPIC))
    for topic in source.topics:
        for line_number, target in topic.links:
            if target.lower() not in by_name:
                raise HelpError("%s: the link to %r points to no topic"
                                % (source.where(line_number), target))
    contents = by_name[CONTENTS_TOPIC.lower()]
    linked = {target.lower() for _, target in contents.links}
    for topic in source.topics:
        if topic is not contents and topic.name.lower() not in linked:
            raise HelpError("%s: topic %s is not linked from @%s"
                            % (source.where(topic.line_number), topic.name, CONTENTS_TOPIC))


def check_same_topics(sources):
    first = sources[0]
    for other in sources[1:]:
        if first.topic_names() != other.topic_names():
            only_first = sorted(set(first.topic_names()) - set(other.topic_names()))
            only_other = sorted(set(other.topic_names()) - set(first.topic_names()))
            detail = []
            if only_first:
                detail.append("only in %s: %s" % (os.path.basename(first.path), ", ".join(only_first)))
            if only_other:
                detail.append("only in %s: %s" % (os.path.basename(other.path), ", ".join(only_other)))
            if not detail:
                detail.append("the same topics in another order")
            raise HelpError("the languages' topics differ (%s)" % "; ".join(detail))


def help_file_bytes(source, language):
    encoded_lines = []
    for line_number, line in enumerate(source.lines, start=1):
        try:
            encoded = line.encode(language.code_page)
        except UnicodeEncodeError as problem:
            bad = line[problem.start:problem.end]
            raise HelpError("%s: %r cannot be written in code page %s"
                            % (source.where(line_number), bad, language.code_page[2:]))
        if len(encoded) > MAX_LINE_LENGTH:
            raise HelpError("%s: the line has %d characters; Far reads at most %d"
                            % (source.where(line_number), len(encoded), MAX_LINE_LENGTH))
        encoded_lines.append(encoded)
    return b"".join(line + LINE_END for line in encoded_lines)


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--source-dir", required=True,
                        help="folder of TrellonEng.hlf.in and TrellonRus.hlf.in")
    parser.add_argument("--out-dir", required=True, help="folder for TrellonEng.hlf and TrellonRus.hlf")
    args = parser.parse_args(argv)

    try:
        sources = [parse_source(os.path.join(args.source_dir, language.source_name), language)
                   for language in LANGUAGES]
        check_same_topics(sources)
        outputs = [(os.path.join(args.out_dir, language.file_name), help_file_bytes(source, language))
                   for source, language in zip(sources, LANGUAGES)]
    except HelpError as problem:
        print("make_help_files: error: %s" % problem, file=sys.stderr)
        return 1
    for path, data in outputs:
        write_if_changed(path, data)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
