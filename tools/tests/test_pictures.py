"""Tests of the state pictures and their @2x and @3x versions as tools/make-pictures.sh leaves them.

They read the committed pictures and tools/pictures/features.json (where the drawing put each
picture's lakes and star, in 1x pixels), so they need neither node nor the drawing tools.

Run: python3 -m unittest discover -s tools/tests
"""

import json
import os
import struct
import subprocess
import unittest
import zlib

REPO = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
DATA = os.path.join(REPO, "data")

WATER = (0xC6, 0xDB, 0xEC)
STAR_RED = (0xC8, 0x10, 0x2E)
PACIFIC_FILL = (0xE4, 0x6A, 0x95)
SIZES = {"lrd": (161, 149), "srd": (123, 110)}
HAWAII, UTAH, VERMONT, RHODE_ISLAND, ALASKA, FLORIDA = 19, 43, 47, 46, 1, 9

# The last pictures drawn before the lakes and Hawaii's new star: the 1x pictures may differ
# from these only where water came or went, or at the star.
PICTURES_BEFORE_LAKES = "63326fc4599601a7097eaa05cd0987090fac966a"


class Picture:
    """An RGB picture: width, height and rows of bytes, three to a pixel."""

    def __init__(self, width, height, rows):
        self.width, self.height, self.rows = width, height, rows

    def at(self, x, y):
        row = self.rows[y]
        return tuple(row[3 * x:3 * x + 3])


def read_bmp_bytes(data):
    magic, offset, info, width, height, bits, compression = (
        data[:2], *struct.unpack_from("<I", data, 10), *struct.unpack_from("<IiiHHI", data, 14)[:3],
        struct.unpack_from("<H", data, 28)[0], struct.unpack_from("<I", data, 30)[0])
    if magic != b"BM" or bits != 24 or compression != 0:
        raise ValueError("not a 24-bit BMP")
    stride = (width * 3 + 3) // 4 * 4
    rows = []
    for y in range(abs(height)):
        source = abs(height) - 1 - y if height > 0 else y
        bgr = data[offset + source * stride:offset + source * stride + width * 3]
        rgb = bytearray(len(bgr))
        rgb[0::3], rgb[1::3], rgb[2::3] = bgr[2::3], bgr[1::3], bgr[0::3]
        rows.append(bytes(rgb))
    return Picture(width, abs(height), rows)


def read_bmp(path):
    with open(path, "rb") as f:
        return read_bmp_bytes(f.read())


def png_header(path):
    """(width, height, colour type) of a PNG, from its first chunk."""
    with open(path, "rb") as f:
        head = f.read(33)
    if head[:8] != b"\x89PNG\r\n\x1a\n" or head[12:16] != b"IHDR":
        raise ValueError("%s: not a PNG" % path)
    width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", head[16:29])
    if depth != 8 or interlace != 0:
        raise ValueError("%s: not an 8-bit, non-interlaced PNG" % path)
    return width, height, colour


def read_png(path):
    """An 8-bit RGB or RGBA PNG as an RGB picture (alpha dropped)."""
    width, height, colour = png_header(path)
    channels = {2: 3, 6: 4}[colour]
    with open(path, "rb") as f:
        data = f.read()
    idat, pos = b"", 8
    while pos < len(data):
        length, kind = struct.unpack_from(">I4s", data, pos)
        if kind == b"IDAT":
            idat += data[pos + 8:pos + 8 + length]
        pos += 12 + length
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        if kind == 1:
            for i in range(channels, stride):
                line[i] = (line[i] + line[i - channels]) & 0xFF
        elif kind == 2:
            line = bytearray((a + b) & 0xFF for a, b in zip(line, previous))
        elif kind == 3:
            for i in range(stride):
                left = line[i - channels] if i >= channels else 0
                line[i] = (line[i] + (left + previous[i]) // 2) & 0xFF
        elif kind == 4:
            for i in range(stride):
                a = line[i - channels] if i >= channels else 0
                b = previous[i]
                c = previous[i - channels] if i >= channels else 0
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 0xFF
        rows.append(bytes(line) if channels == 3 else bytes(v for i, v in enumerate(line) if i % 4 != 3))
        previous = line
    return Picture(width, height, rows)


def distance(a, b):
    return max(abs(p - q) for p, q in zip(a, b))


def features():
    with open(os.path.join(REPO, "tools", "pictures", "features.json")) as f:
        return json.load(f)


def state_picture(number, kind):
    return read_bmp(os.path.join(DATA, "%d_%s.bmp" % (number, kind)))


class LakesShowAsWater(unittest.TestCase):
    def test_the_lakes_inside_states_are_water_in_their_states_pictures(self):
        cases = [("Great Salt Lake", UTAH), ("Lake Okeechobee", FLORIDA), ("Lake Champlain", VERMONT),
                 ("Lake Champlain", 26), ("Lake Tahoe", 18), ("Lake Tahoe", 41), ("Lake Winnipesaukee", 20)]
        drawn = features()
        for name, number in cases:
            for kind in SIZES:
                with self.subTest(name, picture="%d_%s" % (number, kind)):
                    lakes = [lake for lake in drawn["%d_%s" % (number, kind)]["lakes"] if lake["name"] == name]
                    self.assertEqual(len(lakes), 1)
                    (lake,) = lakes
                    self.assertTrue(lake["inState"])
                    # Lake Tahoe is two pixels across on the small California picture: at 3x its
                    # deepest pixel is all water.
                    x, y = lake["inside"]
                    sharp = read_png(os.path.join(DATA, "%d_%s@3x.png" % (number, kind)))
                    self.assertEqual(sharp.at(3 * x + 1, 3 * y + 1), WATER)
                    if lake["depth"] >= 1:
                        self.assertEqual(state_picture(number, kind).at(x, y), WATER)

    def test_every_lake_drawn_is_water_where_it_is_deepest(self):
        for name, facts in features().items():
            if name == "capital4":
                continue
            number, kind = name.split("_")
            picture = state_picture(int(number), kind)
            star_x, star_y = facts["star"]["centre"]
            reach = facts["star"]["radius"] + 2
            for lake in facts["lakes"]:
                if lake["depth"] < 1:
                    continue
                x, y = lake["inside"]
                if (abs(x + 0.5 - star_x) < reach and abs(y + 0.5 - star_y) < reach):
                    continue
                with self.subTest(name, lake=lake["name"] or lake["box"]):
                    self.assertEqual(picture.at(x, y), WATER)

    def test_the_great_lakes_keep_the_states_own_shores(self):
        # The state outlines already end at the Great Lakes; painting the coarser lake over them
        # would move Michigan's coast.
        for name in ("Lake Superior", "Lake Michigan"):
            drawn = [lake for lake in features()["15_lrd"]["lakes"] if lake["name"] == name]
            self.assertEqual([lake["inState"] for lake in drawn], [False], name)

    def test_the_sign_in_map_shows_the_sky_through_its_lakes(self):
        # As through the Great Lakes: the background's pale blue, not the region's tint.
        rocky_mountain_tint, pacific_tint = (0xC3, 0xE8, 0xE6), (0xF6, 0xCD, 0xDC)
        picture = read_bmp(os.path.join(DATA, "capital4.bmp"))
        lakes = {lake["name"]: lake for lake in features()["capital4"]["lakes"] if lake["name"]}
        for name, tint in [("Great Salt Lake", rocky_mountain_tint), ("Lake Tahoe", pacific_tint)]:
            with self.subTest(name):
                x, y = lakes[name]["inside"]
                red, green, blue = picture.at(x, y)
                self.assertGreater(distance((red, green, blue), tint), 12)
                self.assertTrue(blue > green > red and red > 0xD0, (red, green, blue))

    def test_no_lake_is_drawn_below_three_pixels(self):
        areas = [lake["area"] for facts in features().values() for lake in facts["lakes"]]
        self.assertGreater(len(areas), 100)
        self.assertGreaterEqual(min(areas), 3)


class CapitalStars(unittest.TestCase):
    @staticmethod
    def red_pixels(picture, facts):
        cx, cy = facts["star"]["centre"]
        r = facts["star"]["radius"] + 1
        return sum(1 for y in range(max(0, int(cy - r)), min(picture.height, int(cy + r) + 1))
                   for x in range(max(0, int(cx - r)), min(picture.width, int(cx + r) + 1))
                   if distance(picture.at(x, y), STAR_RED) <= 40)

    def test_every_star_reads_as_a_star(self):
        # About 20 red pixels on a large picture and 11 on a small one; Hawaii's used to have 3
        # and 1.
        least = {"lrd": 16, "srd": 9}
        drawn = features()
        for number in range(1, 51):
            for kind in SIZES:
                with self.subTest(picture="%d_%s" % (number, kind)):
                    name = "%d_%s" % (number, kind)
                    self.assertGreaterEqual(self.red_pixels(state_picture(number, kind), drawn[name]),
                                            least[kind])

    def test_oahu_stays_visible_beside_honolulu_star(self):
        drawn = features()
        for kind in SIZES:
            with self.subTest(kind):
                facts = drawn["19_%s" % kind]
                picture = state_picture(HAWAII, kind)
                x0, y0, x1, y1 = facts["oahu"]["box"]
                island = [(x, y) for y in range(int(y0), int(y1) + 1) for x in range(int(x0), int(x1) + 1)
                          if distance(picture.at(x, y), PACIFIC_FILL) <= 8]
                # Oahu is about 16 x 13 pixels on the large picture, 12 x 10 on the small one,
                # much of that its edge; more of its fill shows than under the old tiny star
                # (54 and 24 pixels), where a full-size star on Honolulu would leave a few.
                self.assertGreaterEqual(len(island), {"lrd": 60, "srd": 25}[kind])
                self.assertEqual(picture.at(*facts["oahu"]["inside"]), PACIFIC_FILL)
                # The star stands off the island, in the sea.
                cx, cy = facts["star"]["centre"]
                r = facts["star"]["radius"]
                self.assertFalse(x0 - r < cx < x1 + r and y0 - r < cy < y1 + r, (cx, cy))


def all_pictures():
    """(1x path, scaled path without the factor, opaque) for every picture that has @2x and @3x."""
    pictures = [(os.path.join(DATA, "%d_%s.bmp" % (n, kind)), True) for n in range(1, 51) for kind in SIZES]
    pictures.append((os.path.join(DATA, "capital4.bmp"), True))
    for path, opaque in [("src/shell/resources/splash.png", True), ("src/shell/resources/goodbye.png", True),
                         ("src/ui/resources/hand.png", False), ("src/game/resources/status_strip.png", True)]:
        pictures.append((os.path.join(REPO, path), opaque))
    return pictures


def one_x_size(path):
    if path.endswith(".bmp"):
        with open(path, "rb") as f:
            head = f.read(26)
        width, height = struct.unpack_from("<ii", head, 18)
        return width, abs(height)
    return png_header(path)[:2]


class HighDensityPictures(unittest.TestCase):
    def test_every_picture_has_2x_and_3x_beside_it_at_exact_multiples(self):
        pictures = all_pictures()
        self.assertEqual(len(pictures), 105)
        for path, opaque in pictures:
            width, height = one_x_size(path)
            for factor in (2, 3):
                scaled = "%s@%dx.png" % (os.path.splitext(path)[0], factor)
                with self.subTest(os.path.relpath(scaled, REPO)):
                    self.assertEqual(png_header(scaled), (width * factor, height * factor, 2 if opaque else 6))

    def test_scaled_pictures_are_the_1x_drawing_made_sharper(self):
        # Averaged back down to 1x, a scaled picture must give the 1x picture again: the same
        # shapes in the same places, the same colours. Only edges may differ a little, where
        # the 1x rasteriser rounds coverage its own way.
        for number, kind in [(HAWAII, "lrd"), (UTAH, "srd"), (VERMONT, "lrd"), (RHODE_ISLAND, "srd"),
                             (ALASKA, "lrd")]:
            one = state_picture(number, kind)
            for factor in (2, 3):
                with self.subTest(picture="%d_%s" % (number, kind), factor=factor):
                    sharp = read_png(os.path.join(DATA, "%d_%s@%dx.png" % (number, kind, factor)))
                    errors = []
                    for y in range(one.height):
                        for x in range(one.width):
                            block = [sharp.at(factor * x + i, factor * y + j)
                                     for j in range(factor) for i in range(factor)]
                            mean = tuple(sum(p[c] for p in block) / len(block) for c in range(3))
                            errors.append(distance(mean, one.at(x, y)))
                    errors.sort()
                    self.assertLess(sum(errors) / len(errors), 1.5)
                    self.assertLess(errors[int(len(errors) * 0.99)], 40)


def blob_at(commit, path):
    """The bytes of a file at a commit of this repository, or None where git or history is missing."""
    try:
        result = subprocess.run(["git", "-C", REPO, "show", "%s:%s" % (commit, path)],
                                capture_output=True, check=False, timeout=30)
    except (OSError, subprocess.TimeoutExpired):
        return None
    return result.stdout if result.returncode == 0 else None


def along(change, span, low, high):
    """Whether the colour change is t * span for some t in [low, high], give or take rounding."""
    length = sum(v * v for v in span)
    if length == 0:
        return max(abs(c) for c in change) <= 3
    t = max(low, min(high, sum(c * v for c, v in zip(change, span)) / length))
    return max(abs(c - t * v) for c, v in zip(change, span)) <= 3


# The land colours of the pictures that a lake may be drawn over: the neighbouring countries
# and states, and the seven region fills.
LAND = [(0xDC, 0xD8, 0xCD), (0xE9, 0xE6, 0xDF), (0x5B, 0x8E, 0xD8), (0xEF, 0x83, 0x54), (0xE9, 0xBE, 0x3C),
        (0x55, 0xB0, 0x6A), (0xA8, 0x78, 0xD4), (0x3B, 0xB3, 0xAD), (0xE4, 0x6A, 0x95)]


def water_came_or_went(old, new):
    """Whether a pixel changed only by more or less water in it: towards or away from the water
    colour, or, under an edge or border drawn on top, by a share of water taking the place of a
    share of land."""
    change = [n - o for n, o in zip(new, old)]
    if along(change, [w - o for w, o in zip(WATER, old)], 0, 1):
        return True
    if along([-c for c in change], [w - n for w, n in zip(WATER, new)], 0, 1):
        return True
    return any(along(change, [w - c for w, c in zip(WATER, land)], -1, 1) for land in LAND)


class OneXPicturesKeepTheirLook(unittest.TestCase):
    def setUp(self):
        if blob_at(PICTURES_BEFORE_LAKES, "data/1_lrd.bmp") is None:
            self.skipTest("the pictures before the lakes are not in this clone's history")

    def test_the_other_pictures_are_byte_for_byte_as_before(self):
        paths = ["src/shell/resources/splash.png", "src/shell/resources/goodbye.png",
                 "src/ui/resources/hand.png", "src/game/resources/status_strip.png"]
        for path in paths:
            with self.subTest(path), open(os.path.join(REPO, path), "rb") as f:
                self.assertEqual(f.read(), blob_at(PICTURES_BEFORE_LAKES, path))

    def test_the_sign_in_map_changes_only_in_its_lakes(self):
        before = read_bmp_bytes(blob_at(PICTURES_BEFORE_LAKES, "data/capital4.bmp"))
        now = read_bmp(os.path.join(DATA, "capital4.bmp"))
        boxes = [(x0 - 1.5, y0 - 1.5, x1 + 1.5, y1 + 1.5)
                 for x0, y0, x1, y1 in (lake["box"] for lake in features()["capital4"]["lakes"])]
        stray = [(x, y) for y in range(now.height) if before.rows[y] != now.rows[y] for x in range(now.width)
                 if before.at(x, y) != now.at(x, y)
                 and not any(b[0] <= x + 0.5 <= b[2] and b[1] <= y + 0.5 <= b[3] for b in boxes)]
        self.assertEqual(stray, [])

    def test_state_pictures_change_only_where_water_comes_or_goes_or_at_the_star(self):
        drawn = features()
        for number in range(1, 51):
            for kind in SIZES:
                name = "%d_%s" % (number, kind)
                with self.subTest(name):
                    before = read_bmp_bytes(blob_at(PICTURES_BEFORE_LAKES, "data/%s.bmp" % name))
                    now = state_picture(number, kind)
                    facts = drawn[name]
                    cx, cy = facts["star"]["centre"]
                    r = facts["star"]["radius"] + 2
                    boxes = [(cx - r, cy - r, cx + r, cy + r)]
                    if "mark" in facts:  # Honolulu's mark, the line to the star and the old star
                        mx, my = facts["mark"]
                        boxes.append((min(mx, cx) - 5, min(my, cy) - 5, max(mx, cx) + 5, max(my, cy) + 5))
                    boxes += [(x0 - 1.5, y0 - 1.5, x1 + 1.5, y1 + 1.5)
                              for x0, y0, x1, y1 in (lake["box"] for lake in facts["lakes"])]
                    stray = []
                    for y in range(now.height):
                        if before.rows[y] == now.rows[y]:
                            continue
                        for x in range(now.width):
                            old, new = before.at(x, y), now.at(x, y)
                            if old == new or water_came_or_went(old, new):
                                continue
                            if not any(b[0] <= x + 0.5 <= b[2] and b[1] <= y + 0.5 <= b[3] for b in boxes):
                                stray.append((x, y, old, new))
                    self.assertEqual(stray, [])


if __name__ == "__main__":
    unittest.main()
