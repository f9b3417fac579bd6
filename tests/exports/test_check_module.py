"""Shows that check_module.py rejects the modules Far could not load, on canned objdump output.

samples/good.txt is trimmed `objdump -p` output of a DLL linked the way Trellon.dll is; the other
samples are that output with one fault put in.
"""

import pathlib
import subprocess
import sys
import unittest

import check_module

HERE = pathlib.Path(__file__).resolve().parent
SAMPLES = HERE / "samples"


def sample(name):
    return (SAMPLES / name).read_text(encoding="utf-8")


def problems_in(text):
    return check_module.find_problems(check_module.parse_objdump(text))


class CannedModules(unittest.TestCase):
    def test_each_sample_gets_exactly_its_verdict(self):
        cases = {
            "good.txt": [],
            "decorated.txt": [
                "export 'ClosePlugin@4' is decorated; Far looks up 'ClosePlugin'",
                "export '_SetStartupInfo' is decorated; Far looks up 'SetStartupInfo'",
            ],
            "extra_export.txt": ["unexpected export 'Configure'"],
            "runtime_imports.txt": [
                "imports 'libstdc++-6.dll', which is not a system DLL",
                "imports 'libwinpthread-1.dll', which is not a system DLL",
            ],
        }
        for name, expected in cases.items():
            with self.subTest(sample=name):
                self.assertEqual(problems_in(sample(name)), expected)

    def test_good_sample_is_read_completely(self):
        # Guards the parser: a verdict of "fit" means nothing if it read no tables.
        tables = check_module.parse_objdump(sample("good.txt"))
        self.assertEqual(tables.file_format, "pei-i386")
        self.assertEqual(set(tables.export_names), check_module.REQUIRED_EXPORTS)
        self.assertEqual(tables.export_count, 16)
        self.assertEqual(tables.imported_dlls,
                         ["ADVAPI32.dll", "KERNEL32.dll", "msvcrt.dll", "ole32.dll",
                          "USER32.dll"])


class FaultsPutIntoTheGoodModule(unittest.TestCase):
    def edited(self, *replacements):
        text = sample("good.txt")
        for old, new in replacements:
            self.assertIn(old, text)
            text = text.replace(old, new)
        return text

    def test_faults_are_found(self):
        good = sample("good.txt")
        export_section = good[good.index("There is an export table"):]
        counts_16 = "\tExport Address Table \t\t00000010\n\t[Name Pointer/Ordinal] Table\t00000010\n"
        cases = {
            "missing entry point": (
                [("\t[   2] ExitFAR\n", ""),
                 (counts_16, counts_16.replace("00000010", "0000000f"))],
                ["missing export 'ExitFAR'"]),
            "entry point by ordinal only": (
                [("\t[   2] ExitFAR\n", ""),
                 (counts_16, "\tExport Address Table \t\t00000010\n"
                             "\t[Name Pointer/Ordinal] Table\t0000000f\n")],
                ["missing export 'ExitFAR'", "1 export(s) by ordinal only, without a name"]),
            "64-bit module": (
                [("file format pei-i386", "file format pei-x86-64")],
                ["file format is 'pei-x86-64', not pei-i386 (32-bit Windows)"]),
            "no export table at all": (
                [(export_section, "")],
                [f"missing export '{name}'" for name in sorted(check_module.REQUIRED_EXPORTS)]),
            "mingw runtime named in capitals": (
                [("DLL Name: USER32.dll", "DLL Name: LIBGCC_S_DW2-1.DLL")],
                ["imports 'LIBGCC_S_DW2-1.DLL', which is not a system DLL"]),
        }
        for label, (replacements, expected) in cases.items():
            with self.subTest(label):
                self.assertEqual(problems_in(self.edited(*replacements)), expected)

    def test_system_dlls_are_accepted_in_any_case(self):
        text = self.edited(("DLL Name: USER32.dll", "DLL Name: user32.DLL"),
                           ("DLL Name: ole32.dll", "DLL Name: api-ms-win-core-synch-l1-2-0.dll"),
                           ("DLL Name: msvcrt.dll", "DLL Name: OleAut32.dll"))
        self.assertEqual(problems_in(text), [])


class CommandLine(unittest.TestCase):
    def run_checker(self, sample_name):
        return subprocess.run(
            [sys.executable, str(HERE / "check_module.py"), "--dump", str(SAMPLES / sample_name)],
            capture_output=True, text=True, check=False)

    def test_exit_code_tells_fit_from_unfit(self):
        good = self.run_checker("good.txt")
        self.assertEqual(good.returncode, 0, good.stdout + good.stderr)
        bad = self.run_checker("runtime_imports.txt")
        self.assertEqual(bad.returncode, 1)
        self.assertIn("libwinpthread-1.dll", bad.stdout)


if __name__ == "__main__":
    unittest.main()
