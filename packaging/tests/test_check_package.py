"""The package maker and the package check, on a small fake build.

The check guards the release, so each fault it must catch is made here on purpose: a zip that
passes a faulty package would ship something the tests never ran.
"""

import os
import subprocess
import sys
import tempfile
import unittest
import zipfile

PACKAGING_DIR = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
MAKER = os.path.join(PACKAGING_DIR, "make_package.py")
CHECKER = os.path.join(PACKAGING_DIR, "check_package.py")
FOLDER = "Plugins/Trellon/"
BUILT = {
    "Trellon.dll": b"MZ\x90\x00 module \r\n\x00\xff",
    "TrellonEng.lng": b".Language=English,English\r\n\"Copy\"\r\n",
    "TrellonRus.lng": b".Language=Russian,Russian\r\n\"\x8a\xae\xaf\"\r\n",
    "TrellonEng.hlf": b".Language=English,English\r\n@Contents\r\n",
    "TrellonRus.hlf": b".Language=Russian,Russian\r\n@Contents\r\n",
}
README = b"Trellon\n=======\n\nInstall it.\n"
LICENSE = b"MIT License\n\nCopyright (c) 2026 Trellon developers\n"


class PackageTest(unittest.TestCase):
    def setUp(self):
        self.make_fake_build()

    def make_fake_build(self):
        """A bin folder, a readme and a license of their own, in a fresh folder."""
        work = tempfile.TemporaryDirectory()
        self.addCleanup(work.cleanup)
        self.work = work.name
        self.bin_dir = os.path.join(self.work, "bin")
        os.makedirs(self.bin_dir)
        for name, data in BUILT.items():
            self.write(os.path.join("bin", name), data)
        self.readme = self.write("readme.txt", README)
        self.license = self.write("LICENSE", LICENSE)
        self.package = os.path.join(self.work, "Trellon-0.1.0.zip")

    def write(self, relative_path, data):
        path = os.path.join(self.work, relative_path)
        with open(path, "wb") as out:
            out.write(data)
        return path

    def make(self):
        return subprocess.run([sys.executable, "-B", MAKER, "--output", self.package,
                               "--bin-dir", self.bin_dir, "--readme", self.readme,
                               "--license", self.license], capture_output=True, text=True)

    def check(self):
        return subprocess.run([sys.executable, "-B", CHECKER, "--package", self.package,
                               "--bin-dir", self.bin_dir, "--readme", self.readme,
                               "--license", self.license], capture_output=True, text=True)

    def made_entries(self):
        result = self.make()
        self.assertEqual(result.returncode, 0, result.stderr)
        with zipfile.ZipFile(self.package) as package:
            return {name: package.read(name) for name in package.namelist()}

    def write_zip(self, entries):
        with zipfile.ZipFile(self.package, "w") as package:
            for name, data in entries.items():
                package.writestr(name, data)

    def test_made_package_holds_the_build_and_dos_texts_and_passes_the_check(self):
        entries = self.made_entries()
        expected = {FOLDER + name: data for name, data in BUILT.items()}
        expected[FOLDER + "readme.txt"] = README.replace(b"\n", b"\r\n")
        expected[FOLDER + "License.txt"] = LICENSE.replace(b"\n", b"\r\n")
        self.assertEqual(entries, expected)
        result = self.check()
        self.assertEqual(result.returncode, 0, result.stderr)

    def test_check_finds_each_fault(self):
        good = self.made_entries()
        dll, readme, license_name = FOLDER + "Trellon.dll", FOLDER + "readme.txt", FOLDER + "License.txt"

        def changed(**changes):
            entries = dict(good)
            for name, data in changes.get("replace", {}).items():
                entries[name] = data
            for name in changes.get("remove", []):
                del entries[name]
            return entries

        cases = [
            ("a file missing", changed(remove=[FOLDER + "TrellonRus.hlf"]),
             "missing: Plugins/Trellon/TrellonRus.hlf"),
            ("a file too many", changed(replace={FOLDER + "Trellon.map": b"x"}),
             "not expected: Plugins/Trellon/Trellon.map"),
            ("the files outside the folder",
             {name[len(FOLDER):]: data for name, data in good.items()}, "missing:"),
            ("another module than the tested one", changed(replace={dll: good[dll] + b"\x00"}),
             "Plugins/Trellon/Trellon.dll differs from"),
            ("a help file that is not the built one",
             changed(replace={FOLDER + "TrellonEng.hlf": b"old help\r\n"}),
             "Plugins/Trellon/TrellonEng.hlf differs from"),
            ("a readme with LF ends", changed(replace={readme: README}), "line ends other than CRLF"),
            ("a readme outside ASCII",
             changed(replace={readme: good[readme].replace(b"Install", b"Inst\xe4ll")}),
             "outside ASCII"),
            ("a license with another text",
             changed(replace={license_name: b"All rights reserved\r\n"}),
             "License.txt differs from its source"),
        ]
        for label, entries, message in cases:
            with self.subTest(label):
                self.write_zip(entries)
                result = self.check()
                self.assertEqual(result.returncode, 1)
                self.assertIn(message, result.stderr)

    def test_check_refuses_a_file_that_is_no_zip(self):
        self.write("Trellon-0.1.0.zip", b"not a zip")
        result = self.check()
        self.assertEqual(result.returncode, 1)
        self.assertIn("cannot open", result.stderr)

    def test_maker_refuses_a_readme_outside_ascii_and_a_missing_build_file(self):
        cases = [
            ("readme outside ASCII", lambda: self.write("readme.txt", "Установка\n".encode("utf-8")),
             "outside ASCII"),
            ("module missing", lambda: os.unlink(os.path.join(self.bin_dir, "Trellon.dll")),
             "Trellon.dll"),
        ]
        for label, spoil, message in cases:
            with self.subTest(label):
                self.make_fake_build()
                spoil()
                result = self.make()
                self.assertEqual(result.returncode, 1)
                self.assertIn(message, result.stderr)
                self.assertFalse(os.path.exists(self.package))


if __name__ == "__main__":
    unittest.main()
