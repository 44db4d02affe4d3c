#!/usr/bin/env python3
"""Checks that the clues and zany pairs single out their state.

  content_checks.py                  every failing check, one line per finding
  content_checks.py --superlatives   the clues with 'only', 'first', 'largest' ... to re-read
  content_checks.py --symbols        the state symbols found in the clues, per state

Failing checks (gen_content.py --check runs them too):

  symbol     a state symbol (bird, flower, tree, nickname, motto, song ...) that the clues of two
             states share, found from the symbol phrases ("its state bird is the ...", "nicknamed
             '...'") and compared as normalised noun phrases
  duplicate  a clue that another state's clue repeats nearly word for word
  giveaway   a clue or zany text that holds the state's name in another form: the terms of
             giveaway_terms.py (demonyms, namesakes, teams, nickname demonyms)
  zany       a zany pair that repeats the fact of one of the same state's clues

Every finding names the state, the clue or zany text and what was found. A reasoned exception
goes into content-src/check-exceptions.txt (see the file's head); an exception that no longer
matches anything is reported as a warning.

Standard library only.
"""

import argparse
import difflib
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import gen_content as gc  # noqa: E402
import giveaway_terms  # noqa: E402

EXCEPTIONS_FILE = os.path.join(gc.ROOT, "content-src", "check-exceptions.txt")

# --- Texts of a state -------------------------------------------------------


class Item:
    """One clue or zany text of a state."""

    def __init__(self, number, where, text, clue=None):
        self.number, self.where, self.text, self.clue = number, where, text, clue

    @property
    def state_label(self):
        return gc.label(self.number, gc.STATES[self.number - 1][0])


def items_of(number, state):
    items = []
    for n, clue in enumerate(state.get("clues") or [], 1):
        if isinstance(clue, dict) and isinstance(clue.get("text"), str):
            items.append(Item(number, "clue %d" % n, clue["text"], clue=n))
    for n, pair in enumerate(state.get("zany") or [], 1):
        if isinstance(pair, dict):
            for part in ("question", "answer"):
                if isinstance(pair.get(part), str):
                    items.append(Item(number, "zany %d %s" % (n, part), pair[part]))
    return items


class Finding:
    def __init__(self, check, item, key, detail, other=None):
        self.check, self.item, self.key, self.detail, self.other = check, item, key, detail, other

    def line(self):
        return "%s: %s: %s: %s: %s" % (self.item.state_label, self.item.where, self.check, self.detail,
                                       self.item.text)


# --- Exceptions -------------------------------------------------------------


class Exception_:
    def __init__(self, line_number, check, number, key, fragment, reason):
        self.line_number, self.check, self.number = line_number, check, number
        self.key, self.fragment, self.reason = key, fragment, reason
        self.used = False

    def covers(self, finding):
        return (finding.check == self.check and finding.item.number == self.number
                and (self.key == "*" or self.key.lower() == finding.key.lower())
                and self.fragment.lower() in finding.item.text.lower())


CHECKS = ("symbol", "duplicate", "giveaway", "zany")


def read_exceptions(path):
    """The exceptions file: (exceptions, problems). Lines: check | NN | key | text fragment | reason."""
    exceptions, problems = [], []
    if not os.path.exists(path):
        return exceptions, problems
    with open(path, encoding="utf-8") as f:
        for line_number, raw in enumerate(f, 1):
            line = raw.strip()
            if not line or line.startswith("#"):
                continue
            parts = [p.strip() for p in line.split("|")]
            where = "%s line %d" % (os.path.basename(path), line_number)
            if len(parts) != 5:
                problems.append("%s: needs 5 fields (check | NN | key | text fragment | reason)" % where)
                continue
            check, number, key, fragment, reason = parts
            if check not in CHECKS:
                problems.append("%s: unknown check %r (one of %s)" % (where, check, ", ".join(CHECKS)))
                continue
            if not number.isdigit() or not 1 <= int(number) <= gc.STATE_COUNT:
                problems.append("%s: %r is not a state number" % (where, number))
                continue
            if not key or not fragment:
                problems.append("%s: key and text fragment must not be empty" % where)
                continue
            if len(reason) < 10:
                problems.append("%s: give the reason for the exception" % where)
                continue
            exceptions.append(Exception_(line_number, check, int(number), key, fragment, reason))
    return exceptions, problems


def apply_exceptions(findings, exceptions):
    kept = []
    for finding in findings:
        covering = [e for e in exceptions if e.covers(finding)]
        for e in covering:
            e.used = True
        if not covering:
            kept.append(finding)
    return kept


# --- Words ------------------------------------------------------------------

STOP_WORDS = set("""
a an the and or but of in on at to for from by with as is are was were be been being it its it's this
that these those which who whom whose what when where while than then there here also so such not no
into onto over under about after before during through between up down out off all any each every
both more most many much some other one two has have had can could would will may
state states state's
""".split())


def content_words(text):
    return [w for w in re.findall(r"[a-z0-9]+(?:'[a-z]+)?", text.lower()) if w not in STOP_WORDS]


def stem(word):
    return word[:5]


# --- State symbols ----------------------------------------------------------

SPECIES_KINDS = ("bird", "flower", "wildflower", "tree", "animal", "mammal", "fish", "insect", "reptile",
                 "amphibian", "butterfly", "dog", "cat", "horse", "fruit", "nut", "grass", "gem", "gemstone",
                 "stone", "mineral", "rock", "fossil", "dinosaur", "shell", "crustacean", "bug",
                 "beverage", "drink", "dance", "sport", "food", "dessert", "vegetable", "soil")
TITLE_KINDS = ("nickname", "motto", "song")

# Words that do not tell one species from another.
GENERIC_MODIFIERS = {"northern", "eastern", "western", "southern", "american", "common", "official", "state",
                     "wild"}
# Words that name no symbol of their own when another kind's value shares them.
GENERIC_HEADS = {"blossom", "flower", "tree", "bird", "state", "land", "great", "old", "new", "little", "big",
                 "white", "red", "black", "blue", "green", "yellow", "pink", "purple", "golden", "orange",
                 "brown", "gray", "grey", "true", "free", "mountain", "city", "america", "north",
                 "south", "east", "west"}

QUOTED = re.compile(r"(?<![A-Za-z])'([^']+?)'(?![A-Za-z])")
VALUE_END = re.compile(r",|;|\.$|\s+and\s+(?:its|the|it|is)\b|\s+(?:which|that|who|found|named|in|on|of|from|after|"
                       r"because|since|for|with|is|was|a|an|seen|shown|grows?|lives?|blooms?)\b")
KIND_WORDS = "|".join(SPECIES_KINDS)
SPECIES_AFTER = re.compile(r"\b(its|the)\s+(?:official\s+)?(state\s+)?(%s)s?\s+(?:is\s+|are\s+|was\s+)?"
                           r"(?:the\s+|an?\s+)?" % KIND_WORDS, re.I)
SPECIES_BEFORE = re.compile(r"(?:^|,\s*|\bthe\s+|\ba\s+|\ban\s+)([A-Za-z' -]+?)\s+(?:is|are)\s+(?:its|the|one of its)"
                            r"\s+(?:official\s+)?state\s+(%s)s?\b" % KIND_WORDS, re.I)
NICKNAME_CUE = re.compile(r"\bnicknam|\balso called\b|\bknown as\b|\bcalled\b", re.I)
NICKNAME_PLAIN = re.compile(r"\bnickname(?:d)?\s+(?:is\s+)?(the\s+[A-Za-z' -]+)$", re.I)
MOTTO_PLAIN = re.compile(r"\bmotto\s+(?:is\s+)?(?:the\s+(?:single\s+)?word\s+)?([A-Z][A-Za-z ,!-]+)$")
SONG_CUE = re.compile(r"\bstate\s+songs?\b|\bsong\b", re.I)


def normalise_species(value):
    words = [w for w in re.findall(r"[a-z]+(?:'[a-z]+)?", value.lower()) if w not in ("the", "a", "an")]
    words = [w for w in words if w not in GENERIC_MODIFIERS] or words
    if words and len(words[-1]) > 3 and words[-1].endswith("s") and not words[-1].endswith(("ss", "us", "is")):
        words[-1] = words[-1][:-1]
    return " ".join(words)


def normalise_title(value):
    words = re.findall(r"[a-z0-9]+(?:'[a-z]+)?", value.lower())
    if words and words[0] == "the":
        words = words[1:]
    return " ".join(words)


class Symbol:
    def __init__(self, item, kind, value):
        self.item, self.kind, self.raw = item, kind, value.strip()
        self.value = normalise_species(value) if kind in SPECIES_KINDS else normalise_title(value)

    @property
    def species(self):
        return self.kind in SPECIES_KINDS

    def __repr__(self):
        return "%s: %s" % (self.kind, self.value)


def cut_value(text):
    m = VALUE_END.search(text)
    return (text[:m.start()] if m else text).strip(" '")


def symbols_of(item):
    """The state symbols a clue states, as (kind, value) Symbols."""
    text = item.text
    found = []
    for m in SPECIES_AFTER.finditer(text):
        if not (m.group(2) or m.group(1).lower() == "its"):
            continue
        value = cut_value(text[m.end():])
        if value:
            found.append(Symbol(item, m.group(3).lower(), value))
    for m in SPECIES_BEFORE.finditer(text):
        value = m.group(1).strip()
        if value.lower() not in ("it", "this", "which") and len(value.split()) <= 5:
            found.append(Symbol(item, m.group(2).lower(), value))
    quoted = QUOTED.findall(text)
    if re.search(r"\bnickname", text, re.I) or (NICKNAME_CUE.search(text) and quoted):
        values = [q for q in quoted if not re.search(r"\bmotto\b", text[:text.find("'" + q)], re.I)
                  or re.search(r"\bnickname", text, re.I)]
        if not values:
            plain = NICKNAME_PLAIN.search(text)
            values = [plain.group(1)] if plain else []
        for value in values:
            found.append(Symbol(item, "nickname", value))
    if re.search(r"\bmotto\b", text, re.I):
        values = quoted
        if not values:
            plain = MOTTO_PLAIN.search(text)
            values = [re.split(r",\s+and\s+(?:its|it|the)\b", plain.group(1))[0]] if plain else []
        for value in values:
            found.append(Symbol(item, "motto", value))
    if SONG_CUE.search(text) and re.search(r"\bstate\b|\bits\b", text, re.I):
        for value in quoted:
            found.append(Symbol(item, "song", value))
    # A nickname clue may quote the motto it comes from, and the other way round; keep one reading each.
    if any(s.kind == "nickname" for s in found) and any(s.kind == "motto" for s in found):
        nick_values = {s.value for s in found if s.kind == "nickname"}
        found = [s for s in found if not (s.kind == "motto" and s.value in nick_values)]
    return found


def words_suffix(short, long):
    a, b = short.split(), long.split()
    return len(a) <= len(b) and b[len(b) - len(a):] == a


def symbols_match(a, b):
    """Whether two symbols of different states are the same or would be taken for each other."""
    if not a.value or not b.value:
        return None
    if a.kind == b.kind:
        if a.species or a.kind == "nickname":
            if a.value == b.value or words_suffix(a.value, b.value) or words_suffix(b.value, a.value):
                return "both have the %s%s %r / %r" % ("state " if a.species else "", a.kind, a.raw, b.raw)
            return None
        if a.value == b.value:
            return "both have the %s %r" % (a.kind, a.raw)
        wa, wb = set(content_words(a.value)), set(content_words(b.value))
        if a.kind == "motto" and len(wa) >= 2 and len(wb) >= 2 and (wa <= wb or wb <= wa):
            return "mottoes %r and %r share their words" % (a.raw, b.raw)
        return None
    # Different kinds: a distinctive word of one symbol inside the other ('Diamond State', state gem diamond;
    # 'the Equality State', the motto 'Equality before the law'). Mottoes only meet nicknames.
    if "motto" in (a.kind, b.kind) and "nickname" not in (a.kind, b.kind):
        return None
    wa = {w for w in a.value.split() if w not in GENERIC_HEADS and len(w) >= 4}
    wb = {w for w in b.value.split() if w not in GENERIC_HEADS and len(w) >= 4}
    shared = sorted(wa & wb)
    if shared:
        return "%s %r and %s %r share %r" % (a.kind, a.raw, b.kind, b.raw, " ".join(shared))
    return None


def check_symbols(states):
    symbols = []
    for number in sorted(states):
        for item in items_of(number, states[number]):
            if item.clue is not None:
                symbols.extend(symbols_of(item))
    findings = []
    for i, a in enumerate(symbols):
        for b in symbols[i + 1:]:
            if a.item.number == b.item.number:
                continue
            why = symbols_match(a, b)
            if why:
                findings.append(Finding("symbol", a.item, a.value, "%s (%s %s: %s)" % (
                    why, b.item.state_label, b.item.where, b.item.text), other=b.item))
                findings.append(Finding("symbol", b.item, b.value, "%s (%s %s: %s)" % (
                    why, a.item.state_label, a.item.where, a.item.text), other=a.item))
    return findings


# --- Nearly the same clue in two states -------------------------------------

DUPLICATE_RATIO = 0.8


def check_duplicates(states):
    entries = []
    for number in sorted(states):
        for item in items_of(number, states[number]):
            if item.clue is not None:
                words = content_words(item.text)
                if len(words) >= 2:
                    entries.append((item, words, set(words)))
    findings = []
    for i, (a, wa, sa) in enumerate(entries):
        for b, wb, sb in entries[i + 1:]:
            if a.number == b.number or not sa & sb:
                continue
            if len(sa & sb) / len(sa | sb) < 0.5:
                continue
            ratio = difflib.SequenceMatcher(None, wa, wb).ratio()
            if ratio >= DUPLICATE_RATIO:
                for one, other in ((a, b), (b, a)):
                    findings.append(Finding("duplicate", one, other.state_label, "nearly the same as %s %s (%.0f%%): %s"
                                            % (other.state_label, other.where, ratio * 100, other.text), other=other))
    return findings


# --- Giveaways --------------------------------------------------------------


def term_pattern(term):
    stem_only = term.endswith("*")
    body = term.rstrip("*")
    parts = [re.escape(p) for p in re.split(r"[ -]+", body)]
    core = r"[\s-]+".join(parts).replace("'", "['\u2019]?")
    tail = r"[A-Za-z']*" if stem_only else r"(?:'s|s|es)?"
    return re.compile(r"(?<![A-Za-z])" + core + tail + r"(?![A-Za-z])", re.I)


PATTERNS = {number: [(term, kind, why, term_pattern(term)) for term, kind, why in terms]
            for number, terms in giveaway_terms.TERMS.items()}


def mask_own_name(text, number):
    """The text with the state's own name blanked out (the name check reports it already).

    The name stays where it is part of another state's name ("Virginia" in "West Virginia").
    """
    name = gc.STATES[number - 1][0]
    shields = [other for other, _ in gc.STATES if other != name and name.lower() in other.lower()]
    covered = set()
    for shield in shields:
        for m in re.finditer(re.escape(shield), text, flags=re.I):
            covered.update(range(m.start(), m.end()))
    chars = list(text)
    for m in re.finditer(re.escape(name), text, flags=re.I):
        if not covered.issuperset(range(m.start(), m.end())):
            chars[m.start():m.end()] = " " * (m.end() - m.start())
    return "".join(chars)


def check_giveaways(states):
    findings = []
    for number in sorted(states):
        for item in items_of(number, states[number]):
            text = mask_own_name(item.text, number)
            states_symbol = bool(symbols_of(item)) if item.clue is not None else False
            reported = set()
            # Longer terms first, so that 'De La Warr' is reported and 'La Warr' inside it is not.
            for term, kind, why, pattern in sorted(PATTERNS.get(number, []), key=lambda t: -len(t[0])):
                m = next((m for m in pattern.finditer(text) if not reported.issuperset(range(m.start(), m.end()))),
                         None)
                if not m:
                    continue
                if kind == giveaway_terms.NICKNAME and states_symbol:
                    continue
                reported.update(range(m.start(), m.end()))
                findings.append(Finding("giveaway", item, term, "%r (%s: %s)" % (m.group(0), kind, why)))
    return findings


# --- Zany pairs that repeat a clue ------------------------------------------

ZANY_COMMON = STOP_WORDS | set("""
which these if any once now today only first called named known made people years year long big
largest biggest famous town city place home here there still world country nation america american united
""".split())
# A zany question sharing this many distinctive words with a clue asks the clue's fact again; the
# answer counts too, with a higher bar, since it names more things.
ZANY_QUESTION_SHARED, ZANY_PAIR_SHARED = 2, 5


def distinctive(text):
    return {stem(w) for w in re.findall(r"[a-z0-9]+", text.lower()) if w not in ZANY_COMMON and (len(w) >= 4 or w.isdigit())}


def zany_overlap(question, answer, clue_text):
    """(words the question shares with the clue, words question and answer share with it), as stems."""
    clue_words = distinctive(clue_text)
    return distinctive(question) & clue_words, distinctive(question + " " + answer) & clue_words


def check_zany(states):
    findings = []
    for number in sorted(states):
        state = states[number]
        clues = [c for c in state.get("clues") or [] if isinstance(c, dict) and isinstance(c.get("text"), str)]
        for n, pair in enumerate(state.get("zany") or [], 1):
            if not isinstance(pair, dict) or not all(isinstance(pair.get(k), str) for k in ("question", "answer")):
                continue
            item = Item(number, "zany %d" % n, pair["question"])
            for c, clue in enumerate(clues, 1):
                in_question, in_pair = zany_overlap(pair["question"], pair["answer"], clue["text"])
                if len(in_question) >= ZANY_QUESTION_SHARED or len(in_pair) >= ZANY_PAIR_SHARED:
                    findings.append(Finding("zany", item, "clue %d" % c, "repeats clue %d (shares %s): %s" % (
                        c, ", ".join(sorted(in_pair)), clue["text"])))
    return findings


# --- 'only', 'first' and other superlatives (a report) -----------------------

SUPERLATIVE_WORDS = ("only", "first", "last", "most", "least", "best", "worst", "oldest", "newest")
NOT_SUPERLATIVES = {"west", "forest", "interest", "honest", "harvest", "contest", "crest", "chest", "rest", "test",
                    "nest", "guest", "request", "pest", "protest", "suggest", "arrest", "invest", "manifest",
                    "conquest", "quest", "southwest", "northwest", "midwest", "everest", "modest", "earnest",
                    "digest", "vest", "jest", "zest", "lest", "wrest", "attest", "infest", "detest", "priest",
                    "tempest", "bequest", "inquest", "unrest", "behest", "budapest", "almost",
                    "forests", "interests", "harvests", "contests", "tests", "nests", "guests", "protests",
                    "crests", "chests", "priests", "quests", "pests", "rests", "vests", "arrests"}
SUPERLATIVE = re.compile(r"\b(?:%s|[a-z]+est|[a-z]+most)\b" % "|".join(SUPERLATIVE_WORDS), re.I)


def superlatives_of(text):
    return [w for w in SUPERLATIVE.findall(text) if w.lower() not in NOT_SUPERLATIVES]


def superlative_report(states):
    lines = []
    for number in sorted(states):
        for item in items_of(number, states[number]):
            words = superlatives_of(item.text)
            if words:
                lines.append("%s: %s: %s: %s" % (item.state_label, item.where, ", ".join(words), item.text))
    return lines


# --- Running ----------------------------------------------------------------

FAILING_CHECKS = (check_symbols, check_duplicates, check_giveaways, check_zany)


def run_checks(states, exceptions_path=EXCEPTIONS_FILE):
    """(findings left after the exceptions, problems of the exceptions file, unused exceptions)."""
    findings = []
    for check in FAILING_CHECKS:
        findings.extend(check(states))
    # Two clues that share a symbol are nearly the same as well; one finding says it.
    def pair(f):
        return (f.item.number, f.item.where, f.other.number, f.other.where)

    symbol_pairs = {pair(f) for f in findings if f.check == "symbol"}
    findings = [f for f in findings if not (f.check == "duplicate" and pair(f) in symbol_pairs)]
    exceptions, problems = read_exceptions(exceptions_path)
    kept = apply_exceptions(findings, exceptions)
    unused = [e for e in exceptions if not e.used and e.number in states]
    return kept, problems, unused


def add_to_report(report, states, only=None, exceptions_path=EXCEPTIONS_FILE):
    """Adds the failing checks' findings to a gen_content Report (as errors) and returns them.

    All states are compared with each other; only the findings of the states in only (all when
    None) are reported.
    """
    findings, problems, unused = run_checks(states, exceptions_path)
    findings = [f for f in findings if only is None or f.item.number in only]
    unused = [e for e in unused if only is None or e.number in only]
    for finding in findings:
        report.error("%s: %s" % (finding.item.state_label, finding.item.where),
                     "%s: %s: %s" % (finding.check, finding.detail, finding.item.text))
    for problem in problems:
        report.error(os.path.basename(exceptions_path), problem)
    for e in unused:
        report.warn("%s line %d" % (os.path.basename(exceptions_path), e.line_number),
                    "the exception for %s %r matches nothing now; remove it" % (e.check, e.key))
    return findings


def load_states(source_dir, only=None):
    loaded, _ = gc.load_sources(source_dir)
    states = {}
    for _, data in loaded:
        if isinstance(data, dict) and gc.is_int(data.get("number")) and 1 <= data["number"] <= gc.STATE_COUNT:
            if only is None or data["number"] in only:
                states[data["number"]] = data
    return states


def main(argv=None):
    parser = argparse.ArgumentParser(description="Checks that the clues and zany pairs single out their state.")
    parser.add_argument("--source", default=gc.SOURCE_DIR, help="folder of the NN-slug.json files")
    parser.add_argument("--exceptions", default=EXCEPTIONS_FILE, help="the file of reasoned exceptions")
    mode = parser.add_mutually_exclusive_group()
    mode.add_argument("--superlatives", action="store_true", help="list the clues with only, first, largest ...")
    mode.add_argument("--symbols", action="store_true", help="list the state symbols found in the clues")
    parser.add_argument("--check", choices=CHECKS, action="append", help="run only this check (may repeat)")
    parser.add_argument("states", nargs="*", help="state numbers or files (default: all)")
    args = parser.parse_args(argv)
    only = gc.parse_only(args.states) if args.states else None
    # Shared symbols and duplicates compare with every state, so all are loaded.
    states = load_states(args.source)

    def shown(number):
        return only is None or number in only

    if args.superlatives:
        lines = superlative_report({n: s for n, s in states.items() if shown(n)})
        for line in lines:
            print(line)
        print("%d clue and zany texts with a superlative, 'only' or 'first' to re-read" % len(lines))
        return 0
    if args.symbols:
        for number in sorted(states):
            if shown(number):
                for item in items_of(number, states[number]):
                    if item.clue is not None:
                        for symbol in symbols_of(item):
                            print("%s: %s: %s %r" % (item.state_label, item.where, symbol.kind, symbol.value))
        return 0
    findings, problems, unused = run_checks(states, args.exceptions)
    findings = [f for f in findings if shown(f.item.number) and (not args.check or f.check in args.check)]
    for finding in findings:
        print(finding.line())
    for problem in problems:
        print("ERROR %s" % problem)
    for e in unused:
        if shown(e.number):
            print("warning: %s line %d: the exception for %s %r matches nothing now; remove it"
                  % (os.path.basename(args.exceptions), e.line_number, e.check, e.key))
    counts = {c: sum(1 for f in findings if f.check == c) for c in CHECKS}
    print("%d findings: %s" % (len(findings), ", ".join("%d %s" % (counts[c], c) for c in CHECKS)))
    return 1 if findings or problems else 0


if __name__ == "__main__":
    sys.exit(main())
