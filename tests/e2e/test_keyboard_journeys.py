"""What a person does with the real program, by keyboard only, read through AT-SPI.

Usage: test_keyboard_journeys.py <tallaroo binary> <content folder>
"""

import os
import subprocess
import sys
import time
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
            # Your name -> OK (disabled, skipped) -> the list -> More time -> Exit
            stack.key("Tab", "Tab", "Tab")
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


def say(*words):
    if os.environ.get("TALLAROO_E2E_VERBOSE"):
        print(*words, file=sys.stderr, flush=True)


def sign_in_new_player(stack, name="Kim Lee"):
    """Types a new name on the sign-in screen; gives the welcome screen."""
    stack.window("Tallaroo")
    stack.wait_focus("Your name")
    stack.type(name)
    stack.key("Return")
    return stack.window(" Welcome to Tallaroo !")


def quit_through_goodbye(stack, level_caption="Level"):
    """Exit from a play screen's menu bar, Yes, then Enter on the goodbye screen."""
    # Exit is the last entry of the menu bar: F10 marks the first, Left wraps round.
    stack.key("F10")
    stack.wait_focus(level_caption)
    stack.key("Left")
    stack.wait_focus("Exit")
    stack.key("Return")
    stack.window("Quit?")
    stack.key("alt+y")
    stack.window("  Tallaroo")
    # Its Exit takes Enter at once.
    stack.wait_focus("Exit")
    stack.key("Return")


def is_state_name(name):
    return bool(name) and name.replace(" ", "").isalpha() and name.isupper()


def picture_names():
    """What each state's picture card reads as, by the state's name as its name card shows it."""
    names = [state for state in dict.fromkeys(clue_owners().values())]
    with open(os.path.join(DATA, "picture_descriptions.txt"), "rb") as described:
        lines = described.read().decode("cp1252").split("\r\n")
    return {name.upper(): "Picture: " + lines[n] for n, name in enumerate(names)}


class LevelOneByKeyboard(unittest.TestCase):
    """A new player plays level 1 by keyboard, matching each name to the picture whose spoken
    description fits it, and never pairs wrongly."""

    stack_options = {}

    def play_round(self, stack, game, last):
        pictures = picture_names()
        names = [n for n in stack.showing_names(game) if is_state_name(n)]
        say("names", names, stack.showing_names(game))
        self.assertEqual(len(names), 3, stack.showing_names(game))
        for name in names:
            stack.tab_to(lambda focused: focused == name)
            stack.key("space")
            picture = stack.tab_to(lambda focused: focused == pictures[name])
            stack.key("space")
            say("paired", name, picture)

            # A right pair says its state until it leaves the board; a wrong one would say
            # "not matched".
            def verdict():
                shown = stack.showing_names(game)
                if picture + ", not matched" in shown:
                    return "not matched"
                if picture + ", " + name in shown or picture not in shown:
                    return "matched"
                return None

            self.assertEqual(atspi_stack._wait_for("the verdict", verdict, 10), "matched", name)
        # The zany question: its three answers are named by their states; any answer goes on.

        # The board's last name cards can stand alone for a moment before the question comes,
        # and read like its answers; the question's caption tells them apart.
        def zany_answers():
            if "Zany Bonus Question:" not in stack.showing_names(game, role="notification"):
                return None
            shown = stack.showing_names(game)
            answers = [n for n in shown if is_state_name(n)]
            pictures = [n for n in shown if n.startswith("Picture")]
            return answers if len(answers) == 3 and not pictures else None

        answers = atspi_stack._wait_for("the zany question", zany_answers, 20)
        say("zany", answers)
        stack.tab_to(lambda focused: focused == answers[0])
        stack.key("Return")
        stack.wait_focus("Continue", timeout=10)
        stack.key("Return")
        stack.wait_focus("Show Scores Summary" if last else "Continue", timeout=15)
        stack.key("Return")

    def test_two_rounds_of_level_one_won_by_the_pictures_descriptions_reach_the_summary(self):
        with atspi_stack.Stack(BINARY, DATA, **self.stack_options) as stack:
            sign_in_new_player(stack)
            stack.tab_to(lambda focused: focused == "Play Tallaroo Game (Level One)")
            stack.key("space")
            game_board = stack.window_titled(lambda t: "Level 1" in t and t.endswith("All States"))
            say("level 1 open")
            if self.stack_options.get("zoom"):
                # The board really is twice its designed 780 pixels across.
                extents = game_board.get_extents(atspi_stack.Atspi.CoordType.SCREEN)
                self.assertEqual(extents.width, 1560, (extents.width, extents.height))
            # A region of six states makes a game of two rounds: the Subject menu's fifth entry.
            # F10 marks the first menu; Right the next; Down opens it on its first entry.
            stack.key("F10", "Right", "Down")
            atspi_stack._wait_for(
                "the Subject menu", lambda: stack.showing_names(game_board, role="popup menu"), 5
            )
            stack.key("Down", "Down", "Down", "Down", "Return")
            say("subject chosen")
            game = stack.window_titled(lambda t: "Level 1" in t and not t.endswith("All States"))
            say("game", game.get_name())
            title = game.get_name()
            self.play_round(stack, game, last=False)
            game = stack.window_titled(lambda t: t == title)
            self.play_round(stack, game, last=True)
            summary = stack.window_titled(lambda t: t.endswith("Review Screen"), timeout=15)
            record = stack.read_history()
            self.assertRegex(record, rb'^"Kim Lee","\d\d-\d\d-\d{4}",1,[4-6],-?\d+\r\n$')
            # The summary shows the score the record holds.
            score = record.rstrip(b"\r\n").split(b",")[-1].decode()
            stack.wait_named(summary, lambda n: score in n, role="label", timeout=5)
            quit_through_goodbye(stack)
            self.assertEqual(stack.program_exit_code(), 0)


class LevelOneByKeyboardAt2x(LevelOneByKeyboard):
    """The same journey with every window at twice its size, on a screen where that fits."""

    stack_options = {"screen": "1920x1200", "zoom": "2.00"}


def clue_owners():
    """Every clue of the bundled catalogue, as the program shows it, with its state's name."""
    owners = {}
    state = None
    with open(os.path.join(DATA, "statesclu_numb.txt"), "rb") as catalogue:
        for raw in catalogue.read().decode("cp1252").split("\r\n"):
            if raw[:4].isdigit():
                owners[raw[4:].replace(";", ",").strip()] = state
            elif raw.strip():
                state = raw.strip().rstrip("$")
    return owners


class MoreTimeAtAPersonsPace(unittest.TestCase):
    """A player who sets More time to x4 plays a level 1 round pressing a key every 300 ms,
    as one listening to each card does, and still earns a time bonus."""

    def test_a_round_at_a_persons_pace_earns_a_time_bonus_with_more_time_x4(self):
        pictures = picture_names()
        with atspi_stack.Stack(BINARY, DATA) as stack:
            stack.window("Tallaroo")
            stack.wait_focus("Your name")
            stack.type("Ann Bell")
            # Your name -> OK -> the list -> More time: Off, x2, x4.
            stack.key("Tab", "Tab", "Tab", "Down", "Down")
            stack.tab_to(lambda focused: focused == "OK", backwards=True)
            stack.key("space")
            stack.window(" Welcome to Tallaroo !")
            stack.tab_to(lambda focused: focused == "Play Tallaroo Game (Level One)")
            stack.key("space")
            game = stack.window_titled(lambda t: "Level 1" in t)
            stack.wait_named(game, lambda n: n in pictures.values())
            stack.pace = 0.3
            started = time.monotonic()
            names = [n for n in stack.showing_names(game) if is_state_name(n)]
            for name in names:
                stack.tab_to(lambda focused: focused == name)
                stack.key("space")
                stack.tab_to(lambda focused: focused == pictures[name])
                stack.key("space")
            # A round without a wrong pair scores 100 and the bonus it froze at.
            score = stack.wait_named(
                game,
                lambda n: n.startswith("Score ") and n.split()[-1].isdigit() and int(n.split()[-1]) >= 100,
                role="label",
            )
            elapsed = time.monotonic() - started
            stack.pace = 0.0
            earned = int(score.split()[-1]) - 100
            off = max(0, round(3 * (15 - elapsed)))
            say("round", round(elapsed, 1), "s; bonus", earned, "with x4,", off, "without")
            self.assertGreater(earned, 0)
            self.assertGreaterEqual(earned, off)
            with open(os.path.join(stack.play, "tallaroo-settings.txt"), "rb") as settings:
                self.assertEqual(settings.read(), b"x4\tAnn Bell\r\n")
            quit_through_goodbye(stack, "Level ")
            self.assertEqual(stack.program_exit_code(), 0)


class IqTestByTypeAhead(unittest.TestCase):
    """A new player answers IQ questions by typing the first letters of the state."""

    def test_questions_answered_by_type_ahead_then_quit_through_goodbye(self):
        owners = clue_owners()
        with atspi_stack.Stack(BINARY, DATA) as stack:
            sign_in_new_player(stack)
            stack.tab_to(lambda focused: focused == "Take States IQ Test")
            stack.key("space")
            for number in range(1, 4):
                test = stack.window_titled(lambda t: "IQ Test" in t)
                question = stack.wait_named(test, lambda n: n in owners, role="notification")
                state = owners[question]
                say("question", number, question, "->", state)
                # Into the answer grid, then the state's letters (its blanks are not typed).
                stack.tab_to(lambda focused: focused == "Alabama")
                stack.type(state.replace(" ", "").lower())
                stack.wait_focus(state)
                stack.key("space")
                # The verdict is a notification, spoken as it appears.
                stack.wait_named(test, lambda n: "CORRECT" in n, role="notification", timeout=5)
                stack.wait_focus("Continue")
                stack.key("Return")
            test = stack.window_titled(lambda t: "IQ Test" in t)
            stack.wait_named(test, lambda n: n in owners, role="notification")
            quit_through_goodbye(stack)
            self.assertEqual(stack.program_exit_code(), 0)


CLASS_HISTORY = (
    b'"Ada Park","09-01-2026",1,0,80\r\n'
    b'"ada park","09-03-2026",2,0,95\r\n'
    b'"Ada Park","09-05-2026",2,0,102\r\n'
    b'"Ben Cole","09-02-2026",4,0,115\r\n'
    b"a damaged line\r\n"
    b'"Cleo Diaz","10-01-2026",-1,0,60\r\n'
    b'"Cleo Diaz","10-02-2026",-1,0,75\r\n'
    b'"Cleo Diaz","10-03-2026",1,0,90\r\n'
    b'"Cleo Diaz","10-04-2026",1,0,100\r\n'
)


class ClassReportByKeyboard(unittest.TestCase):
    """A teacher opens the class report, reads it through the screen reader's tree, sorts it
    and saves it as a spreadsheet, by keyboard only."""

    def test_every_cell_and_chart_is_named_and_the_report_sorts_and_saves_by_keyboard(self):
        with atspi_stack.Stack(BINARY, DATA, history=CLASS_HISTORY, args=["--report"]) as stack:
            report = stack.window("Tallaroo Class Report")
            table = stack.find(report, role="table", name="Pupils")
            cells = stack.find_all(table, lambda n: n.get_role_name() == "table cell")
            self.assertEqual(len(cells), 3 * 37)  # three pupils, every column
            unnamed = [i for i, cell in enumerate(cells) if not cell.get_name()]
            self.assertEqual(unnamed, [])
            names = {cell.get_name() for cell in cells}
            self.assertIn("Ada Park, Level 2 average of the last 10 games: 98", names)
            self.assertIn("Cleo Diaz, IQ test rank: Junior Geographer", names)
            self.assertIn("Ben Cole, Level 1 best score: not played", names)
            # The charts: named by their titles, described in words.
            chart = stack.find(report, name="Pupils who reached each level")
            self.assertIn("Level 1, 3 pupils; Level 2, 2 pupils", chart.get_description())
            pupil_chart = stack.find(report, name="Scores of Ada Park, game by game")
            self.assertIn("Level 2: 2 games, scores from 95 to 102", pupil_chart.get_description())
            stack.find(report, role="label",
                       name="1 line could not be read. They are left out of the figures and kept in the file.")

            # Sort by games played, highest first: Cleo Diaz (4 games) comes first.
            stack.key("alt+s")
            # The combo box reads as its choice; its "Sort by" label comes with it.
            stack.wait_focus("Pupil")
            stack.key("Down")
            stack.wait_focus("Games played")
            stack.key("alt+h")

            def first_pupil():
                atspi_stack._pump()
                return atspi_stack.Atspi.Table.get_accessible_at(table, 0, 0).get_name() == "Pupil Cleo Diaz, chosen"

            atspi_stack._wait_for("Cleo Diaz at the top", first_pupil)

            # Save as CSV through the file dialog.
            target = os.path.join(stack.root, "class 4B.csv")
            stack.key("alt+c")
            stack.window("Save the Class Report as CSV")
            stack.key("ctrl+a")
            stack.type(target)
            stack.key("Return")
            stack.wait_named(report, lambda n: n.startswith("Saved the report of 3 pupils"), role="notification")
            with open(target, "rb") as saved:
                rows = saved.read().decode("utf-8").split("\r\n")
            self.assertEqual(rows[0], "pupil,level,subject,games,first_played,last_played,best,average_last_10,rank")
            self.assertEqual(rows[1].split(",")[0], "Cleo Diaz")  # in the table's order
            self.assertEqual(stack.read_history(), CLASS_HISTORY)  # saving changes no history
            # With no window manager to hand the keyboard back from the closed dialog, the
            # journey gives it back to the report itself.
            subprocess.run(["xdotool", "search", "--name", "^Tallaroo Class Report$", "windowfocus", "--sync"],
                           env=stack.env, check=True, timeout=10)
            stack.key("Escape")
            self.assertEqual(stack.program_exit_code(), 0)


def main():
    global BINARY, DATA
    BINARY, DATA = sys.argv[1], sys.argv[2]
    program = unittest.main(argv=[sys.argv[0], "-v"] + sys.argv[3:], exit=False)
    if program.result.wasSuccessful():
        sys.exit(0)
    # The journeys run on the program's real timers; a machine busy with other builds can
    # starve one wait. A journey counts as failed only when a second, fresh run fails too
    # (fresh process: the accessibility library connects once per process).
    if not os.environ.get("TALLAROO_E2E_RETRIED"):
        print("journey failed; running it once more in a fresh process", file=sys.stderr, flush=True)
        os.environ["TALLAROO_E2E_RETRIED"] = "1"
        os.execv(sys.executable, [sys.executable] + sys.argv)
    sys.exit(1)


if __name__ == "__main__":
    main()
