"""Tests of the content generator: the game's cutting rules, the byte formats and the checks.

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
import gen_content as gc  # noqa: E402

LONG = "This sentence is comfortably long."


def sample_state(number=23):
    name = gc.STATES[number - 1][0]
    essay = [[LONG, "A second sentence that is long enough.", "Does a question end one as well?"]
             for _ in range(5)]
    clues = [{"text": "Its capital is Topeka, on the river", "paragraph": 1, "sentence": 1}]
    clues += [{"text": "Fact number %d" % n, "paragraph": 2, "sentence": 3} for n in range(2, 16)]
    return {
        "number": number, "name": name, "derivatives": ["Kansan", "Kansans"], "essay": essay, "clues": clues,
        "zany": [{"question": "Which of these states, if any, is flat?", "answer": "This one, truly."},
                 {"question": "Which of these states is here?", "answer": "The same one."}],
    }


def check_report(data, others=(), quality=False):
    """The report of checking one state (others are extra state objects that shield their words)."""
    with tempfile.TemporaryDirectory() as folder:
        for state in (data,) + tuple(others):
            with open(os.path.join(folder, gc.expected_file_name(state["number"])), "w") as f:
                json.dump(state, f)
        # The project's own exceptions must not hide what a test looks for.
        report, _, _, _ = gc.check_all(folder, quality=quality, exceptions=os.devnull)
    return report


def check(data, others=()):
    return check_report(data, others).errors


class CuttingRules(unittest.TestCase):
    def test_paragraphs(self):
        cases = [
            ("two paragraphs", "First paragraph here.\r\n\r\nSecond paragraph here.\r\n",
             ["First paragraph here.", "Second paragraph here."]),
            ("short heading joins the next paragraph", "Heading\r\n\r\nThe paragraph itself.\r\n",
             ["HeadingThe paragraph itself."]),
            ("three empty lines count as one", "First paragraph here.\r\n\r\n\r\n\r\nSecond paragraph here.\r\n",
             ["First paragraph here.", "Second paragraph here."]),
            ("lines of one paragraph join without a space", "First half of it\r\nsecond half.\r\n",
             ["First half of itsecond half."]),
            ("no final CR LF loses the last two characters", "A paragraph without an end", ["A paragraph without an e"]),
        ]
        for title, text, want in cases:
            with self.subTest(title):
                self.assertEqual(gc.split_paragraphs(text), want)

    def test_sentences(self):
        cases = [
            ("full stop and space", "The first sentence is here. The second one follows.",
             ["The first sentence is here.", " The second one follows."]),
            ("abbreviation near the start stays", "Mt. Hood is a tall volcano. It is snowy.",
             ["Mt. Hood is a tall volcano.", " It is snowy."]),
            ("exclamation mark never cuts", "What a sight it is! The crowd cheers loudly.",
             ["What a sight it is! The crowd cheers loudly."]),
            ("double quote after the stop cuts", 'He said it was fine."Then he left.',
             ['He said it was fine.', '"Then he left.']),
            ("short sentence merges with the next", "It is big. Really very big indeed.",
             ["It is big. Really very big indeed."]),
        ]
        for title, text, want in cases:
            with self.subTest(title):
                self.assertEqual(gc.split_sentences(text), want)


class ByteFormats(unittest.TestCase):
    def test_catalogue_lines_and_final_empty_line(self):
        state = sample_state()
        data = gc.encode(gc.catalogue_text([state]))
        lines = data.split(b"\r\n")
        self.assertEqual(lines[0], b"Kansas$")
        self.assertEqual(lines[1], b"0101Its capital is Topeka; on the river")
        self.assertEqual(lines[15], b"0203Fact number 15")
        self.assertEqual(lines[16:20], [b"0000Which of these states; if any; is flat?", b"0000This one; truly.",
                                        b"0000Which of these states is here?", b"0000The same one."])
        self.assertTrue(data.endswith(b"The same one.\r\n\r\n"))
        self.assertNotIn(b"\n", data.replace(b"\r\n", b""))

    def test_essay_file_round_trips_through_the_cut(self):
        essay = sample_state()["essay"]
        text = gc.essay_text(essay)
        self.assertTrue(text.endswith("?\r\n"))
        paragraphs = gc.split_paragraphs(text)
        self.assertEqual(len(paragraphs), 5)
        self.assertEqual(gc.split_sentences(paragraphs[0]),
                         [essay[0][0], " " + essay[0][1], " " + essay[0][2]])


class Checks(unittest.TestCase):
    def test_sample_passes(self):
        self.assertEqual(check(sample_state()), [])

    def test_faults_are_reported(self):
        def edit(path, value):
            def apply(state):
                target = state
                for key in path[:-1]:
                    target = target[key]
                target[path[-1]] = value
            return apply

        cases = [
            ("own name in a clue", edit(("clues", 3, "text"), "Near Kansas City"), "clue 4: text contains 'Kansas'"),
            ("derivative in a zany answer", edit(("zany", 0, "answer"), "Every kansan knows."), "contains 'Kansan'"),
            ("semicolon in a clue", edit(("clues", 2, "text"), "One; two"), "contains ';'"),
            ("double quote in a clue", edit(("clues", 2, "text"), 'Called "flat"'), "double quote"),
            ("leading blank", edit(("clues", 2, "text"), " Fact"), "begins with a blank"),
            ("clue too long", edit(("clues", 2, "text"), "x" * 101), "101 characters"),
            ("pointer beyond the essay", edit(("clues", 2, "paragraph"), 6), "points at paragraph 6"),
            ("sentence beyond its paragraph", edit(("clues", 2, "sentence"), 4), "points at sentence 4"),
            ("exclamation mark merges sentences", edit(("essay", 1, 0), "What a wonderful sight it is!"),
             "cuts it into 2 sentences instead of 3"),
            ("abbreviation inside a sentence", edit(("essay", 1, 1), "It lies near Mt. Sunflower, the top."),
             "contains '. '"),
            ("short sentence", edit(("essay", 1, 1), "It is flat."), "too short"),
            ("double quote in the essay", edit(("essay", 1, 1), 'It is called "flat" often.'), "double quote"),
            ("too few paragraphs", edit(("essay",), [[LONG]] * 4), "4 paragraphs"),
            ("too few clues", edit(("clues",), [{"text": "One", "paragraph": 1, "sentence": 1}]), "has 1 clues"),
            ("zany question too long", edit(("zany", 1, "question"), "q" * 121), "121 characters"),
            ("character outside Windows-1252", edit(("clues", 2, "text"), "Arrow \u2192 here"), "cannot encode"),
            ("state line look-alike", edit(("clues", 2, "text"), "It costs $"), "ends with '$'"),
            ("wrong name", edit(("name",), "Kansas State"), "'name' is 'Kansas State'"),
        ]
        for title, change, expected in cases:
            with self.subTest(title):
                state = copy.deepcopy(sample_state())
                change(state)
                errors = check(state)
                self.assertTrue(any(expected in e for e in errors), errors)

    def test_names_of_other_states_shield_the_words_inside_them(self):
        state = sample_state()
        state["clues"][3]["text"] = "The Arkansas River flows through it"
        state["zany"][0]["answer"] = "Unlike any Arkansan, it is flat."
        arkansas = sample_state(10)
        arkansas["derivatives"] = ["Arkansan", "Arkansans"]
        for clue in arkansas["clues"]:
            clue["text"] = clue["text"].replace("Topeka", "Little Rock")
        self.assertEqual(check(state, [arkansas]), [])

    def test_city_named_after_the_state_counts(self):
        indiana = sample_state(13)
        indiana["derivatives"] = ["Hoosier"]
        indiana["clues"][0]["text"] = "Its capital is Indianapolis"
        self.assertTrue(any("clue 1: text contains 'Indiana'" in e for e in check(indiana)))

    def test_clue_sharing_no_word_with_its_sentence_is_flagged(self):
        state = sample_state()
        state["essay"][2][1] = "Sunflowers turn their faces toward the morning sun."
        state["clues"][4] = {"text": "The sunflower is its state flower", "paragraph": 3, "sentence": 2}
        state["clues"][5] = {"text": "Its state animal is the bison", "paragraph": 3, "sentence": 2}
        warnings = check_report(state).warnings
        self.assertFalse(any("clue 5:" in w for w in warnings), warnings)
        self.assertTrue(any("clue 6: shares no word with paragraph 3 sentence 2" in w for w in warnings), warnings)

    def test_accented_letters_pass_but_other_signs_are_flagged(self):
        state = sample_state()
        state["essay"][1][0] = "Juan de O\u00f1ate and Ir\u00e9n\u00e9e came here."
        state["clues"][4]["text"] = "Pierre Lacl\u00e8de founded a town here"
        self.assertFalse(any("non-ASCII" in w for w in check_report(state).warnings))
        state["essay"][1][1] = "A curly \u2019quote\u2019 and a dash \u2013 are signs."
        warnings = check_report(state).warnings
        self.assertTrue(any("non-ASCII character '\u2019'" in w for w in warnings), warnings)
        self.assertTrue(any("non-ASCII character '\u2013'" in w for w in warnings), warnings)

    def test_accented_names_are_written_in_windows_1252(self):
        text = gc.essay_text([["Ir\u00e9n\u00e9e du Pont made powder here."]] * 5)
        self.assertIn(b"Ir\xe9n\xe9e du Pont", gc.encode(text))

    def test_west_virginia_does_not_count_against_virginia(self):
        virginia = sample_state(40)
        virginia["derivatives"] = ["Virginian"]
        virginia["clues"][3]["text"] = "West Virginia split from it during the Civil War"
        self.assertEqual(check(virginia), [])


class Modes(unittest.TestCase):
    def run_main(self, *args):
        out = io.StringIO()
        with redirect_stdout(out):
            code = gc.main(list(args))
        return code, out.getvalue()

    def test_build_needs_all_states_and_verify_finds_stale_files(self):
        with tempfile.TemporaryDirectory() as folder:
            source, data = os.path.join(folder, "src"), os.path.join(folder, "data")
            os.mkdir(source)
            with open(os.path.join(source, "23-kansas.json"), "w") as f:
                json.dump(sample_state(), f)
            self.assertEqual(self.run_main("--source", source, "--out", data)[0], 1)
            self.assertFalse(os.path.exists(data))
            self.assertEqual(self.run_main("--source", source, "--out", data, "--partial")[0], 0)
            self.assertEqual(sorted(os.listdir(data)), ["states23.txt", "statesclu_numb.txt"])
            self.assertEqual(self.run_main("--verify", "--partial", "--source", source, "--out", data)[0], 0)
            with open(os.path.join(data, "states23.txt"), "ab") as f:
                f.write(b"\r\n")
            code, text = self.run_main("--verify", "--partial", "--source", source, "--out", data)
            self.assertEqual(code, 1)
            self.assertIn("states23.txt differs", text)

    def test_check_reports_json_errors_by_file(self):
        with tempfile.TemporaryDirectory() as folder:
            with open(os.path.join(folder, "23-kansas.json"), "w") as f:
                f.write('{"number": 23,}')
            code, text = self.run_main("--check", "--source", folder)
            self.assertEqual(code, 1)
            self.assertIn("23-kansas.json: is not valid JSON", text)


if __name__ == "__main__":
    unittest.main()
