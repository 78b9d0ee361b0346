#!/usr/bin/env python3
"""Lays out the tutorial levels 1 to 5 around their fixed strokes and proves
that each stroke, entered as the hints lead the person, pots the green.

    tools/levels/tutorial_levels.py --work /tmp/levels

The strokes (angle in degrees clockwise, spin point, elevation; the strength
is fixed by the tutorial whatever the force control shows, from 80 % on):
  1  141.1, no spin                      a straight pot into the lower left pocket
  2  at the green, draw (0, -180)         straight in, the cue ball comes back
  3  at the green, follow (0, 170)        a long straight pot, the cue ball follows
  4  -124.8, side (175, -5)               a cut into the upper left pocket
  5  -65, (78, -150) at 46 degrees        the cue ball curves onto a green
Levels 2 and 3 aim where the turn's start aims: at the nearest ball that may
be hit first, which the layout makes the green. A layout is searched along
one free parameter per level until the binary pots the green.
"""

import argparse
import json
import math
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from levellib import GREEN, Runner, angle_to, judge, layout_json, layout_problems, read_geometry

GEO = None  # the table as the game reports it, read in main
SOURCE_LEVELS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "res", "Level")
STRENGTH = 80  # the least the tutorial accepts; the impulse itself is fixed


def direction(deg):
    r = math.radians(deg)
    return (math.cos(r), -math.sin(r))


def along(p, d, t):
    return (round(p[0] + d[0] * t, 1), round(p[1] + d[1] * t, 1))


def straight_in(mouth, toward_deg, green_t, cue_t):
    """Cue ball, green and the pocket mouth on one line: the green green_t
    from the mouth, the cue ball cue_t further back."""
    back = direction(toward_deg + 180)
    g = along(mouth, back, green_t)
    c = along(mouth, back, green_t + cue_t)
    return c, g


def layouts(level, runner):
    """Candidate (balls, stroke) pairs of a tutorial level, best first."""
    if level == 1:
        for gt in (150, 170, 190, 130, 210):
            c, g = straight_in((78, 76), 141.1, gt, 240)
            yield [(0,) + c, (GREEN,) + g], {"angle": 141.1, "spin": [0, 0], "elevation": 0}
    elif level == 2:
        for gt in (180, 200, 160, 220, 240):
            c, g = straight_in((1045, 544), -30, gt, 280)
            yield [(0,) + c, (GREEN,) + g, (2, 250, 440), (1, 820, 200)], \
                {"angle": round(angle_to(c, g), 4), "spin": [0, -180], "elevation": 0}
    elif level == 3:
        for gt in (620, 600, 650, 580, 680):
            c, g = straight_in((1045, 544), -25, gt, 170)
            yield [(0,) + c, (GREEN,) + g, (4, 760, 190), (1, 300, 470)], \
                {"angle": round(angle_to(c, g), 4), "spin": [0, 170], "elevation": 0}
    elif level == 4:
        d = direction(-124.8)
        for cut in (25, 20, 30, 15, 35):
            # The green leaves at `cut` degrees to the left of the cue ball's line.
            wdeg = -124.8 - cut
            w = direction(wdeg)
            for gt in (220, 200, 240):
                g = along((78, 544), (-w[0], -w[1]), gt)
                x = along(g, (-w[0], -w[1]), GEO.R2)
                c = along(x, (-d[0], -d[1]), 240)
                yield [(0,) + c, (GREEN,) + g, (1, 560, 470), (5, 700, 300)], \
                    {"angle": -124.8, "spin": [175, -5], "elevation": 0}
    elif level == 5:
        # The green where the curving cue ball's path meets it with the line
        # of centres running to the upper right (or upper middle) pocket.
        for cue in ((640, 130), (600, 150), (680, 120), (560, 140), (720, 140)):
            pts = trace_curve(runner, cue)
            for k in range(8, len(pts) - 2, 2):
                x = pts[k][:2]
                if x[1] > 470 or x[0] > 1000:
                    break
                for mouth in ((1045, 544), (561, 560)):
                    g = green_for_contact(x, mouth)
                    yield [(0,) + cue, (GREEN,) + g, (1, 300, 300), (6, 200, 460)], \
                        {"angle": -65, "spin": [78, -150], "elevation": 46}


def trace_curve(runner, cue):
    """The cue ball's positions, frame by frame, for the level 5 stroke from
    `cue` on an otherwise empty table but for one green out of the way."""
    path = os.path.join(os.path.dirname(runner.binary), "res", "Level", "level5.json")
    open(path, "w").write(layout_json([(0,) + cue, (GREEN, 120, 500)], 2))
    with tempfile.TemporaryDirectory() as tmp:
        lines = ["wait 1.5", "spin 78 -150 46", "aim -65", f"strike {STRENGTH}"]
        for i in range(40):
            lines += ["frames 1", f"dump {tmp}/f{i}.json"]
        open(f"{tmp}/s.txt", "w").write("\n".join(lines) + "\n")
        subprocess.run([runner.binary, "--headless", "--data-dir", f"{tmp}/data", "--seed", str(runner.seed),
                        "--scene", "MainScene", "--mode", "level:5", "--script", f"{tmp}/s.txt"],
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        pts = []
        for i in range(40):
            f = f"{tmp}/f{i}.json"
            if os.path.exists(f):
                b = json.load(open(f))["table"]["balls"][0]
                pts.append((b["x"], b["y"], b["vx"], b["vy"]))
        return pts


def green_for_contact(x, mouth):
    """The green whose line of centres from the contact point x runs to the mouth."""
    R2 = GEO.R2
    w = ((mouth[0] - x[0]), (mouth[1] - x[1]))
    for _ in range(5):
        L = math.hypot(*w)
        g = (x[0] + R2 * w[0] / L, x[1] + R2 * w[1] / L)
        w = (mouth[0] - g[0], mouth[1] - g[1])
    return (round(g[0], 1), round(g[1], 1))


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--work", required=True)
    ap.add_argument("--levels", default="1-5")
    a = ap.parse_args()
    global GEO
    runner = Runner(os.path.join(a.work, "billiards"))
    GEO = read_geometry(runner.binary)
    lo, hi = (int(x) for x in a.levels.split("-"))
    sol_path = os.path.join(SOURCE_LEVELS, "solutions.json")
    solutions = json.load(open(sol_path)) if os.path.exists(sol_path) else {}
    for level in range(lo, hi + 1):
        done = False
        for balls, stroke in layouts(level, runner):
            if layout_problems(balls, GEO):
                continue
            stroke = dict(stroke, strength=STRENGTH)
            path = os.path.join(a.work, "res", "Level", f"level{level}.json")
            open(path, "w").write(layout_json(balls, 2))
            dumps = runner.play(level, [stroke], reaim=False)
            if len(dumps) == 2 and judge(dumps[1])[0] == "passed":
                open(os.path.join(SOURCE_LEVELS, f"level{level}.json"), "w").write(layout_json(balls, 2))
                solutions[str(level)] = [stroke]
                print(f"level {level}: {balls} passes with {stroke}")
                done = True
                break
        if not done:
            print(f"level {level}: no layout found")
    from make_levels import write_solutions
    write_solutions(sol_path, solutions)


if __name__ == "__main__":
    main()
