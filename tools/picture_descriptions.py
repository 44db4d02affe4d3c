"""The spoken descriptions of the state pictures: checks and the data file.

content-src/descriptions.json holds, per state, the text a screen reader says for its picture
("a long peninsula pointing south ...") and the facts the text is held to: the states it
borders (neighbours), those it only touches at one point (corners) and the countries it
borders. The game never shows the text; it is the picture's accessible description, so it
must let a player who cannot see the map tell the fifty pictures apart without being told the
answer.

The checks:
  - every state once, in catalogue order, its name as the catalogue spells it;
  - under MAX_WORDS words, in plain CP-1252 letters and punctuation;
  - no state's name, the state's own derivatives and giveaway terms (giveaway_terms.py:
    stems, demonyms, namesakes, teams, nicknames), and no state capital's name;
  - neighbours and corners name real states and agree both ways (if A borders B, B borders A);
  - the text says how many states it borders ("borders four states", "borders one state",
    "borders no state", "borders only Canada") and names each country it borders, or says
    "a foreign country" where the country's name would give the state away;
  - no two texts alike: none the same, and no pair sharing most of their words in order.

data/picture_descriptions.txt: line N is the description of state N, CP-1252 with CR LF.
"""

import difflib
import json
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import gen_content as gc  # noqa: E402
import giveaway_terms  # noqa: E402
from giveaway_terms import term_pattern  # noqa: E402

SOURCE_FILE = os.path.join(gc.ROOT, "content-src", "descriptions.json")
DATA_NAME = "picture_descriptions.txt"
MAX_WORDS = 29  # "under 30 words"
# Two texts whose words match this much, in order, read alike to a listener.
MAX_LIKENESS = 0.75

CAPITALS = [
    "Juneau", "Hartford", "Springfield", "Dover", "Montgomery", "Augusta", "Boston", "Phoenix",
    "Tallahassee", "Little Rock", "Des Moines", "Denver", "Indianapolis", "Atlanta", "Lansing",
    "Saint Paul", "St. Paul", "Frankfort", "Sacramento", "Honolulu", "Concord", "Trenton",
    "Baton Rouge", "Topeka", "Jackson", "Oklahoma City", "Albany", "Santa Fe", "Salem",
    "Nashville", "Boise", "Jefferson City", "Columbus", "Olympia", "Austin", "Madison",
    "Annapolis", "Raleigh", "Helena", "Columbia", "Richmond", "Carson City", "Lincoln",
    "Salt Lake City", "Harrisburg", "Cheyenne", "Providence", "Montpelier", "Bismarck",
    "Charleston", "Pierre",
]

NUMBER_WORDS = ["no", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine"]
PLAIN_TEXT = re.compile(r"^[A-Za-z0-9 ,;.'\-]+$")


def load(path=SOURCE_FILE):
    with open(path, encoding="utf-8") as f:
        return json.load(f)


def forbidden_terms(number, derivatives):
    """(term, why) pairs the description of state number must not contain."""
    terms = [(name, "a state's name") for name, _ in gc.STATES]
    terms += [(d, "the state's own derivative") for d in derivatives.get(number, [])]
    terms += [(term, "%s: %s" % (kind, why)) for term, kind, why in giveaway_terms.TERMS.get(number, [])]
    terms += [(capital, "a state capital") for capital in CAPITALS]
    return terms


def words_of(text):
    return re.findall(r"[a-z0-9']+", text.lower())


def likeness(a, b):
    return difflib.SequenceMatcher(None, words_of(a), words_of(b), autojunk=False).ratio()


def check_facts(report, where, entry, names):
    ok = True
    for key in ("neighbours", "corners", "countries"):
        value = entry.get(key, [])
        if not isinstance(value, list) or not all(isinstance(v, str) for v in value):
            report.error(where, "%s must be a list of names" % key)
            ok = False
    if not ok:
        return False
    for key in ("neighbours", "corners"):
        for other in entry.get(key, []):
            if other not in names:
                report.error(where, "%s names %r, which is no state" % (key, other))
                ok = False
            elif other == entry.get("state"):
                report.error(where, "%s names the state itself" % key)
                ok = False
    return ok


def border_phrase_problems(number, entry):
    """What the text fails to say of the borders its facts list."""
    text = entry["text"]
    neighbours = entry.get("neighbours", [])
    countries = entry.get("countries", [])
    problems = []
    count = len(neighbours)
    if count >= len(NUMBER_WORDS):
        return ["borders %d states: more than the checks can say" % count]
    if count == 0:
        wanted = r"\bborders (?:no state|only)\b"
    else:
        wanted = r"\bborders (?:just )?%s states?\b" % NUMBER_WORDS[count]
    if not re.search(wanted, text, re.I):
        problems.append("the text should say it borders %s state%s" % (NUMBER_WORDS[count], "" if count == 1 else "s"))
    own_terms = [term_pattern(t) for t, _, _ in giveaway_terms.TERMS.get(number, [])]
    for country in countries:
        if any(p.search(country) for p in own_terms):
            if not re.search(r"\ba foreign country\b", text, re.I):
                problems.append("the text should say it borders a foreign country (%s would give it away)" % country)
        elif not re.search(r"\b%s\b" % re.escape(country), text):
            problems.append("the text should name the country it borders, %s" % country)
    if not countries and re.search(r"\b(?:Canada|Mexico|foreign country)\b", text):
        problems.append("the text names a country the facts do not list")
    corners = entry.get("corners", [])
    if corners and not re.search(r"\btouching an? \w+ at one corner\b", text, re.I):
        problems.append("the text should say it touches another state at one corner")
    if not corners and re.search(r"\bat one corner\b", text, re.I):
        problems.append("the text speaks of a corner the facts do not list")
    return problems


def check(report, data, derivatives=None):
    """Adds every problem of the descriptions source to the report; returns texts by state number."""
    derivatives = derivatives or {}
    where = "descriptions.json"
    entries = data.get("states") if isinstance(data, dict) else None
    if not isinstance(entries, list):
        report.error(where, "expected an object with a list 'states'")
        return {}
    names = {name: n for n, (name, _) in enumerate(gc.STATES, 1)}
    texts = {}
    facts = {}
    for position, entry in enumerate(entries, 1):
        if not isinstance(entry, dict) or not gc.is_int(entry.get("number")):
            report.error(where, "entry %d has no state number" % position)
            continue
        number = entry["number"]
        if not 1 <= number <= gc.STATE_COUNT:
            report.error(where, "entry %d: no state has number %d" % (position, number))
            continue
        name = gc.STATES[number - 1][0]
        tag = "%s %s" % (gc.label(number, name), "picture description")
        if number in texts or number in facts:
            report.error(tag, "described more than once")
            continue
        if entry.get("state") != name:
            report.error(tag, "state should read %r, not %r" % (name, entry.get("state")))
        text = entry.get("text")
        if not isinstance(text, str) or not text.strip():
            report.error(tag, "no text")
            continue
        if not PLAIN_TEXT.match(text):
            report.error(tag, "only plain letters, digits and , ; . ' - belong in a spoken description")
        words = len(text.split())
        if words > MAX_WORDS:
            report.error(tag, "%d words; at most %d" % (words, MAX_WORDS))
        for term, why in forbidden_terms(number, derivatives):
            m = term_pattern(term).search(text)
            if m:
                report.error(tag, "gives the state away: %r (%s)" % (m.group(0), why))
        if check_facts(report, tag, entry, names):
            facts[number] = entry
            for problem in border_phrase_problems(number, entry):
                report.error(tag, problem)
        texts[number] = text
    for number in range(1, gc.STATE_COUNT + 1):
        if number not in texts:
            report.error(where, "no description of %s" % gc.label(number, gc.STATES[number - 1][0]))
    for key, what in (("neighbours", "borders"), ("corners", "touches at a corner")):
        for number, entry in sorted(facts.items()):
            for other in entry.get(key, []):
                back = facts.get(names.get(other))
                if back is not None and entry["state"] not in back.get(key, []):
                    report.error("%s picture description" % gc.label(number, entry["state"]),
                                 "%s %s, but %s does not list it back" % (what, other, other))
    numbers = sorted(texts)
    for i, a in enumerate(numbers):
        for b in numbers[i + 1:]:
            score = likeness(texts[a], texts[b])
            if score > MAX_LIKENESS:
                report.error("%s picture description" % gc.label(a, gc.STATES[a - 1][0]),
                             "reads too much like %s's (%.0f%% alike)" % (gc.STATES[b - 1][0], 100 * score))
    return texts


def derivatives_of(states):
    """Derivatives listed in the state sources, by state number."""
    return {n: [d for d in s.get("derivatives", []) if isinstance(d, str) and d.strip()]
            for n, s in states.items() if isinstance(s, dict)}


def data_file(texts):
    """The bytes of data/picture_descriptions.txt: line N for state N."""
    return gc.encode("".join(texts[n] + "\r\n" for n in range(1, gc.STATE_COUNT + 1)))


def add_to_report(report, states, path=SOURCE_FILE):
    """The checks for gen_content.py; returns the texts by state number ({} when unreadable)."""
    try:
        data = load(path)
    except (OSError, ValueError) as e:
        report.error("descriptions.json", "cannot be read: %s" % e)
        return {}
    return check(report, data, derivatives_of(states))
