"""Tests of the reading-level measure of the essays.

Run: python3 -m unittest discover -s tools/tests
"""

import copy
import io
import os
import sys
import unittest
from contextlib import redirect_stdout

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
import gen_content as gc  # noqa: E402
import readability as rd  # noqa: E402
from test_gen_content import check_report, sample_state  # noqa: E402


class Syllables(unittest.TestCase):
    def test_words(self):
        cases = [
            ("one vowel group", "stone", 1), ("silent final e", "became", 2),
            ("consonant and le", "table", 2), ("plural of le", "cattle", 2),
            ("silent es", "lakes", 1), ("es after a hissing sound", "houses", 2), ("es after c", "places", 2),
            ("silent ed", "farmed", 1), ("ed after t", "planted", 2),
            ("no vowel left keeps the e", "the", 1), ("short word with two groups", "ago", 2),
            ("y as a consonant at the start", "yellow", 2), ("y as a vowel", "mystery", 3),
            ("ia said as two", "giant", 2), ("cia said as one", "special", 2),
            ("io said as two", "lion", 2), ("tion said as one", "nation", 2),
            ("eo said as two", "rodeo", 3), ("ua said as two", "January", 4), ("gua said as one", "guard", 1),
            ("silent e before ly", "bravely", 2), ("listed exception", "people", 2),
            ("possessive", "Alaska's", 3), ("hyphenated parts add up", "tea-colored", 3),
            ("long word", "transcontinental", 5), ("accents count as plain letters", "Ir\u00e9n\u00e9e", 3),
        ]
        for title, word, want in cases:
            with self.subTest(title, word=word):
                self.assertEqual(rd.count_syllables(word), want)

    def test_numbers_count_as_read_aloud(self):
        cases = [
            ("year", "1867", "1867", ["eighteen", "sixty", "seven"], 6),
            ("year with a zero", "1607", "1607", ["sixteen", "oh", "seven"], 5),
            ("round year", "1900", "1900", ["nineteen", "hundred"], 4),
            ("early this century", "2008", "2008", ["two", "thousand", "eight"], 4),
            ("with a comma", "1,000", "1,000", ["one", "thousand"], 3),
            ("decimal", "7.2", "7.2", ["seven", "point", "two"], 4),
            ("hundreds", "342", "342", ["three", "hundred", "and", "forty", "two"], 7),
            ("decade", "1830s", "1830", ["eighteen", "thirty"], 4),
            ("ordinal", "21st", "21", ["twenty", "one"], 3),
        ]
        for title, token, number, words, syllables in cases:
            with self.subTest(title, token=token):
                self.assertEqual(rd.spell_number(number), words)
                self.assertEqual(rd.count_syllables(token), syllables)

    def test_words_of_a_sentence(self):
        self.assertEqual(rd.words_of("In the 1830s, the 'Pig War' ended; it's 7.2 miles, far-off."),
                         ["In", "the", "1830s", "the", "Pig", "War'", "ended", "it's", "7.2", "miles", "far-off"])
        self.assertEqual(rd.words_of("Juan de O\u00f1ate met Ir\u00e9n\u00e9e."), ["Juan", "de", "O\u00f1ate", "met", "Ir\u00e9n\u00e9e"])


def essay_of(*paragraphs):
    return [list(p) for p in paragraphs]


SIMPLE = "The dog ran to the big red barn."
HARD = "Contemporary historiography emphasizes socioeconomic transformations accompanying industrialization."


class EssayLevels(unittest.TestCase):
    def test_grade_follows_the_formula(self):
        level = rd.EssayLevel(23, "Kansas", essay_of([SIMPLE, "It was a very sunny day."]))
        self.assertEqual(len(level.sentences), 2)
        self.assertEqual(level.words, 14)
        self.assertEqual(level.syllables, 16)
        self.assertAlmostEqual(level.grade, 0.39 * 14 / 2 + 11.8 * 16 / 14 - 15.59)
        self.assertEqual(level.problems(), [])

    def test_hard_words_and_long_sentences_are_problems(self):
        long_sentence = " ".join(["word"] * 31) + "."
        level = rd.EssayLevel(23, "Kansas", essay_of([HARD, SIMPLE], [long_sentence]))
        self.assertEqual(level.longest, 31)
        problems = level.problems()
        self.assertEqual(len(problems), 2, problems)
        self.assertIn("essay reads at grade", problems[0])
        self.assertIn("sentence of 31 words (at most 30)", problems[1])

    def test_thirty_words_are_allowed(self):
        level = rd.EssayLevel(23, "Kansas", essay_of([" ".join(["dog"] * 30) + "."]))
        self.assertEqual(level.long_sentences, [])

    def test_sentences_are_measured_as_the_reader_cuts_them(self):
        # An exclamation mark does not end a sentence for the reader: the two run together.
        half = " ".join(["cat"] * 16)
        level = rd.EssayLevel(23, "Kansas", essay_of([half + "! " + half + "."]))
        self.assertEqual(len(level.sentences), 1)
        self.assertEqual(level.longest, 32)

    def test_median_over_essays(self):
        levels = [rd.EssayLevel(n, "x", essay_of([s])) for n, s in enumerate([SIMPLE, HARD, SIMPLE], 1)]
        self.assertEqual(rd.median_grade(levels), levels[0].grade)


class GenContentCheck(unittest.TestCase):
    def test_check_reports_reading_level_but_build_does_not(self):
        state = copy.deepcopy(sample_state())
        state["essay"][1] = [HARD] * 3
        self.assertEqual(check_report(state).errors, [])
        errors = check_report(state, quality=True).errors
        self.assertTrue(any(e.startswith("23 Kansas: essay reads at grade") for e in errors), errors)

    def test_report_lists_each_essay_and_the_median(self):
        out = io.StringIO()
        state = sample_state()
        state["essay"][0][0] = " ".join(["word"] * 33) + "."
        levels = rd.levels_of({23: state})
        with redirect_stdout(out):
            rd.print_levels(levels)
        text = out.getvalue()
        self.assertIn("23 Kansas: grade", text)
        self.assertIn("    33 words: word word", text)
        self.assertIn("1 essays: median grade", text)
        self.assertIn("1 sentence over 30 words", text)


if __name__ == "__main__":
    unittest.main()
