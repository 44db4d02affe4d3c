"""Tests of the joining of GMT's lake shore pieces into polygons (tools/pictures/lakes.py).

Run: python3 -m unittest discover -s tools/tests
"""

import io
import json
import os
import sys
import unittest
from contextlib import redirect_stdout
from unittest import mock

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "pictures"))
import lakes  # noqa: E402

# A square lake cut by a bin edge at longitude 1 into two pieces, given in GMT's order, and a
# one-piece island inside it.
DUMP = """> Shore Bin # 10, Level 2
1 0
0 0
0 1
1 1
> Shore Bin # 11, Level 2
1 1
2 1
2 0
1 0
> Shore Bin # 10, Level 3
0.5 0.5
0.6 0.5
0.6 0.6
0.5 0.5
> Shore Bin # 12, Level 2
5 5
6 5
"""


class JoiningPieces(unittest.TestCase):
    def test_pieces_of_one_shore_close_into_one_ring_per_level(self):
        rings = lakes.join_rings(lakes.read_pieces(io.StringIO(DUMP)))
        by_level = {}
        for level, ring in rings:
            by_level.setdefault(level, []).append(ring)
        self.assertEqual(sorted(by_level), [2, 3])
        (lake,) = by_level[2]  # the piece that never closes is dropped
        self.assertEqual(lake[0], lake[-1])
        self.assertEqual(sorted(set(lake)), [(0, 0), (0, 1), (1, 0), (1, 1), (2, 0), (2, 1)])

    def test_output_rings_run_clockwise_for_d3(self):
        out = io.StringIO()
        with mock.patch("sys.stdin", io.StringIO(DUMP)), redirect_stdout(out):
            lakes.main()
        features = json.loads(out.getvalue())["features"]
        self.assertEqual([f["properties"]["level"] for f in features], [2, 3])
        for f in features:
            ring = [tuple(p) for p in f["geometry"]["coordinates"][0]]
            self.assertLess(lakes.signed_area(ring), 0, ring)


if __name__ == "__main__":
    unittest.main()
