"""Tests of the checks that clues and zany pairs single out their state.

Run: python3 -m unittest discover -s tools/tests
"""

import copy
import io
import json
import os
import sys
import tempfile
import unittest
from contextlib import redirect_stdout

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
import content_checks as cc  # noqa: E402
import gen_content as gc  # noqa: E402
from test_gen_content import check_report, sample_state  # noqa: E402


def state_with(number, clues, zany=None):
    """A sample state whose clues 2, 3 ... are the given texts (clue 1 is the capital)."""
    state = copy.deepcopy(sample_state(number))
    state["derivatives"] = []
    # Texts unlike those of any other sample state.
    state["clues"][0]["text"] = "Its capital is called Q%d" % number
    for n, clue in enumerate(state["clues"][1:], 2):
        clue["text"] = "Filler %d-%d" % (number, n)
    for n, text in enumerate(clues, 1):
        state["clues"][n]["text"] = text
    if zany:
        state["zany"] = [{"question": q, "answer": a} for q, a in zany] + state["zany"][len(zany):]
    return state


def findings(*states, check=None, exceptions=None):
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "exceptions.txt")
        with open(path, "w") as f:
            f.write(exceptions or "")
        found, problems, unused = cc.run_checks({s["number"]: s for s in states}, path)
    return [f for f in found if check is None or f.check == check], problems, unused


def lines(*states, check=None):
    return [f.line() for f in findings(*states, check=check)[0]]


IOWA, NORTH_DAKOTA, DELAWARE, ARKANSAS, GEORGIA = 11, 48, 4, 10, 14


class SharedSymbols(unittest.TestCase):
    def test_symbols_are_read_from_the_usual_phrasings(self):
        cases = [
            ("state bird", "Its state bird is the willow ptarmigan", [("bird", "willow ptarmigan")]),
            ("two symbols in one clue", "Its state bird is the robin and its flower the wood violet",
             [("bird", "robin"), ("flower", "wood violet")]),
            ("generic modifiers dropped", "Its state bird is the northern cardinal", [("bird", "cardinal")]),
            ("value cut before a comma", "Its state bird is the nene, a rare goose", [("bird", "nene")]),
            ("value first", "The bluebonnet is its state flower", [("flower", "bluebonnet")]),
            ("quoted nickname", "Nicknamed 'the Old Line State' and 'the Free State'",
             [("nickname", "old line state"), ("nickname", "free state")]),
            ("plain nickname", "Its nickname is the Golden State", [("nickname", "golden state")]),
            ("motto and translation", "Its motto, 'Dirigo', means 'I lead'", [("motto", "dirigo"), ("motto", "i lead")]),
            ("state song", "'Rocky Top' is one of its state songs", [("song", "rocky top")]),
            ("a plain fact", "Its capital lies on a river", []),
        ]
        for title, text, want in cases:
            with self.subTest(title):
                got = [(s.kind, s.value) for s in cc.symbols_of(cc.Item(1, "clue 2", text, clue=2))]
                self.assertEqual(got, want)

    def test_shared_symbols_are_found_in_both_states(self):
        cases = [
            ("same flower", "Its state flower is the wild prairie rose", "Its state flower is the wild prairie rose", 2),
            ("one name inside the other", "Its state bird is the American robin", "Its state bird is the robin", 2),
            ("nickname inside a nickname", "Nicknamed 'the Mountain State'", "Nicknamed 'the Green Mountain State'", 2),
            ("gem and nickname", "Its state gem is the diamond", "It is also called 'the Diamond State'", 2),
            ("motto inside a motto", "Its motto is 'Liberty and Independence'",
             "Its motto is 'Virtue, liberty and independence'", 2),
            ("different birds of one kind", "Its state bird is the cactus wren", "Its state bird is the brown thrasher", 0),
            ("different blossoms", "Its state flower is the apple blossom", "Its state flower is the orange blossom", 0),
            ("a colour is no symbol", "Its state flower is the yellow hibiscus", "Its nickname is 'the Yellowhammer State'", 0),
        ]
        for title, a, b, count in cases:
            with self.subTest(title):
                found = lines(state_with(IOWA, [a]), state_with(NORTH_DAKOTA, [b]), check="symbol")
                self.assertEqual(len(found), count, found)
                if count:
                    self.assertTrue(found[0].startswith("11 Iowa: clue 2: symbol: "), found[0])
                    self.assertIn("48 North Dakota clue 2", found[0])

    def test_one_state_may_repeat_its_own_symbol(self):
        state = state_with(IOWA, ["Its state flower is the wild rose", "The wild rose is its state flower"])
        self.assertEqual(lines(state, check="symbol"), [])

    def test_nearly_the_same_clue_in_two_states(self):
        a = state_with(29, ["It shares Great Smoky Mountains National Park with North Carolina"])
        b = state_with(37, ["It shares Great Smoky Mountains National Park with Tennessee"])
        found = lines(a, b, check="duplicate")
        self.assertEqual(len(found), 2, found)
        self.assertIn("nearly the same as 37 North Carolina clue 2", found[0])
        different = state_with(37, ["Its Outer Banks are long thin islands"])
        self.assertEqual(lines(a, different, check="duplicate"), [])

    def test_a_shared_symbol_is_not_also_reported_as_a_duplicate(self):
        a = state_with(3, ["Its state bird is the northern cardinal and its state flower is the violet"])
        b = state_with(13, ["Its state bird is the northern cardinal and its state flower is the peony"])
        found, _, _ = findings(a, b)
        # The cardinal is also the bird of other states in the reference table; that check is not this one.
        self.assertEqual(sorted({f.check for f in found} - {"table-symbol"}), ["symbol"])


class Giveaways(unittest.TestCase):
    def test_terms_of_the_table(self):
        cases = [
            ("namesake", DELAWARE, "It is named after Lord De La Warr", "'De La Warr'"),
            ("team", 13, "The Indy 500 car race is held here", "'Indy'"),
            ("stem with an ending", 13, "Its name means land of the Indians", "'Indians'"),
            ("demonym with an ending", 34, "Many Texans like barbecue", "'Texans'"),
            ("half of a shared name", 39, "Its state bird is the Carolina wren", "'Carolina'"),
            ("the other state's name", 40, "West Virginia split from it", "'West Virginia'"),
            ("possessive", 44, "Its name means 'Penn's Woods'", "\"Penn's\""),
            ("people", 43, "Its name comes from the Ute people", "'Ute'"),
            ("in a zany answer", 48, "The two Dakotas joined on one day", "'Dakotas'"),
        ]
        for title, number, text, shown in cases:
            with self.subTest(title):
                found = lines(state_with(number, [] if "zany" in title else [text],
                                         zany=[("Which of these states?", text)] if "zany" in title else None),
                              check="giveaway")
                self.assertEqual(len(found), 1, found)
                self.assertIn("giveaway: " + shown, found[0])

    def test_words_that_only_look_alike_pass(self):
        cases = [
            ("word inside a longer word", 43, "It has a computer museum"),  # 'ute' inside 'computer'
            ("Kansa inside Arkansas", 23, "The Arkansas River flows through it"),
            ("Penn inside Penny", 44, "A penny saved is a penny earned here"),
            ("another state's term", DELAWARE, "It borders Pennsylvania and Maryland"),
        ]
        for title, number, text in cases:
            with self.subTest(title):
                self.assertEqual(lines(state_with(number, [text]), check="giveaway"), [])

    def test_own_name_is_left_to_the_name_check(self):
        # 'Virginia' in West Virginia's own name is reported once, by the name check.
        self.assertEqual(lines(state_with(49, ["West Virginia became a state in 1863"]), check="giveaway"), [])

    def test_nickname_demonym_is_fine_only_in_a_symbol_clue(self):
        ohio = state_with(32, ["Its nickname is 'the Buckeye State'", "Its university teams are the Buckeyes"])
        found = lines(ohio, check="giveaway")
        self.assertEqual(len(found), 1, found)
        self.assertIn("clue 3: giveaway: 'Buckeyes'", found[0])


class ZanyRepeats(unittest.TestCase):
    def test_a_zany_pair_that_asks_a_clue_again(self):
        vermont = state_with(47, ["Calvin Coolidge was sworn in as president by his father at its Plymouth Notch",
                                  "Maple syrup is made here every spring"],
                             zany=[("Which of these states saw a new president sworn in by his own father?",
                                    "In 1923 Calvin Coolidge was sworn in at the family farmhouse.")])
        found = lines(vermont, check="zany")
        self.assertEqual(len(found), 1, found)
        self.assertTrue(found[0].startswith("47 Vermont: zany 1: zany: repeats clue 2 (shares "), found[0])

    def test_a_zany_pair_that_only_names_the_same_city(self):
        missouri = state_with(31, ["Dred Scott sued for his freedom in its city of Saint Louis"],
                              zany=[("Which of these states has a giant steel arch as wide as it is tall?",
                                     "The Gateway Arch in Saint Louis is 630 feet tall and 630 feet wide.")])
        self.assertEqual(lines(missouri, check="zany"), [])


class Exceptions(unittest.TestCase):
    def test_a_reasoned_exception_covers_its_finding_only(self):
        states = (state_with(13, ["Its nickname is 'the Hoosier State'", "The Indy 500 car race is held here",
                                  "Its name means land of the Indians"]),)
        entry = "giveaway | 13 | Indy | Indy 500 | the race is named after the capital, the only way to say it\n"
        found, problems, unused = findings(*states, check="giveaway", exceptions="# comment\n\n" + entry)
        self.assertEqual(problems, [])
        self.assertEqual(unused, [])
        self.assertEqual([f.key for f in found], ["Indian*"])

    def test_unused_and_malformed_exceptions_are_reported(self):
        state = state_with(13, ["Its capital lies on a river"])
        text = ("giveaway | 13 | Indy | Indy 500 | the race is named after the capital city\n"
                "giveaway | 13 | Indy | Indy 500\n"
                "giveway | 13 | Indy | Indy 500 | a misspelt check is caught\n"
                "giveaway | 99 | Indy | Indy 500 | no such state exists here\n"
                "giveaway | 13 | Indy | Indy 500 | short\n")
        _, problems, unused = findings(state, exceptions=text)
        self.assertEqual([e.line_number for e in unused], [1])
        self.assertEqual(len(problems), 4, problems)
        for problem, expected in zip(problems, ["needs 5 fields", "unknown check", "not a state number", "reason"]):
            self.assertIn(expected, problem)


class Superlatives(unittest.TestCase):
    def test_superlatives_are_listed(self):
        cases = [
            ("Its Mount Whitney is the highest peak in the lower 48", ["highest"]),
            ("It was the first state and the only one with a round border", ["first", "only"]),
            ("Its northernmost point and its forests are west of the lake", ["northernmost"]),
            ("It is almost as big as its neighbor", []),
        ]
        for text, want in cases:
            with self.subTest(text):
                self.assertEqual(cc.superlatives_of(text), want)


class GenContentCheck(unittest.TestCase):
    def test_check_fails_on_findings_and_compares_with_states_not_checked(self):
        with tempfile.TemporaryDirectory() as folder:
            for state in (state_with(IOWA, ["Its state flower is the wild prairie rose"]),
                          state_with(NORTH_DAKOTA, ["Its state flower is the wild prairie rose"])):
                with open(os.path.join(folder, gc.expected_file_name(state["number"])), "w") as f:
                    json.dump(state, f)
            out = io.StringIO()
            with redirect_stdout(out):
                code = gc.main(["--check", "--source", folder, "--exceptions", os.devnull, "11"])
            self.assertEqual(code, 1)
            text = out.getvalue()
            self.assertIn("ERROR   11 Iowa: clue 2: symbol: both have the state flower", text)
            self.assertNotIn("ERROR   48 North Dakota", text)

    def test_build_and_verify_ignore_the_findings(self):
        state = state_with(13, ["The Indy 500 car race is held here"])
        self.assertEqual(check_report(state).errors, [])
        self.assertTrue(any("giveaway: 'Indy'" in e for e in check_report(state, quality=True).errors))


if __name__ == "__main__":
    unittest.main()
