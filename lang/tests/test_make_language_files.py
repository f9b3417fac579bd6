"""The generator's checks, run on altered copies of the real table.

Each case changes one row of lang/messages.tsv the way a careless edit would and expects the
generator to stop with a non-zero exit and a message naming the fault, writing nothing.
"""

import os
import subprocess
import sys
import tempfile
import unittest

LANG_DIR = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
GENERATOR = os.path.join(LANG_DIR, "make_language_files.py")
TABLE = os.path.join(LANG_DIR, "messages.tsv")
OUTPUT_NAMES = ["TrellonEng.lng", "TrellonRus.lng", os.path.join("generated", "message_ids.h")]


def read_table_lines():
    with open(TABLE, encoding="utf-8") as table_file:
        return table_file.read().splitlines()


def row_index(lines, message_id):
    prefix = "%d\t" % message_id
    return next(i for i, line in enumerate(lines) if line.startswith(prefix))


def set_field(lines, message_id, column, text):
    """Returns lines with one field of one row replaced (columns: 0 id, 1 name, 2 en, 3 ru)."""
    changed = list(lines)
    index = row_index(changed, message_id)
    fields = changed[index].split("\t")
    fields[column] = text
    changed[index] = "\t".join(fields)
    return changed


def without_row(lines, message_id):
    changed = list(lines)
    del changed[row_index(changed, message_id)]
    return changed


def swap_rows(lines, first_id, second_id):
    changed = list(lines)
    a, b = row_index(changed, first_id), row_index(changed, second_id)
    changed[a], changed[b] = changed[b], changed[a]
    return changed


ENGLISH, RUSSIAN, NAME = 2, 3, 1


class GeneratorTest(unittest.TestCase):
    def setUp(self):
        self.work = tempfile.TemporaryDirectory()
        self.addCleanup(self.work.cleanup)
        self.out_dir = os.path.join(self.work.name, "out")

    def run_generator(self, lines):
        table = os.path.join(self.work.name, "messages.tsv")
        with open(table, "w", encoding="utf-8", newline="\n") as table_file:
            table_file.write("\n".join(lines) + "\n")
        return subprocess.run(
            [sys.executable, GENERATOR, "--table", table, "--lng-dir", self.out_dir,
             "--header", os.path.join(self.out_dir, "generated", "message_ids.h")],
            capture_output=True, text=True)

    def output_contents(self):
        contents = {}
        for name in OUTPUT_NAMES:
            path = os.path.join(self.out_dir, name)
            if os.path.exists(path):
                with open(path, "rb") as output:
                    contents[name] = output.read()
        return contents

    def test_the_real_table_generates_all_outputs(self):
        result = self.run_generator(read_table_lines())
        self.assertEqual(result.returncode, 0, result.stderr)
        outputs = self.output_contents()
        self.assertEqual(sorted(outputs), sorted(OUTPUT_NAMES))
        self.assertTrue(outputs["TrellonEng.lng"].startswith(b".Language=English,English\r\n"))
        self.assertTrue(outputs["TrellonRus.lng"].startswith(b".Language=Russian,Russian\r\n"))
        header = outputs[os.path.join("generated", "message_ids.h")].decode("utf-8")
        self.assertIn("enum MessageId : int {", header)
        self.assertIn("    MDiskMenu = 0,", header)
        self.assertIn("    MShiftF3Off = 65,", header)

    def test_faulty_tables_are_refused_and_nothing_is_written(self):
        lines = read_table_lines()
        placeholders_swapped = (
            "Копирование\\nКопируется файл\\n%s\\nв\\n%s\\n%s\\n@\\nВсего: %s\\n%d")
        cases = [
            ("a missing row", without_row(lines, 40), "missing ids: 40"),
            ("ids out of order", swap_rows(lines, 5, 6), "id 6 where 5 is due"),
            ("russian outside code page 866", set_field(lines, 3, RUSSIAN, "«Диски»"),
             "code page 866"),
            ("english outside code page 437", set_field(lines, 3, ENGLISH, "Диски"),
             "code page 437"),
            ("placeholders in another order", set_field(lines, 18, RUSSIAN, placeholders_swapped),
             "placeholders differ"),
            ("a placeholder missing", set_field(lines, 1, RUSSIAN, "КПК"), "placeholders differ"),
            ("a button line missing",
             set_field(lines, 36, RUSSIAN, "Ошибка\\n%s\\n%s\\nПропустить\\nОтмена"),
             "english has 7 lines, russian 5"),
            ("a conversion the plug-in never passes", set_field(lines, 15, ENGLISH, "Copy %ld"),
             "is not a %s or %d conversion"),
            ("a lone percent sign", set_field(lines, 15, ENGLISH, "Copy %d items: 100%"),
             "is not a %s or %d conversion"),
            ("an unknown table escape", set_field(lines, 3, ENGLISH, "Dri\\ves"),
             "unknown escape"),
            ("a name used twice", set_field(lines, 7, NAME, "MErrorComInit"), "used twice"),
            ("a line longer than Far reads", set_field(lines, 3, ENGLISH, "D" * 1020),
             "Far reads at most 1023"),
        ]
        good = self.run_generator(lines)
        self.assertEqual(good.returncode, 0, good.stderr)
        before = self.output_contents()
        for label, table, expected_message in cases:
            with self.subTest(label):
                result = self.run_generator(table)
                self.assertNotEqual(result.returncode, 0)
                self.assertIn(expected_message, result.stderr)
                self.assertEqual(self.output_contents(), before)

    def test_texts_are_escaped_as_far_reads_them(self):
        lines = set_field(read_table_lines(), 3, ENGLISH, 'A \\\\ "B"\\tC')
        result = self.run_generator(lines)
        self.assertEqual(result.returncode, 0, result.stderr)
        english = self.output_contents()["TrellonEng.lng"].split(b"\r\n")
        self.assertEqual(english[1 + 3], b'"A \\\\ \\"B\\"\\tC"')


if __name__ == "__main__":
    unittest.main()
