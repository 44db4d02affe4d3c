"""The class report written by the real program with no display: the CSV read back by
Python's csv module, the PDF's text through pdftotext, and the errors a teacher can meet.

Usage: test_report_output.py <tallaroo binary> <content folder> [unittest arguments]
"""

import csv
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

BINARY = None
DATA = None

# Names a spreadsheet must get back exactly: a comma, an apostrophe, a CP-1252 letter, a
# leading blank; and one pupil stored in two spellings.
HISTORY = (
    b'"O\'Brien, Pat","09-01-2026",1,0,80\r\n'
    b'"Zo\xeb","09-02-2026",-1,3,75\r\n'
    b'"o\'brien, pat","09-03-2026",1,0,91\r\n'
    b'" Amy","09-04-2026",7,0,123\r\n'
    b"a line no game wrote\r\n"
    b'"Zo\xeb","09-05-2026",-1,3,80\r\n'
    b'"O\'Brien, Pat","09-06-2026",2,5,102\r\n'
)

EXPECTED_ROWS = [
    ["pupil", "level", "subject", "games", "first_played", "last_played", "best", "average_last_10", "rank"],
    ["O'Brien, Pat", "1", "All States", "2", "2026-09-01", "2026-09-03", "91", "86", "Learner"],
    ["O'Brien, Pat", "2", "Midwestern States Part Two", "1", "2026-09-06", "2026-09-06", "102", "102", "Junior Geographer"],
    # (75 + 80) / 2 = 77.5, to even 78.
    ["Zo\u00eb", "IQ", "South Central States", "2", "2026-09-02", "2026-09-05", "80", "78", "Geographer"],
    [" Amy", "7", "All States", "1", "2026-09-04", "2026-09-04", "123", "123", "Omnisage"],
]


class ReportOutput(unittest.TestCase):
    def setUp(self):
        self.root = tempfile.mkdtemp(prefix="tallaroo-report-")
        self.play = os.path.join(self.root, "class")
        os.mkdir(self.play)
        shutil.copy(os.path.join(DATA, "statesclu_numb.txt"), self.play)
        with open(os.path.join(self.play, "tallaroo.txt"), "wb") as history:
            history.write(HISTORY)

    def tearDown(self):
        shutil.rmtree(self.root)

    def run_report(self, output, cwd=None, env=None, extra=()):
        # No display of any kind, and no platform chosen for the program.
        clean = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY") and not k.startswith("QT_")}
        clean["HOME"] = self.root
        clean["XDG_DATA_HOME"] = os.path.join(self.root, "data")
        clean["XDG_RUNTIME_DIR"] = self.root
        clean.update(env or {})
        return subprocess.run([BINARY, "--report", "--output", output, *extra], cwd=cwd or self.play, env=clean,
                              capture_output=True, timeout=60)

    def test_the_csv_reads_back_in_python_as_the_figures_with_the_names_exact(self):
        out = os.path.join(self.root, "class.csv")
        run = self.run_report(out)
        self.assertEqual(run.returncode, 0, run.stderr)
        self.assertIn(b"1 line could not be read", run.stderr)
        with open(out, "rb") as raw:
            data = raw.read()
        self.assertTrue(data.endswith(b"\r\n"))
        self.assertNotIn(b"\n", data.replace(b"\r\n", b""))
        with open(out, newline="", encoding="utf-8") as file:
            rows = list(csv.reader(file, strict=True))
        self.assertEqual(rows, EXPECTED_ROWS)

    def test_the_pdf_holds_the_report_as_text(self):
        out = os.path.join(self.root, "class.pdf")
        run = self.run_report(out)
        self.assertEqual(run.returncode, 0, run.stderr)
        text = subprocess.run(["pdftotext", "-layout", out, "-"], capture_output=True, check=True).stdout.decode()
        for expected in ("Tallaroo Class Report", "3 pupils, 6 games and tests", "1 line could not be read",
                         "O'Brien, Pat", "Zo\u00eb", "Amy", "Pupils who reached each level",
                         "Scores of Zo\u00eb, game by game", "Omnisage", "Junior Geographer",
                         "also stored as \u201co'brien, pat\u201d", "Game number (oldest first)",
                         "Left out of the figures", "Line 5: a line no game wrote"):
            self.assertIn(expected, text)

    def test_reads_the_history_of_the_folder_the_game_would_play_in(self):
        # Started away from any catalogue, the game plays in the XDG folder: so does the report.
        xdg_play = os.path.join(self.root, "data", "tallaroo")
        os.makedirs(xdg_play)
        shutil.move(os.path.join(self.play, "tallaroo.txt"), xdg_play)
        elsewhere = os.path.join(self.root, "elsewhere")
        os.mkdir(elsewhere)
        out = os.path.join(self.root, "xdg.csv")
        run = self.run_report(out, cwd=elsewhere)
        self.assertEqual(run.returncode, 0, run.stderr)
        with open(out, newline="", encoding="utf-8") as file:
            self.assertEqual(list(csv.reader(file)), EXPECTED_ROWS)
        self.assertEqual(os.listdir(elsewhere), [])
        self.assertEqual(sorted(os.listdir(xdg_play)), ["tallaroo.txt"])  # nothing made or linked

        # A class folder named by --play or TALLAROO_PLAY, as the game takes it.
        shutil.move(os.path.join(xdg_play, "tallaroo.txt"), self.play)
        for extra, env in (((f"--play={self.play}",), None), ((), {"TALLAROO_PLAY": self.play})):
            out = os.path.join(self.root, "class-folder.csv")
            run = self.run_report(out, cwd=elsewhere, extra=extra, env=env)
            self.assertEqual(run.returncode, 0, run.stderr)
            with open(out, newline="", encoding="utf-8") as file:
                self.assertEqual(list(csv.reader(file)), EXPECTED_ROWS, extra)

    def test_says_what_went_wrong_and_writes_nothing(self):
        missing_folder = self.run_report(os.path.join(self.root, "no", "such", "class.csv"))
        self.assertEqual(missing_folder.returncode, 1)
        self.assertIn(b"could not be written", missing_folder.stderr)
        missing_pdf = self.run_report(os.path.join(self.root, "no", "such", "class.pdf"))
        self.assertEqual(missing_pdf.returncode, 1)
        self.assertIn(b"could not be written", missing_pdf.stderr)

        os.remove(os.path.join(self.play, "tallaroo.txt"))
        os.mkdir(os.path.join(self.play, "tallaroo.txt"))
        a_folder = self.run_report(os.path.join(self.root, "folder.csv"))
        self.assertEqual(a_folder.returncode, 1)
        self.assertIn(b"could not read the score history", a_folder.stderr)
        self.assertFalse(os.path.exists(os.path.join(self.root, "folder.csv")))

        os.rmdir(os.path.join(self.play, "tallaroo.txt"))
        # A pipe in the history's place never blocks the report; a huge file is refused.
        os.mkfifo(os.path.join(self.play, "tallaroo.txt"))
        a_pipe = self.run_report(os.path.join(self.root, "pipe.csv"))
        self.assertEqual(a_pipe.returncode, 1)
        self.assertIn(b"a folder or a device, not a file", a_pipe.stderr)
        os.remove(os.path.join(self.play, "tallaroo.txt"))
        with open(os.path.join(self.play, "tallaroo.txt"), "wb") as huge:
            huge.truncate(65 << 20)
        too_large = self.run_report(os.path.join(self.root, "huge.csv"))
        self.assertEqual(too_large.returncode, 1)
        self.assertIn(b"far larger than it can be", too_large.stderr)
        os.remove(os.path.join(self.play, "tallaroo.txt"))

        empty = self.run_report(os.path.join(self.root, "empty.csv"))
        self.assertEqual(empty.returncode, 0, empty.stderr)
        self.assertIn(b"no game has been recorded", empty.stderr)
        with open(os.path.join(self.root, "empty.csv"), newline="", encoding="utf-8") as file:
            self.assertEqual(list(csv.reader(file)), EXPECTED_ROWS[:1])
        self.assertFalse(os.path.exists(os.path.join(self.play, "tallaroo.txt")))  # not created

        wrong = subprocess.run([BINARY, "--report", "--output", "class.xlsx"], capture_output=True, timeout=30)
        self.assertEqual(wrong.returncode, 2)


def main():
    global BINARY, DATA
    BINARY, DATA = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    unittest.main(argv=[sys.argv[0], "-v"] + sys.argv[3:])


if __name__ == "__main__":
    main()
