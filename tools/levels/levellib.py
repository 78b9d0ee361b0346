"""Shared pieces of the level tools: the pool table's geometry as the levels
use it, the layout file format, and a runner that plays strokes through the
game binary's automation and reads back what happened.

Spaces: table coordinates (origin at the bottom left of the table picture, x
right, y up, design points). Angles are degrees in the cue's convention:
clockwise on screen, so the direction of angle a is (cos a, -sin a).
"""

import json
import math
import os
import subprocess
import tempfile

# Ball radius of the pool table (the levels are played on it, ball scale 1).
R = 18.0
R2 = 2 * R
# Pocket centres 1..6 (lower left, upper left, lower middle, upper middle,
# lower right, upper right); a centre closer than HOLE_R drops.
POCKETS = {1: (52, 50), 2: (52, 570), 3: (561, 38), 4: (561, 580), 5: (1071, 50), 6: (1071, 570)}
HOLE_R = 29.0
# Where a ball's centre meets each cushion face (the face plus one radius):
# left, right, lower, upper.
CUSHION_X = (65 + R, 1060 - R)
CUSHION_Y = (62 + R, 558 - R)
# Where the level designs put balls: well inside the cushions, clear of the
# jaws. The game's own limits for a ball are x 83..1042, y 80..540.
BOX = (100.0, 1025.0, 98.0, 522.0)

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


def inside_box(p, margin=0.0):
    return BOX[0] + margin <= p[0] <= BOX[1] - margin and BOX[2] + margin <= p[1] <= BOX[3] - margin


def on_cloth(p):
    """A centre a ball can occupy without touching a cushion face."""
    return CUSHION_X[0] <= p[0] <= CUSHION_X[1] and CUSHION_Y[0] <= p[1] <= CUSHION_Y[1]


def layout_problems(balls):
    """Why a list of (num, x, y) is not a sound level layout, or []."""
    problems = []
    if sum(1 for b in balls if b[0] == 0) != 1:
        problems.append("needs exactly one cue ball")
    if not any(b[0] == GREEN for b in balls):
        problems.append("needs a green ball")
    for i, (n, x, y) in enumerate(balls):
        if not (0 <= n <= 7):
            problems.append(f"ball {i} has number {n}")
        if not inside_box((x, y)):
            problems.append(f"ball {i} at ({x}, {y}) lies outside the play box")
        for h, c in POCKETS.items():
            if dist((x, y), c) < HOLE_R + R + 10:
                problems.append(f"ball {i} lies over pocket {h}")
        for j in range(i):
            if dist((x, y), balls[j][1:]) < R2 + 2:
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


def stroke_script(s):
    """Automation lines of one stroke: {"angle", "strength", "spin": [x, y], "elevation"}."""
    sx, sy = s.get("spin", [0, 0])
    return [f"spin {sx:g} {sy:g} {s.get('elevation', 0):g}", f"aim {s['angle']:.4f}", f"strike {s['strength']:g}"]


class Runner:
    def __init__(self, binary, seed=7):
        self.binary = binary
        self.seed = seed

    def play(self, level, strokes):
        """Plays the strokes in order from the level's start; answers the dump
        before the first stroke and after each one that could be played (a
        stroke refused or played after the attempt ended stops the run)."""
        with tempfile.TemporaryDirectory(prefix="lvl-") as tmp:
            lines = [f"wait {OPENING_WAIT}", f"dump {tmp}/d0.json"]
            for i, s in enumerate(strokes):
                lines += stroke_script(s) + [f"wait {STROKE_WAIT}", f"dump {tmp}/d{i + 1}.json"]
            open(f"{tmp}/s.txt", "w").write("\n".join(lines) + "\n")
            subprocess.run([self.binary, "--headless", "--native", "fake", "--data-dir", f"{tmp}/data",
                            "--seed", str(self.seed), "--scene", "MainScene", "--mode", f"level:{level}",
                            "--script", f"{tmp}/s.txt"],
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=60)
            dumps = []
            for i in range(len(strokes) + 1):
                f = f"{tmp}/d{i}.json"
                if not os.path.exists(f):
                    break
                dumps.append(json.load(open(f)))
            return dumps

    def selfplay(self, level, games=20, difficulty=3):
        with tempfile.TemporaryDirectory(prefix="lvl-") as tmp:
            out = subprocess.run([self.binary, "--headless", "--data-dir", f"{tmp}/data", "--seed", str(self.seed),
                                  "--selfplay", "--mode", f"level:{level}", "--games", str(games),
                                  "--difficulty", str(difficulty)],
                                 capture_output=True, text=True, timeout=120)
            for line in out.stdout.splitlines():
                if line.startswith("{"):
                    return json.loads(line)
            return None


def judge(dump):
    """What a dump says about the attempt, by the level's own rules applied to
    the person's record (the potted list, the first contact, the cue ball):
    'passed', 'failed' or 'playing', and the balls on the table as (num, x, y)
    with the cue ball first."""
    balls = [(b["num"], b["x"], b["y"]) for b in dump["table"]["balls"] if not b["isIntoHole"]]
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
