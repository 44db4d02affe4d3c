#!/usr/bin/env python3
"""Which states touch, read from the us-atlas topology the pictures are drawn from.

  adjacency.py            writes content-src/adjacency.json from the topology
  adjacency.py --verify   fails when content-src/adjacency.json differs from the topology

Two states that share a stretch of border share an arc of the topology ("line" neighbours).
Two states that meet only at a point, as at the Four Corners, share no arc but have arc ends at
the same junction ("point" neighbours). The content checks read the written file, so they run
without the map packages; the file is regenerated with this script after an update of us-atlas.

Standard library only.
"""

import argparse
import json
import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
TOPOLOGY = os.path.join(ROOT, "tools", "pictures", "node_modules", "us-atlas", "states-10m.json")
ADJACENCY_FILE = os.path.join(ROOT, "content-src", "adjacency.json")


def arc_indices(geometry):
    """Every arc index of a Polygon or MultiPolygon, as the non-negative index (~i is arc i reversed)."""
    arcs = geometry.get("arcs") or []
    if geometry.get("type") == "Polygon":
        arcs = [arcs]
    found = set()
    for polygon in arcs:
        for ring in polygon:
            for index in ring:
                found.add(index if index >= 0 else ~index)
    return found


def arc_ends(topology):
    """The first and last point of every arc, in the topology's own (quantised) coordinates."""
    quantised = "transform" in topology
    ends = []
    for arc in topology["arcs"]:
        if quantised:
            x = y = 0
            points = []
            for dx, dy in arc:
                x, y = x + dx, y + dy
                points.append((x, y))
        else:
            points = [tuple(p) for p in arc]
        ends.append((points[0], points[-1]))
    return ends


def neighbours(topology, object_name="states"):
    """{name: {"line": [names], "point": [names]}} for every named geometry of the object."""
    geometries = [g for g in topology["objects"][object_name]["geometries"] if g.get("arcs")]
    ends = arc_ends(topology)
    names = [g["properties"]["name"] for g in geometries]
    arcs_of = [arc_indices(g) for g in geometries]
    points_of = [{p for i in arcs for p in ends[i]} for arcs in arcs_of]
    result = {name: {"line": [], "point": []} for name in names}
    for a in range(len(names)):
        for b in range(a + 1, len(names)):
            if arcs_of[a] & arcs_of[b]:
                kind = "line"
            elif points_of[a] & points_of[b]:
                kind = "point"
            else:
                continue
            result[names[a]][kind].append(names[b])
            result[names[b]][kind].append(names[a])
    for entry in result.values():
        entry["line"].sort()
        entry["point"].sort()
    return result


def adjacency_of_states(topology, state_names):
    """The neighbours of the given states only (the topology also holds DC and the territories)."""
    wanted = set(state_names)
    found = neighbours(topology)
    missing = wanted - set(found)
    if missing:
        raise ValueError("not in the topology: %s" % ", ".join(sorted(missing)))
    return {name: {kind: [n for n in found[name][kind] if n in wanted] for kind in ("line", "point")}
            for name in sorted(wanted)}


def render(adjacency):
    return json.dumps({"source": "us-atlas 3.0.1 states-10m.json (U.S. Census Bureau cartographic boundaries), "
                                 "read by tools/adjacency.py",
                       "states": adjacency}, indent=1, sort_keys=True) + "\n"


def main(argv=None):
    sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
    import gen_content as gc

    parser = argparse.ArgumentParser(description="Writes which states touch, from the us-atlas topology.")
    parser.add_argument("--topology", default=TOPOLOGY)
    parser.add_argument("--output", default=ADJACENCY_FILE)
    parser.add_argument("--verify", action="store_true", help="fail when the written file is out of date")
    args = parser.parse_args(argv)
    if not os.path.exists(args.topology):
        print("no topology at %s: run 'npm ci' in tools/pictures first" % args.topology, file=sys.stderr)
        return 2
    with open(args.topology, encoding="utf-8") as f:
        topology = json.load(f)
    text = render(adjacency_of_states(topology, [name for name, _ in gc.STATES]))
    if args.verify:
        with open(args.output, encoding="utf-8") as f:
            if f.read() != text:
                print("%s is out of date: run tools/adjacency.py" % args.output, file=sys.stderr)
                return 1
        return 0
    with open(args.output, "w", encoding="utf-8") as f:
        f.write(text)
    return 0


if __name__ == "__main__":
    sys.exit(main())
