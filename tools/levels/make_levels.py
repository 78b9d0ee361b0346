#!/usr/bin/env python3
"""Designs the challenge levels 6 to 85 and proves each one fair to a person.

    tools/levels/make_levels.py --bin build/billiards --work /tmp/levels [--pool 140] [--jobs 6]

Each candidate level is built from a template of one idea a player can see:

  straight   a green straight in, further and further from the pocket
  cut        a green to be cut in, at a rising angle
  hazard     a cut with reds beside the cue ball's line and the black by a pocket
  bank       the green's plain pots covered by reds: off a cushion into a pocket
  kick       the cue ball's way to the green covered: off a cushion onto it
  combo      a colour played onto the green, which goes in (a plant)
  position   two greens: the first straight in, the second only open from
             where draw, stun or follow leaves the cue ball
  runout     two to five greens by the pockets, reds and the black as traps

The geometry (pockets, their aim points, the cushion lines, the ball radius)
is read from the game's own dump. A solution names each stroke as a person
would: the target's tag, the pocket, the kind (direct, bank, kick, combo with
its first ball), with strength, spin and elevation. It is searched stroke by
stroke, every candidate played by the binary, and a stroke is kept only when
it does its work in every run of the design margin: each stroke re-aimed from
where the balls lie (the automation's `aimat`, the game's own prediction),
turned by +-DESIGN_ERR degrees and struck at x0.9 and x1.1 the strength. That
is well beyond the acceptance rule of the suite (+-0.25 degrees, x0.95 and
x1.05), so small changes to the physics do not break the set.
Long run-outs do not hold at that margin; they are designed at a smaller one
(--margin, --strength-margin), never below the rule, and --choose with
--place LO-HI puts them into those levels only.

Every candidate that holds is measured: its tolerance is the largest aiming
error (levellib.TOLERANCES, strength x0.95 and x1.05) it still passes with.
Its difficulty is the strokes it needs, more when no shot is spare, divided
by that tolerance; the 80 kept are numbered 6 to 85 by rising difficulty, so
the curve rises by measure. The layouts go to res/Level/level<N>.json, the
solutions to res/Level/solutions.json and the measures to
<work>/report.json. Levels 1 to 5 carry the tutorial (tutorial_levels.py).
"""

import argparse
import concurrent.futures as cf
import json
import math
import os
import random
import shutil
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from levellib import (BLACK, GREEN, RED, Runner, angle_to, corners, dist, judge, layout_json, layout_problems,
                      read_geometry, read_layout, seg_point_dist, tolerance, unit)

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE_LEVELS = os.path.join(HERE, "..", "..", "res", "Level")
SLOT = 40  # the level number candidates are tried under (no tutorial there)
DESIGN_ERR = 0.5
DESIGN_LO, DESIGN_HI = 0.9, 1.1
STRENGTHS = (45, 60, 35, 75, 90)
SPINS = ((0, 0), (0, -120), (0, 120))
CANDIDATE_SECONDS = 100  # wall time one candidate may take to find a layout that holds
BUDGET = 140  # binary runs the search of one layout may take
COLOURS = (2, 4, 5, 6)
# Where a bank or kick may meet a cushion: its straight parts, clear of the jaws.
SIDE_SPAN = (140, 480)
LONG_SPANS = ((140, 480), (640, 980))

GEO = None
# The design margin in force: aiming error (degrees) and strength factors.
MARGIN = (DESIGN_ERR, DESIGN_LO, DESIGN_HI)


# ---- geometry helpers ---------------------------------------------------------------------------

def clear(a, b, balls, skip, gap):
    return all(seg_point_dist(p[1:3], a, b) >= gap for i, p in enumerate(balls) if i not in skip)


def cut_deg(src, g, ball):
    a, b = unit(src, g), unit(g, ball)
    return math.degrees(math.acos(max(-1.0, min(1.0, a[0] * b[0] + a[1] * b[1]))))


def entry_ok(t, h):
    """The ball comes at pocket h from a side its mouth is open to."""
    aim, hole = GEO.aim[h], GEO.pockets[h]
    into = unit(aim, hole)
    come = unit(t, aim)
    return math.degrees(math.acos(max(-1, min(1, into[0] * come[0] + into[1] * come[1])))) <= (35 if h in (1, 2, 5, 6) else 45)


def rail_point(a, b_img, rail):
    """Where the line from a to the mirrored point crosses the rail's line, on its straight part."""
    line = GEO.bank[rail]
    side = rail in (101, 102)
    (ax, ay), (bx, by) = a, b_img
    av, bv = (ax, bx) if side else (ay, by)
    if (av - line) * (bv - line) >= 0:
        return None
    t = (line - av) / (bv - av)
    p = (line, ay + t * (by - ay)) if side else (ax + t * (bx - ax), line)
    along = p[1] if side else p[0]
    spans = (SIDE_SPAN,) if side else LONG_SPANS
    return p if any(lo <= along <= hi for lo, hi in spans) else None


def routes(balls, kinds, gap_extra=3):
    """Candidate names of a stroke in this position, easiest first: dicts
    with ball (tag), pocket, kind (and rail or first) and an ease score."""
    R2 = GEO.R2
    gap = R2 + gap_extra
    c = balls[0][1:3]
    out = []
    for i, (n, x, y, tag) in enumerate(balls):
        if i == 0 or n != GREEN:
            continue
        t = (x, y)
        for h in range(1, 7):
            aim = GEO.aim[h]
            if "direct" in kinds and entry_ok(t, h) and clear(t, aim, balls, {i}, gap):
                g = GEO.ghost(t, aim)
                if GEO.inside(g) and clear(c, g, balls, {0, i}, gap):
                    cut = cut_deg(c, g, t)
                    if cut <= 55:
                        out.append({"ball": tag, "pocket": h, "kind": "direct",
                                    "ease": cut / 12 + (dist(c, g) + dist(t, aim)) / 350})
            if "bank" in kinds:
                for rail in (101, 102, 103, 104):
                    img = GEO.mirror(aim, rail)
                    bp = rail_point(t, img, rail)
                    if not bp or dist(bp, aim) < 150 or not entry_ok(bp, h):
                        continue
                    if not (clear(t, bp, balls, {i}, gap) and clear(bp, aim, balls, {i}, gap)):
                        continue
                    g = GEO.ghost(t, img)
                    if GEO.inside(g) and clear(c, g, balls, {0, i}, gap):
                        cut = cut_deg(c, g, t)
                        if cut <= 40:
                            out.append({"ball": tag, "pocket": h, "kind": "bank", "rail": rail,
                                        "ease": 3 + cut / 10 + (dist(c, g) + dist(t, bp) + dist(bp, aim)) / 350})
            if "kick" in kinds and entry_ok(t, h) and clear(t, aim, balls, {i}, gap):
                g = GEO.ghost(t, aim)
                for rail in (101, 102, 103, 104):
                    bp = rail_point(c, GEO.mirror(g, rail), rail)
                    if not bp or not GEO.inside(g):
                        continue
                    if clear(c, bp, balls, {0}, gap) and clear(bp, g, balls, {0, i}, gap):
                        cut = cut_deg(bp, g, t)
                        if cut <= 35:
                            out.append({"ball": tag, "pocket": h, "kind": "kick", "rail": rail,
                                        "ease": 4 + cut / 10 + (dist(c, bp) + dist(bp, g) + dist(t, aim)) / 350})
            if "combo" in kinds and entry_ok(t, h) and clear(t, aim, balls, {i}, gap):
                gt = GEO.ghost(t, aim)
                for j, (nj, xj, yj, tagj) in enumerate(balls):
                    if j in (0, i) or nj in (RED, BLACK):
                        continue
                    f = (xj, yj)
                    if cut_deg(f, gt, t) > 25 or not clear(f, gt, balls, {i, j}, gap):
                        continue
                    gf = GEO.ghost(f, gt)
                    if GEO.inside(gf) and clear(c, gf, balls, {0, j}, gap) and cut_deg(c, gf, f) <= 30:
                        out.append({"ball": tag, "pocket": h, "kind": "combo", "first": tagj,
                                    "ease": 3 + (cut_deg(f, gt, t) + cut_deg(c, gf, f)) / 10
                                    + (dist(c, gf) + dist(f, gt) + dist(t, aim)) / 350})
    out.sort(key=lambda r: r["ease"])
    return out


# ---- templates ----------------------------------------------------------------------------------

def along(p, u, d):
    return (round(p[0] + u[0] * d, 1), round(p[1] + u[1] * d, 1))


def rot(u, deg):
    r = math.radians(deg)
    return (u[0] * math.cos(r) - u[1] * math.sin(r), u[0] * math.sin(r) + u[1] * math.cos(r))


def pot_setup(rng, h, d_ball, cut, d_cue, spread=25):
    """A green d_ball from pocket h's aim point on an open line, and the cue
    ball d_cue behind the ghost ball so the pot is a cut of `cut` degrees."""
    aim, hole = GEO.aim[h], GEO.pockets[h]
    out = unit(hole, aim)  # from the pocket into the table
    u = rot(out, rng.uniform(-spread, spread))
    t = along(aim, u, d_ball)
    g = GEO.ghost(t, aim)
    back = rot(u, rng.choice((-1, 1)) * cut)  # from the ghost back to the cue ball
    c = along(g, back, d_cue)
    return t, c


def rails_for(h):
    """The cushion a bank into pocket h comes off: across the table (a bank
    down its length runs out of speed)."""
    return {1: (104,), 2: (103,), 3: (104,), 4: (103,), 5: (104,), 6: (103,)}[h]


def bank_setup(rng, h, k):
    """A green that banks off a far cushion into pocket h, and a cue ball for a small cut on it."""
    rail = rng.choice(rails_for(h))
    img = GEO.mirror(GEO.aim[h], rail)
    side = rail in (101, 102)
    spans = (SIDE_SPAN,) if side else LONG_SPANS
    for _ in range(20):
        lo, hi = rng.choice(spans)
        a = rng.uniform(lo + 20, hi - 20)
        bp = (GEO.bank[rail], a) if side else (a, GEO.bank[rail])
        if not entry_ok(bp, h) or dist(bp, GEO.aim[h]) < 200:
            continue
        t = along(bp, unit(img, bp), rng.uniform(120, 200 + 100 * k))
        if not fits(t, []):
            continue
        g = GEO.ghost(t, img)
        c = along(g, rot(unit(t, g), rng.choice((-1, 1)) * rng.uniform(0, 8 + 20 * k)), rng.uniform(150, 250 + 100 * k))
        if fits(c, [(3,) + t]):
            return t, c
    return None


def kick_setup(rng, h, k):
    """A green by pocket h and a cue ball whose way to it goes off a cushion."""
    aim = GEO.aim[h]
    for _ in range(20):
        t = along(aim, rot(unit(GEO.pockets[h], aim), rng.uniform(-20, 20)), rng.uniform(90, 180))
        if not fits(t, []):
            continue
        g = GEO.ghost(t, aim)
        rail = rng.choice((101, 102, 103, 104))
        side = rail in (101, 102)
        lo, hi = rng.choice((SIDE_SPAN,) if side else LONG_SPANS)
        a = rng.uniform(lo + 20, hi - 20)
        bp = (GEO.bank[rail], a) if side else (a, GEO.bank[rail])
        if dist(bp, g) < 150 or cut_deg(bp, g, t) > 10 + 15 * k:
            continue
        c = along(bp, unit(GEO.mirror(g, rail), bp), rng.uniform(150, 250 + 100 * k))
        if fits(c, [(3,) + t]):
            return t, c
    return None


def free_spot(rng, balls, near=None, radius=0, tries=80, margin=20):
    for _ in range(tries):
        if near:
            a = rng.uniform(0, 2 * math.pi)
            r = rng.uniform(0, radius)
            p = (round(near[0] + r * math.cos(a), 1), round(near[1] + r * math.sin(a), 1))
        else:
            a = GEO.area
            p = (round(rng.uniform(a[0] + margin, a[1] - margin), 1), round(rng.uniform(a[2] + margin, a[3] - margin), 1))
        if fits(p, balls):
            return p
    return None


def fits(p, balls):
    if not GEO.inside(p, 14):
        return False
    if any(dist(p, c) < GEO.hole_r + GEO.R + 28 for c in GEO.pockets.values()):
        return False
    return all(dist(p, b[1:3]) >= GEO.R2 + 6 for b in balls)


def beside(rng, a, b, off_lo, off_hi, t_lo=0.3, t_hi=0.7):
    t = rng.uniform(t_lo, t_hi)
    p = (a[0] + t * (b[0] - a[0]), a[1] + t * (b[1] - a[1]))
    u = unit(a, b)
    n = (-u[1], u[0])
    s = rng.choice((-1, 1)) * rng.uniform(off_lo, off_hi)
    return (round(p[0] + s * n[0], 1), round(p[1] + s * n[1], 1))


def add(balls, num, p):
    if p and fits(p, balls):
        balls.append((num, p[0], p[1]))
        return True
    return False


def black_trap(rng, balls, avoid_pockets):
    """The black by a pocket no green goes to, off its pot line: a trap to keep the cue ball from."""
    hs = [h for h in range(1, 7) if h not in avoid_pockets]
    rng.shuffle(hs)
    for h in hs:
        aim, hole = GEO.aim[h], GEO.pockets[h]
        u = rot(unit(hole, aim), rng.uniform(-60, 60))
        if add(balls, BLACK, along(aim, u, rng.uniform(90, 150))):
            return


def template(idea, rng, k):
    """(balls as (num, x, y), shot limit, kinds the solution may use) of one
    candidate; k (0..1) sets how hard within the idea."""
    balls = []
    R2 = GEO.R2
    if idea in ("straight", "cut", "hazard", "bank", "kick", "combo"):
        h = rng.randint(1, 6)
        if idea == "straight":
            t, c = pot_setup(rng, h, 90 + 220 * k, rng.uniform(0, 4), 120 + 300 * k)
        elif idea == "cut":
            t, c = pot_setup(rng, h, 100 + 150 * k, 12 + 40 * k, 150 + 200 * k)
        elif idea == "hazard":
            t, c = pot_setup(rng, h, 100 + 150 * k, 8 + 30 * k, 200 + 150 * k)
        elif idea == "combo":
            t, c = None, None
        elif idea == "bank":
            made = bank_setup(rng, h, k)
            if not made:
                return None
            t, c = made
        else:
            made = kick_setup(rng, h, k)
            if not made:
                return None
            t, c = made
        if idea == "combo":
            aim = GEO.aim[h]
            u = rot(unit(GEO.pockets[h], aim), rng.uniform(-20, 20))
            t = along(aim, u, 60 + 80 * k)
            f = along(t, rot(u, rng.uniform(-6, 6) * k), R2 + 30 + 100 * k)
            c = along(f, rot(u, rng.choice((-1, 1)) * rng.uniform(0, 10 + 15 * k)), R2 + 150 + 150 * k)
            if not (fits(c, []) and fits(t, []) and fits(f, [])):
                return None
            balls = [(0,) + c, (GREEN,) + t, (rng.choice(COLOURS),) + f]
        else:
            if not (fits(c, []) and fits(t, [])):
                return None
            balls = [(0,) + c, (GREEN,) + t]
        g = GEO.ghost(t, GEO.aim[h])
        if idea == "hazard":
            for _ in range(1 + round(2 * k)):
                add(balls, RED, beside(rng, c, g, R2 + 10, R2 + 28))
            black_trap(rng, balls, {h})
        if idea == "bank":
            # Cover the plain pots with reds half way along them.
            for _ in range(4):
                r = routes(with_tags(balls), ("direct",))
                if not r:
                    break
                tt = t
                add(balls, RED, beside(rng, tt, GEO.aim[r[0]["pocket"]], 0, 6, 0.45, 0.6))
            if k > 0.5:
                black_trap(rng, balls, {h})
        if idea == "kick":
            for _ in range(3):
                if add(balls, RED, beside(rng, c, g, 0, 8, 0.4, 0.6)):
                    break
            if k > 0.4:
                add(balls, rng.choice(COLOURS), free_spot(rng, balls))
            if k > 0.6:
                black_trap(rng, balls, {h})
        if idea == "combo":
            # The colour covers the green's plain pot; a red waits off the line.
            add(balls, RED, free_spot(rng, balls))
            if k > 0.5:
                black_trap(rng, balls, {h})
        kinds = {"straight": ("direct",), "cut": ("direct",), "hazard": ("direct",), "bank": ("bank",),
                 "kick": ("kick",), "combo": ("combo",)}[idea]
        spare = 2 if idea == "straight" else 1
        return balls, 1 + spare, kinds
    if idea == "position":
        h = rng.randint(1, 6)
        t1, c = pot_setup(rng, h, 100 + 80 * k, 0, 200 + 100 * k, spread=15)
        balls = [(0,) + c, (GREEN,) + t1]
        g1 = GEO.ghost(t1, GEO.aim[h])
        # Where draw brings the cue ball back to: the second green is open from there.
        back = unit(g1, c)
        spot = along(g1, back, 150)
        h2s = [x for x in range(1, 7) if x != h]
        rng.shuffle(h2s)
        for h2 in h2s:
            aim2 = GEO.aim[h2]
            t2 = along(aim2, rot(unit(GEO.pockets[h2], aim2), rng.uniform(-20, 20)), rng.uniform(110, 200))
            if not fits(t2, balls) or cut_deg(spot, GEO.ghost(t2, aim2), t2) > 30:
                continue
            balls.append((GREEN,) + t2)
            # The line from where a stunned cue ball stops is covered.
            add(balls, RED, beside(rng, g1, GEO.ghost(t2, aim2), 0, 6, 0.4, 0.6))
            break
        if sum(1 for b in balls if b[0] == GREEN) < 2:
            return None
        black_trap(rng, balls, {h})
        return balls, 2 + (1 if k < 0.5 else 0), ("direct",)
    if idea == "runout":
        n = 2 + round(3 * k)
        hs = list(range(1, 7))
        rng.shuffle(hs)
        used = []
        for h in hs:
            if len(used) == n:
                break
            aim = GEO.aim[h]
            t = along(aim, rot(unit(GEO.pockets[h], aim), rng.uniform(-25, 25)), rng.uniform(90, 200))
            if add(balls, GREEN, t):
                used.append(h)
        if len(used) < n:
            return None
        a = GEO.area
        c = free_spot(rng, balls, ((a[0] + a[1]) / 2, (a[2] + a[3]) / 2), 160)
        if not c:
            return None
        balls.insert(0, (0,) + c)
        for _ in range(1 + round(3 * k)):
            add(balls, RED, free_spot(rng, balls))
        add(balls, rng.choice(COLOURS), free_spot(rng, balls))
        if n < 6:
            black_trap(rng, balls, set(used))
        spare = 1 if k < 0.45 else 0
        return balls, n + spare, ("direct", "combo", "bank")
    raise ValueError(idea)


def with_tags(balls):
    """Layout balls (num, x, y) with the body tags the table gives them: the
    cue ball 0, the others their place in the marker list, counted from 1."""
    return [(n, x, y, 0 if n == 0 else i + 1) for i, (n, x, y) in enumerate(balls)]


# ---- the search ---------------------------------------------------------------------------------

def margin_runs(runner, strokes):
    runs = [(0.0, 1.0)] + corners(MARGIN[0], MARGIN[1], MARGIN[2])
    return [runner.play(SLOT, strokes, e, s) for e, s in runs]


def greens_up(dump):
    return sum(1 for b in judge(dump)[1][1:] if b[0] == GREEN)


def solve(runner, kinds, limit, budget=None, deadline=None):
    """A solution of the candidate in the runner's folder, or None."""
    budget = budget or BUDGET
    start = runner.play(SLOT, [])
    if not start:
        return None
    state = {"runs": 0}

    def step(prefix, nominal_after):
        verdict, balls = judge(nominal_after)
        before = greens_up(nominal_after)
        if len(prefix) >= limit:
            return None
        tried = 0
        for r in routes(balls, kinds)[:6]:
            for spin in SPINS:
                for st in STRENGTHS:
                    if state["runs"] > budget or tried > 24 or (deadline and time.time() > deadline):
                        return None
                    tried += 1
                    stroke = {k: v for k, v in r.items() if k != "ease"}
                    stroke.update({"strength": st, "spin": list(spin), "elevation": 0})
                    aims = []
                    nominal = runner.play(SLOT, prefix + [stroke], aims=aims)
                    state["runs"] += 1
                    if len(nominal) != len(prefix) + 2 or len(aims) != len(prefix) + 1:
                        continue
                    v = judge(nominal[-1])[0]
                    if v == "failed" or greens_up(nominal[-1]) >= before:
                        continue
                    stroke = ordered(dict(stroke, angle=round(aims[-1], 4)))
                    full = prefix + [stroke]
                    ok = True
                    for dumps in margin_runs(runner, full)[1:]:
                        state["runs"] += 1
                        if len(dumps) != len(full) + 1:
                            ok = False
                            break
                        vv = judge(dumps[-1])[0]
                        if vv == "failed" or (vv == "playing" and greens_up(dumps[-1]) >= greens_up(dumps[-2])):
                            ok = False
                            break
                        if v == "passed" and vv != "passed":
                            ok = False
                            break
                    if not ok:
                        continue
                    if v == "passed":
                        return full
                    deeper = step(full, nominal[-1])
                    if deeper:
                        return deeper
        return None

    return step([], start[0])


def ordered(s):
    """A stroke's fields in the order a reader wants them."""
    keys = ("ball", "pocket", "kind", "rail", "first", "angle", "strength", "spin", "elevation")
    return {k: s[k] for k in keys if k in s}


def design_one(args):
    idea, k, seed, work, geo_dump, margin = args[:6]
    seconds = args[6] if len(args) > 6 else CANDIDATE_SECONDS
    global GEO, MARGIN, BUDGET
    BUDGET = args[7] if len(args) > 7 else BUDGET
    GEO = geo_dump
    MARGIN = margin
    rng = random.Random(seed)
    tmp = tempfile.mkdtemp(prefix=f"cand-{idea}-", dir=work)
    try:
        os.link(os.path.join(work, "billiards"), os.path.join(tmp, "billiards"))
        os.symlink(os.path.join(work, "gen"), os.path.join(tmp, "gen"))
        shutil.copytree(os.path.join(work, "res"), os.path.join(tmp, "res"))
        runner = Runner(os.path.join(tmp, "billiards"))
        deadline = time.time() + seconds
        for attempt in range(10):
            if time.time() > deadline:
                break
            made = template(idea, rng, k)
            if not made:
                continue
            balls, limit, kinds = made
            if layout_problems(balls, GEO):
                continue
            if not routes(with_tags(balls), kinds):
                continue
            open(os.path.join(tmp, "res", "Level", f"level{SLOT}.json"), "w").write(layout_json(balls, limit))
            sol = solve(runner, kinds, limit, deadline=deadline)
            if not sol:
                continue
            tol = tolerance(runner, SLOT, sol)
            if tol < 0.25:
                continue
            greens = sum(1 for b in balls if b[0] == GREEN)
            return {"idea": idea, "k": k, "seed": seed, "balls": balls, "limit": limit, "solution": sol,
                    "tolerance": tol, "greens": greens, "margin": MARGIN[0]}
        return None
    finally:
        shutil.rmtree(tmp, ignore_errors=True)


def difficulty(c):
    strokes = len(c["solution"])
    tight = 1.0 if c["limit"] == strokes else 0.0
    kind_w = {"direct": 1.0, "combo": 1.3, "bank": 1.4, "kick": 1.4}
    w = sum(kind_w[s["kind"]] for s in c["solution"])
    return (w + 0.5 * tight * strokes) / c["tolerance"]


# How many candidates of each idea are tried, and how hard they range.
PLAN = [("straight", 12), ("cut", 16), ("hazard", 14), ("bank", 14), ("kick", 12), ("combo", 14),
        ("position", 14), ("runout", 44)]


def main():
    global GEO
    ap = argparse.ArgumentParser()
    ap.add_argument("--bin", required=True)
    ap.add_argument("--work", required=True)
    ap.add_argument("--jobs", type=int, default=6)
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--scale", type=float, default=1.0, help="multiplies the number of candidates")
    ap.add_argument("--ideas", default="", help="only these ideas, comma-separated")
    ap.add_argument("--margin", type=float, default=DESIGN_ERR,
                    help="design aiming error, degrees")
    ap.add_argument("--strength-margin", type=float, default=DESIGN_HI - 1.0,
                    help="design strength error: strokes struck at x(1-m) and x(1+m)")
    ap.add_argument("--out", default="candidates.json", help="the candidates found, in the work folder")
    ap.add_argument("--min-tolerance", type=float, default=0.25,
                    help="keep only levels that take at least this aiming error, degrees")
    ap.add_argument("--kmin", type=float, default=0.0, help="how easy within each idea the candidates start, 0..1")
    ap.add_argument("--kmax", type=float, default=1.0, help="how hard within each idea the candidates go, 0..1")
    ap.add_argument("--budget", type=int, default=BUDGET, help="binary runs the search of one layout may take")
    ap.add_argument("--seconds", type=float, default=CANDIDATE_SECONDS, help="wall time a candidate may take")
    ap.add_argument("--choose", nargs="*", help="only number the candidates of these files as levels 6 to 85")
    ap.add_argument("--place", default="",
                    help="with --choose: put the candidates only into these levels (e.g. 78-85), "
                         "the most greens first, leaving every other level as it is")
    a = ap.parse_args()
    if a.choose:
        found = []
        for f in a.choose:
            found += json.load(open(f)) if f.endswith(".json") else [json.loads(x) for x in open(f) if x.strip()]
        work = os.path.abspath(a.work)
        if os.path.abspath(a.bin) != os.path.join(work, "billiards"):
            shutil.copy(a.bin, os.path.join(work, "billiards"))
        if a.place:
            lo, hi = (int(x) for x in a.place.split("-"))
            place(found, work, range(lo, hi + 1), a.jobs, a.min_tolerance)
        else:
            choose(found, work, a.jobs, a.min_tolerance)
        return
    work = os.path.abspath(a.work)
    os.makedirs(work, exist_ok=True)
    bin_dir = os.path.dirname(os.path.abspath(a.bin))
    shutil.copy(a.bin, os.path.join(work, "billiards"))
    if not os.path.exists(os.path.join(work, "gen")):
        os.symlink(os.path.join(bin_dir, "gen"), os.path.join(work, "gen"))
    shutil.rmtree(os.path.join(work, "res"), ignore_errors=True)
    shutil.copytree(os.path.join(bin_dir, "res"), os.path.join(work, "res"))
    GEO = read_geometry(os.path.join(work, "billiards"))
    jobs = []
    ideas = set(a.ideas.split(",")) if a.ideas else None
    for idea, n in PLAN:
        if ideas and idea not in ideas:
            continue
        n = max(1, round(n * a.scale))
        for i in range(n):
            k = a.kmin + (a.kmax - a.kmin) * (i + 0.5) / n
            jobs.append((idea, k, a.seed * 100000 + len(jobs), work, GEO,
                         (a.margin, 1.0 - a.strength_margin, 1.0 + a.strength_margin), a.seconds, a.budget))
    found = []
    # Every candidate that holds is also appended to <out>l as it is found, so
    # an interrupted run keeps what it has.
    log = open(os.path.join(work, a.out + "l"), "a")
    with cf.ProcessPoolExecutor(a.jobs) as pool:
        for f in cf.as_completed([pool.submit(design_one, j) for j in jobs]):
            res = f.result()
            if res:
                found.append(res)
                log.write(json.dumps(res) + "\n")
                log.flush()
                print(f"{res['idea']:9s} k {res['k']:.2f}: {res['greens']} green(s), {len(res['solution'])} "
                      f"stroke(s), limit {res['limit']}, tolerance {res['tolerance']}", flush=True)
    json.dump(found, open(os.path.join(work, a.out), "w"))
    if not ideas:
        choose(found, work, a.jobs, a.min_tolerance)


def remeasure(args):
    """A candidate proved again with the work folder's binary: the first
    stroke's written angle refreshed from its name, the tolerance measured
    anew (0 when it no longer passes the rule)."""
    c, work = args
    tmp = tempfile.mkdtemp(prefix="check-", dir=work)
    try:
        os.link(os.path.join(work, "billiards"), os.path.join(tmp, "billiards"))
        os.symlink(os.path.join(work, "gen"), os.path.join(tmp, "gen"))
        shutil.copytree(os.path.join(work, "res"), os.path.join(tmp, "res"))
        open(os.path.join(tmp, "res", "Level", f"level{SLOT}.json"), "w").write(layout_json(c["balls"], c["limit"]))
        runner = Runner(os.path.join(tmp, "billiards"))
        # The first stroke's written angle is the one its name gives with
        # this binary (the later strokes are re-aimed by name anyway).
        first = {k: v for k, v in c["solution"][0].items() if k != "angle"}
        aims = []
        runner.play(SLOT, [first], aims=aims)
        if not aims:
            return dict(c, tolerance=0.0)
        sol = [ordered(dict(first, angle=round(aims[0], 4)))] + c["solution"][1:]
        return dict(c, solution=sol, tolerance=tolerance(runner, SLOT, sol))
    finally:
        shutil.rmtree(tmp, ignore_errors=True)


def choose(found, work, jobs=6, min_tolerance=0.25):
    """Proves every candidate again with the work folder's binary, keeps 80
    of those that hold, the ideas mixed as the plan wants, and numbers them
    by rising difficulty."""
    # One green a stroke: a solution that pots two at once relies on a fluke.
    found = [c for c in found if len(c["solution"]) == c["greens"]]
    with cf.ProcessPoolExecutor(jobs) as pool:
        found = list(pool.map(remeasure, [(c, work) for c in found]))
    found = sorted((c for c in found if c["tolerance"] >= min_tolerance), key=difficulty)
    if len(found) < 80:
        print(f"only {len(found)} candidates hold; run with a larger --scale", flush=True)
        sys.exit(1)
    # Drop the surplus evenly from the ideas that have the most.
    while len(found) > 80:
        counts = {}
        for c in found:
            counts[c["idea"]] = counts.get(c["idea"], 0) + 1
        worst = max(counts, key=counts.get)
        idx = [i for i, c in enumerate(found) if c["idea"] == worst]
        del found[idx[len(idx) // 2]]
    sol_path = os.path.join(SOURCE_LEVELS, "solutions.json")
    solutions = json.load(open(sol_path)) if os.path.exists(sol_path) else {}
    report = {}
    for n, c in zip(range(6, 86), found):
        open(os.path.join(SOURCE_LEVELS, f"level{n}.json"), "w").write(layout_json(c["balls"], c["limit"]))
        solutions[str(n)] = c["solution"]
        report[n] = {"idea": c["idea"], "greens": c["greens"], "strokes": len(c["solution"]), "limit": c["limit"],
                     "tolerance": c["tolerance"], "difficulty": round(difficulty(c), 3),
                     "kinds": [s["kind"] for s in c["solution"]], "margin": c.get("margin", DESIGN_ERR)}
    write_solutions(sol_path, {k: v for k, v in solutions.items() if int(k) <= 85})
    json.dump(report, open(os.path.join(work, "report.json"), "w"), indent=1, sort_keys=True)
    for n in sorted(report):
        r = report[n]
        print(f"level {n}: {r['idea']} {r['greens']}g {r['strokes']}/{r['limit']} tol {r['tolerance']} "
              f"difficulty {r['difficulty']}")


def place(found, work, levels, jobs=6, min_tolerance=0.25):
    """Proves the candidates again and puts the ones with the most greens into
    `levels` only, numbered by rising difficulty, none easier than the level
    before them; every other level stays as it is."""
    sol_path = os.path.join(SOURCE_LEVELS, "solutions.json")
    solutions = json.load(open(sol_path))
    before = levels[0] - 1
    balls, limit = read_layout(os.path.join(SOURCE_LEVELS, f"level{before}.json"))
    prev = {"balls": balls, "limit": limit, "solution": solutions[str(before)],
            "greens": sum(1 for b in balls if b[0] == GREEN)}
    found = [c for c in found if len(c["solution"]) == c["greens"]]
    with cf.ProcessPoolExecutor(jobs) as pool:
        prev, *found = pool.map(remeasure, [(c, work) for c in [prev] + found])
    floor = difficulty(prev) if prev["tolerance"] else 0.0
    found = [c for c in found if c["tolerance"] >= min_tolerance and difficulty(c) >= floor]
    if len(found) < len(levels):
        print(f"only {len(found)} candidates hold for {len(levels)} levels", flush=True)
        sys.exit(1)
    found.sort(key=lambda c: (-c["greens"], -difficulty(c)))
    found = sorted(found[:len(levels)], key=difficulty)
    report = {}
    for n, c in zip(levels, found):
        open(os.path.join(SOURCE_LEVELS, f"level{n}.json"), "w").write(layout_json(c["balls"], c["limit"]))
        solutions[str(n)] = c["solution"]
        report[n] = {"idea": c["idea"], "greens": c["greens"], "strokes": len(c["solution"]), "limit": c["limit"],
                     "tolerance": c["tolerance"], "difficulty": round(difficulty(c), 3),
                     "kinds": [s["kind"] for s in c["solution"]], "margin": c.get("margin", DESIGN_ERR)}
    write_solutions(sol_path, solutions)
    json.dump(report, open(os.path.join(work, "report.json"), "w"), indent=1, sort_keys=True)
    print(f"level {before}: tolerance {prev['tolerance']} difficulty {round(floor, 3)} (kept)")
    for n in sorted(report):
        r = report[n]
        print(f"level {n}: {r['idea']} {r['greens']}g {r['strokes']}/{r['limit']} tol {r['tolerance']} "
              f"difficulty {r['difficulty']}")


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
