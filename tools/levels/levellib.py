"""Shared pieces of the level tools: the pool table's geometry as the game
itself reports it (a dump), the layout file format, and a runner that plays
strokes through the game binary's automation and reads back what happened.

Spaces: table coordinates (origin at the bottom left of the table picture, x
right, y up, design points). Angles are degrees in the cue's convention:
clockwise on screen, so the direction of angle a is (cos a, -sin a).
"""

import json
import math
import os
import subprocess
import tempfile

RED, GREEN, BLACK = 1, 3, 7
NAMES = {0: "cue", 1: "red", 2: "yellow", 3: "green", 4: "brown", 5: "blue", 6: "pink", 7: "black"}


def dist(a, b):
    return math.hypot(a[0] - b[0], a[1] - b[1])


def unit(a, b):
    d = dist(a, b)
    return ((b[0] - a[0]) / d, (b[1] - a[1]) / d)


def angle_to(a, b):
    """The cue angle (degrees, clockwise) of the direction from a to b."""
    return math.degrees(math.atan2(-(b[1] - a[1]), b[0] - a[0]))


def seg_point_dist(p, a, b):
    ax, ay = a
    bx, by = b
    dx, dy = bx - ax, by - ay
    L2 = dx * dx + dy * dy
    t = 0 if L2 == 0 else max(0.0, min(1.0, ((p[0] - ax) * dx + (p[1] - ay) * dy) / L2))
    return math.hypot(p[0] - (ax + t * dx), p[1] - (ay + t * dy))



# ---- the table as the game reports it ---------------------------------------------------------


class Geometry:
    """The pool table's geometry read from a state dump of the game: ball
    radius, pocket centres and radius, the aim point before each pocket, the
    area a resting ball's centre may take and the lines a ball's centre runs
    along at each cushion (where banks and kicks are mirrored)."""

    def __init__(self, dump):
        g = dump["globals"]
        self.R = float(g["Ball_R"])
        self.R2 = float(g["Ball_2R"])
        self.hole_r = float(g["hole_r"])
        self.pockets = {i + 1: tuple(p) for i, p in enumerate(g["hole"])}
        self.aim = {i + 1: tuple(p) for i, p in enumerate(g["aim_hole"])}
        r = g["Table8Rect"]
        self.area = (r["left"], r["right"], r["lower"], r["upper"])
        self.bank = {int(k): v for k, v in dump["table"]["bankLines"].items()}

    def mirror(self, p, rail):
        line = self.bank[rail]
        return (2 * line - p[0], p[1]) if rail in (101, 102) else (p[0], 2 * line - p[1])

    def inside(self, p, margin=0.0):
        a = self.area
        return a[0] + margin <= p[0] <= a[1] - margin and a[2] + margin <= p[1] <= a[3] - margin

    def ghost(self, ball, toward):
        u = unit(ball, toward)
        return (ball[0] - self.R2 * u[0], ball[1] - self.R2 * u[1])

    def goal_of(self, stroke_kind, pocket, rail=None):
        """Where the target must leave for: the aim point, or its image in the bank's rail."""
        a = self.aim[pocket]
        return self.mirror(a, rail) if stroke_kind == "bank" else a


def read_geometry(binary, level=1):
    """Runs the binary once on a level and reads the geometry from its dump."""
    with tempfile.TemporaryDirectory(prefix="lvl-") as tmp:
        open(f"{tmp}/s.txt", "w").write(f"wait 0.2\ndump {tmp}/d.json\n")
        subprocess.run([binary, "--headless", "--data-dir", f"{tmp}/data", "--seed", "7", "--scene", "MainScene",
                        "--mode", f"level:{level}", "--script", f"{tmp}/s.txt"],
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=60, check=True)
        return Geometry(json.load(open(f"{tmp}/d.json")))


def layout_problems(balls, geo):
    """Why a list of (num, x, y) is not a sound level layout, or []."""
    problems = []
    if sum(1 for b in balls if b[0] == 0) != 1:
        problems.append("needs exactly one cue ball")
    if not any(b[0] == GREEN for b in balls):
        problems.append("needs a green ball")
    for i, (n, x, y) in enumerate(balls):
        if not (0 <= n <= 7):
            problems.append(f"ball {i} has number {n}")
        if not geo.inside((x, y), 12):
            problems.append(f"ball {i} at ({x}, {y}) lies outside the play area")
        for h, c in geo.pockets.items():
            if dist((x, y), c) < geo.hole_r + geo.R + 25:
                problems.append(f"ball {i} lies over pocket {h}")
        for j in range(i):
            if dist((x, y), balls[j][1:]) < geo.R2 + 4:
                problems.append(f"balls {j} and {i} overlap")
    return problems


def layout_json(balls, shots):
    """The level's layout document: markers in Node/table, limit in Node/cuenum."""
    counts = {}
    children = []
    for n, x, y in balls:
        counts[n] = counts.get(n, 0) + 1
        name = NAMES[n] if n == 0 else f"{NAMES[n]}{counts[n]}"
        children.append({"type": "Node", "name": name, "tag": n, "position": [round(x, 1), round(y, 1)]})
    doc = {
        "version": 1,
        "root": {"type": "Node", "name": "Node", "children": [
            {"type": "Node", "name": "table", "children": children},
            {"type": "Text", "name": "cuenum", "text": str(shots)},
        ]},
    }
    lines = ['{', '  "version": 1,', '  "root": {"type": "Node", "name": "Node", "children": [',
             '    {"type": "Node", "name": "table", "children": [']
    for k, c in enumerate(children):
        lines.append("      " + json.dumps(c) + ("," if k + 1 < len(children) else ""))
    lines += ['    ]},', '    {"type": "Text", "name": "cuenum", "text": "%d"}' % shots, '  ]}', '}']
    assert json.loads("\n".join(lines)) == doc
    return "\n".join(lines) + "\n"


def read_layout(path):
    doc = json.load(open(path))
    table = [c for c in doc["root"]["children"] if c.get("name") == "table"][0]
    limit = [c for c in doc["root"]["children"] if c.get("name") == "cuenum"][0]
    balls = [(c["tag"], c["position"][0], c["position"][1]) for c in table["children"]]
    return balls, int(limit["text"])


# ---- strokes through the binary ---------------------------------------------------------------

# Game seconds from the start to the person's first turn (the opening banner
# lasts one second), and after a stroke until every ball rests and the cue
# ball has glided back.
OPENING_WAIT = 1.5
STROKE_WAIT = 12


def aim_line(s):
    """The automation line that aims a stroke as a person names it: at the
    target's tag and the pocket, by its kind."""
    kind = s.get("kind", "direct")
    words = ["aimat", kind, str(s["ball"]), str(s["pocket"])]
    if kind in ("bank", "kick"):
        words.append(str(s["rail"]))
    elif kind == "combo":
        words.append(str(s["first"]))
    return " ".join(words)


def stroke_lines(s, k, err=0.0, scale=1.0, reaim=True):
    """Automation lines of stroke k (0 the first) of a solution. The first
    stroke is aimed by its written angle; a later one is re-aimed from where
    the balls lie (when it names a target). `err` turns the cue by that many
    degrees afterwards, `scale` multiplies the strength."""
    sx, sy = s.get("spin", [0, 0])
    lines = [f"spin {sx:g} {sy:g} {s.get('elevation', 0):g}"]
    if "ball" not in s or not reaim or (k == 0 and "angle" in s):
        lines.append(f"aim {s['angle']:.4f}")
    else:
        lines.append(aim_line(s))
    if err:
        lines.append(f"turn {err:g}")
    lines.append(f"strike {min(100.0, s['strength'] * scale):.3f}")
    return lines


class Runner:
    def __init__(self, binary, seed=7):
        self.binary = binary
        self.seed = seed

    def run(self, level, lines, tmp):
        open(f"{tmp}/s.txt", "w").write("\n".join(lines) + "\n")
        return subprocess.run([self.binary, "--headless", "--native", "fake", "--data-dir", f"{tmp}/data",
                               "--seed", str(self.seed), "--scene", "MainScene", "--mode", f"level:{level}",
                               "--script", f"{tmp}/s.txt"],
                              stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True, timeout=120)

    def play(self, level, strokes, err=0.0, scale=1.0, reaim=True, aims=None):
        """Plays the strokes in order from the level's start; answers the dump
        before the first stroke and after each one that could be played (a
        stroke refused or played after the attempt ended stops the run).
        With `aims` (a list), the cue angle each stroke was struck at is
        appended to it."""
        with tempfile.TemporaryDirectory(prefix="lvl-") as tmp:
            lines = [f"wait {OPENING_WAIT}", f"dump {tmp}/d0.json"]
            for i, s in enumerate(strokes):
                lines += stroke_lines(s, i, err, scale, reaim) + [f"dump {tmp}/a{i}.json", f"wait {STROKE_WAIT}",
                                                                  f"dump {tmp}/d{i + 1}.json"]
            self.run(level, lines, tmp)
            dumps = []
            for i in range(len(strokes) + 1):
                f = f"{tmp}/d{i}.json"
                if not os.path.exists(f):
                    break
                dumps.append(json.load(open(f)))
                if aims is not None and i < len(strokes) and os.path.exists(f"{tmp}/a{i}.json"):
                    aims.append(json.load(open(f"{tmp}/a{i}.json"))["table"]["cue"]["rotation"])
            return dumps


def judge(dump):
    """What a dump says about the attempt, by the level's own rules applied to
    the person's record (the potted list, the first contact, the cue ball):
    'passed', 'failed' or 'playing', and the balls on the table as (num, x, y,
    tag) with the cue ball first."""
    balls = [(b["num"], b["x"], b["y"], b["tag"]) for b in dump["table"]["balls"] if not b["isIntoHole"]]
    person = [p for p in dump["players"] if p["type"] == "people"][0]
    g = dump["globals"]
    potted = person["curSnokerInto"]
    if person["fistCollisonFoul"] or person["intoWhiteBall"] or BLACK in potted:
        return "failed", balls
    if potted.count(GREEN) == g["greenBallNum"]:
        return "passed", balls
    if g["curCueNum"] >= g["cueNum"]:
        return "failed", balls
    return "playing", balls


# The acceptance rule: every stroke re-aimed and given each of these aiming
# errors (degrees) with each strength factor.
CORNERS = [(e, s) for e in (0.25, -0.25) for s in (0.95, 1.05)]


def corners(err, lo=0.95, hi=1.05):
    return [(e, s) for e in (err, -err) for s in (lo, hi)]


def passes(runner, level, strokes, err, lo=0.95, hi=1.05):
    """True when the solution passes nominally and at every corner of the rule."""
    for e, s in [(0.0, 1.0)] + corners(err, lo, hi):
        dumps = runner.play(level, strokes, e, s)
        if len(dumps) != len(strokes) + 1 or judge(dumps[-1])[0] != "passed":
            return False
    return True


TOLERANCES = (0.25, 0.35, 0.5, 0.75, 1.0, 1.5, 2.0, 3.0)


def tolerance(runner, level, strokes):
    """The largest aiming error of TOLERANCES (with strength x0.95 and x1.05)
    the solution still passes with, or 0."""
    best = 0.0
    for t in TOLERANCES:
        if not passes(runner, level, strokes, t):
            break
        best = t
    return best
