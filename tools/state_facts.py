"""The reference table of the fifty states (content-src/state-facts.json) and its own checks.

The table holds, per state, the public facts the clues are checked against: capital, largest
city, the places our content names, official symbols by kind, nicknames, mottoes, songs,
neighbours (line and point contacts, as content-src/adjacency.json has them from the map's
topology), countries across a land or a water border, coasts, and the superlative claims our
clues make, each with the source it can be looked up in.

Standard library only.
"""

import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import gen_content as gc  # noqa: E402

FACTS_FILE = os.path.join(gc.ROOT, "content-src", "state-facts.json")
ADJACENCY_FILE = os.path.join(gc.ROOT, "content-src", "adjacency.json")

LIST_FIELDS = ("places", "nicknames", "mottoes", "songs", "neighbours", "point_neighbours", "countries",
               "water_countries", "coasts")
TEXT_FIELDS = ("name", "capital", "largest_city", "highest_point")
# Every state names where these can be looked up.
SOURCED_FIELDS = ("symbols", "capital", "largest_city", "highest_point", "places", "neighbours", "countries", "coasts")
COUNTRIES = ("Canada", "Mexico", "Russia")


class StateFacts:
    """One state's row of the table."""

    def __init__(self, entry):
        self.number = entry["number"]
        self.name = entry["name"]
        self.capital = entry["capital"]
        self.largest_city = entry["largest_city"]
        self.highest_point = entry["highest_point"]
        self.places = list(entry["places"])
        self.symbols = {kind: list(values) for kind, values in entry["symbols"].items()}
        self.nicknames = list(entry["nicknames"])
        self.mottoes = list(entry["mottoes"])
        self.songs = list(entry["songs"])
        self.neighbours = set(entry["neighbours"])
        self.point_neighbours = set(entry["point_neighbours"])
        self.countries = set(entry["countries"])
        self.water_countries = set(entry["water_countries"])
        self.coasts = list(entry["coasts"])
        self.superlatives = [s["claim"] for s in entry["superlatives"]]

    @property
    def all_neighbours(self):
        return self.neighbours | self.point_neighbours

    @property
    def all_countries(self):
        return self.countries | self.water_countries

    def all_places(self):
        return {self.capital, self.largest_city, *self.places}


def shape_problems(data, adjacency=None):
    """What is wrong with the table's shape and, given the adjacency file's states, its neighbours."""
    problems = []
    if not isinstance(data, dict) or not isinstance(data.get("states"), list):
        return ["the table needs a 'states' list"]
    seen = set()
    for position, entry in enumerate(data["states"], 1):
        where = "state-facts entry %d" % position
        if not isinstance(entry, dict):
            problems.append("%s: not an object" % where)
            continue
        number = entry.get("number")
        if not gc.is_int(number) or not 1 <= number <= gc.STATE_COUNT:
            problems.append("%s: 'number' must be a state number" % where)
            continue
        name = gc.STATES[number - 1][0]
        where = "state-facts %s" % gc.label(number, name)
        if number in seen:
            problems.append("%s: the state appears twice" % where)
        seen.add(number)
        if entry.get("name") != name:
            problems.append("%s: 'name' must be %r" % (where, name))
        for field in TEXT_FIELDS:
            if not isinstance(entry.get(field), str) or not entry[field].strip():
                problems.append("%s: %r must be a text" % (where, field))
        for field in LIST_FIELDS:
            value = entry.get(field)
            if not isinstance(value, list) or not all(isinstance(v, str) and v.strip() for v in value):
                problems.append("%s: %r must be a list of texts" % (where, field))
        symbols = entry.get("symbols")
        if not isinstance(symbols, dict) or not all(
                isinstance(v, list) and v and all(isinstance(x, str) and x.strip() for x in v) for v in symbols.values()):
            problems.append("%s: 'symbols' must map each kind to a list of texts" % where)
        else:
            for kind in ("bird", "flower", "tree"):
                if kind not in symbols:
                    problems.append("%s: the state %s is missing" % (where, kind))
        superlatives = entry.get("superlatives")
        if not isinstance(superlatives, list) or not all(
                isinstance(s, dict) and isinstance(s.get("claim"), str) and isinstance(s.get("source"), str)
                and s["source"].strip() for s in superlatives):
            problems.append("%s: 'superlatives' must be a list of {claim, source}" % where)
        sources = entry.get("sources")
        if not isinstance(sources, dict):
            problems.append("%s: 'sources' must be an object" % where)
        else:
            for field in SOURCED_FIELDS:
                if not isinstance(sources.get(field), str) or len(sources[field].strip()) < 10:
                    problems.append("%s: name the source of %r" % (where, field))
        for field in ("neighbours", "point_neighbours"):
            for other in entry.get(field) or []:
                if other not in [n for n, _ in gc.STATES] or other == name:
                    problems.append("%s: %r is not another state" % (where, other))
        for field in ("countries", "water_countries"):
            for country in entry.get(field) or []:
                if country not in COUNTRIES:
                    problems.append("%s: %r is not one of %s" % (where, country, ", ".join(COUNTRIES)))
        if adjacency is not None and name in adjacency and isinstance(entry.get("neighbours"), list) \
                and isinstance(entry.get("point_neighbours"), list):
            for field, kind in (("neighbours", "line"), ("point_neighbours", "point")):
                have, want = set(entry[field]), set(adjacency[name][kind])
                if have != want:
                    problems.append("%s: %r differ from the map's adjacency (%s)" % (where, field, "; ".join(
                        part for part in ("missing " + ", ".join(sorted(want - have)) if want - have else "",
                                          "not on the map " + ", ".join(sorted(have - want)) if have - want else "")
                        if part)))
    missing = [n for n in range(1, gc.STATE_COUNT + 1) if n not in seen]
    if missing:
        problems.append("state-facts: states missing: %s" % " ".join(str(n) for n in missing))
    return problems


def load(path=FACTS_FILE, adjacency_path=ADJACENCY_FILE):
    """({number: StateFacts}, problems). The table is checked against the adjacency file when one exists."""
    if not os.path.exists(path):
        return {}, ["no reference table at %s" % path]
    try:
        with open(path, encoding="utf-8") as f:
            data = json.load(f)
    except (OSError, ValueError) as e:
        return {}, ["%s: cannot be read: %s" % (os.path.basename(path), e)]
    adjacency = None
    if adjacency_path and os.path.exists(adjacency_path):
        try:
            with open(adjacency_path, encoding="utf-8") as f:
                adjacency = json.load(f)["states"]
        except (OSError, ValueError, KeyError, TypeError) as e:
            return {}, ["%s: cannot be read: %s" % (os.path.basename(adjacency_path), e)]
    problems = shape_problems(data, adjacency)
    if problems:
        return {}, problems
    return {entry["number"]: StateFacts(entry) for entry in data["states"]}, []
