#!/usr/bin/python3
"""numpy figures of our own, beside the shared reference's: its pass over the
eight-element chain at 10,000 points, so that numpy's cost per point shows
without its fixed cost per call. The pass is the reference's own function
(loaded from the file given), so the formulas are the same. Prints one line
per figure, as the reference does: name, median seconds, min, max.

  /usr/bin/python3 numpy_extra.py REFERENCE [repeats]     (python3-numpy from Debian)
"""
import importlib.util
import sys


def load(path):
    found = importlib.util.spec_from_file_location("numpy_reference", path)
    module = importlib.util.module_from_spec(found)
    found.loader.exec_module(module)
    return module


if __name__ == "__main__":
    reference = load(sys.argv[1])
    n = int(sys.argv[2]) if len(sys.argv) > 2 else 21
    reference.timed("numpy_pass_8x10000", lambda: reference.one_pass(10000), n * 2)
