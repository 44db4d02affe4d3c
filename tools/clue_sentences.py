#!/usr/bin/env python3
"""Prints, for every clue of the content source, the essay sentence it is tied to.

One line per clue: state number, clue number and the sentence, separated by tabs. The test
suite compares these with the sentences the program itself finds from the generated files.
"""
import json
import pathlib
import sys

source = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else
                      pathlib.Path(__file__).resolve().parent.parent / "content-src" / "states")
# In the generated files' encoding, so the lines compare byte for byte with what the program
# reads from them, accented names included, whatever the locale.
out = sys.stdout.buffer
for path in sorted(source.glob("*.json")):
    state = json.loads(path.read_text(encoding="utf-8"))
    for number, clue in enumerate(state["clues"], start=1):
        sentence = state["essay"][clue["paragraph"] - 1][clue["sentence"] - 1]
        out.write(f'{state["number"]}\t{number}\t{sentence}\n'.encode("cp1252"))
