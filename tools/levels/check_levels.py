#!/usr/bin/env python3
"""Checks every level with a game binary by the suite's rule, and measures
how much aiming error each one takes.

    tools/levels/check_levels.py --bin build/billiards [--levels 1-85] [--measure]

The rule (tests/scenarios/LevelPassScenarioTest.cpp): a level's written
solution is replayed with every stroke after the first re-aimed from where
the balls lie (`aimat`: the same ball, pocket and kind through the game's
own aim prediction), every stroke turned by +0.25 and by -0.25 degrees, each
with the strength x0.95 and x1.05; every run must pass. The tutorial levels
1 to 5 are played with their lesson's stroke at 80, 90 and 100 percent.

With --measure each level's tolerance is printed too: the largest aiming
error of levellib.TOLERANCES it still passes with (strength x0.95 and x1.05).

The binary reads the levels from the res/ folder beside it (the build copies
res/ there). Prints one line a level and exits 1 when any fails.
"""

import argparse
import concurrent.futures as cf
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from levellib import Runner, judge, passes, read_layout, tolerance

SOURCE_LEVELS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "res", "Level")
TUTORIAL = range(1, 6)


def check(runner, n, solution, measure):
    if not solution:
        return n, False, "no written solution"
    if n in TUTORIAL:
        for pct in (80, 90, 100):
            s = [dict(solution[0], strength=pct)]
            dumps = runner.play(n, s, reaim=False)
            if len(dumps) != 2 or judge(dumps[-1])[0] != "passed":
                return n, False, f"the lesson's stroke fails at {pct} %"
        return n, True, "the lesson's stroke passes at 80 to 100 %"
    ok = passes(runner, n, solution, 0.25)
    what = f"{len(solution)} stroke(s): {'passes' if ok else 'FAILS'} at +-0.25 deg, x0.95..1.05"
    if ok and measure:
        what += f", tolerance {tolerance(runner, n, solution)} deg"
    return n, ok, what


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--bin", required=True)
    ap.add_argument("--levels", default="1-85")
    ap.add_argument("--jobs", type=int, default=6)
    ap.add_argument("--measure", action="store_true", help="also measure each level's tolerance")
    a = ap.parse_args()
    lo, hi = (int(x) for x in a.levels.split("-"))
    solutions = json.load(open(os.path.join(SOURCE_LEVELS, "solutions.json")))
    runner = Runner(a.bin)
    bad = 0
    with cf.ThreadPoolExecutor(a.jobs) as pool:
        for n, ok, what in pool.map(lambda n: check(runner, n, solutions.get(str(n)), a.measure), range(lo, hi + 1)):
            balls, limit = read_layout(os.path.join(SOURCE_LEVELS, f"level{n}.json"))
            greens = sum(1 for b in balls if b[0] == 3)
            print(f"level {n}: {'ok' if ok else 'FAILS'} ({greens} green(s), limit {limit}; {what})", flush=True)
            bad += not ok
    sys.exit(1 if bad else 0)


if __name__ == "__main__":
    main()
