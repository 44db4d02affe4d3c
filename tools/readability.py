#!/usr/bin/env python3
"""Reading level of the state essays.

For every essay: the Flesch-Kincaid grade, the longest sentence in words and
the sentences longer than the limit; then the median grade over all essays.

  readability.py              report on every essay (one block per essay)
  readability.py N [N ...]    report on the given states only
  readability.py --summary    one line per essay
  readability.py --check      exit 1 when an essay is above the grade limit or
                              has a sentence over the word limit

Sentences are the ones the game's essay reader shows: the essay file is built
and cut with the reader's own rules (gen_content.split_paragraphs and
split_sentences), so a sentence that the reader would run into the next one is
measured as the reader shows it.

Flesch-Kincaid grade = 0.39 * words / sentences + 11.8 * syllables / words - 15.59

Words are runs of letters (with inner apostrophes and hyphens) and numbers.
Syllables are counted by the rules in count_syllables(); numbers are counted as
they are read aloud ("1867" as "eighteen sixty-seven").

Standard library only.
"""

import argparse
import os
import re
import statistics
import sys
import unicodedata

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import gen_content as gc  # noqa: E402

MAX_GRADE = 8.0
MAX_SENTENCE_WORDS = 30

# Words the vowel-group rules get wrong, with their syllable counts.
SYLLABLE_EXCEPTIONS = {
    "area": 3, "areas": 3, "idea": 3, "ideas": 3, "create": 2, "created": 3, "creates": 2,
    "being": 2, "going": 2, "doing": 2, "seeing": 2, "quiet": 2, "science": 2, "sciences": 3,
    "poem": 2, "poems": 2, "poet": 2, "poets": 2, "lion": 2, "lions": 2, "giant": 2, "giants": 2,
    "diet": 2, "via": 2, "trial": 2, "trials": 2, "fuel": 2, "fuels": 2, "jewel": 2, "jewels": 2,
    "ocean": 2, "oceans": 2, "people": 2, "peoples": 2, "every": 3, "everyone": 3, "everything": 4,
    "business": 2, "businesses": 3, "different": 3, "several": 3, "interest": 3, "interesting": 4,
    "family": 3, "families": 3, "chocolate": 3, "camera": 3, "general": 3, "natural": 3,
    "hawaii": 3, "hawaiian": 3, "iowa": 3, "ohio": 3, "idaho": 3, "maui": 2, "oahu": 3, "kauai": 3,
    "louisiana": 5, "indiana": 4, "indianapolis": 6, "indian": 3, "indians": 3, "pennsylvania": 5,
    "california": 5, "georgia": 2, "virginia": 3, "colorado": 4, "nevada": 3, "arizona": 4,
    "oregon": 3, "maine": 1, "des": 1, "moines": 1, "boise": 2, "juneau": 2, "cheyenne": 2,
    "sioux": 1, "iroquois": 3, "pueblo": 3, "pueblos": 3, "rodeo": 3, "rodeos": 3, "museum": 3,
    "museums": 3, "video": 3, "radio": 3, "stadium": 3, "piano": 3, "naval": 2, "lava": 2,
    "queen": 1, "named": 1, "used": 1, "lived": 1, "moved": 1, "served": 1, "formed": 1,
    "machine": 2, "machines": 2, "vineyard": 2, "vineyards": 2, "forever": 3, "everywhere": 3,
    "fire": 1, "fires": 1, "hour": 1, "hours": 1, "our": 1, "flour": 1, "prairie": 2, "prairies": 2,
    "baseball": 2, "lifetime": 2, "statehood": 2, "homestead": 2, "homesteaders": 4, "lakeshore": 2,
    "someone": 2, "sometimes": 2, "something": 3, "nineteen": 2, "ninety": 2, "eleven": 3,
    "seventeen": 3, "seventy": 3, "seven": 2, "hundred": 2, "thousand": 2, "million": 2, "billion": 2,
}

ONES = ["zero", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine", "ten",
        "eleven", "twelve", "thirteen", "fourteen", "fifteen", "sixteen", "seventeen", "eighteen",
        "nineteen"]
TENS = ["", "", "twenty", "thirty", "forty", "fifty", "sixty", "seventy", "eighty", "ninety"]


def spell_below_thousand(n):
    words = []
    if n >= 100:
        words += [ONES[n // 100], "hundred"]
        n %= 100
        if n:
            words.append("and")
    if n >= 20:
        words.append(TENS[n // 10])
        if n % 10:
            words.append(ONES[n % 10])
    elif n or not words:
        words.append(ONES[n])
    return words


def spell_number(token):
    """A number as it is read aloud, as a list of words ("1867" -> eighteen sixty seven)."""
    digits = token.replace(",", "")
    if "." in digits:
        whole, _, fraction = digits.partition(".")
        return spell_number(whole or "0") + ["point"] + [ONES[int(d)] for d in fraction]
    n = int(digits)
    # Four-digit numbers without a comma are read as years: nineteen sixty-nine, sixteen oh seven,
    # nineteen hundred, two thousand eight.
    if "," not in token and 1100 <= n <= 1999 and n % 100 == 0:
        return spell_below_thousand(n // 100) + ["hundred"]
    if "," not in token and 1100 <= n <= 2099 and n % 100 != 0 and not 2000 <= n <= 2009:
        low = n % 100
        return spell_below_thousand(n // 100) + (["oh"] if low < 10 else []) + spell_below_thousand(low)
    words = []
    for size, name in ((10 ** 9, "billion"), (10 ** 6, "million"), (1000, "thousand")):
        if n >= size:
            words += spell_below_thousand(n // size) + [name]
            n %= size
    if n or not words:
        words += spell_below_thousand(n)
    return words


def count_word_syllables(word):
    """Syllables of one word of letters (no hyphens), by vowel groups and a few English spelling rules.

    1. A word in SYLLABLE_EXCEPTIONS has its listed count; a final "'s" is dropped first.
    2. A final silent e is dropped ("stone"), but not in "ee" ("free") nor after a consonant + l
       ("table", "tables"). A final "es" is silent ("lakes") except after s, x, z, ch, sh, c or g
       ("houses", "boxes", "places", "pages"); a final "ed" is silent ("farmed") except after t or d
       ("planted", "traded"). Nothing is dropped when it would leave no vowel ("the", "red").
    3. Each group of vowels (a e i o u y) counts one; a y before a vowel at the start of the word is
       a consonant ("yellow", "young").
    4. Vowel pairs said as two syllables add one: "ia" ("giant", not after c, t, s, g: "special"),
       "io" ("lion", not after c, t, s, g, x: "nation", "region"), "iu" ("stadium", the same
       exceptions), "eo" ("rodeo", not after g: "George") and "ua" ("January", not after g or q:
       "guard", "equal").
    5. A silent e before the endings -ly, -ment, -ness and -ful does not count ("bravely").
    6. Every word has at least one syllable. Numbers are counted as they are read aloud, their
       endings ("1830s", "21st") adding nothing.
    """
    w = word.lower()
    if w.endswith("'s"):
        w = w[:-2]
    # An accented letter counts as its plain letter ("Ir\u00e9n\u00e9e" as "Irenee").
    w = unicodedata.normalize("NFKD", w)
    w = re.sub(r"[^a-z]", "", w)
    if not w:
        return 0
    if w in SYLLABLE_EXCEPTIONS:
        return SYLLABLE_EXCEPTIONS[w]

    def has_vowel(text):
        return re.search(r"[aeiouy]", text) is not None

    stem = w
    if re.search(r"[^aeiouy]les?$", w) or w.endswith("ee"):
        pass
    elif w.endswith("e"):
        stem = w[:-1]
    elif w.endswith("es") and not re.search(r"(s|x|z|ch|sh|c|g)es$", w):
        stem = w[:-2]
    elif w.endswith("ed") and not re.search(r"[td]ed$", w):
        stem = w[:-2]
    if not has_vowel(stem):
        stem = w
    if re.match(r"y[aeiou]", stem):
        stem = stem[1:]
    count = len(re.findall(r"[aeiouy]+", stem))
    count -= len(re.findall(r"[^aeiouy]e(?=ly$|ment$|ness$|ful$)", stem))  # "bravely", "statement"
    count += len(re.findall(r"(?<![ctsg])i(?=a)", stem))
    count += len(re.findall(r"(?<![ctsgx])i(?=[ou])", stem))
    count += len(re.findall(r"(?<!g)e(?=o)", stem))
    count += len(re.findall(r"(?<!q)u(?=o)", stem))
    count += len(re.findall(r"(?<![gq])u(?=a)", stem))
    return max(1, count)


def count_syllables(word):
    """Syllables of a token: hyphenated parts add up; numbers are counted as they are read aloud."""
    number = re.fullmatch(r"([\d,]*\d(?:\.\d+)?)(st|nd|rd|th|s)?", word)
    if number:
        # "1830s" and "21st" are read with the number's syllables.
        return sum(count_word_syllables(w) for w in spell_number(number.group(1)))
    return sum(count_word_syllables(part) for part in word.split("-") if part)


_LETTER = "A-Za-z\u00c0-\u00d6\u00d8-\u00f6\u00f8-\u00ff"
WORD_RE = re.compile(r"[" + _LETTER + r"]+(?:['\u2019-][" + _LETTER + r"]+)*'?|\d[\d,]*(?:\.\d+)?(?:st|nd|rd|th|s)?")


def words_of(sentence):
    return [w.rstrip(",") for w in WORD_RE.findall(sentence)]


def grade(word_count, sentence_count, syllable_count):
    if not word_count or not sentence_count:
        return 0.0
    return 0.39 * word_count / sentence_count + 11.8 * syllable_count / word_count - 15.59


def reader_sentences(essay):
    """The essay's sentences exactly as the game's reader cuts the generated file."""
    sentences = []
    for paragraph in gc.split_paragraphs(gc.essay_text(essay)):
        sentences.extend(s.strip() for s in gc.split_sentences(paragraph) if s.strip())
    return sentences


class EssayLevel:
    def __init__(self, number, name, essay):
        self.number, self.name = number, name
        self.sentences = reader_sentences(essay)
        self.sentence_words = [words_of(s) for s in self.sentences]
        self.words = sum(len(w) for w in self.sentence_words)
        self.syllables = sum(count_syllables(w) for ws in self.sentence_words for w in ws)
        self.grade = grade(self.words, len(self.sentences), self.syllables)
        self.longest = max((len(w) for w in self.sentence_words), default=0)
        self.long_sentences = [(len(w), s) for w, s in zip(self.sentence_words, self.sentences)
                               if len(w) > MAX_SENTENCE_WORDS]

    @property
    def label(self):
        return gc.label(self.number, self.name)

    def problems(self, max_grade=MAX_GRADE):
        found = []
        if round(self.grade, 1) > max_grade:
            found.append("essay reads at grade %.1f, at most %.1f wanted" % (self.grade, max_grade))
        for count, sentence in self.long_sentences:
            found.append("sentence of %d words (at most %d): %s" % (count, MAX_SENTENCE_WORDS, sentence))
        return found


def levels_of(states):
    """EssayLevel per state, from {number: state data}."""
    return [EssayLevel(n, states[n]["name"], states[n]["essay"]) for n in sorted(states)]


def median_grade(levels):
    return statistics.median(level.grade for level in levels) if levels else 0.0


def check_readability(report, state_data, number):
    """Adds the readability errors of one state's essay to a gen_content Report."""
    level = EssayLevel(number, state_data["name"], state_data["essay"])
    for problem in level.problems():
        report.error(level.label, problem)
    return level


def print_levels(levels, summary=False, out=None):
    out = out or sys.stdout
    if summary:
        print("%-20s %6s %6s %6s %9s" % ("state", "grade", "words", "sent.", "longest"), file=out)
    for level in levels:
        mark = " " if not level.problems() else "*"
        if summary:
            print("%-20s %6.1f %6d %6d %9d %s" % (level.label, level.grade, level.words, len(level.sentences),
                                               level.longest, mark), file=out)
            continue
        print("%s: grade %.1f, %d words in %d sentences, longest sentence %d words%s" % (
            level.label, level.grade, level.words, len(level.sentences), level.longest,
            "" if not level.long_sentences else ", %d over %d" % (len(level.long_sentences), MAX_SENTENCE_WORDS)),
            file=out)
        for count, sentence in level.long_sentences:
            print("    %d words: %s" % (count, sentence), file=out)
    if levels:
        grades = [level.grade for level in levels]
        over_grade = sum(1 for level in levels if round(level.grade, 1) > MAX_GRADE)
        long_total = sum(len(level.long_sentences) for level in levels)
        print(file=out)
        print("%d essays: median grade %.1f (lowest %.1f, highest %.1f); %d above grade %.1f; "
              "longest sentence %d words; %d sentence%s over %d words" % (
                  len(levels), median_grade(levels), min(grades), max(grades), over_grade, MAX_GRADE,
                  max(level.longest for level in levels), long_total, "" if long_total == 1 else "s",
                  MAX_SENTENCE_WORDS), file=out)


def main(argv=None):
    parser = argparse.ArgumentParser(description="Reading level of the state essays.")
    parser.add_argument("--source", default=gc.SOURCE_DIR, help="folder of the NN-slug.json files")
    parser.add_argument("--summary", action="store_true", help="one line per essay")
    parser.add_argument("--check", action="store_true", help="exit 1 when an essay is over the limits")
    parser.add_argument("states", nargs="*", help="state numbers or files (default: all)")
    args = parser.parse_args(argv)
    only = gc.parse_only(args.states) if args.states else None
    loaded, _ = gc.load_sources(args.source)
    states = {}
    for _, data in loaded:
        if isinstance(data, dict) and gc.is_int(data.get("number")) and isinstance(data.get("essay"), list):
            if only is None or data["number"] in only:
                try:
                    EssayLevel(data["number"], data.get("name", "?"), data["essay"])
                except (TypeError, AttributeError):
                    print("%s: essay is not a list of paragraphs of sentences; run gen_content.py --check"
                          % os.path.basename(str(data.get("number"))))
                    continue
                states[data["number"]] = data
    levels = levels_of(states)
    print_levels(levels, summary=args.summary)
    if args.check:
        return 1 if any(level.problems() for level in levels) else 0
    return 0


if __name__ == "__main__":
    sys.exit(main())
