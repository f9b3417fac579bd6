"""The help generator's output and its refusals, run on altered copies of the real sources.

Each refusal case changes one source the way a careless edit would and expects the generator to
stop with a non-zero exit and a message naming the fault, leaving the previous outputs alone.
"""

import os
import shutil
import subprocess
import sys
import tempfile
import unittest

HELP_DIR = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
GENERATOR = os.path.join(HELP_DIR, "make_help_files.py")
ENGLISH, RUSSIAN = "TrellonEng.hlf.in", "TrellonRus.hlf.in"
OUTPUTS = {ENGLISH: "TrellonEng.hlf", RUSSIAN: "TrellonRus.hlf"}


def read_source(name):
    with open(os.path.join(HELP_DIR, name), encoding="utf-8") as source:
        return source.read()


def replace_once(text, old, new):
    if text.count(old) != 1:
        raise AssertionError("the fixture expects %r exactly once in the source" % old)
    return text.replace(old, new)


def add_topic(text, name, linked):
    """Appends a topic; when linked, the contents get a link to it as well."""
    text += "\n@%s\n$ #%s#\n Text.\n" % (name, name)
    if linked:
        text = replace_once(text, "@StartupErrors@\n", "@StartupErrors@\n   ~%s~@%s@\n" % (name, name))
    return text


def add_body_line(text, line):
    return replace_once(text, "\n@Stopping\n$", "\n" + line + "\n\n@Stopping\n$")


class HelpGeneratorTest(unittest.TestCase):
    def setUp(self):
        work = tempfile.TemporaryDirectory()
        self.addCleanup(work.cleanup)
        self.source_dir = os.path.join(work.name, "src")
        self.out_dir = os.path.join(work.name, "out")
        os.makedirs(self.source_dir)
        for name in OUTPUTS:
            shutil.copy(os.path.join(HELP_DIR, name), self.source_dir)

    def write_source(self, name, text, bom=b""):
        with open(os.path.join(self.source_dir, name), "wb") as source:
            source.write(bom + text.encode("utf-8"))

    def run_generator(self):
        return subprocess.run(
            [sys.executable, GENERATOR, "--source-dir", self.source_dir, "--out-dir", self.out_dir],
            capture_output=True, text=True)

    def output(self, source_name):
        with open(os.path.join(self.out_dir, OUTPUTS[source_name]), "rb") as output:
            return output.read()

    def test_writes_dos_text_in_each_code_page(self):
        result = self.run_generator()
        self.assertEqual(result.returncode, 0, result.stderr)
        cases = [(ENGLISH, "cp437", b".Language=English,English\r\n", "Copying and moving"),
                 (RUSSIAN, "cp866", b".Language=Russian,Russian\r\n", "Копирование и перемещение")]
        for source_name, code_page, first_line, title in cases:
            with self.subTest(source_name):
                data = self.output(source_name)
                self.assertTrue(data.startswith(first_line + b".PluginContents=Trellon\r\n"))
                self.assertTrue(data.endswith(b"\r\n"))
                self.assertEqual(data.count(b"\n"), data.count(b"\r\n"), "a line end without CR")
                self.assertEqual(data.count(b"\r"), data.count(b"\r\n"), "a CR without LF")
                self.assertIn(("$ #%s#\r\n" % title).encode(code_page), data)
                self.assertEqual(data.decode(code_page).replace("\r\n", "\n"), read_source(source_name))

    def test_accepts_a_line_of_the_longest_length(self):
        self.write_source(ENGLISH, add_body_line(read_source(ENGLISH), " " + "x" * 299))
        result = self.run_generator()
        self.assertEqual(result.returncode, 0, result.stderr)

    def test_refuses_faulty_sources(self):
        english, russian = read_source(ENGLISH), read_source(RUSSIAN)
        cases = [
            ("a link to a missing topic", ENGLISH,
             replace_once(english, "~Stopping an operation~@Stopping@", "~Stopping~@Stoping@"),
             "points to no topic"),
            ("a topic only one language has", RUSSIAN, add_topic(russian, "Extra", linked=True),
             "only in TrellonRus.hlf.in: Extra"),
            ("a topic the contents do not link", ENGLISH, add_topic(english, "Extra", linked=False),
             "Extra is not linked from @Contents"),
            ("no contents topic", ENGLISH, replace_once(english, "@Contents\n", "@Start\n"),
             "no @Contents topic"),
            ("a topic twice, in another case", ENGLISH, add_topic(english, "delete", linked=False),
             "defined again"),
            ("a topic without its header line", ENGLISH,
             replace_once(english, "$ #Making a folder#\n", ""), "MakeDirectory has no '$' header"),
            ("a line over 300 characters", ENGLISH, add_body_line(english, " " + "x" * 300),
             "the line has 301 characters"),
            ("a Cyrillic letter in the English file", ENGLISH, add_body_line(english, " Ж"),
             "cannot be written in code page 437"),
            ("a dash that code page 866 lacks", RUSSIAN, add_body_line(russian, " а \u2014 б"),
             "cannot be written in code page 866"),
            ("a highlight left open", ENGLISH, add_body_line(english, " #F5 copies"),
             "odd number of '#'"),
            ("a tilde outside a link", ENGLISH, add_body_line(english, " ~Stopping@Stopping@"),
             "outside a link"),
            ("a line starting with @ that is no topic", ENGLISH, add_body_line(english, "@ note"),
             "neither a topic line"),
            ("a tab", ENGLISH, add_body_line(english, "\tindented"), "a tab"),
            ("spaces in the language statement", ENGLISH,
             replace_once(english, ".Language=English,English", ".Language = English,English"),
             "line 1 must be exactly .Language=English,English"),
            ("no plug-in contents statement", RUSSIAN,
             replace_once(russian, ".PluginContents=Trellon\n", ""),
             "line 2 must be exactly .PluginContents=Trellon"),
        ]
        for label, source_name, text, message in cases:
            with self.subTest(label):
                self.check_refusal(source_name, text, message)

    def test_refuses_a_byte_order_mark(self):
        self.check_refusal(ENGLISH, read_source(ENGLISH), "byte order mark", bom=b"\xef\xbb\xbf")

    def check_refusal(self, source_name, text, message, bom=b""):
        # Outputs of an earlier run must survive a failed one unchanged.
        os.makedirs(self.out_dir, exist_ok=True)
        for output_name in OUTPUTS.values():
            with open(os.path.join(self.out_dir, output_name), "wb") as output:
                output.write(b"earlier")
        original = read_source(source_name)
        self.write_source(source_name, text, bom)
        try:
            result = self.run_generator()
        finally:
            self.write_source(source_name, original)
        self.assertNotEqual(result.returncode, 0)
        self.assertIn(message, result.stderr)
        for source in OUTPUTS:
            self.assertEqual(self.output(source), b"earlier")


if __name__ == "__main__":
    unittest.main()
