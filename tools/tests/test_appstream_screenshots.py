"""Tests of the AppStream screenshot check (tools/appstream_screenshots.py) on small fixtures.

Run: python3 -m unittest discover -s tools/tests
"""

import os
import struct
import sys
import tempfile
import unittest
import zlib

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
import appstream_screenshots as shots  # noqa: E402


def png(width, height, grey=0):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    raw = b"".join(b"\0" + bytes([grey]) * width for _ in range(height))
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 0, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b""))


METAINFO = """<screenshots>
  <screenshot type="default"><image type="source" width="4" height="3">@HOME@screenshots/a.png</image></screenshot>
  <screenshot><image type="source" width="2" height="2">@HOME@screenshots/b.png</image></screenshot>
</screenshots>"""
MAPPING = [("a.png", "tour_a.png"), ("b.png", "tour_b.png")]


class ScreenshotCheck(unittest.TestCase):
    def folders(self, tour, kept):
        """A tour output folder and a screenshots folder with the given {name: bytes}."""
        root = tempfile.TemporaryDirectory()
        self.addCleanup(root.cleanup)
        paths = []
        for name, files in (("tour", tour), ("kept", kept)):
            folder = os.path.join(root.name, name)
            os.mkdir(folder)
            for file_name, data in files.items():
                with open(os.path.join(folder, file_name), "wb") as f:
                    f.write(data)
            paths.append(folder)
        return paths

    def test_what_stands_between_the_screenshots_and_the_tour(self):
        a, b = png(4, 3), png(2, 2)
        cases = [
            ("all match", {"tour_a.png": a, "tour_b.png": b}, {"a.png": a, "b.png": b}, METAINFO, []),
            ("one shot changed", {"tour_a.png": png(4, 3, 9), "tour_b.png": b}, {"a.png": a, "b.png": b}, METAINFO,
             ["a.png differs from the tour's tour_a.png"]),
            ("the tour lost a shot", {"tour_b.png": b}, {"a.png": a, "b.png": b}, METAINFO,
             ["the tour made no tour_a.png (for a.png)"]),
            ("a screenshot is missing", {"tour_a.png": a, "tour_b.png": b}, {"b.png": b}, METAINFO,
             ["a.png is missing (the tour's tour_a.png)"]),
            ("the metainfo has the old size", {"tour_a.png": png(5, 3), "tour_b.png": b},
             {"a.png": png(5, 3), "b.png": b}, METAINFO, ["the metainfo gives a.png as 4x3, the picture is 5x3"]),
            ("the metainfo lists another", {"tour_a.png": a, "tour_b.png": b}, {"a.png": a, "b.png": b},
             METAINFO.replace("b.png", "c.png"), ["the metainfo lists ['a.png', 'c.png'], the tour gives "
                                                  "['a.png', 'b.png']"]),
            ("a picture from elsewhere", {"tour_a.png": a, "tour_b.png": b},
             {"a.png": a, "b.png": b, "old.png": a}, METAINFO, ["not from the tour: old.png"]),
        ]
        for name, tour, kept, metainfo, expected in cases:
            with self.subTest(name):
                tour_folder, kept_folder = self.folders(tour, kept)
                self.assertEqual(shots.differences(MAPPING, tour_folder, kept_folder, metainfo), expected)

    def test_the_mapping_reads_pairs_and_refuses_anything_else(self):
        with tempfile.NamedTemporaryFile("w", suffix=".txt", delete=False) as f:
            f.write("# comment\n\na.png  tour_a.png  # the first\nb.png tour_b.png\n")
        self.addCleanup(os.unlink, f.name)
        self.assertEqual(shots.read_mapping(f.name), MAPPING)
        for bad in ["a.png\n", "a.png tour_a.png extra.png\n", "a.png ../tour_a.png\n", "a.jpg tour_a.png\n"]:
            with self.subTest(bad=bad):
                with open(f.name, "w") as out:
                    out.write(bad)
                with self.assertRaises(ValueError):
                    shots.read_mapping(f.name)

    def test_the_real_mapping_names_every_screenshot_of_the_metainfo(self):
        mapping = shots.read_mapping(os.path.join(shots.SCREENSHOTS, "from-tour.txt"))
        with open(shots.METAINFO) as f:
            self.assertEqual(sorted(shots.metainfo_images(f.read())), sorted(s for s, _ in mapping))


if __name__ == "__main__":
    unittest.main()
