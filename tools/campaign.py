#!/usr/bin/env python3
"""Plays the Assault campaign with the built-in player and prints what happened.

    python3 tools/campaign.py [--bin build/rel/src/vantage] [--levels 1 2 5-9] [--seeds 1 2 3]
                              [--skill 0.5] [--jobs 3]

Every (level, seed) is one headless run of the game (`--mode Assault --level N --autoplay`),
run side by side, each with its own scratch data folder and event log. The table gives per run:
the level, its setting, the seed, won or lost, the game time the mission took against its
LevelTime, the stars, the counted enemies killed, the player's deaths, how the player spent the
time and the longest time any soldier or car stood stuck, with its name.

How the time went, from the player's positions in the log (one every half second), in the
terms of the star rule's player model (a walk at a steady pace plus a fight time per enemy):
"walked" is the flat distance the player covered while travelling (not fighting or standing),
"m/s" its pace then, and "s/kill" the rest of the mission's time, per counted enemy (see
pace()). The model's average player walks 3.5 m/s and needs 1.9 x 4-10 s an enemy.

Stuck time comes from the event log's "unstuck" events, which the soldiers' (and cars')
guards write when they move an object on. A "no-progress" event says the object got no nearer
its goal for the guard's watch time (--watch, the soldiers' stuckSeconds, 2 s) before it; an
event with a number "stuck" gives its own seconds. Events of one object that follow each other
within the watch time (plus a frame's slack) without the object getting kGotAway metres away
from where the chain began are one spell: its length is the time from the first event to the
last plus the first event's own seconds. So a soldier moved on once counts 2 s, and one that
stays stuck after being moved on counts more than 3 s.

Exit status: 0 when every run was won and nothing stood stuck longer than --max-stuck seconds;
1 otherwise (a lost run, a stuck object, or a run that ended without its summary line).
"""

import argparse
import concurrent.futures
import json
import math
import os
import re
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
LEVELS = os.path.join(ROOT, "assets", "levels", "levels.json")
SUMMARY = re.compile(r"^autoplay: Assault level (\d+): (won|lost)")
GOT_AWAY = 1.5   # metres from the start of a stuck spell that end it
SLACK = 0.5      # seconds a chain of events may be late beyond the watch time
FIGHT_S = 1.0     # seconds from the player's shot that count as fighting
STILL_MPS = 0.5   # slower than this is standing ...
STILL_S = 1.5     # ... when it lasts this long


def parse_levels(words):
    """Level numbers from words such as "3" and "5-9"; a bad word is an error naming it."""
    levels = []
    for w in words:
        m = re.fullmatch(r"(\d+)(?:-(\d+))?", w)
        if not m:
            raise ValueError(f'--levels: "{w}" is neither a number nor a range like 5-9')
        first, last = int(m.group(1)), int(m.group(2) or m.group(1))
        if first > last:
            raise ValueError(f'--levels: range "{w}" runs backwards')
        levels.extend(range(first, last + 1))
    return levels


def read_events(path):
    """The event log as a list of objects; a line that is not JSON is skipped."""
    events = []
    with open(path, encoding="utf-8") as f:
        for line in f:
            try:
                events.append(json.loads(line))
            except json.JSONDecodeError:
                continue
    return events


def longest_stuck(events, watch):
    """(seconds, name) of the longest stuck spell in `events`, (0, "") when none."""
    best = (0.0, "")
    spells = {}  # name -> [first time, last time, first position, first event's seconds]
    for e in events:
        if e.get("ev") != "unstuck":
            continue
        name, t, pos = e.get("name", "?"), float(e.get("t", 0)), e.get("position")
        if isinstance(e.get("stuck"), (int, float)):
            own = float(e["stuck"])
        else:
            own = watch if e.get("why") == "no-progress" else 0.0
        spell = spells.get(name)
        if spell is not None and t - spell[1] <= watch + SLACK and near(pos, spell[2]):
            spell[1] = t
        else:
            spell = spells[name] = [t, t, pos, own]
        length = spell[1] - spell[0] + spell[3]
        if length > best[0]:
            best = (length, name)
    return best


def near(a, b):
    if not isinstance(a, list) or not isinstance(b, list) or len(a) != 3 or len(b) != 3:
        return True  # no positions: the time alone joins the events
    return math.dist([a[0], a[2]], [b[0], b[2]]) < GOT_AWAY


def pace(samples, shots, used, enemies):
    """(walked m, pace m/s, s per enemy) of a mission `used` seconds long against `enemies`,
    from the player's (time, position) samples and the times it fired; a figure that cannot
    be told is None.

    Each stretch between two samples is fighting (a shot of the player within FIGHT_S of it),
    standing (slower than STILL_MPS, with the stretches next to it, for STILL_S or more: a
    look round, a wait in cover) or travelling (the rest, short halts on the way included).
    The walk is the travelling; everything else is the fight's share, per enemy."""
    stretches = []
    for (t0, a), (t1, b) in zip(samples, samples[1:]):
        step = math.dist([a[0], a[2]], [b[0], b[2]])
        if t1 <= t0 or step > 10:  # a respawn or a jump across the level: no walk
            continue
        fight = any(t0 - FIGHT_S <= t <= t1 + FIGHT_S for t in shots)
        stretches.append([t0, t1, step, "fight" if fight else None])
    i = 0
    while i < len(stretches):  # runs of slow stretches
        j = i
        while j < len(stretches) and stretches[j][2] / (stretches[j][1] - stretches[j][0]) < STILL_MPS:
            j += 1
        if j > i and stretches[j - 1][1] - stretches[i][0] >= STILL_S:
            for k in range(i, j):
                stretches[k][3] = stretches[k][3] or "still"
        i = max(j, i + 1)
    walked = sum(st[2] for st in stretches if st[3] is None)
    walk_time = sum(st[1] - st[0] for st in stretches if st[3] is None)
    if walk_time <= 0:
        return (walked, None, None)
    per_kill = (used - walk_time) / enemies if used is not None and enemies else None
    return (walked, walked / walk_time, per_kill)


def summarize(events, summary, watch):
    """One run's row from its event log and summary line."""
    row = {"won": False, "used": None, "stars": None, "killed": 0, "enemies": None,
           "deaths": None, "summary": summary}
    start, ended, samples, shots = None, False, [], []
    for e in events:
        ev = e.get("ev")
        if ev == "mission":
            start, row["enemies"] = float(e.get("t", 0)), e.get("enemies")
            row["killed"], samples, shots = 0, [], []
        elif ev == "shot" and "team" not in e and start is not None and not ended:
            shots.append(float(e.get("t", 0)))
        elif ev == "player" and start is not None and not ended:
            if isinstance(e.get("position"), list) and len(e["position"]) == 3:
                samples.append((float(e.get("t", 0)), e["position"]))
        elif ev == "death" and e.get("team") == "RedTeamAI" and start is not None:
            row["killed"] += 1
        elif ev == "result" and start is not None:
            row["used"] = float(e.get("t", 0)) - start
            row["stars"] = e.get("stars")
            ended = True
        elif ev == "autoplay_end":
            if row["used"] is None and start is not None:
                row["used"] = float(e.get("t", 0)) - start
            row["won"] = bool(e.get("won"))
            row["deaths"] = e.get("deaths")
    row["walked"], row["mps"], row["per_kill"] = pace(samples, shots, row["used"], row["enemies"])
    row["stuck"], row["stuck_name"] = longest_stuck(events, watch)
    return row


def play(args, level, seed, scratch):
    data = os.path.join(scratch, f"data-{level}-{seed}")
    log = os.path.join(scratch, f"events-{level}-{seed}.jsonl")
    os.makedirs(data, exist_ok=True)
    cmd = [args.bin, "--headless", "--mode", "Assault", "--level", str(level), "--autoplay",
           "--seed", str(seed), "--skill", str(args.skill), "--data-dir", data, "--events", log]
    try:
        done = subprocess.run(cmd, capture_output=True, text=True, timeout=args.timeout)
        out = done.stdout
    except subprocess.TimeoutExpired as e:
        out = e.stdout.decode() if isinstance(e.stdout, bytes) else (e.stdout or "")
    summary = next((ln for ln in out.splitlines() if SUMMARY.match(ln)), None)
    events = read_events(log) if os.path.exists(log) else []
    return summarize(events, summary, args.watch)


def cell(v, fmt="{}"):
    return "-" if v is None else fmt.format(v)


def print_table(rows, settings, times, max_stuck):
    head = f"{'level':>5} {'setting':<16} {'seed':>4} {'result':<7} {'time/LevelTime':>14} " \
           f"{'stars':>5} {'kills':>7} {'deaths':>6} {'walked':>6} {'m/s':>4} {'s/kill':>6}  stuck"
    print(head)
    for (level, seed), r in sorted(rows.items()):
        result = "won" if r["won"] else ("lost" if r["summary"] else "no end")
        used = f"{cell(r['used'], '{:.0f}')}/{cell(times.get(level))}"
        kills = f"{r['killed']}/{cell(r['enemies'])}"
        stuck = f"{r['stuck']:.1f} s" + (f" {r['stuck_name']}" if r["stuck_name"] else "")
        if r["stuck"] > max_stuck:
            stuck += "  STUCK"
        print(f"{level:>5} {settings.get(level, '?'):<16} {seed:>4} {result:<7} {used:>14} "
              f"{cell(r['stars']):>5} {kills:>7} {cell(r['deaths']):>6} "
              f"{cell(r['walked'], '{:.0f}'):>6} {cell(r['mps'], '{:.1f}'):>4} "
              f"{cell(r['per_kill'], '{:.1f}'):>6}  {stuck}")


def print_means(rows, settings):
    """Per setting and in all: the won runs' mean stars, pace and seconds per enemy."""
    groups = {}
    for (level, _), r in rows.items():
        if r["won"]:
            groups.setdefault(settings.get(level, "?"), []).append(r)
    groups["all"] = [r for g in list(groups.values()) for r in g]

    def mean(rs, key):
        vs = [r[key] for r in rs if r[key] is not None]
        return sum(vs) / len(vs) if vs else None

    for name, rs in groups.items():
        print(f"  {name:<16} stars {cell(mean(rs, 'stars'), '{:.1f}')}  "
              f"m/s {cell(mean(rs, 'mps'), '{:.2f}')}  s/kill {cell(mean(rs, 'per_kill'), '{:.1f}')}")


def main(argv=None):
    p = argparse.ArgumentParser(description="Plays Assault levels with the built-in player.")
    p.add_argument("--bin", default=os.path.join(ROOT, "build", "rel", "src", "vantage"))
    p.add_argument("--levels", nargs="*", default=["1-36"], help="numbers or ranges, 1-36")
    p.add_argument("--seeds", nargs="*", type=int, default=[1, 2, 3])
    p.add_argument("--skill", type=float, default=0.5)
    p.add_argument("--jobs", type=int, default=3, help="runs at once")
    p.add_argument("--watch", type=float, default=2.0, help="the guards' stuck watch, seconds")
    p.add_argument("--max-stuck", type=float, default=3.0, help="seconds; longer fails")
    p.add_argument("--timeout", type=float, default=120, help="wall seconds a run may take")
    p.add_argument("--keep", help="folder that keeps the event logs (default: a scratch one)")
    args = p.parse_args(argv)
    try:
        levels = parse_levels(args.levels)
    except ValueError as e:
        print(f"campaign: {e}", file=sys.stderr)
        return 2
    if not os.access(args.bin, os.X_OK):
        print(f"campaign: --bin {args.bin}: no such program (build the game first)",
              file=sys.stderr)
        return 2
    with open(LEVELS, encoding="utf-8") as f:
        table = {lv["level"]: lv for lv in json.load(f)["assault"]}
    settings = {n: lv.get("setting", "?") for n, lv in table.items()}
    times = {n: lv.get("LevelTime") for n, lv in table.items()}
    with tempfile.TemporaryDirectory(prefix="campaign-") as tmp:
        scratch = args.keep or tmp
        os.makedirs(scratch, exist_ok=True)
        with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, args.jobs)) as pool:
            runs = {(lv, s): pool.submit(play, args, lv, s, scratch)
                    for lv in levels for s in args.seeds}
            rows = {k: f.result() for k, f in runs.items()}
    print_table(rows, settings, times, args.max_stuck)
    lost = [k for k, r in rows.items() if not r["won"]]
    stuck = [k for k, r in rows.items() if r["stuck"] > args.max_stuck]
    won = len(rows) - len(lost)
    stars = [r["stars"] for r in rows.values() if r["won"] and r["stars"] is not None]
    mean = sum(stars) / len(stars) if stars else 0
    print(f"won {won}/{len(rows)}, mean stars of the won {mean:.1f}, "
          f"stuck > {args.max_stuck:g} s in {len(stuck)}")
    print_means(rows, settings)
    return 1 if lost or stuck else 0


if __name__ == "__main__":
    sys.exit(main())
