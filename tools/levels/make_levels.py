#!/usr/bin/env python3
"""Designs the challenge levels 6 to 85 and proves each one passable.

    tools/levels/make_levels.py --bin build/billiards --work /tmp/levels [--levels 6-85]

--work is a folder laid out like the binary's own (the binary, gen/ and
res/ beside it): the layouts are tried there. Each level is drawn from its
rung of the ladder below with a seed of its own, until a layout is sound
(every ball inside the cushions, clear of the pockets and of every other
ball), asks what its rung teaches, and is passable: the self-play autopilot
passes it at least MIN_SELFPLAY times in 20 tries, or levelsolve.py finds a
written solution within the shot limit. The accepted layouts are written to
res/Level/level<N>.json and the solutions to res/Level/solutions.json.

The ladder (what each range teaches):
   6-15  one green, a plain pot growing from straight-in to a real cut
  16-25  one or two greens with reds beside the line: a red met first fails
  26-35  two greens, the black near a pocket, colours as blockers
  36-45  banks: no green can be potted straight from where the cue ball lies
  46-55  combinations and kicks: the plain lines are covered by reds
  56-60  three greens, one shot each: no way through without draw or follow
  61-65  three greens and no spare shot: position from shot to shot
  66-75  three or four greens among reds and the black: cuts, banks, spin
  76-85  four or five greens, no spare shot
Levels 1 to 5 carry the tutorial and are written by tutorial_levels.py.

With --resolve the committed layouts stay as they are and only their proof
is found again (after a change to the physics, the scripted contact or the
level rules has made a written solution stale).
"""

import argparse
import concurrent.futures as cf
import json
import math
import os
import random
import shutil
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from levellib import (BLACK, BOX, GREEN, POCKETS, R2, RED, Runner, dist, layout_json, layout_problems,
                      seg_point_dist)
from levelsolve import solve
from shots import candidates

MIN_SELFPLAY = 3
SOURCE_LEVELS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "res", "Level")


def rung(n):
    """(greens, reds, colours, black, spare shots, requirement) of level n."""
    if n <= 15:
        return (1, [0, 0, 1, 1, 1, 2, 2, 2, 3, 3][n - 6], 0, False, 2 if n < 11 else 1, "plain")
    if n <= 25:
        return (1 if n < 21 else 2, 2 + (n - 16) // 3, 0, n >= 21, 1, "hazard")
    if n <= 35:
        return (2, 3 + (n - 26) // 4, 1 + (n - 26) // 5, True, 1, "plain")
    if n <= 45:
        return (1 if n < 41 else 2, 3 + (n - 36) // 3, 1, n >= 39, 1, "bank")
    if n <= 55:
        return (1 if n < 51 else 2, 4 + (n - 46) // 3, 2, n >= 48, 1, "combo")
    if n <= 60:
        return (3, 3 + (n - 56) // 2, 1, True, 0, "spin")
    if n <= 65:
        return (3, 3 + (n - 56) // 3, 1, True, 0, "plain")
    if n <= 75:
        return (3 if n < 71 else 4, 4 + (n - 66) // 3, 2, True, 1 if n < 69 else 0, "plain")
    return (4 if n < 81 else 5, 5 + (n - 76) // 3, 2, True, 0, "plain")


def rand_point(rng, box=BOX, margin=0):
    return (round(rng.uniform(box[0] + margin, box[1] - margin), 1),
            round(rng.uniform(box[2] + margin, box[3] - margin), 1))


def free(p, balls, gap=R2 + 8):
    if any(dist(p, b[1:]) < gap for b in balls):
        return False
    return all(dist(p, c) > 29 + 18 + 12 for c in POCKETS.values())


def near_line(rng, a, b, offset):
    """A point beside the segment a-b, `offset` from it."""
    t = rng.uniform(0.25, 0.75)
    px, py = a[0] + t * (b[0] - a[0]), a[1] + t * (b[1] - a[1])
    d = math.hypot(b[0] - a[0], b[1] - a[1])
    nx, ny = -(b[1] - a[1]) / d, (b[0] - a[0]) / d
    s = rng.choice((-1, 1))
    return (round(px + s * offset * nx, 1), round(py + s * offset * ny, 1))


def draw_layout(n, rng):
    greens, reds, colours, black, spare, need = rung(n)
    balls = []
    cue = rand_point(rng, margin=30)
    balls.append((0,) + cue)
    tries = 0
    while sum(1 for b in balls if b[0] == GREEN) < greens and tries < 200:
        tries += 1
        p = rand_point(rng, margin=10)
        # Early levels keep the green within a comfortable distance.
        if n <= 10 and not (150 < dist(p, cue) < 450):
            continue
        if free(p, balls):
            balls.append((GREEN,) + p)
    green_spots = [b[1:] for b in balls if b[0] == GREEN]
    if black:
        h = rng.choice(list(POCKETS))
        c = POCKETS[h]
        for _ in range(50):
            ang = rng.uniform(0, 2 * math.pi)
            p = (round(c[0] + 95 * math.cos(ang), 1), round(c[1] + 95 * math.sin(ang), 1))
            if BOX[0] <= p[0] <= BOX[1] and BOX[2] <= p[1] <= BOX[3] and free(p, balls):
                balls.append((BLACK,) + p)
                break
    for k in range(reds):
        for _ in range(60):
            if need in ("hazard", "bank", "combo") and k < 2 + (need != "hazard"):
                # Hazards and covers: beside the line from the cue ball to a green.
                g = rng.choice(green_spots)
                off = rng.uniform(38, 60) if need == "hazard" else rng.uniform(0, 20)
                p = near_line(rng, cue, g, off)
            else:
                p = rand_point(rng)
            if BOX[0] <= p[0] <= BOX[1] and BOX[2] <= p[1] <= BOX[3] and free(p, balls):
                balls.append((RED,) + p)
                break
    for _ in range(colours):
        for _ in range(60):
            p = rand_point(rng)
            if free(p, balls):
                balls.append((rng.choice((2, 4, 5, 6)),) + p)
                break
    limit = greens + spare
    return balls, limit, need


def asks_its_lesson(balls, need):
    kinds = {c["kind"] for c in candidates(balls)}
    straight = "direct/straight" in kinds
    if need == "bank":
        return not straight and bool(kinds & {"bank/straight", "bank/kick"})
    if need == "combo":
        return not straight and bool(kinds & {"combo/direct", "combo/bank", "direct/kick"})
    if need == "hazard":
        # A red lies close beside some line the cue ball must run.
        cue = balls[0][1:]
        return straight and any(b[0] == RED and any(seg_point_dist(b[1:], cue, g[1:]) < 70
                                                   for g in balls if g[0] == GREEN) for b in balls)
    return straight


def design(n, work_bin, seed0):
    runner = Runner(work_bin)
    path = os.path.join(os.path.dirname(work_bin), "res", "Level", f"level{n}.json")
    rng = random.Random(seed0 * 1000 + n)
    for attempt in range(60 if rung(n)[5] == "spin" else 400):
        balls, limit, need = draw_layout(n, rng)
        if layout_problems(balls) or sum(1 for b in balls if b[0] == GREEN) < rung(n)[0]:
            continue
        if not asks_its_lesson(balls, need):
            continue
        open(path, "w").write(layout_json(balls, limit))
        if need == "spin":
            # Asks for spin: the search without any finds no way through,
            # with draw and follow it does.
            if solve(runner, n, limit, max_runs=500, spins=((0, 0),)):
                continue
            sol = solve(runner, n, limit, max_runs=1500, spins=((0, -150), (0, 150), (0, 0)))
            if sol and any(s["spin"] != [0, 0] for s in sol):
                return n, balls, limit, sol, 0, attempt
            continue
        sp = runner.selfplay(n)
        passes = sp["passes"] if sp else 0
        if passes >= MIN_SELFPLAY:
            return n, balls, limit, None, passes, attempt
        sol = solve(runner, n, limit, max_runs=700)
        if sol:
            return n, balls, limit, sol, passes, attempt
    return n, None, None, None, 0, 400


def resolve(n, work_bin):
    """Keeps the committed layout of level n and proves it anew: self-play or a
    fresh written solution (after a change to the physics or the rules)."""
    from levellib import read_layout
    runner = Runner(work_bin)
    balls, limit = read_layout(os.path.join(SOURCE_LEVELS, f"level{n}.json"))
    shutil.copy(os.path.join(SOURCE_LEVELS, f"level{n}.json"),
                os.path.join(os.path.dirname(work_bin), "res", "Level", f"level{n}.json"))
    sp = runner.selfplay(n)
    passes = sp["passes"] if sp else 0
    if passes >= MIN_SELFPLAY:
        return n, balls, limit, None, passes, 0
    sol = solve(runner, n, limit, max_runs=2000)
    return (n, balls, limit, sol, passes, 0) if sol else (n, None, None, None, passes, 0)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--bin", required=True)
    ap.add_argument("--work", required=True)
    ap.add_argument("--levels", default="6-85")
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--jobs", type=int, default=5)
    ap.add_argument("--resolve", action="store_true",
                    help="keep the committed layouts, only prove them passable again")
    a = ap.parse_args()
    lo, hi = (int(x) for x in a.levels.split("-"))
    os.makedirs(os.path.join(a.work, "res", "Level"), exist_ok=True)
    work_bin = os.path.join(a.work, "billiards")
    if os.path.abspath(a.bin) != os.path.abspath(work_bin):
        shutil.copy(a.bin, work_bin)
    sol_path = os.path.join(SOURCE_LEVELS, "solutions.json")
    solutions = json.load(open(sol_path)) if os.path.exists(sol_path) else {}
    report = {}
    with cf.ProcessPoolExecutor(a.jobs) as pool:
        futs = [pool.submit(resolve, n, work_bin) if a.resolve else pool.submit(design, n, work_bin, a.seed)
                for n in range(lo, hi + 1)]
        for f in cf.as_completed(futs):
            n, balls, limit, sol, passes, attempts = f.result()
            if balls is None:
                print(f"level {n}: {'not passable any more' if a.resolve else 'no passable layout found'}",
                      flush=True)
                continue
            open(os.path.join(SOURCE_LEVELS, f"level{n}.json"), "w").write(layout_json(balls, limit))
            shutil.copy(os.path.join(SOURCE_LEVELS, f"level{n}.json"),
                        os.path.join(a.work, "res", "Level", f"level{n}.json"))
            if sol:
                solutions[str(n)] = sol
            else:
                solutions.pop(str(n), None)
            report[n] = {"selfplay": passes, "solution": len(sol) if sol else None, "limit": limit,
                         "attempts": attempts + 1}
            print(f"level {n}: selfplay {passes}/20, solution {len(sol) if sol else '-'}, limit {limit}, "
                  f"attempts {attempts + 1}", flush=True)
            write_solutions(sol_path, solutions)
    json.dump(report, open(os.path.join(a.work, f"report-{lo}-{hi}.json"), "w"), indent=1, sort_keys=True)


def write_solutions(path, solutions):
    keys = sorted(solutions, key=int)
    lines = ["{"]
    for i, k in enumerate(keys):
        strokes = ",\n    ".join(json.dumps(s) for s in solutions[k])
        lines.append(f'  "{k}": [\n    {strokes}\n  ]' + ("," if i + 1 < len(keys) else ""))
    lines.append("}")
    open(path, "w").write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
