"""The layering checker on a small tree with includes against its rules in each form, and on bad
rules."""

import io
import os
import tempfile
import unittest
from contextlib import redirect_stderr, redirect_stdout

import check_layers

HERE = os.path.dirname(os.path.abspath(__file__))
FIXTURE = os.path.join(HERE, "fixture")


class CheckLayers(unittest.TestCase):
    def rules(self):
        return check_layers.read_rules(os.path.join(FIXTURE, "layers.txt"))

    def test_names_the_file_and_line_of_each_include_against_the_rules(self):
        found = check_layers.faults(FIXTURE, self.rules())
        places = sorted(fault.split(": ", 1)[0] for fault in found)
        self.assertEqual(places, [os.path.join("bottom", "angle.h") + ":5",
                                  os.path.join("bottom", "b.h") + ":3",
                                  os.path.join("bottom", "deep", "relative.cpp") + ":5"], found)
        for fault in found:
            self.assertIn("bottom/ may not include middle/", fault)
        with redirect_stdout(io.StringIO()), redirect_stderr(io.StringIO()):
            self.assertEqual(check_layers.main(["--root", FIXTURE]), 1)

    def test_an_include_names_the_folder_it_reaches(self):
        cases = [
            ("panel/listing.cpp", '#include "fileops/transfer.h"', "fileops"),
            ("panel/listing.cpp", '#  include"fileops/transfer.h"  // why', "fileops"),
            ("panel/listing.cpp", "#include <fileops/transfer.h>", "fileops"),
            ("panel/listing.cpp", '#include "../fileops/transfer.h"', "fileops"),
            ("panel/sub/deeper.cpp", '#include "../../fileops/transfer.h"', "fileops"),
            ("panel/sub/deeper.cpp", '#include "../device_panel.h"', "panel"),
            ("panel/listing.cpp", '#include "./device_panel.h"', "panel"),
            ("panel/listing.cpp", '#include "panel/../device/records.h"', "device"),
            # A bare name is the file's own folder's; an angle-bracket path is the root's.
            ("panel/listing.cpp", '#include "device_panel.h"', None),
            ("panel/listing.cpp", "#include <vector>", None),
            ("panel/listing.cpp", "#include <../fileops/transfer.h>", None),
            ("panel/listing.cpp", '#include "../../outside/x.h"', None),
        ]
        root = os.path.join(os.sep, "tree")
        for including, line, folder in cases:
            match = check_layers.INCLUDE.match(line)
            self.assertIsNotNone(match, line)
            path = os.path.join(root, *including.split("/"))
            self.assertEqual(check_layers.included_folder(root, path, match), folder,
                             f"{including}: {line}")

    def test_downward_includes_and_unknown_folders_pass(self):
        rules = [("top", ["middle", "bottom"], ""), ("middle", ["bottom"], ""),
                 ("bottom", ["middle"], "")]
        self.assertEqual(check_layers.faults(FIXTURE, rules), [])

    def test_bad_rules_are_refused(self):
        for text in ["top middle\n", "top: nowhere\n", "top: top\n", "a:\na:\n"]:
            with tempfile.NamedTemporaryFile("w", suffix=".txt", delete=False) as rules:
                rules.write(text)
            try:
                with self.assertRaises(check_layers.RulesError, msg=text):
                    check_layers.read_rules(rules.name)
            finally:
                os.remove(rules.name)

    def test_the_readme_drawing_must_be_the_rules_own(self):
        drawn = check_layers.diagram(self.rules())
        self.assertIn("top/    the top\n", drawn)
        self.assertIn("may use: middle, bottom\n", drawn)
        with tempfile.TemporaryDirectory() as folder:
            readme = os.path.join(folder, "README.md")
            with open(readme, "w", encoding="utf-8") as out:
                out.write("# x\n" + check_layers.README_MARK + "\n```\nold\n```\nafter\n")
            quiet = redirect_stderr(io.StringIO())
            with quiet, redirect_stdout(io.StringIO()):
                self.assertEqual(check_layers.check_readme(readme, self.rules(), False), 1)
                self.assertEqual(check_layers.check_readme(readme, self.rules(), True), 0)
                self.assertEqual(check_layers.check_readme(readme, self.rules(), False), 0)
            with open(readme, encoding="utf-8") as back:
                self.assertTrue(back.read().endswith("```\n" + drawn + "```\nafter\n"))


if __name__ == "__main__":
    unittest.main()
