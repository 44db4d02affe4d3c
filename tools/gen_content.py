#!/usr/bin/env python3
"""Build and check Tallaroo's text content.

Reads content-src/states/NN-slug.json (one file per state) and writes the
program's data files:

  data/statesclu_numb.txt   the clue catalogue
  data/statesN.txt          the essay of state N (N = 1..50)
  data/picture_descriptions.txt  what a screen reader says for each state's picture, from
                            content-src/descriptions.json (picture_descriptions.py)

Both are CP-1252 text with CR LF line ends, in the exact layout the game reads.

  gen_content.py                write data/ (needs all 50 states)
  gen_content.py --partial      write data/ from whatever states exist
  gen_content.py --check [N..]  validate only (optionally just states N..), including how the
                                content reads and plays: reading level (readability.py),
                                shared symbols, giveaways, zany repeats (content_checks.py)
  gen_content.py --verify       fail when data/ differs from a fresh build

Standard library only.
"""

import argparse
import glob
import json
import os
import re
import sys
import unicodedata

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
SOURCE_DIR = os.path.join(ROOT, "content-src", "states")
DATA_DIR = os.path.join(ROOT, "data")
CATALOGUE_NAME = "statesclu_numb.txt"

# Catalogue order and region of every state; the game numbers states by
# their position in the catalogue, so this order is fixed.
STATES = [
    ("Alaska", 7), ("Connecticut", 1), ("Illinois", 4), ("Delaware", 2),
    ("Alabama", 3), ("Maine", 1), ("Massachusetts", 1), ("Arizona", 7),
    ("Florida", 2), ("Arkansas", 3), ("Iowa", 5), ("Colorado", 6),
    ("Indiana", 4), ("Georgia", 2), ("Michigan", 4), ("Minnesota", 4),
    ("Kentucky", 3), ("California", 7), ("Hawaii", 7), ("New Hampshire", 1),
    ("New Jersey", 1), ("Louisiana", 3), ("Kansas", 5), ("Mississippi", 3),
    ("Oklahoma", 3), ("New York", 1), ("New Mexico", 7), ("Oregon", 7),
    ("Tennessee", 3), ("Idaho", 6), ("Missouri", 5), ("Ohio", 4),
    ("Washington", 7), ("Texas", 3), ("Wisconsin", 4), ("Maryland", 2),
    ("North Carolina", 2), ("Montana", 6), ("South Carolina", 2),
    ("Virginia", 2), ("Nevada", 6), ("Nebraska", 5), ("Utah", 6),
    ("Pennsylvania", 1), ("Wyoming", 6), ("Rhode Island", 1), ("Vermont", 1),
    ("North Dakota", 5), ("West Virginia", 2), ("South Dakota", 5),
]
STATE_COUNT = len(STATES)

MIN_CLUES, MAX_CLUES = 15, 36
MAX_CLUE_CHARS = 100
MAX_ZANY_QUESTION_CHARS, MAX_ZANY_ANSWER_CHARS = 120, 200
MIN_PARAGRAPHS, MAX_PARAGRAPHS = 5, 8
MIN_WORDS, MAX_WORDS = 400, 800
# Limits of the game's essay reader.
MAX_ESSAY_BYTES = 32767
MAX_SENTENCES_PER_PARAGRAPH = 20
# The cutting rules only close a sentence or paragraph longer than this.
CUT_MIN_CHARS = 15

KNOWN_KEYS = {"number", "name", "derivatives", "essay", "clues", "zany"}


def slug_of(name):
    return name.lower().replace(" ", "-")


def expected_file_name(number):
    return "%02d-%s.json" % (number, slug_of(STATES[number - 1][0]))


# --- The game's own cutting rules, kept position for position -------------


def split_paragraphs(text):
    """Paragraphs as the game cuts an essay text (1-based loop as in the game)."""
    length = len(text)
    paragraphs = [""]
    for p in range(1, length - 1):  # p = 1 .. L-2; the last two are never read
        c = text[p - 1]
        if c == "\r" and text[p + 1] == "\r":
            if len(paragraphs[-1]) > CUT_MIN_CHARS:
                paragraphs.append("")
        elif c != "\r" and c != "\n":
            paragraphs[-1] += c
    return paragraphs


def split_sentences(paragraph):
    """Sentences as the game cuts a paragraph; each keeps its leading space."""
    sentences = [""]
    length = len(paragraph)
    for q in range(1, length + 1):
        c = paragraph[q - 1]
        d = paragraph[q] if q < length else None
        sentences[-1] += c
        if len(sentences[-1]) > CUT_MIN_CHARS and d in (" ", '"') and c in (".", "?"):
            sentences.append("")
    return sentences


# --- Output formats ---------------------------------------------------------


def essay_text(essay):
    return "\r\n\r\n".join(" ".join(paragraph) for paragraph in essay) + "\r\n"


def catalogue_lines(state):
    lines = [state["name"] + "$"]
    for clue in state["clues"]:
        lines.append("%02d%02d%s" % (clue["paragraph"], clue["sentence"], clue["text"].replace(",", ";")))
    for pair in state["zany"]:
        lines.append("0000" + pair["question"].replace(",", ";"))
        lines.append("0000" + pair["answer"].replace(",", ";"))
    return lines


def catalogue_text(states):
    lines = []
    for state in states:
        lines.extend(catalogue_lines(state))
    # The game never uses the file's last line, so one empty line closes it.
    return "".join(line + "\r\n" for line in lines) + "\r\n"


def encode(text):
    return text.encode("cp1252")


# --- Checking ---------------------------------------------------------------


class Report:
    def __init__(self):
        self.errors = []
        self.warnings = []

    def error(self, where, message):
        self.errors.append("%s: %s" % (where, message))

    def warn(self, where, message):
        self.warnings.append("%s: %s" % (where, message))


def label(number, name):
    return "%02d %s" % (number, name) if number else name


def is_int(value):
    return isinstance(value, int) and not isinstance(value, bool)


def name_hits(text, term, shields):
    """Places where term occurs in text (case-insensitive) that are not part of a shielding word.

    Shields are other states' names and derivatives that contain the term, so
    "Kansas" inside "Arkansas" or "Virginia" inside "West Virginia" passes.
    """
    low = text.lower()
    term = term.lower()
    covered = set()
    for shield in shields:
        shield = shield.lower()
        if term not in shield:
            continue
        start = low.find(shield)
        while start >= 0:
            covered.update(range(start, start + len(shield)))
            start = low.find(shield, start + 1)
    hits = []
    start = low.find(term)
    while start >= 0:
        if not all(i in covered for i in range(start, start + len(term))):
            hits.append(start)
        start = low.find(term, start + 1)
    return hits


# Short and common words say nothing about whether a clue and its sentence match.
COMMON_WORDS = set(
    "this that with from their there they them were have been which into also than then when where what "
    "your about over under more most many much some such only each other these those state states".split())


def key_words(text):
    """Word stems (first five letters) of a text's longer words and all its numbers."""
    words = re.findall(r"[a-z0-9]+", text.lower())
    return {w[:5] for w in words if (len(w) >= 4 or w.isdigit()) and w not in COMMON_WORDS}


def check_characters(report, where, text, what):
    """Characters that the catalogue or essay format cannot carry, or that the writers agreed to avoid."""
    for ch in sorted(set(text)):
        if ord(ch) < 128:
            if ch in "\r\n\t" or ord(ch) < 32:
                report.error(where, "%s contains a control character %r" % (what, ch))
            continue
        try:
            ch.encode("cp1252")
            # Names keep their accents ("Eleuth\u00e8re", "O\u00f1ate"); curly quotes, dashes and
            # other signs are kept out so the texts stay easy to type and to compare.
            if not unicodedata.category(ch).startswith("L"):
                report.warn(where, "%s contains the non-ASCII character %r (write plain ASCII)" % (what, ch))
        except UnicodeEncodeError:
            report.error(where, "%s contains %r, which Windows-1252 cannot encode" % (what, ch))


def check_catalogue_text(report, where, text, what, limit):
    if not isinstance(text, str):
        report.error(where, "%s must be a string" % what)
        return False
    if len(text) == 0:
        report.error(where, "%s is empty" % what)
        return False
    if len(text) > limit:
        report.error(where, "%s has %d characters, at most %d allowed" % (what, len(text), limit))
    if ";" in text:
        report.error(where, "%s contains ';' (the catalogue reads it back as ',')" % what)
    if '"' in text:
        report.error(where, "%s contains a double quote (use single quotes)" % what)
    if text[0].isspace():
        report.error(where, "%s begins with a blank" % what)
    if text[-1].isspace():
        report.warn(where, "%s ends with a blank" % what)
    if text.endswith("$"):
        report.error(where, "%s ends with '$' (the catalogue would read it as a state line)" % what)
    if "  " in text:
        report.warn(where, "%s contains a double space" % what)
    check_characters(report, where, text, what)
    return True


def check_names(report, where, text, what, own_terms, shields):
    for term in own_terms:
        if name_hits(text, term, shields):
            report.error(where, "%s contains %r" % (what, term))


def check_essay(report, tag, essay):
    """Shape and sentence rules of the essay; returns the word count (0 when unusable)."""
    if not isinstance(essay, list) or not essay:
        report.error(tag, "'essay' must be a non-empty list of paragraphs")
        return 0
    usable = True
    for p, paragraph in enumerate(essay, 1):
        where = "%s: paragraph %d" % (tag, p)
        if not isinstance(paragraph, list) or not paragraph:
            report.error(where, "must be a non-empty list of sentences")
            usable = False
            continue
        if len(paragraph) > MAX_SENTENCES_PER_PARAGRAPH:
            report.error(where, "has %d sentences, the game reads at most %d" % (len(paragraph), MAX_SENTENCES_PER_PARAGRAPH))
        for s, sentence in enumerate(paragraph, 1):
            swhere = "%s sentence %d" % (where, s)
            if not isinstance(sentence, str):
                report.error(swhere, "must be a string")
                usable = False
                continue
            if not sentence.strip():
                report.error(swhere, "is empty")
                continue
            if sentence != sentence.strip():
                report.error(swhere, "begins or ends with a blank")
            if "  " in sentence:
                report.warn(swhere, "contains a double space")
            if '"' in sentence:
                report.error(swhere, "contains a double quote (use single quotes)")
            if sentence[-1] not in ".?":
                hint = " ('!' never ends a sentence)" if sentence.endswith("!") else ""
                report.error(swhere, "must end with '.' or '?'%s: %r" % (hint, sentence[-20:]))
            inner = sentence[:-1]
            for mark in (". ", "? ", '."', '?"'):
                at = inner.find(mark)
                if at >= 0:
                    report.error(swhere, "contains %r inside it, which would cut it there: ...%s..." % (
                        mark, sentence[max(0, at - 15):at + 10]))
            # Sentences after the first are cut with their leading space.
            cut_length = len(sentence) + (1 if s > 1 else 0)
            if cut_length <= CUT_MIN_CHARS:
                report.error(swhere, "is too short (%d characters; it must be longer than 15): %r" % (
                    len(sentence), sentence))
            check_characters(report, swhere, sentence, "text")
    if not (MIN_PARAGRAPHS <= len(essay) <= MAX_PARAGRAPHS):
        report.error(tag, "essay has %d paragraphs, %d to %d wanted" % (len(essay), MIN_PARAGRAPHS, MAX_PARAGRAPHS))
    if not usable:
        return 0
    words = sum(len(sentence.split()) for paragraph in essay for sentence in paragraph)
    if not (MIN_WORDS <= words <= MAX_WORDS):
        report.warn(tag, "essay has %d words, about %d to %d wanted" % (words, MIN_WORDS, MAX_WORDS))
    return words


def check_cut(report, tag, essay):
    """The decisive test: the game's cutting of the generated file gives back the source exactly."""
    text = essay_text(essay)
    try:
        size = len(encode(text))
    except UnicodeEncodeError:
        return  # already reported per character
    if size > MAX_ESSAY_BYTES:
        report.error(tag, "essay file would be %d bytes, the game reads at most %d" % (size, MAX_ESSAY_BYTES))
    expected = [" ".join(paragraph) for paragraph in essay]
    got = split_paragraphs(text)
    if got != expected:
        for p in range(max(len(got), len(expected))):
            want = expected[p] if p < len(expected) else None
            have = got[p] if p < len(got) else None
            if want != have:
                report.error(tag, "the game cuts the essay into %d paragraphs instead of %d; first difference "
                             "at paragraph %d: %r" % (len(got), len(expected), p + 1, (have or "")[:60]))
                break
        return
    for p, paragraph in enumerate(essay, 1):
        want = [sentence if s == 0 else " " + sentence for s, sentence in enumerate(paragraph)]
        have = split_sentences(expected[p - 1])
        if have != want:
            for s in range(max(len(have), len(want))):
                w = want[s] if s < len(want) else None
                h = have[s] if s < len(have) else None
                if w != h:
                    report.error("%s: paragraph %d" % (tag, p),
                                 "the game cuts it into %d sentences instead of %d; sentence %d comes out as %r"
                                 % (len(have), len(want), s + 1, (h or "")[:80]))
                    break


def check_state(report, path, data, shields_for):
    """Validate one parsed state file; returns (number or None, clue count, words)."""
    base = os.path.basename(path)
    match = re.fullmatch(r"(\d\d)-([a-z]+(?:-[a-z]+)*)\.json", base)
    if not isinstance(data, dict):
        report.error(base, "the file must hold one JSON object")
        return None, 0, 0
    number = data.get("number")
    name = data.get("name")
    if not is_int(number) or not 1 <= number <= STATE_COUNT:
        report.error(base, "'number' must be a whole number from 1 to %d" % STATE_COUNT)
        return None, 0, 0
    expected_name = STATES[number - 1][0]
    tag = label(number, expected_name)
    if name != expected_name:
        report.error(tag, "'name' is %r; state %d is %r" % (name, number, expected_name))
    if base != expected_file_name(number):
        report.error(tag, "file is named %s; it must be %s" % (base, expected_file_name(number)))
    elif not match:
        report.error(tag, "file name must be NN-slug.json")
    for key in sorted(set(data) - KNOWN_KEYS):
        report.warn(tag, "unknown key %r is ignored" % key)

    derivatives = data.get("derivatives", None)
    if not isinstance(derivatives, list) or not all(isinstance(d, str) and d.strip() for d in derivatives):
        report.error(tag, "'derivatives' must be a list of non-empty strings (it may be empty)")
        derivatives = []
    own_terms = [expected_name] + derivatives
    shields = shields_for(number)

    words = check_essay(report, tag, data.get("essay"))
    essay = data.get("essay") if words else None
    if essay:
        check_cut(report, tag, essay)

    clues = data.get("clues")
    clue_count = 0
    if not isinstance(clues, list):
        report.error(tag, "'clues' must be a list")
    else:
        clue_count = len(clues)
        if not (MIN_CLUES <= clue_count <= MAX_CLUES):
            report.error(tag, "has %d clues, %d to %d wanted" % (clue_count, MIN_CLUES, MAX_CLUES))
        seen = {}
        for n, clue in enumerate(clues, 1):
            where = "%s: clue %d" % (tag, n)
            if not isinstance(clue, dict):
                report.error(where, "must be an object with text, paragraph and sentence")
                continue
            for key in sorted(set(clue) - {"text", "paragraph", "sentence"}):
                report.warn(where, "unknown key %r is ignored" % key)
            text = clue.get("text")
            if check_catalogue_text(report, where, text, "text", MAX_CLUE_CHARS):
                check_names(report, where, text, "text", own_terms, shields)
                if text.rstrip().endswith("."):
                    report.warn(where, "ends with a full stop (clues are written without one)")
                key = text.strip().lower()
                if key in seen:
                    report.error(where, "repeats clue %d" % seen[key])
                seen.setdefault(key, n)
            p, s = clue.get("paragraph"), clue.get("sentence")
            if not is_int(p) or not is_int(s):
                report.error(where, "'paragraph' and 'sentence' must be whole numbers")
            elif essay is not None:
                if not 1 <= p <= len(essay):
                    report.error(where, "points at paragraph %d; the essay has %d" % (p, len(essay)))
                elif not 1 <= s <= len(essay[p - 1]):
                    report.error(where, "points at sentence %d of paragraph %d, which has %d" % (
                        s, p, len(essay[p - 1])))
                elif isinstance(text, str) and key_words(text) and not key_words(text) & key_words(
                        essay[p - 1][s - 1]):
                    report.warn(where, "shares no word with paragraph %d sentence %d; is the pointer right?" % (p, s))
            elif not (1 <= p <= 99 and 1 <= s <= 99):
                report.error(where, "paragraph and sentence must be 1 to 99")

    zany = data.get("zany")
    if not isinstance(zany, list) or len(zany) != 2:
        report.error(tag, "'zany' must be a list of exactly two question-and-answer pairs")
    else:
        for n, pair in enumerate(zany, 1):
            where = "%s: zany %d" % (tag, n)
            if not isinstance(pair, dict):
                report.error(where, "must be an object with question and answer")
                continue
            for key in sorted(set(pair) - {"question", "answer"}):
                report.warn(where, "unknown key %r is ignored" % key)
            question, answer = pair.get("question"), pair.get("answer")
            if check_catalogue_text(report, where, question, "question", MAX_ZANY_QUESTION_CHARS):
                check_names(report, where, question, "question", own_terms, shields)
                if not question.rstrip().rstrip("'").endswith("?"):
                    report.warn(where, "question does not end with '?'")
            if check_catalogue_text(report, where, answer, "answer", MAX_ZANY_ANSWER_CHARS):
                check_names(report, where, answer, "answer", own_terms, shields)
    return number, clue_count, words


def load_sources(source_dir):
    """All state files: list of (path, data or None), with JSON errors reported."""
    report = Report()
    loaded = []
    for path in sorted(glob.glob(os.path.join(source_dir, "*.json"))):
        base = os.path.basename(path)
        try:
            with open(path, "rb") as f:
                raw = f.read()
            data = json.loads(raw.decode("utf-8"))
        except UnicodeDecodeError as e:
            report.error(base, "is not valid UTF-8 (%s)" % e)
            data = None
        except json.JSONDecodeError as e:
            report.error(base, "is not valid JSON: %s (line %d column %d)" % (e.msg, e.lineno, e.colno))
            data = None
        loaded.append((path, data))
    return loaded, report


def check_quality(report, states, source_dir, only=None, exceptions=None):
    """The checks of how the content reads and plays, over the states that passed the format checks.

    Reading level (readability.py) and whether the clues single out their state (content_checks.py:
    shared symbols, near-duplicate clues, giveaways, zany pairs repeating a clue). They run with
    --check only: a build or --verify needs just a well-formed source.
    """
    # Sibling modules that import this one.
    import content_checks  # noqa: E402
    import readability  # noqa: E402

    for number in sorted(states):
        readability.check_readability(report, states[number], number)
    # Clues are compared across all states, also when only some are checked.
    everything = {n: s for n, s in content_checks.load_states(source_dir).items() if n not in states}
    everything.update(states)
    content_checks.add_to_report(report, everything, only=set(states) if only is None else only,
                                 exceptions_path=exceptions or content_checks.EXCEPTIONS_FILE)


def problems_per_state(lines):
    """Number of report lines per state, from their "NN Name" labels."""
    counts = {}
    for line in lines:
        m = re.match(r"(\d\d) ", line)
        if m:
            counts[int(m.group(1))] = counts.get(int(m.group(1)), 0) + 1
    return counts


def check_all(source_dir, only=None, quality=False, exceptions=None):
    """Check every state file; returns (report, states by number, summary rows, missing numbers).

    With quality, the checks of check_quality run as well, with the reasoned exceptions of the
    file exceptions (content-src/check-exceptions.txt when None).
    """
    loaded, report = load_sources(source_dir)

    # Other states' names and derivatives shield the words they contain.
    extra_words = {}
    for _, data in loaded:
        if isinstance(data, dict) and is_int(data.get("number")) and isinstance(data.get("derivatives"), list):
            extra_words.setdefault(data["number"], []).extend(
                d for d in data["derivatives"] if isinstance(d, str) and d.strip())

    def shields_for(number):
        words = []
        for other, (other_name, _) in enumerate(STATES, 1):
            if other != number:
                words.append(other_name)
                words.extend(extra_words.get(other, []))
        return words

    states = {}
    rows = []
    for path, data in loaded:
        if data is None:
            continue
        if only is not None and not (isinstance(data, dict) and data.get("number") in only):
            continue
        before = len(report.errors)
        number, clues, words = check_state(report, path, data, shields_for)
        if number is None:
            continue
        if number in states:
            report.error(label(number, STATES[number - 1][0]), "more than one file holds this state")
            continue
        problems = len(report.errors) - before
        rows.append((number, clues, words, problems))
        if problems == 0:
            states[number] = data
    if quality:
        before = len(report.errors)
        check_quality(report, states, source_dir, only, exceptions)
        counts = problems_per_state(report.errors[before:])
        rows = [(n, c, w, p + counts.get(n, 0)) for n, c, w, p in rows]
    wanted = only if only is not None else range(1, STATE_COUNT + 1)
    present = {row[0] for row in rows}
    missing = [n for n in wanted if n not in present]
    return report, states, sorted(rows), missing


def build_files(states):
    """File name -> bytes for the given states (all 50 for a real build)."""
    ordered = [states[n] for n in sorted(states)]
    files = {CATALOGUE_NAME: encode(catalogue_text(ordered))}
    for number, state in states.items():
        files["states%d.txt" % number] = encode(essay_text(state["essay"]))
    return files


def print_report(report, rows, missing, quiet=False):
    for line in report.errors:
        print("ERROR   " + line)
    for line in report.warnings:
        print("warning " + line)
    if not quiet and rows:
        print()
        print("%-20s %6s %6s  %s" % ("state", "clues", "words", "status"))
        for number, clues, words, problems in rows:
            status = "ok" if problems == 0 else "%d problem%s" % (problems, "" if problems == 1 else "s")
            print("%-20s %6d %6d  %s" % (label(number, STATES[number - 1][0]), clues, words, status))
        print("%-20s %6d %6d" % ("total (%d states)" % len(rows), sum(r[1] for r in rows), sum(r[2] for r in rows)))
    if missing:
        if len(missing) > 10:
            names = " ".join(str(n) for n in missing)
        else:
            names = ", ".join(label(n, STATES[n - 1][0]) for n in missing)
        print("%d state%s missing: %s" % (len(missing), "" if len(missing) == 1 else "s", names))
    print("%d error%s, %d warning%s" % (len(report.errors), "" if len(report.errors) == 1 else "s",
                                        len(report.warnings), "" if len(report.warnings) == 1 else "s"))


def parse_only(values):
    only = set()
    for value in values:
        base = os.path.basename(value)
        m = re.match(r"(\d+)", base)
        if not m or not 1 <= int(m.group(1)) <= STATE_COUNT:
            raise SystemExit("not a state number or state file: %s" % value)
        only.add(int(m.group(1)))
    return only


def add_descriptions(report, states, args, whole):
    """Checks the picture descriptions; their texts by state number, {} when there are none.

    Only a build or check of the whole content needs them: a partial one goes without.
    """
    import picture_descriptions  # noqa: E402  (a sibling that imports this module)

    path = args.descriptions or os.path.join(os.path.dirname(os.path.abspath(args.source)), "descriptions.json")
    if not os.path.exists(path):
        if whole:
            report.error("descriptions.json", "missing: %s" % path)
        return {}
    return picture_descriptions.add_to_report(report, states, path)


def main(argv=None):
    parser = argparse.ArgumentParser(description="Build or check the state content in data/.")
    mode = parser.add_mutually_exclusive_group()
    mode.add_argument("--check", action="store_true", help="validate the sources without writing")
    mode.add_argument("--verify", action="store_true", help="fail when data/ differs from a fresh build")
    parser.add_argument("--partial", action="store_true", help="build or verify from the states that exist")
    parser.add_argument("--source", default=SOURCE_DIR, help="folder of the NN-slug.json files")
    parser.add_argument("--out", default=DATA_DIR, help="folder of the generated files")
    parser.add_argument("--quiet", action="store_true", help="leave out the per-state summary")
    parser.add_argument("--exceptions", help="with --check: the file of reasoned exceptions "
                        "(default content-src/check-exceptions.txt)")
    parser.add_argument("--descriptions", help="the picture descriptions (default descriptions.json "
                        "beside the folder of --source)")
    parser.add_argument("states", nargs="*", help="with --check: state numbers or files to check")
    args = parser.parse_args(argv)

    if args.states and not args.check:
        parser.error("state numbers are only taken with --check")
    only = parse_only(args.states) if args.states else None
    report, states, rows, missing = check_all(args.source, only, quality=args.check, exceptions=args.exceptions)
    descriptions = add_descriptions(report, states, args, whole=only is None and not missing and not args.partial)

    if args.check:
        print_report(report, rows, missing, args.quiet)
        return 1 if report.errors else 0

    print_report(report, rows, missing, quiet=True)
    if report.errors:
        print("nothing written: fix the errors first" if not args.verify else "cannot verify: sources have errors")
        return 1
    if missing and not args.partial:
        print("all %d states are needed (use --partial to build from what exists)" % STATE_COUNT)
        return 1
    files = build_files(states)
    if descriptions:
        import picture_descriptions  # noqa: E402  (a sibling that imports this module)

        files[picture_descriptions.DATA_NAME] = picture_descriptions.data_file(descriptions)

    if args.verify:
        stale = []
        for name, content in sorted(files.items()):
            path = os.path.join(args.out, name)
            try:
                with open(path, "rb") as f:
                    if f.read() != content:
                        stale.append(name + " differs")
            except FileNotFoundError:
                stale.append(name + " is missing")
        expected = set(files)
        for path in glob.glob(os.path.join(args.out, "states*.txt")):
            if os.path.basename(path) not in expected:
                stale.append(os.path.basename(path) + " is not built from any source")
        for line in stale:
            print("stale: " + line)
        if stale:
            print("data/ is out of date: run tools/gen_content.py")
            return 1
        print("data/ is up to date (%d files)" % len(files))
        return 0

    os.makedirs(args.out, exist_ok=True)
    for name, content in sorted(files.items()):
        with open(os.path.join(args.out, name), "wb") as f:
            f.write(content)
    print("wrote %d files to %s" % (len(files), os.path.relpath(args.out)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
