#!/usr/bin/env python3
"""Checks that the clues and zany pairs single out their state.

  content_checks.py                  every failing check, one line per finding
  content_checks.py --superlatives   the clues with 'only', 'first', 'largest' ... to re-read
  content_checks.py --symbols        the state symbols found in the clues, per state
  content_checks.py --sample 100     100 clues and zany pairs drawn at random (--seed), to be read
                                     by someone who did not write them

Failing checks (gen_content.py --check runs them too):

  symbol     a state symbol (bird, flower, tree, nickname, motto, song ...) that the clues of two
             states share, found from the symbol phrases ("its state bird is the ...", "nicknamed
             '...'") and compared as normalised noun phrases
  duplicate  a clue that another state's clue repeats nearly word for word
  giveaway   a clue or zany text that holds the state's name in another form: the terms of
             giveaway_terms.py (demonyms, namesakes, teams, nickname demonyms)
  zany       a zany pair that repeats the fact of one of the same state's clues

Checked against the reference table of all fifty states (content-src/state-facts.json), for every
clue and zany question:

  table-symbol  a state symbol the clue gives that is also a symbol of another state in the table
                (the rhododendron, Washington's flower too), or a word that calls up another state's
                nickname ('granite' and the Granite State)
  place         a city or town the clue names that is also a place of another state, unless the clue
                names it as its capital or largest city and the other state's is a different one; a
                place or symbol whose name holds another state's name ('Kansas City')
  neighbours    a neighbour named that is not one (or touches only at a point and the clue does not say
                so), a list that reads as complete but leaves one out, a wrong count, or a set of
                neighbours that another state has too
  coast         a set of seas, bays or lakes the clue says the state lies on that another state has too
  superlative   a claim that ranks the state among all others and is not among its table's claims, or
                is another state's claim
  fact          a symbol, capital, largest city, highest point, coast or place of its own that the
                table does not confirm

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
from giveaway_terms import term_pattern  # noqa: E402
import state_facts  # noqa: E402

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


CHECKS = ("symbol", "duplicate", "giveaway", "zany", "table-symbol", "place", "neighbours", "coast", "superlative", "fact")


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


# --- Checks against the reference table of all fifty states --------------------
#
# The checks above compare our clues with each other; these compare each clue and zany question with
# the table's facts of every other state (content-src/state-facts.json), so that a fact that is also
# true of a state whose clues do not mention it is found. A zany answer is shown only after the player
# has picked, so it cannot mislead and is left out.

STATE_NAMES = sorted((name for name, _ in gc.STATES), key=len, reverse=True)
STATE_NAME = re.compile(r"(?<![A-Za-z])(%s)(?![A-Za-z])" % "|".join(re.escape(n) for n in STATE_NAMES))
COUNTRY_NAME = re.compile(r"(?<![A-Za-z])(Canada|Mexico|Russia)(?![A-Za-z])")
# A state's name that names a river, bay or other feature, not the state.
FEATURE_AFTER = re.compile(r"^\s+(?:River|Bay|Valley|Sound|Delta|Territory|Compromise|Purchase|Trail|Mountains?|"
                           r"City|Beach|Avenue|Street|Gulch)\b")
NUMBER_WORDS = {"one": 1, "two": 2, "three": 3, "four": 4, "five": 5, "six": 6, "seven": 7, "eight": 8,
                "nine": 9, "ten": 10}
NEIGHBOUR_CUE = re.compile(r"\bborder|\bneighbo|\btouches\b|\blies between\b|\bto its (?:north|south|east|west)\b|"
                           r"\bseparates it from\b|\bacross from\b|\bfacing\b|\bby land\b", re.I)
COMPLETE_CUE = re.compile(r"^(?:Its (?:only )?neighbors(?: on land)? are|It borders)\b(?! (?:three|two|four) [A-Z])",
                          re.I)
STATES_WORD = re.compile(r"\bstates\b", re.I)
PARTIAL_CUE = re.compile(r"\binclud(?:e|es|ing)\b|\bamong\b", re.I)
COUNT = re.compile(r"\b(?:touches|borders)\s+(?:only\s+|just\s+)?(%s|\d+)\s+(?:other\s+)?states?\b" % "|".join(NUMBER_WORDS),
                   re.I)
POINT_CUE = re.compile(r"\bFour Corners\b|\bcorner\b|\bat a point\b|\bat one point\b", re.I)
# A river or a compass direction named with the neighbours says which border is meant.
RIVER_CUE = re.compile(r"\bRiver\b|\b[Tt]he (?:Mississippi|Missouri|Ohio|Wabash|Delaware|Columbia|Potomac|Red|Savannah)\b|"
                       r"\bto its (?:north|south|east|west)\b|\bon the (?:north|south|east|west)\b")


def named_states(text, own_name):
    """The states a text names as states (not as rivers, cities or people), in order, without its own."""
    found = []
    for m in STATE_NAME.finditer(text):
        name, before = m.group(1), text[:m.start()]
        if re.search(r"\b(?:[Tt]he|George|Lake|Fort|Mount)\s+$", before) or FEATURE_AFTER.match(text[m.end():]):
            continue
        if name != own_name and name not in found:
            found.append(name)
    if re.search(r"\bboth Dakotas\b", text):
        found.extend(n for n in ("North Dakota", "South Dakota") if n != own_name and n not in found)
    return found


def named_countries(text):
    found = []
    for m in COUNTRY_NAME.finditer(text):
        if m.group(1) == "Mexico" and re.search(r"(?:New|Gulf of)\s+$", text[:m.start()]):
            continue
        if m.group(1) not in found:
            found.append(m.group(1))
    return found


class NeighbourClaim:
    """What a clue says about the states around its own: named states and countries, complete or not, a count."""

    def __init__(self, text, own_name):
        self.states = named_states(text, own_name)
        self.countries = named_countries(text)
        self.complete = bool(COMPLETE_CUE.search(text)) and not PARTIAL_CUE.search(text)
        m = COUNT.search(text)
        self.count = None
        if m:
            word = m.group(1).lower()
            self.count = NUMBER_WORDS.get(word) or int(word)
        self.only = bool(re.search(r"\bonly state\b", text, re.I))
        self.point_said = bool(POINT_CUE.search(text))
        self.pinned = bool(RIVER_CUE.search(text))


def neighbour_claim(item, own_name):
    if not NEIGHBOUR_CUE.search(item.text):
        return None
    claim = NeighbourClaim(item.text, own_name)
    if not claim.states and not claim.countries and claim.count is None:
        return None
    return claim


def state_fits(claim, facts):
    """Whether a state's table row fits everything the claim says."""
    if not set(claim.states) <= facts.all_neighbours:
        return False
    if not set(claim.countries) <= facts.all_countries:
        return False
    if claim.count is not None and len(facts.all_neighbours) != claim.count:
        return False
    if claim.complete:
        if set(claim.states) != facts.all_neighbours:
            return False
        if claim.countries and set(claim.countries) != facts.all_countries:
            return False
    return True


def table_items(states, facts):
    """Each clue and zany question with its state's number and row of the table, for the checks
    against the table. Zany answers are left out: they show only after the pick, so they cannot
    mislead."""
    for number in sorted(states):
        own = facts.get(number)
        if own is None:
            continue
        for item in items_of(number, states[number]):
            if not item.where.endswith("answer"):
                yield number, own, item


def check_neighbours(states, facts):
    findings = []
    for number, own, item in table_items(states, facts):
        claim = neighbour_claim(item, own.name)
        if claim is None:
            continue
        problems = []
        for name in claim.states:
            if name in own.point_neighbours and not claim.point_said:
                problems.append("%s meets it only at a point (say so, or leave it out)" % name)
            elif name not in own.all_neighbours:
                problems.append("%s is not a neighbor" % name)
        for country in claim.countries:
            if country not in own.all_countries:
                problems.append("%s is not across its border" % country)
        if claim.count is not None and claim.count != len(own.all_neighbours):
            problems.append("it touches %d states, not %d%s" % (
                len(own.all_neighbours), claim.count,
                " (counting %s at a point)" % ", ".join(sorted(own.point_neighbours)) if own.point_neighbours else ""))
        if claim.complete:
            left_out = own.all_neighbours - set(claim.states)
            for name in sorted(left_out):
                problems.append("the list reads as complete but leaves out %s%s" % (
                    name, ", met at a point" if name in own.point_neighbours else ""))
            if claim.countries:
                for country in sorted(own.all_countries - set(claim.countries)):
                    problems.append("the list reads as complete but leaves out %s" % country)
            elif own.all_countries and not STATES_WORD.search(item.text):
                # "It borders Washington, Oregon ..." for Idaho reads as every neighbor; a list
                # that says it names states ("the states of", "six states") may leave Canada out.
                for country in sorted(own.all_countries):
                    problems.append("the list reads as complete but leaves out %s "
                                    "(name it, or say the list is of states)" % country)
        for problem in problems:
            findings.append(Finding("neighbours", item, "*", problem))
        if problems:
            continue
        # A set of neighbours that another state has too points at both; a count or a complete list
        # narrows it, and a river named with them says which border is meant.
        if len(claim.states) + len(claim.countries) < 2 and claim.count is None and not claim.only:
            continue
        if claim.pinned and not claim.complete and claim.count is None:
            continue
        fits = [facts[n].name for n in sorted(facts) if n != number and state_fits(claim, facts[n])]
        if fits:
            findings.append(Finding("neighbours", item, "*", "the neighbors named also fit %s" % ", ".join(fits)))
    return findings


# Places: a city or town the clue names that is also a place of another state.
PLACE_WORD = r"[A-Z][a-z'A-Z.-]*"
PLACE_NAME = r"%s(?:\s+(?:of\s+|or\s+|de\s+|la\s+|du\s+)?%s)*" % (PLACE_WORD, PLACE_WORD)
CAPITAL_OF = [re.compile(p) for p in (
    r"\b[Ii]ts capital(?: and largest city)?,? (?:is |was )?(?:called )?(%s)" % PLACE_NAME,
    r"^(%s),? (?:[^,]+, )?(?:is )?its capital\b" % PLACE_NAME,
    r"^(%s),? its capital\b" % PLACE_NAME)]
LARGEST_OF = [re.compile(p) for p in (
    r"\b[Ii]ts (?:capital and )?largest city(?:,| is) (%s)" % PLACE_NAME,
    r"^(%s)(?:,[^,]+,)? is its (?:capital and )?largest city\b" % PLACE_NAME,
    r"\b[Ii]ts capital, (%s), is also its largest city\b" % PLACE_NAME)]
# Cues that say a place is the state's own, and cues that only say something happened there.
OWN_PLACE_CUES = [re.compile(p) for p in (
    r"\b[Ii]ts\s+(?:[a-z-]+\s+){0,3}(?:city|cities|town|towns|village|capital|port)\s+(?:of\s+)?(%s)" % PLACE_NAME,
    r"\b[Ii]ts\s+(?:[a-z-]+\s+){0,3}(?:cities|towns|villages)\s+(?:of\s+)?%s\s+and\s+(%s)" % (PLACE_NAME, PLACE_NAME),
    r"\b[Ii]ts\s+(%s)" % PLACE_NAME)]
OTHER_PLACE_CUES = [re.compile(r"\b(?:in|at|near)\s+(%s)" % PLACE_NAME)]


def places_named(text, known):
    """The known places a text names, as (place, role), role 'capital', 'largest' or None."""
    found = {}
    for role, patterns in (("capital", CAPITAL_OF), ("largest", LARGEST_OF)):
        for pattern in patterns:
            for m in pattern.finditer(text):
                if m.group(1) in known:
                    found[m.group(1)] = role
    # Only the whole run of capitalised words counts: 'Jackson Hole' is no Jackson, 'Independence Hall'
    # no Independence.
    for role, patterns in (("own", OWN_PLACE_CUES), (None, OTHER_PLACE_CUES)):
        for pattern in patterns:
            for m in pattern.finditer(text):
                if m.group(1) in known and found.get(m.group(1)) is None:
                    found[m.group(1)] = role
    return found


def check_places(states, facts):
    everywhere = {}
    for n, f in facts.items():
        for place in f.all_places():
            everywhere.setdefault(place, set()).add(n)
    findings = []
    for number, own, item in table_items(states, facts):
        text = mask_own_name(item.text, number)
        named = places_named(text, everywhere)
        for place, role in sorted(named.items()):
            if role == "capital" and place != own.capital:
                findings.append(Finding("fact", item, place, "its capital is %s, not %s" % (own.capital, place)))
                continue
            if role == "largest" and place != own.largest_city:
                findings.append(Finding("fact", item, place, "its largest city is %s, not %s"
                                        % (own.largest_city, place)))
                continue
            if place not in own.all_places():
                if role is not None:
                    findings.append(Finding("fact", item, place, "%s is not among its places in the table" % place))
                continue
            others = []
            for n in sorted(everywhere[place] - {number}):
                other = facts[n]
                if role == "capital" and other.capital != place:
                    continue
                if role == "largest" and other.largest_city != place:
                    continue
                others.append(other.name + (" (its capital)" if other.capital == place else
                                            " (its largest city)" if other.largest_city == place else ""))
            if others:
                findings.append(Finding("place", item, place, "%s is also a place of %s" % (place, ", ".join(others))))
            findings.extend(misleading_name(item, place, own.name))
    return findings


def misleading_name(item, name, own_name):
    """A place or symbol of the state whose name holds another state's ('Kansas City', 'California gull')."""
    return [Finding("place", item, name, "%s holds the name of %s and leads a player there" % (name, other))
            for other in sorted({m.group(1) for m in STATE_NAME.finditer(name)} - {own_name}) if own_name not in name]


# Symbols: a symbol a clue gives that is also a symbol of another state, or is not its own.

TABLE_KIND = {"wildflower": "flower", "gemstone": "gem", "drink": "beverage", "bug": "insect"}
NICKNAME_COMMON = GENERIC_HEADS | {"lakes", "lake", "country", "frontier", "paradise", "sportsman's", "wonder",
                                   "small", "colony", "mother", "presidents", "state", "land"}


def table_symbols(facts):
    """[(kind, value, raw)] of a state's table row: species symbols and titles, normalised as the clues' are."""
    rows = []
    for kind, values in facts.symbols.items():
        for value in values:
            rows.append((kind, normalise_species(value), value))
    rows.extend(("nickname", normalise_title(v), v) for v in facts.nicknames)
    rows.extend(("motto", normalise_title(v), v) for v in facts.mottoes)
    rows.extend(("song", normalise_title(v), v) for v in facts.songs)
    return rows


def symbol_fits(symbol, kind, value):
    """Why a clue's symbol fits a table entry, or None."""
    clue_kind = TABLE_KIND.get(symbol.kind, symbol.kind)
    if not symbol.value or not value:
        return None
    titles = ("nickname", "motto", "song")
    if clue_kind in titles or kind in titles:
        if clue_kind == kind:
            if kind == "nickname" and (words_suffix(symbol.value, value) or words_suffix(value, symbol.value)):
                return "the nickname %r" % value
            if kind != "nickname" and symbol.value == value:
                return "the %s %r" % (kind, value)
            return None
        if "nickname" not in (clue_kind, kind):
            return None
        a = {w for w in symbol.value.split() if w not in NICKNAME_COMMON and len(w) >= 4}
        b = {w for w in value.split() if w not in NICKNAME_COMMON and len(w) >= 4}
        shared = sorted(a & b)
        return "the %s %r (shares %r)" % (kind, value, " ".join(shared)) if shared else None
    if clue_kind == kind:
        if symbol.value == value or words_suffix(symbol.value, value):
            return "the state %s %r" % (kind, value)
        return None
    if symbol.value == value:
        return "the state %s %r" % (kind, value)
    return None


def own_symbol_missing(symbol, facts):
    """Whether a clue's species symbol, nickname or motto is not in its own state's row."""
    kind = TABLE_KIND.get(symbol.kind, symbol.kind)
    if kind in ("nickname", "motto", "song"):
        values = [normalise_title(v) for v in {"nickname": facts.nicknames, "motto": facts.mottoes,
                                                 "song": facts.songs}[kind]]
        if kind == "motto":
            return not any(symbol.value == v or symbol.value in v for v in values)
        return not any(symbol.value == v or words_suffix(symbol.value, v) or words_suffix(v, symbol.value)
                       for v in values)
    values = [normalise_species(v) for k, vs in facts.symbols.items() for v in vs
              if TABLE_KIND.get(k, k) == kind or kind in ("animal",)]
    return not any(symbol.value == v or words_suffix(symbol.value, v) or words_suffix(v, symbol.value)
                   for v in values)


def check_table_symbols(states, facts):
    findings = []
    for number, own, item in table_items(states, facts):
        for symbol in state_symbols_of(item):
            findings.extend(Finding("table-symbol", f.item, symbol.value, f.detail)
                            for f in misleading_name(item, symbol.raw, own.name))
            if own_symbol_missing(symbol, own):
                findings.append(Finding("fact", item, symbol.value, "its %s %r is not in the table (%s)" % (
                    symbol.kind, symbol.raw, "; ".join(symbol_list(own, symbol.kind)) or "none listed")))
            for n in sorted(facts):
                if n == number:
                    continue
                whys = {symbol_fits(symbol, kind, value) for kind, value, _ in table_symbols(facts[n])} - {None}
                for why in sorted(whys):
                    findings.append(Finding("table-symbol", item, symbol.value,
                                            "%s %r also fits %s, whose table has %s" % (
                                                symbol.kind, symbol.raw, facts[n].name, why)))
        if item.clue is not None:
            findings.extend(nickname_words(item, number, facts))
    return findings


def symbol_list(facts, kind):
    kind = TABLE_KIND.get(kind, kind)
    if kind == "nickname":
        return facts.nicknames
    if kind == "motto":
        return facts.mottoes
    if kind == "song":
        return facts.songs
    return facts.symbols.get(kind, [])


# Words of a nickname that name a thing (a stone, a plant, an animal) a clue may speak of.
NICKNAME_THINGS = {"granite", "diamond", "silver", "copper", "cotton", "peach", "pine", "palmetto", "magnolia",
                   "nutmeg", "sunflower", "pelican", "beaver", "badger", "wolverine", "buckeye", "beehive", "bluegrass",
                   "sagebrush", "cornhusker", "evergreen", "prairie", "yellowhammer", "gopher", "coyote", "keystone"}
STATE_NICKNAME_CUE = re.compile(r"\bnickname|\b[Ii]t is (?:also )?(?:called|known as)\b|\bcalls itself\b|\bcall it\b|"
                                r"\balso called\b")


def state_symbols_of(item):
    """The symbols of the state itself a clue or zany question gives (not a city's nickname or any song)."""
    found = []
    for symbol in symbols_of(item):
        if re.search(r"\bwhich\b", symbol.raw, re.I):
            continue  # the 'Which of these states' of a zany question
        if symbol.kind == "nickname" and not (STATE_NICKNAME_CUE.search(item.text)
                                              and not re.search(r"\b(?:City|Capital|Road|Hill)\b", symbol.raw)):
            continue
        if symbol.kind == "song" and not re.search(r"\bstate songs?\b", item.text, re.I):
            continue
        found.append(symbol)
    return found


def nickname_words(item, number, facts):
    """A clue word that is the telling word of another state's nickname ('granite' and the Granite State)."""
    if state_symbols_of(item):
        return []
    words = {w.lower() for w in re.findall(r"[A-Za-z]+", item.text)}
    stems = {w[:-2] if w.endswith("es") and w[:-2].endswith(("ch", "sh")) else w[:-1] if w.endswith("s") else w
             for w in words} | words
    findings = []
    for n in sorted(facts):
        if n == number:
            continue
        for nickname in facts[n].nicknames:
            telling = [w for w in normalise_title(nickname).split() if w in NICKNAME_THINGS]
            shared = [w for w in telling if w in stems]
            if shared:
                findings.append(Finding("table-symbol", item, shared[0], "%r calls up %s, %s" % (
                    shared[0], facts[n].name, nickname)))
    return findings


# Coasts: a sea, bay or lake the clue says the state lies on must be one of its coasts, and a set of
# two or more must not fit another state as well, unless a direction says which shore is meant.

GREAT_LAKES = ("Lake Superior", "Lake Michigan", "Lake Huron", "Lake Erie", "Lake Ontario")
COAST_NAME = re.compile(r"(?<![A-Za-z])(Atlantic(?: Ocean)?|Pacific(?: Ocean)?|Arctic Ocean|Gulf of Mexico|Bering Sea|"
                        r"Great Lakes|Lake (?:Superior|Michigan|Huron|Erie|Ontario|Champlain)|Long Island Sound|"
                        r"Chesapeake Bay|Delaware Bay|Puget Sound|Narragansett Bay)(?![A-Za-z])(?! City)")
COAST_CUE = re.compile(r"\b(?:coast|coasts|coastline|shore|shores|shoreline|lies on|sits on|touches|forms its|beach|"
                       r"beaches|bay of)\b", re.I)
SHORE_PINNED = re.compile(r"\b(?:north|south|east|west)ern (?:shore|edge|coast|border)\b|\bto its (?:north|south|east|west)\b",
                          re.I)


def coasts_named(text):
    names = []
    for m in COAST_NAME.finditer(text):
        name = m.group(1)
        name = {"Atlantic": "Atlantic Ocean", "Pacific": "Pacific Ocean"}.get(name, name)
        if name not in names:
            names.append(name)
    return names


def has_coast(facts, name):
    if name == "Great Lakes":
        return any(lake in facts.coasts for lake in GREAT_LAKES)
    return name in facts.coasts


def check_coasts(states, facts):
    findings = []
    for number, own, item in table_items(states, facts):
        if not COAST_CUE.search(item.text):
            continue
        if re.search(r"\bwithout\b|\bno (?:ocean|sea)\b", item.text, re.I):
            continue
        named = coasts_named(item.text)
        if not named:
            continue
        missing = [name for name in named if not has_coast(own, name)]
        for name in missing:
            findings.append(Finding("fact", item, name, "%s is not among its coasts in the table" % name))
        if missing or len(named) < 2 or SHORE_PINNED.search(item.text):
            continue
        fits = [facts[n].name for n in sorted(facts) if n != number and all(has_coast(facts[n], c) for c in named)]
        if fits:
            findings.append(Finding("coast", item, "*", "the coasts named also fit %s" % ", ".join(fits)))
    return findings


# Superlatives: a claim that ranks the state among all others ('than any other state', 'the only state',
# 'the oldest ... in the country') must be one of the claims its table row lists with a source, and must
# not be a claim of another state's row. A highest point must be the table's.

RANKED = re.compile(r"than (?:any|all the) other states?|than those of any other state|\bany state but\b|"
                    r"\bonly (?:state|one of|New England state|royal)\b|\bthe (?:first|last) (?:state|colony|of the|territory)\b|"
                    r"\b\w+est (?:state|average)\b|\bfewest\b|\bof any state\b|"
                    r"\bin the (?:country|nation|world|lower 48|fifty states|United States(?! Senate))\b|\bon Earth\b|"
                    r"\bin North America\b|\bof the lower 48\b|\bfound nowhere else\b", re.I)
CLAIM_FILLER = {"the", "a", "an", "of", "in", "to", "than", "its", "it", "is", "and", "on", "for", "by", "was", "were",
                "has", "have"}
HIGHEST_POINT = [re.compile(p) for p in (
    r"^(%s)(?:,[^,]+,| in [^,]+)? is its highest (?:point|peak)\b" % PLACE_NAME,
    r"^(%s), its highest (?:point|peak)\b" % PLACE_NAME,
    r"\b[Ii]ts highest (?:point|peak)(?:,| is) (%s)" % PLACE_NAME)]


def claim_words(text):
    return {w[:5] for w in re.findall(r"[a-z0-9]+", text.lower().replace("'", "")) if w not in CLAIM_FILLER}


def matching_claims(text, facts):
    """[(number, claim)] of every table claim all of whose words the text holds."""
    words = claim_words(text)
    return [(n, claim) for n in sorted(facts) for claim in facts[n].superlatives if claim_words(claim) <= words]


def check_superlatives(states, facts):
    findings = []
    for number, own, item in table_items(states, facts):
        for pattern in HIGHEST_POINT:
            m = pattern.search(item.text)
            if m and not m.group(1).startswith(own.highest_point):
                findings.append(Finding("fact", item, m.group(1), "its highest point is %s, not %s" % (
                    own.highest_point, m.group(1))))
        if not RANKED.search(item.text):
            continue
        claims = matching_claims(re.sub(r"^Which of these states\b", "", item.text), facts)
        mine = [claim_words(c) for n, c in claims if n == number]
        if not mine:
            findings.append(Finding("superlative", item, "*", "a ranking claim that is not among its table's "
                                    "superlatives (add it there with its source, or reword)"))
        for n, claim in claims:
            # A claim of another state that one of its own, longer claims takes in is not a rival.
            if n != number and not any(claim_words(claim) <= m for m in mine):
                findings.append(Finding("superlative", item, claim, "%s's table claims %r" % (facts[n].name, claim)))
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


# --- A sample for a reader who did not write the clues -----------------------


def sample_lines(states, count, seed):
    """count clues and zany pairs drawn without repeats by a seeded generator, as text to read.

    Each clue comes with the sentence the game shows in bold; a zany pair with its answer. The reader
    asks of each: is it true, does it fit only this state, does the bold sentence say it.
    """
    import random
    pool = []
    for number in sorted(states):
        state = states[number]
        essay = state.get("essay") or []
        for n, clue in enumerate(state.get("clues") or [], 1):
            try:
                bold = essay[clue["paragraph"] - 1][clue["sentence"] - 1]
            except (KeyError, IndexError, TypeError):
                bold = "(no such sentence)"
            pool.append((number, "clue %d" % n, clue.get("text", ""), "bold: " + bold))
        for n, pair in enumerate(state.get("zany") or [], 1):
            pool.append((number, "zany %d" % n, pair.get("question", ""), "answer: " + pair.get("answer", "")))
    drawn = random.Random(seed).sample(pool, min(count, len(pool)))
    lines = []
    for i, (number, where, text, support) in enumerate(drawn, 1):
        lines.append("%3d. %s: %s: %s" % (i, gc.label(number, gc.STATES[number - 1][0]), where, text))
        lines.append("     %s" % support)
    return lines


# --- Running ----------------------------------------------------------------

FAILING_CHECKS = (check_symbols, check_duplicates, check_giveaways, check_zany)
TABLE_CHECKS = (check_table_symbols, check_places, check_neighbours, check_coasts, check_superlatives)


def run_checks(states, exceptions_path=EXCEPTIONS_FILE, facts_path=state_facts.FACTS_FILE,
               adjacency_path=state_facts.ADJACENCY_FILE):
    """(findings left after the exceptions, problems of the exceptions file and the table, unused exceptions)."""
    findings = []
    for check in FAILING_CHECKS:
        findings.extend(check(states))
    facts, table_problems = state_facts.load(facts_path, adjacency_path)
    for check in TABLE_CHECKS if facts else ():
        findings.extend(check(states, facts))
    # Two clues that share a symbol are nearly the same as well; one finding says it.
    def pair(f):
        return (f.item.number, f.item.where, f.other.number, f.other.where)

    symbol_pairs = {pair(f) for f in findings if f.check == "symbol"}
    findings = [f for f in findings if not (f.check == "duplicate" and pair(f) in symbol_pairs)]
    exceptions, problems = read_exceptions(exceptions_path)
    problems = table_problems + problems
    kept = apply_exceptions(findings, exceptions)
    unused = [e for e in exceptions if not e.used and e.number in states]
    return kept, problems, unused


def add_to_report(report, states, only=None, exceptions_path=EXCEPTIONS_FILE, facts_path=state_facts.FACTS_FILE):
    """Adds the failing checks' findings to a gen_content Report (as errors) and returns them.

    All states are compared with each other; only the findings of the states in only (all when
    None) are reported.
    """
    findings, problems, unused = run_checks(states, exceptions_path, facts_path)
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
    parser.add_argument("--facts", default=state_facts.FACTS_FILE, help="the reference table of the fifty states")
    mode = parser.add_mutually_exclusive_group()
    mode.add_argument("--superlatives", action="store_true", help="list the clues with only, first, largest ...")
    mode.add_argument("--symbols", action="store_true", help="list the state symbols found in the clues")
    mode.add_argument("--sample", type=int, metavar="N",
                      help="print N clues and zany pairs drawn at random, each with its bold sentence, for a reader")
    parser.add_argument("--seed", type=int, default=1, help="with --sample: the seed of the draw (default 1)")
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
    if args.sample is not None:
        for line in sample_lines({n: s for n, s in states.items() if shown(n)}, args.sample, args.seed):
            print(line)
        return 0
    if args.symbols:
        for number in sorted(states):
            if shown(number):
                for item in items_of(number, states[number]):
                    if item.clue is not None:
                        for symbol in symbols_of(item):
                            print("%s: %s: %s %r" % (item.state_label, item.where, symbol.kind, symbol.value))
        return 0
    findings, problems, unused = run_checks(states, args.exceptions, args.facts)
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
