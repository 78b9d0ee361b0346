"""Candidate strokes for a position, from plain geometry: direct pots, one-
cushion banks of the object ball, one-cushion kicks of the cue ball, and
two-ball combinations. The game's scripted first contact makes the first
object ball leave along the line of centres exactly, and every later contact
is frictionless and elastic, so the ghost-ball geometry is what happens; the
binary still decides (levelsolve.py plays every candidate).

Positions are lists of (num, x, y), the cue ball first; table coordinates.
"""

import math

from levellib import (BLACK, CUSHION_X, CUSHION_Y, GREEN, POCKETS, R, R2, RED, angle_to, dist, on_cloth,
                      seg_point_dist, unit)

# Points aimed at for each pocket: the centre of its mouth and two points
# beside it along the mouth, so the jaws get a choice of lines.
MOUTHS = {
    1: [(78, 76), (72, 82), (84, 70)],
    2: [(78, 544), (72, 538), (84, 550)],
    3: [(561, 60), (553, 60), (569, 60)],
    4: [(561, 560), (553, 560), (569, 560)],
    5: [(1045, 76), (1051, 82), (1039, 70)],
    6: [(1045, 544), (1051, 538), (1039, 550)],
}
# The straight parts of the cushions, where a bank or kick may land: (axis,
# value, low, high) with axis 'x' for the side cushions.
RAILS = [("x", CUSHION_X[0], 130, 490), ("x", CUSHION_X[1], 130, 490),
         ("y", CUSHION_Y[0], 125, 500), ("y", CUSHION_Y[0], 620, 1000),
         ("y", CUSHION_Y[1], 125, 500), ("y", CUSHION_Y[1], 620, 1000)]
MAX_CUT = 72  # degrees: thinner cuts are left alone


def clear(a, b, balls, skip, gap=R2 + 1):
    """No ball (but those at the indices of `skip`) lies within `gap` of the segment a-b."""
    for i, (_, x, y) in enumerate(balls):
        if i in skip:
            continue
        if seg_point_dist((x, y), a, b) < gap:
            return False
    return True


def ghost(ball, toward):
    u = unit(ball, toward)
    return (ball[0] - R2 * u[0], ball[1] - R2 * u[1])


def cut_angle(cue, g, ball):
    """Degrees between the cue ball's travel and the object ball's departure."""
    a = unit(cue, g)
    b = unit(g, ball)
    c = max(-1.0, min(1.0, a[0] * b[0] + a[1] * b[1]))
    return math.degrees(math.acos(c))


def mirror(p, rail):
    axis, v, _, _ = rail
    return (2 * v - p[0], p[1]) if axis == "x" else (p[0], 2 * v - p[1])


def bounce_point(a, b_mirrored, rail):
    """Where the line from a to the mirrored point crosses the rail, or None."""
    axis, v, lo, hi = rail
    (ax, ay), (bx, by) = a, b_mirrored
    if axis == "x":
        if (ax - v) * (bx - v) >= 0:
            return None
        t = (v - ax) / (bx - ax)
        p = (v, ay + t * (by - ay))
        return p if lo <= p[1] <= hi else None
    if (ay - v) * (by - v) >= 0:
        return None
    t = (v - ay) / (by - ay)
    p = (ax + t * (bx - ax), v)
    return p if lo <= p[0] <= hi else None


def object_routes(balls, i):
    """Ways ball i can reach a pocket: (first point it travels to, pocket
    number, kind, legs) where legs are the segments it runs."""
    b = balls[i][1:]
    routes = []
    for h, mouths in MOUTHS.items():
        for m in mouths:
            legs = [(b, m)]
            if clear(b, m, balls, {i}):
                routes.append((m, h, "direct", legs))
        for rail in RAILS:
            m = mouths[0]
            bp = bounce_point(b, mirror(m, rail), rail)
            if not bp or dist(bp, m) < 120:
                continue
            if clear(b, bp, balls, {i}) and clear(bp, m, balls, {i, 0}):
                routes.append((bp, h, "bank", [(b, bp), (bp, m)]))
    return routes


def cue_to(balls, g, skip):
    """Ways the cue ball reaches the ghost point g: [(aim point, kind)]."""
    c = balls[0][1:]
    out = []
    if on_cloth(g) and clear(c, g, balls, skip | {0}):
        out.append((g, "straight"))
    for rail in RAILS:
        bp = bounce_point(c, mirror(g, rail), rail)
        if bp and clear(c, bp, balls, {0}) and clear(bp, g, balls, skip | {0}):
            out.append((bp, "kick"))
    return out


def candidates(balls, targets=(GREEN,)):
    """Candidate strokes as dicts: angle, kind, the ball aimed at and the
    pocket; strength and spin are added by the caller."""
    out = []
    c = balls[0][1:]
    for i, (n, x, y) in enumerate(balls):
        if i == 0 or n not in targets:
            continue
        for first, h, kind, legs in object_routes(balls, i):
            g = ghost((x, y), first)
            # Direct hit on ball i.
            for aim, how in cue_to(balls, g, {i}):
                src = c if how == "straight" else aim
                if cut_angle(src, g, (x, y)) <= MAX_CUT:
                    out.append({"angle": angle_to(c, aim), "kind": f"{kind}/{how}", "ball": i, "pocket": h})
            # Combination: another legal ball j sends ball i.
            for j, (nj, xj, yj) in enumerate(balls):
                if j in (0, i) or nj in (RED, BLACK):
                    continue
                if not clear((xj, yj), g, balls, {i, j}):
                    continue
                if cut_angle((xj, yj), g, (x, y)) > 55:
                    continue
                gj = ghost((xj, yj), g)
                if on_cloth(gj) and clear(c, gj, balls, {0, j}) and cut_angle(c, gj, (xj, yj)) <= 60:
                    out.append({"angle": angle_to(c, gj), "kind": f"combo/{kind}", "ball": i, "pocket": h, "via": j})
    return out


def easy_count(balls):
    """How many plain pots a position offers: the next shot's choice."""
    n = 0
    for cand in candidates(balls):
        if cand["kind"] == "direct/straight":
            n += 1
    return n
