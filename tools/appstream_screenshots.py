#!/usr/bin/env python3
"""Makes the AppStream screenshots in packaging/screenshots/ from the screenshot tour, or checks
that they are still what the tour shows.

  python3 tools/appstream_screenshots.py --write [--tours DIR]   copy the tour's shots in
  python3 tools/appstream_screenshots.py --check [--tours DIR]   fail on any difference

DIR holds the built tours (tallaroo_tour_*; default build/release/tests/tour). Each tour runs
offscreen over data/; packaging/screenshots/from-tour.txt says which tour shot each screenshot
is. The check also holds the metainfo's list of screenshots and their sizes to the files.

Standard library only.
"""

import argparse
import filecmp
import glob
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile

REPO = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
SCREENSHOTS = os.path.join(REPO, "packaging", "screenshots")
METAINFO = os.path.join(REPO, "packaging", "tallaroo.metainfo.xml.in")
REFRESH = "python3 tools/appstream_screenshots.py --write"


def read_mapping(path):
    """[(screenshot, tour shot)] from lines "sign-in.png shell_sign_in.png"; # starts a comment."""
    pairs = []
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            words = line.split("#", 1)[0].split()
            if not words:
                continue
            if len(words) != 2 or not all(w.endswith(".png") and "/" not in w for w in words):
                raise ValueError("%s:%d: expected 'SCREENSHOT.png TOUR_SHOT.png'" % (path, number))
            pairs.append((words[0], words[1]))
    return pairs


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    if head[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("%s: not a PNG" % path)
    return struct.unpack(">II", head[16:24])


def metainfo_images(text):
    """{file name: (width, height)} of the metainfo's screenshot images."""
    images = {}
    for attributes, url in re.findall(r"<image\b([^>]*)>([^<]*)</image>", text):
        width = re.search(r'\bwidth="(\d+)"', attributes)
        height = re.search(r'\bheight="(\d+)"', attributes)
        images[url.strip().rsplit("/", 1)[-1]] = (int(width.group(1)) if width else None,
                                                   int(height.group(1)) if height else None)
    return images


def differences(mapping, shots, screenshots, metainfo_text):
    """What stands between the screenshots and the tour, one line each; empty when they match."""
    problems = []
    for screenshot, shot in mapping:
        made = os.path.join(shots, shot)
        kept = os.path.join(screenshots, screenshot)
        if not os.path.isfile(made):
            problems.append("the tour made no %s (for %s)" % (shot, screenshot))
        elif not os.path.isfile(kept):
            problems.append("%s is missing (the tour's %s)" % (screenshot, shot))
        elif not filecmp.cmp(made, kept, shallow=False):
            problems.append("%s differs from the tour's %s" % (screenshot, shot))
    listed = metainfo_images(metainfo_text)
    wanted = [screenshot for screenshot, _ in mapping]
    if sorted(listed) != sorted(wanted):
        problems.append("the metainfo lists %s, the tour gives %s" % (sorted(listed), sorted(wanted)))
    for screenshot in wanted:
        kept = os.path.join(screenshots, screenshot)
        if screenshot in listed and os.path.isfile(kept) and listed[screenshot] != png_size(kept):
            problems.append("the metainfo gives %s as %dx%d, the picture is %dx%d"
                            % ((screenshot,) + tuple(v or 0 for v in listed[screenshot]) + png_size(kept)))
    stray = sorted(set(os.path.basename(p) for p in glob.glob(os.path.join(screenshots, "*.png"))) - set(wanted))
    if stray:
        problems.append("not from the tour: %s" % ", ".join(stray))
    return problems


def run_tours(tours, out):
    programs = sorted(glob.glob(os.path.join(tours, "tallaroo_tour_*")))
    programs = [p for p in programs if os.access(p, os.X_OK) and os.path.isfile(p)]
    if not programs:
        raise SystemExit("no screenshot tour in %s: build them first (cmake --build --preset release)" % tours)
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    for program in programs:
        run = subprocess.run([program, os.path.join(REPO, "data"), out], env=env, stdout=subprocess.DEVNULL,
                             stderr=subprocess.PIPE, text=True, timeout=120)
        if run.returncode != 0:
            raise SystemExit("%s failed:\n%s" % (os.path.basename(program), run.stderr))


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    mode = parser.add_mutually_exclusive_group(required=True)
    mode.add_argument("--write", action="store_true")
    mode.add_argument("--check", action="store_true")
    parser.add_argument("--tours", default=os.path.join(REPO, "build", "release", "tests", "tour"))
    args = parser.parse_args(argv)
    mapping = read_mapping(os.path.join(SCREENSHOTS, "from-tour.txt"))
    with tempfile.TemporaryDirectory() as shots:
        run_tours(args.tours, shots)
        if args.write:
            for screenshot, shot in mapping:
                shutil.copyfile(os.path.join(shots, shot), os.path.join(SCREENSHOTS, screenshot))
        with open(METAINFO, encoding="utf-8") as f:
            problems = differences(mapping, shots, SCREENSHOTS, f.read())
    for problem in problems:
        print(problem, file=sys.stderr)
    if problems and args.check:
        print("The AppStream screenshots no longer show the tour: run %s (after building) and look at "
              "the pictures in packaging/screenshots/." % REFRESH, file=sys.stderr)
    if not problems:
        print("%d AppStream screenshots match the tour" % len(mapping))
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
