"""Tests of the checks on the spoken picture descriptions.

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
import picture_descriptions as pd  # noqa: E402

BUNDLED = pd.load()
INDIANA, PENNSYLVANIA, OKLAHOMA, NEW_MEXICO, ARIZONA, KANSAS = 13, 44, 25, 27, 8, 23


def errors_of(data, derivatives=None):
    report = gc.Report()
    pd.check(report, data, derivatives)
    return report.errors


def with_entry(number, **changes):
    data = copy.deepcopy(BUNDLED)
    data["states"][number - 1].update(changes)
    return data


class BundledDescriptions(unittest.TestCase):
    def test_every_state_is_described_and_passes(self):
        self.assertEqual(len(BUNDLED["states"]), gc.STATE_COUNT)
        self.assertEqual(errors_of(BUNDLED), [])

    def test_the_data_file_has_one_line_per_state_in_catalogue_order(self):
        report = gc.Report()
        texts = pd.check(report, BUNDLED)
        lines = pd.data_file(texts).split(b"\r\n")
        self.assertEqual(len(lines), gc.STATE_COUNT + 1)
        self.assertEqual(lines[-1], b"")
        self.assertEqual(lines[INDIANA - 1].decode("cp1252"), BUNDLED["states"][INDIANA - 1]["text"])


class Giveaways(unittest.TestCase):
    def test_names_stems_namesakes_and_capitals_are_found(self):
        base = BUNDLED["states"]
        cases = [
            (OKLAHOMA, base[OKLAHOMA - 1]["text"].replace("plains state", "plains state north of Texas"),
             "'Texas' (a state's name)"),
            (INDIANA, base[INDIANA - 1]["text"].replace("Midwest state", "Hoosier state"), "'Hoosier'"),
            (PENNSYLVANIA, base[PENNSYLVANIA - 1]["text"].replace("wide,", "Penn's wide,"), "namesake"),
            (KANSAS, base[KANSAS - 1]["text"].replace("capital in the northeast", "capital Topeka in the northeast"),
             "'Topeka' (a state capital)"),
            (INDIANA, base[INDIANA - 1]["text"].replace("tall", "INDIANS"), "INDIANS"),
        ]
        for number, text, expected in cases:
            with self.subTest(expected=expected):
                errors = errors_of(with_entry(number, text=text))
                self.assertTrue(any("gives the state away" in e and expected in e for e in errors), errors)

    def test_the_states_own_derivatives_are_giveaways(self):
        text = BUNDLED["states"][KANSAS - 1]["text"].replace("flat plains state", "flat Sunflower plains state")
        errors = errors_of(with_entry(KANSAS, text=text), {KANSAS: ["Sunflower"]})
        self.assertIn("23 Kansas picture description: gives the state away: 'Sunflower' "
                      "(the state's own derivative)", errors)

    def test_a_word_that_only_contains_a_name_passes(self):
        # "Maine" inside "remaining".
        text = BUNDLED["states"][KANSAS - 1]["text"].replace("flat", "remaining")
        self.assertEqual(errors_of(with_entry(KANSAS, text=text)), [])


class Facts(unittest.TestCase):
    def test_the_text_must_say_the_borders_its_facts_list(self):
        base = BUNDLED["states"]
        cases = [
            (KANSAS, {"text": base[KANSAS - 1]["text"].replace("four states", "five states")},
             "should say it borders four states"),
            (ARIZONA, {"text": base[ARIZONA - 1]["text"].replace(" and Mexico", "")},
             "should name the country it borders, Mexico"),
            (NEW_MEXICO, {"text": base[NEW_MEXICO - 1]["text"].replace("a foreign country", "one country")},
             "should say it borders a foreign country"),
            (ARIZONA, {"corners": []}, "speaks of a corner the facts do not list"),
            (KANSAS, {"text": base[KANSAS - 1]["text"].replace("four states", "four states and Canada")},
             "names a country the facts do not list"),
        ]
        for number, changes, expected in cases:
            with self.subTest(expected=expected):
                errors = errors_of(with_entry(number, **changes))
                self.assertTrue(any(expected in e for e in errors), errors)

    def test_borders_must_agree_both_ways(self):
        # Kansas said to border Iowa, which does not list Kansas back (and the count is off).
        kansas = BUNDLED["states"][KANSAS - 1]
        errors = errors_of(with_entry(KANSAS, neighbours=kansas["neighbours"] + ["Iowa"]))
        self.assertIn("23 Kansas picture description: borders Iowa, but Iowa does not list it back", errors)
        self.assertTrue(any("should say it borders five states" in e for e in errors), errors)

    def test_unknown_states_are_refused(self):
        errors = errors_of(with_entry(KANSAS, neighbours=["Nebraska", "Missouri", "Oklahoma", "Kolorado"]))
        self.assertIn("23 Kansas picture description: neighbours names 'Kolorado', which is no state", errors)


class Form(unittest.TestCase):
    def test_length_characters_and_the_state_field(self):
        long_text = " ".join(["plains"] * 26) + "; borders four states; capital"
        cases = [
            ({"text": long_text}, "30 words; at most 29"),
            ({"text": BUNDLED["states"][KANSAS - 1]["text"] + " <b>"}, "only plain letters"),
            ({"state": "Kanzas"}, "state should read 'Kansas'"),
            ({"text": ""}, "no text"),
        ]
        for changes, expected in cases:
            with self.subTest(expected=expected):
                errors = errors_of(with_entry(KANSAS, **changes))
                self.assertTrue(any(expected in e for e in errors), errors)

    def test_missing_and_repeated_states(self):
        data = copy.deepcopy(BUNDLED)
        data["states"][KANSAS - 1] = copy.deepcopy(data["states"][OKLAHOMA - 1])
        errors = errors_of(data)
        self.assertIn("25 Oklahoma picture description: described more than once", errors)
        self.assertIn("descriptions.json: no description of 23 Kansas", errors)
        self.assertEqual(errors_of({"states": "none"}), ["descriptions.json: expected an object with a list 'states'"])


class ToldApart(unittest.TestCase):
    def test_two_texts_alike_are_reported(self):
        kansas = BUNDLED["states"][KANSAS - 1]["text"]
        cases = [
            kansas,  # the same text
            kansas.replace("flat plains state", "level prairie state"),  # nearly the same
        ]
        for text in cases:
            with self.subTest(text=text):
                data = with_entry(OKLAHOMA, text=text, neighbours=BUNDLED["states"][KANSAS - 1]["neighbours"])
                errors = errors_of(data)
                self.assertTrue(any(e.startswith("23 Kansas picture description: reads too much like Oklahoma's")
                                    for e in errors), errors)

    def test_the_bundled_texts_are_well_apart(self):
        texts = {e["number"]: e["text"] for e in BUNDLED["states"]}
        worst = max(pd.likeness(texts[a], texts[b]) for a in texts for b in texts if a < b)
        self.assertLessEqual(worst, pd.MAX_LIKENESS)


class Build(unittest.TestCase):
    def run_main(self, *args):
        out = io.StringIO()
        with redirect_stdout(out):
            code = gc.main(list(args))
        return code, out.getvalue()

    def test_a_damaged_descriptions_file_stops_the_build(self):
        with tempfile.TemporaryDirectory() as folder:
            path = os.path.join(folder, "descriptions.json")
            with open(path, "w") as f:
                f.write('{"states": [')
            code, text = self.run_main("--check", "--quiet", "--descriptions", path)
            self.assertEqual(code, 1)
            self.assertIn("descriptions.json: cannot be read", text)

    def test_a_build_writes_and_verify_checks_the_descriptions(self):
        with tempfile.TemporaryDirectory() as folder:
            path = os.path.join(folder, "descriptions.json")
            with open(path, "w") as f:
                json.dump(BUNDLED, f)
            data = os.path.join(folder, "data")
            self.assertEqual(self.run_main("--out", data, "--descriptions", path)[0], 0)
            self.assertTrue(os.path.isfile(os.path.join(data, pd.DATA_NAME)))
            changed = with_entry(KANSAS, text=BUNDLED["states"][KANSAS - 1]["text"].replace("flat", "level"))
            with open(path, "w") as f:
                json.dump(changed, f)
            code, text = self.run_main("--verify", "--out", data, "--descriptions", path)
            self.assertEqual(code, 1)
            self.assertIn("picture_descriptions.txt differs", text)


if __name__ == "__main__":
    unittest.main()
