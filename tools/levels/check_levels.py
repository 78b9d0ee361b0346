#!/usr/bin/env python3
"""Checks every level with a game binary the way the test suite does: a
level with a written solution must pass when its strokes are replayed, any
other must be passed by the self-play autopilot at least once in 20 tries.

    tools/levels/check_levels.py --bin build/billiards [--levels 1-85]

The binary reads the levels from the res/ folder beside it (the build copies
res/ there). Prints one line a level and exits 1 when any fails.
"""

import argparse
import concurrent.futures as cf
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from levellib import Runner, judge

SOURCE_LEVELS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "res", "Level")


def check(runner, n, solution):
    if solution:
        dumps = runner.play(n, solution)
        verdict = judge(dumps[-1])[0] if len(dumps) == len(solution) + 1 else "refused"
        return n, verdict == "passed", f"solution of {len(solution)}: {verdict}"
    sp = runner.selfplay(n)
    passes = sp["passes"] if sp else 0
    return n, passes >= 1, f"self-play {passes}/20"


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--bin", required=True)
    ap.add_argument("--levels", default="1-85")
    ap.add_argument("--jobs", type=int, default=4)
    a = ap.parse_args()
    lo, hi = (int(x) for x in a.levels.split("-"))
    solutions = json.load(open(os.path.join(SOURCE_LEVELS, "solutions.json")))
    runner = Runner(a.bin)
    bad = 0
    with cf.ThreadPoolExecutor(a.jobs) as pool:
        for n, ok, what in pool.map(lambda n: check(runner, n, solutions.get(str(n))), range(lo, hi + 1)):
            print(f"level {n}: {'ok' if ok else 'FAILS'} ({what})", flush=True)
            bad += not ok
    sys.exit(1 if bad else 0)


if __name__ == "__main__":
    main()
