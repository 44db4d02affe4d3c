#!/usr/bin/env python3
"""Turns the lake shores that GMT dumps from the GSHHG shorelines into GeoJSON polygons.

  gmt coast -R... -Di -A300/2/3 -W -M | python3 lakes.py > lakes.json

GMT writes each shore cut into pieces, one per data bin ("> Shore Bin # 257, Level 2"); the
pieces of one shore meet end to end, so they are joined back into closed rings. Level 2 rings are
lakes, level 3 rings islands in lakes. The country outlines of Natural Earth hold the water of
their lakes as land, so the pictures paint these lakes over the neighbouring countries.

Standard library only; the same input gives the same bytes.
"""

import json
import re
import sys


def read_pieces(lines):
    pieces = []
    for line in lines:
        if line.startswith(">"):
            m = re.search(r"Level (\d+)", line)
            pieces.append((int(m.group(1)) if m else 0, []))
        elif line.strip() and pieces:
            lon, lat = (float(v) for v in line.split()[:2])
            pieces[-1][1].append((round(lon, 4), round(lat, 4)))
    return [(level, points) for level, points in pieces if len(points) >= 2]


def join_rings(pieces):
    """Closed rings per level from the pieces; a piece whose chain never closes is dropped."""
    rings = [(level, points) for level, points in pieces if points[0] == points[-1]]
    open_pieces = [(level, points) for level, points in pieces if points[0] != points[-1]]
    starting = {}
    for index, (level, points) in enumerate(open_pieces):
        starting.setdefault((level, points[0]), []).append(index)
    used = set()
    for index, (level, points) in enumerate(open_pieces):
        if index in used:
            continue
        used.add(index)
        ring = list(points)
        while ring[0] != ring[-1]:
            following = [i for i in starting.get((level, ring[-1]), []) if i not in used]
            if not following:
                break
            used.add(following[0])
            ring.extend(open_pieces[following[0]][1][1:])
        if ring[0] == ring[-1] and len(ring) >= 4:
            rings.append((level, ring))
    return rings


def signed_area(ring):
    return sum(x0 * y1 - x1 * y0 for (x0, y0), (x1, y1) in zip(ring, ring[1:])) / 2


def main():
    rings = join_rings(read_pieces(sys.stdin))
    features = []
    for level, ring in sorted(rings, key=lambda r: (r[0], -abs(signed_area(r[1])), r[1][0])):
        # d3-geo takes a polygon's outer ring clockwise; counter-clockwise would mean the rest of
        # the globe.
        if signed_area(ring) > 0:
            ring = ring[::-1]
        features.append({"type": "Feature", "properties": {"level": level},
                         "geometry": {"type": "Polygon", "coordinates": [[list(p) for p in ring]]}})
    json.dump({"type": "FeatureCollection", "features": features}, sys.stdout, separators=(",", ":"))
    sys.stdout.write("\n")


if __name__ == "__main__":
    main()
