"""What a person does with the real program, by keyboard only, read through AT-SPI.

Usage: test_keyboard_journeys.py <tallaroo binary> <content folder>
"""

import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import atspi_stack  # noqa: E402

BINARY = None
DATA = None


class SignInAndQuit(unittest.TestCase):
    def test_new_player_types_a_name_and_reaches_the_welcome_screen(self):
        with atspi_stack.Stack(BINARY, DATA) as stack:
            sign_in = stack.window("Tallaroo")
            stack.wait_focus("Your name")
            stack.type("Kim Lee")
            stack.key("Return")
            welcome = stack.window(" Welcome to Tallaroo !")
            stack.find(welcome, role="label", name="Welcome to Tallaroo Kim Lee")
            self.assertFalse(atspi_stack._showing(sign_in))

    def test_exit_on_the_sign_in_screen_asks_and_ends_on_the_goodbye_screen(self):
        with atspi_stack.Stack(BINARY, DATA) as stack:
            stack.window("Tallaroo")
            stack.wait_focus("Your name")
            # Your name -> OK (disabled, skipped) -> the list -> Exit
            stack.key("Tab", "Tab")
            stack.wait_focus("Exit")
            stack.key("space")
            question = stack.window("Quit?")
            stack.find(question, name="Are You Sure You Want To Quit?")
            stack.key("alt+y")
            goodbye = stack.window("  Tallaroo")
            exit_button = stack.find(goodbye, role="push button", name="Exit")
            stack.wait_focus("Exit")
            stack.key("space")
            self.assertEqual(stack.program_exit_code(), 0)
            self.assertIsNotNone(exit_button)


def main():
    global BINARY, DATA
    BINARY, DATA = sys.argv[1], sys.argv[2]
    unittest.main(argv=[sys.argv[0], "-v"] + sys.argv[3:])


if __name__ == "__main__":
    main()
