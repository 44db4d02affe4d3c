"""The installed program, driven as a person would: a player signs in, takes the IQ test to its
end, and the record the program appends lands in the XDG play folder; a second install and a
start after it leave that record as it was.

Usage: installed_journey.py <build folder> [test names]
"""

import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
import atspi_stack  # noqa: E402

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from install_test import screens_until_sign_in  # noqa: E402

BUILD = None
IQ_WINDOW = " Tallaroo           IQ Test           All States"
SUMMARY_WINDOW = " Tallaroo        IQ Game           All States         Review Screen"


def install(prefix):
    subprocess.run(["cmake", "--install", BUILD, "--prefix", prefix], check=True, stdout=subprocess.DEVNULL)


def click(stack, node):
    """A real mouse click in the middle of a control (AT-SPI's own actions skip clicked())."""
    box = node.get_extents(atspi_stack.Atspi.CoordType.SCREEN)
    subprocess.run(["xdotool", "mousemove", str(box.x + box.width // 2), str(box.y + box.height // 2), "click", "1"],
                   env=stack.env, check=True)


def start_until_sign_in(program, cwd, home):
    """Starts the installed program offscreen and reads the screens it reports until sign-in."""
    env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "HOME": home, "QT_QPA_PLATFORM": "offscreen",
           "XDG_DATA_HOME": os.path.join(home, ".local", "share"),
           "XDG_RUNTIME_DIR": os.path.join(home, "..", "runtime")}
    return screens_until_sign_in([program, "--report-screens"], cwd, env)


class InstalledJourney(unittest.TestCase):
    def setUp(self):
        self.root = tempfile.mkdtemp(prefix="tallaroo-installed-")
        self.prefix = os.path.join(self.root, "prefix")
        self.empty = os.path.join(self.root, "empty")
        os.makedirs(self.empty)
        install(self.prefix)

    def tearDown(self):
        shutil.rmtree(self.root, ignore_errors=True)

    def test_an_iq_test_record_lands_in_the_xdg_play_folder_and_outlives_a_reinstall(self):
        program = os.path.join(self.prefix, "bin", "tallaroo")
        with atspi_stack.Stack(program, self.empty) as stack:
            stack.window("Tallaroo")
            stack.wait_focus("Your name")
            stack.type("Kim Lee")
            stack.key("Return")
            welcome = stack.window(" Welcome to Tallaroo !")
            click(stack, stack.find(welcome, role="radio button", name="Take States IQ Test"))
            for number in range(1, 21):
                window = stack.window(IQ_WINDOW)
                stack.find(window, name=f"Q {number} of 20")
                # Each question opens with the keyboard on its first answer; Down goes to the
                # next state, and Space answers.
                stack.wait_focus("Alabama")
                stack.key("Down")
                answer = stack.focused()
                self.assertEqual(answer.get_role_name(), "push button")
                stack.key("space")
                stack.wait_focus("Continue")
                stack.key("Return")
            stack.window(SUMMARY_WINDOW)

            home = os.path.join(stack.root, "home")
            history_path = os.path.join(home, ".local", "share", "tallaroo", "tallaroo.txt")
            with open(history_path, "rb") as history:
                record = history.read()
            self.assertRegex(record, re.compile(rb'\A"Kim Lee","\d\d-\d\d-\d{4}",-1,0,\d{1,3}\r\n\Z'))
            self.assertEqual(os.listdir(self.empty), [])

            # An upgrade that brings a changed essay, and a start after it.
            essay = os.path.join(self.prefix, "share", "tallaroo", "states1.txt")
            with open(essay, "wb") as file:
                file.write(b"an older essay\r\n")
            os.utime(essay, (0, 0))
            install(self.prefix)
            self.assertEqual(start_until_sign_in(program, self.empty, home), ["startup_form", "name_form"])
            with open(history_path, "rb") as history:
                self.assertEqual(history.read(), record)


def main():
    global BUILD
    BUILD = os.path.abspath(sys.argv[1])
    unittest.main(argv=[sys.argv[0], "-v"] + sys.argv[2:])


if __name__ == "__main__":
    main()
