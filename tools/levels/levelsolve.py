"""Finds a written solution of a level: a list of strokes that, played from
the level's start through the automation (spin, aim, strike), pots every
green within the shot limit without a foul. A small beam search over the
geometric candidates of shots.py, each candidate played by the binary.
"""

import concurrent.futures as cf

from levellib import GREEN, judge
from shots import candidates, easy_count

STRENGTHS = (50, 75, 100, 35)
SPINS = ((0, 0), (0, -150), (0, 150))
KIND_ORDER = {"direct/straight": 0, "direct/kick": 2, "bank/straight": 1, "bank/kick": 4,
              "combo/direct": 2, "combo/bank": 5}


def greens_up(balls):
    return sum(1 for b in balls[1:] if b[0] == GREEN)


def variants(cands, spins=SPINS):
    for spin in spins:
        for st in STRENGTHS:
            for c in cands:
                yield {"angle": round(c["angle"], 4), "strength": st, "spin": list(spin), "elevation": 0,
                       "_kind": c["kind"]}


def robustness(runner, level, prefix, stroke, pool, verdict_wanted, before):
    """How many of the two neighbours of a stroke (its angle 0.15 degrees
    either way) do as well: a solution should not hang on a hair."""
    outs = []
    for da in (-0.15, 0.15):
        s = dict(stroke, angle=round(stroke["angle"] + da, 4))
        outs.append(pool.submit(runner.play, level, prefix + [s]))
    n = 0
    for f in outs:
        dumps = f.result()
        if len(dumps) < len(prefix) + 2:
            continue
        verdict, after = judge(dumps[-1])
        if verdict == verdict_wanted and (verdict == "passed" or greens_up(after) < before):
            n += 1
    return n


def solve(runner, level, limit, beam=3, want=4, batch=24, pool=None, max_runs=1500, spins=SPINS):
    """A list of strokes, or None. Prefers strokes whose neighbours pot too."""
    own = pool is None
    pool = pool or cf.ThreadPoolExecutor(3)
    runs = 0
    try:
        start = runner.play(level, [])
        if not start:
            return None
        _, balls = judge(start[0])
        states = [([], balls)]
        fallback = None
        for depth in range(limit):
            successors = []
            for prefix, balls in states:
                before = greens_up(balls)
                cands = candidates(balls)
                cands.sort(key=lambda c: KIND_ORDER.get(c["kind"], 9))
                cands = cands[:16]
                tries = list(variants(cands, spins))
                found = 0
                for k in range(0, len(tries), batch):
                    chunk = tries[k:k + batch]
                    futs = [pool.submit(runner.play, level, prefix + [clean(s)]) for s in chunk]
                    runs += len(chunk)
                    for s, f in zip(chunk, futs):
                        dumps = f.result()
                        if len(dumps) < len(prefix) + 2:
                            continue
                        verdict, after = judge(dumps[-1])
                        if verdict == "passed":
                            rob = robustness(runner, level, prefix, clean(s), pool, "passed", before)
                            runs += 2
                            if rob == 2:
                                return prefix + [clean(s)]
                            if not fallback or rob > fallback[0]:
                                fallback = (rob, prefix + [clean(s)])
                        elif verdict == "playing" and greens_up(after) < before:
                            rob = robustness(runner, level, prefix, clean(s), pool, "playing", before)
                            runs += 2
                            successors.append((greens_up(after), -rob, -easy_count(after), prefix + [clean(s)], after))
                            found += 1
                    if found >= want or runs > max_runs or (fallback and runs > 200):
                        break
                if runs > max_runs:
                    break
            if fallback:
                return fallback[1]
            if not successors:
                return None
            successors.sort(key=lambda t: t[:3])
            states = [(p, b) for _, _, _, p, b in successors[:beam]]
        return fallback[1] if fallback else None
    finally:
        if own:
            pool.shutdown()


def clean(s):
    return {k: v for k, v in s.items() if not k.startswith("_")}
