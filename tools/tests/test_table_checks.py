"""Tests of the checks of clues against the reference table of all fifty states, and of the table.

Run: python3 -m unittest discover -s tools/tests
"""

import copy
import io
import json
import os
import sys
import tempfile
import unittest
from contextlib import redirect_stderr

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
import adjacency  # noqa: E402
import content_checks as cc  # noqa: E402
import state_facts  # noqa: E402
from test_content_checks import findings, state_with  # noqa: E402

ARIZONA, INDIANA, IOWA, KANSAS, MASSACHUSETTS, MISSOURI, NEW_MEXICO, OREGON, PENNSYLVANIA, UTAH, VERMONT, \
    WEST_VIRGINIA, DELAWARE, ILLINOIS, IDAHO = 8, 13, 11, 23, 7, 31, 27, 28, 44, 43, 47, 49, 4, 3, 30


def table_lines(number, clues, check, zany=None):
    """The findings of one check for a state whose clues 2, 3 ... are the given texts, against the real table."""
    found, problems, _ = findings(state_with(number, clues, zany=zany), check=check)
    assert problems == [], problems
    return [f.line() for f in found]


class Neighbours(unittest.TestCase):
    def test_claims_about_neighbours(self):
        cases = [
            ("complete list without the Four Corners point", UTAH,
             "Its neighbors are Idaho, Wyoming, Colorado, Arizona and Nevada", ["leaves out New Mexico, met at a point"]),
            ("the same states as a partial list", UTAH, "Its neighbors include Idaho, Wyoming, Colorado, Arizona and Nevada",
             []),
            ("complete list without a line neighbour", OREGON, "It borders Idaho, Nevada and California",
             ["leaves out Washington"]),
            ("a count that takes in the point", 12, "It touches seven states, counting Arizona at the Four Corners", []),
            ("a count that leaves out the point", 12, "It touches six states", ["it touches 7 states, not 6"]),
            ("a point neighbour named as a border", ARIZONA, "Its neighbors include Colorado and Utah",
             ["Colorado meets it only at a point"]),
            ("a state that is no neighbour", KANSAS, "Its neighbors include Iowa and Nebraska",
             ["Iowa is not a neighbor"]),
            ("a country across no border", IOWA, "Its neighbors include Minnesota and Canada",
             ["Canada is not across its border"]),
            ("a pair that another state has too", NEW_MEXICO, "Its neighbors include Texas and Oklahoma",
             ["the neighbors named also fit Arkansas"]),
            ("a direction says which border", NEW_MEXICO, "Texas lies to its east and Oklahoma to its northeast", []),
            ("a river says which border", ILLINOIS, "The Mississippi River forms its western border, facing Iowa and Missouri",
             []),
            ("a river named like a state is no state", INDIANA, "The Ohio separates it from Kentucky", []),
            ("the only state with one neighbour", 6, "It is the only state that borders just one other state", []),
            ("a complete list with the country", 18, "It borders Oregon, Nevada, Arizona and Mexico", []),
            ("a complete list of states that leaves its country out", IDAHO,
             "It borders Washington, Oregon, Nevada, Utah, Wyoming and Montana", ["leaves out Canada"]),
            ("a list said to be of states", IDAHO, "It borders six states: Washington, Oregon, Nevada, Utah, Wyoming and Montana",
             []),
            ("a list of the states of", IDAHO, "It borders the states of Washington, Oregon, Nevada, Utah, Wyoming and Montana",
             []),
        ]
        for title, number, text, wanted in cases:
            with self.subTest(title):
                found = table_lines(number, [text], "neighbours")
                self.assertEqual(len(found), len(wanted), found)
                for line, part in zip(found, wanted):
                    self.assertIn(part, line)


class Places(unittest.TestCase):
    def test_places_that_other_states_have(self):
        cases = [
            ("a town another state has", INDIANA, "Astronaut Gus Grissom was born in its town of Mitchell",
             "place: Mitchell is also a place of South Dakota"),
            ("a largest city another state shares", OREGON, "Portland is its largest city",
             "place: Portland is also a place of Maine (its largest city)"),
            ("every state that has the name", MASSACHUSETTS, "Basketball was invented in its city of Springfield",
             "Illinois (its capital), Missouri"),
            ("a city named after another state", MISSOURI, "Kansas City is its largest city",
             "place: Kansas City holds the name of Kansas and leads a player there"),
            ("a wrong capital", MISSOURI, "Its capital is Columbia", "fact: its capital is Jefferson City, not Columbia"),
            ("a wrong largest city", MISSOURI, "Saint Louis is its largest city", "its largest city is Kansas City"),
            ("a town of its own the table does not know", IOWA, "Bob Dylan grew up in its town of Hibbing",
             "fact: Hibbing is not among its places"),
            ("a wrong highest point", VERMONT, "Mount Marcy is its highest point",
             "fact: its highest point is Mount Mansfield, not Mount Marcy"),
        ]
        for title, number, text, wanted in cases:
            with self.subTest(title):
                found = table_lines(number, [text], None)
                self.assertEqual(len(found), 1, found)
                self.assertIn(wanted, found[0])

    def test_places_that_single_out_their_state(self):
        cases = [
            ("a capital whose name is only a city elsewhere", WEST_VIRGINIA,
             "Its capital, Charleston, sits where the Elk River meets the Kanawha"),
            ("a place name inside a longer name", PENNSYLVANIA, "The Declaration was adopted in its Independence Hall"),
            ("a place the clue only travels to", DELAWARE, "Caesar Rodney rode all night to Philadelphia"),
            ("the right highest point", VERMONT, "Mount Mansfield is its highest point"),
        ]
        for title, number, text in cases:
            with self.subTest(title):
                self.assertEqual(table_lines(number, [text], None), [])


class Symbols(unittest.TestCase):
    def test_symbols_that_fit_another_state(self):
        cases = [
            ("the less specific name of another state's flower", WEST_VIRGINIA, "Its state flower is the rhododendron",
             ["fits Washington, whose table has the state flower 'coast rhododendron'"]),
            ("one animal, two kinds of symbol", VERMONT, "Its state animal is the Morgan horse",
             ["fits Massachusetts, whose table has the state horse 'morgan horse'"]),
            ("a nickname inside another's", 21, "Its nickname is the Garden State", ["North Dakota"]),
            ("a word that calls up another state's nickname", VERMONT, "Its town of Barre is famous for granite quarries",
             ["'granite' calls up New Hampshire, the Granite State"]),
            ("a symbol its own row does not have", IOWA, "Its state bird is the blue jay",
             ["fact: its bird 'blue jay' is not in the table"]),
            ("a bird named after another state", UTAH, "Its state bird is the California gull",
             ["California gull holds the name of California"]),
            ("the more specific name is its own", 33, "Its state flower is the coast rhododendron", []),
            ("a city's nickname is no state symbol", 12, "Denver, its capital, is called 'the Mile High City'", []),
        ]
        for title, number, text, wanted in cases:
            with self.subTest(title):
                found = [line for line in table_lines(number, [text], None)]
                self.assertEqual(len(found), len(wanted), found)
                for line, part in zip(found, wanted):
                    self.assertIn(part, line)

    def test_a_zany_question_is_checked_and_its_answer_is_not(self):
        zany = [("In which of these states is the state flower the rhododendron?",
                 "Its state flower is the rhododendron, which also grows in the Mitchell area.")]
        found = table_lines(WEST_VIRGINIA, [], None, zany=zany)
        self.assertEqual([line.split(": ")[1] for line in found], ["zany 1 question"], found)


class Coasts(unittest.TestCase):
    def test_claims_about_coasts(self):
        cases = [
            ("a coast it does not have", KANSAS, "It lies on the Atlantic", ["fact: Atlantic Ocean is not among its coasts"]),
            ("a coast it is said to lack", PENNSYLVANIA, "It is the only one of the original 13 states without an Atlantic coast",
             []),
            ("a city named after an ocean", 21, "Its boardwalk lines the shore at Atlantic City", []),
            ("two lakes another state has too", 35, "Its shores touch Lake Michigan and Lake Superior",
             ["coast: the coasts named also fit Michigan"]),
            ("a direction says which shore", 35, "Lake Michigan forms its eastern shore and Lake Superior its northern edge",
             []),
            ("an ocean and any of the Great Lakes", 26, "It touches both the Atlantic Ocean and the Great Lakes", []),
        ]
        for title, number, text, wanted in cases:
            with self.subTest(title):
                found = [line for line in table_lines(number, [text], None) if ": coast: " in line or "coasts" in line]
                self.assertEqual(len(found), len(wanted), found)
                for line, part in zip(found, wanted):
                    self.assertIn(part, line)


class Superlatives(unittest.TestCase):
    def test_ranking_claims(self):
        cases = [
            ("a claim of its own table", KANSAS, "It grows more winter wheat than any other state", []),
            ("a claim missing from the table", KANSAS, "It grows more sorghum than any other state",
             ["not among its table's superlatives"]),
            ("another state's claim", DELAWARE, "It is the smallest state in area",
             ["not among its table's superlatives", "Rhode Island's table claims 'smallest state area'"]),
            ("a shorter claim of another state that its own takes in", 14,
             "It is the largest state east of the Mississippi River by land area", []),
        ]
        for title, number, text, wanted in cases:
            with self.subTest(title):
                found = table_lines(number, [text], "superlative")
                self.assertEqual(len(found), len(wanted), found)
                for line, part in zip(found, wanted):
                    self.assertIn(part, line)


class Sample(unittest.TestCase):
    def test_a_seeded_sample_repeats_and_shows_what_the_reader_needs(self):
        states = {n: state_with(n, ["Fact %d" % n]) for n in (IOWA, KANSAS, UTAH)}
        first = cc.sample_lines(states, 5, seed=7)
        self.assertEqual(first, cc.sample_lines(states, 5, seed=7))
        self.assertNotEqual(first, cc.sample_lines(states, 5, seed=8))
        self.assertEqual(len(first), 10)
        items = first[0::2]
        self.assertEqual(len(set(items)), 5)
        for item, support in zip(first[0::2], first[1::2]):
            self.assertTrue(support.strip().startswith("answer: " if ": zany " in item else "bold: "), support)
        everything = cc.sample_lines(states, 1000, seed=1)
        self.assertEqual(len(everything) // 2, sum(len(s["clues"]) + len(s["zany"]) for s in states.values()))


class TableExceptions(unittest.TestCase):
    def test_a_reasoned_exception_covers_a_table_finding(self):
        state = state_with(OREGON, ["Portland, the City of Roses, is its largest city"])
        entry = "place | 28 | Portland | City of Roses | the City of Roses is the Oregon city's own nickname\n"
        found, problems, unused = findings(state, check="place", exceptions=entry)
        self.assertEqual((found, problems, unused), ([], [], []))


def write_json(folder, name, data):
    path = os.path.join(folder, name)
    with open(path, "w", encoding="utf-8") as f:
        f.write(data if isinstance(data, str) else json.dumps(data))
    return path


class Table(unittest.TestCase):
    def test_the_table_holds_every_state_and_matches_the_map(self):
        facts, problems = state_facts.load()
        self.assertEqual(problems, [])
        self.assertEqual(sorted(facts), list(range(1, 51)))
        self.assertEqual(facts[UTAH].point_neighbours, {"New Mexico"})
        self.assertEqual(facts[ARIZONA].point_neighbours, {"Colorado"})

    def test_damaged_tables_are_reported(self):
        with open(state_facts.FACTS_FILE, encoding="utf-8") as f:
            good = json.load(f)
        utah = next(e for e in good["states"] if e["number"] == UTAH)

        def without_utah(data):
            data["states"] = [e for e in data["states"] if e["number"] != UTAH]

        def utah_with(field, value):
            def change(data):
                next(e for e in data["states"] if e["number"] == UTAH)[field] = value
            return change

        def utah_source(field):
            def change(data):
                del next(e for e in data["states"] if e["number"] == UTAH)["sources"][field]
            return change

        cases = [
            ("a state missing", without_utah, "states missing: 43"),
            ("a neighbour not on the map", utah_with("neighbours", utah["neighbours"] + ["New Mexico"]),
             "differ from the map's adjacency (not on the map New Mexico)"),
            ("the point left out", utah_with("point_neighbours", []), "differ from the map's adjacency (missing New Mexico)"),
            ("no source", utah_source("capital"), "name the source of 'capital'"),
            ("an unknown country", utah_with("countries", ["Atlantis"]), "'Atlantis' is not one of"),
            ("a wrong name", utah_with("name", "Utah Territory"), "'name' must be 'Utah'"),
            ("no tree", utah_with("symbols", {"bird": ["California gull"], "flower": ["sego lily"]}),
             "the state tree is missing"),
        ]
        with tempfile.TemporaryDirectory() as folder:
            for title, change, wanted in cases:
                with self.subTest(title):
                    data = copy.deepcopy(good)
                    change(data)
                    facts, problems = state_facts.load(write_json(folder, "facts.json", data))
                    self.assertEqual(facts, {})
                    self.assertTrue(any(wanted in p for p in problems), problems)
            for title, text in (("not JSON", "{"), ("empty", ""), ("a list", "[]")):
                with self.subTest(title):
                    facts, problems = state_facts.load(write_json(folder, "facts.json", text))
                    self.assertEqual(facts, {})
                    self.assertEqual(len(problems), 1, problems)

    def test_a_damaged_table_fails_the_checks(self):
        with tempfile.TemporaryDirectory() as folder:
            path = write_json(folder, "facts.json", "{")
            state = state_with(UTAH, ["Its neighbors are Idaho, Wyoming, Colorado, Arizona and Nevada"])
            found, problems, _ = cc.run_checks({UTAH: state}, os.devnull, path)
        self.assertEqual(found, [])
        self.assertEqual(len(problems), 1, problems)


def square(x, y):
    """The four sides of the unit square at (x, y), as absolute arcs keyed by their ends."""
    corners = [(x, y), (x + 1, y), (x + 1, y + 1), (x, y + 1)]
    return [(corners[i], corners[(i + 1) % 4]) for i in range(4)]


def grid_topology(squares):
    """A quantised TopoJSON of named unit squares that share the arcs of common sides, as us-atlas does."""
    arcs, index = [], {}
    geometries = []
    for name, (x, y) in squares.items():
        ring = []
        for a, b in square(x, y):
            if (b, a) in index:
                ring.append(~index[(b, a)])
                continue
            index[(a, b)] = len(arcs)
            ring.append(len(arcs))
            arcs.append([list(a), [b[0] - a[0], b[1] - a[1]]])
        geometries.append({"type": "Polygon", "arcs": [ring], "properties": {"name": name}})
    return {"type": "Topology", "transform": {"scale": [1, 1], "translate": [0, 0]},
            "objects": {"states": {"type": "GeometryCollection", "geometries": geometries}}, "arcs": arcs}


class Adjacency(unittest.TestCase):
    def test_line_and_point_contacts(self):
        # A B
        # C D   E (apart)
        topology = grid_topology({"A": (0, 1), "B": (1, 1), "C": (0, 0), "D": (1, 0), "E": (5, 5)})
        found = adjacency.neighbours(topology)
        self.assertEqual(found["A"], {"line": ["B", "C"], "point": ["D"]})
        self.assertEqual(found["B"], {"line": ["A", "D"], "point": ["C"]})
        self.assertEqual(found["E"], {"line": [], "point": []})

    def test_a_state_of_several_islands(self):
        topology = grid_topology({"A": (0, 0), "B": (1, 0), "C": (3, 0)})
        # A and C become one state of two islands.
        geometries = topology["objects"]["states"]["geometries"]
        a, c = geometries[0], geometries[2]
        merged = {"type": "MultiPolygon", "arcs": [a["arcs"], c["arcs"]], "properties": {"name": "A"}}
        topology["objects"]["states"]["geometries"] = [merged, geometries[1]]
        self.assertEqual(adjacency.neighbours(topology)["A"], {"line": ["B"], "point": []})

    def test_verify_reports_a_stale_file(self):
        topology = grid_topology({name: (i, 0) for i, name in enumerate(n for n, _ in cc.gc.STATES)})
        with tempfile.TemporaryDirectory() as folder:
            topology_path = write_json(folder, "states.json", topology)
            output = os.path.join(folder, "adjacency.json")
            self.assertEqual(adjacency.main(["--topology", topology_path, "--output", output]), 0)
            self.assertEqual(adjacency.main(["--topology", topology_path, "--output", output, "--verify"]), 0)
            with open(output) as f:
                written = json.load(f)["states"]
            self.assertEqual(written["Alaska"], {"line": ["Connecticut"], "point": []})
            with open(output, "a") as f:
                f.write(" ")
            with redirect_stderr(io.StringIO()):
                self.assertEqual(adjacency.main(["--topology", topology_path, "--output", output, "--verify"]), 1)

    def test_the_written_adjacency_matches_the_map_packages(self):
        if not os.path.exists(adjacency.TOPOLOGY):
            self.skipTest("the map packages are not installed (npm ci in tools/pictures)")
        self.assertEqual(adjacency.main(["--verify"]), 0)


if __name__ == "__main__":
    unittest.main()
