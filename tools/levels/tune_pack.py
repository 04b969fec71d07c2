#!/usr/bin/env python3
"""Measures the level pack with the bot and tunes move limits and pars to a curve.

    tools/levels/tune_pack.py build/<dir>/bin/rimefold-levels [--rounds N] [--runs N]

Each round writes the pack, lets rimefold-levels play it at skill 1, and moves
every limited level's move limit towards its target win rate (more moves when
the bot wins too rarely, fewer when too often). Then each level's par becomes
the median moves of the bot's wins, so that good play can reach three stars
and about half the strongest bot's wins do. The numbers go to tuning.json;
design_pack.py applies them and writes resources/Levels/pack.json.

Levels without a move limit keep none: only par is measured for them. A level
that no move limit brings to its target is listed at the end; its design (its
dealer, goals or picture) has to change.
"""

import argparse
import csv
import json
import subprocess
import sys
import tempfile
from pathlib import Path

sys.dont_write_bytecode = True
sys.path.insert(0, str(Path(__file__).resolve().parent))
import design_pack  # noqa: E402

PACK = Path(__file__).resolve().parents[2] / "resources" / "Levels" / "pack.json"
TOLERANCE = 0.025
FEWEST_MOVES = 8
MOST_MOVES = 60

# Win rate at skill 1 of a chapter's first plain level and of its last, and of its two
# hard levels. The curve falls chapter by chapter; hard levels dip below it.
CURVE = {
    2: (0.95, 0.91, 0.84, 0.82),
    3: (0.90, 0.86, 0.78, 0.76),
    4: (0.85, 0.81, 0.73, 0.71),
    5: (0.80, 0.76, 0.69, 0.67),
}


def target(number):
    chapter = (number - 1) // 20 + 1
    first, last, hard_mid, hard_end = CURVE[chapter]
    position = (number - 1) % 20
    if position == 9:
        return hard_mid
    if position == 19:
        return hard_end
    return first + (last - first) * position / 18


def measure(lab, levels, runs):
    """Level number -> (win rate, median win moves) at skill 1."""
    with tempfile.TemporaryDirectory() as tmp:
        pack = Path(tmp) / "pack.json"
        table = Path(tmp) / "levels.csv"
        design_pack.write_pack(pack, levels)
        subprocess.run([lab, "report", "--pack", str(pack), "--runs", str(runs), "--skill", "1",
                        "--second-skill", "1", "--csv", str(table), "--chart", str(Path(tmp) / "c.svg")],
                       check=True, stdout=subprocess.DEVNULL)
        with table.open(newline="") as f:
            rows = [r for r in csv.DictReader(f) if float(r["skill"]) == 1.0]
    return {int(r["level"]): (float(r["win_rate"]), int(r["median_win_moves"])) for r in rows}


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("lab", help="the rimefold-levels program")
    parser.add_argument("--rounds", type=int, default=12)
    parser.add_argument("--runs", type=int, default=400)
    args = parser.parse_args()

    tuning = design_pack.read_tuning()
    limited = [n for n, d in enumerate(design_pack.DESIGNS, start=1) if d["moves"] > 0]
    for n in limited:
        tuning.setdefault(str(n), {}).setdefault("moves", design_pack.DESIGNS[n - 1]["moves"])

    # Where one move more or less swings the win rate past the target both ways, the
    # rounds see-saw; the limit that came closest is kept.
    best = {}
    for round_ in range(1, args.rounds + 1):
        results = measure(args.lab, design_pack.tuned_levels(tuning), args.runs)
        changed = 0
        for n in limited:
            rate = results[n][0]
            gap = target(n) - rate
            if n not in best or abs(gap) < best[n][0]:
                best[n] = (abs(gap), tuning[str(n)]["moves"])
            if abs(gap) <= TOLERANCE:
                continue
            moves = tuning[str(n)]["moves"]
            step = max(1, round(abs(gap) * 20))
            moves = min(MOST_MOVES, moves + step) if gap > 0 else max(FEWEST_MOVES, moves - step)
            if moves != tuning[str(n)]["moves"]:
                tuning[str(n)]["moves"] = moves
                changed += 1
        print(f"round {round_}: {changed} move limits changed", file=sys.stderr)
        if changed == 0:
            break
    for n, (_, moves) in best.items():
        tuning[str(n)]["moves"] = moves

    results = measure(args.lab, design_pack.tuned_levels(tuning), args.runs)
    missed = []
    for n in range(1, len(design_pack.DESIGNS) + 1):
        rate, median = results[n]
        entry = tuning.setdefault(str(n), {})
        entry["par"] = max(1, median) if median > 0 else design_pack.DESIGNS[n - 1]["par"]
        if n in limited and abs(target(n) - rate) > 2 * TOLERANCE:
            missed.append(f"level {n}: {rate:.0%} won, target {target(n):.0%}, moves {entry['moves']}")

    ordered = {k: tuning[k] for k in sorted(tuning, key=int)}
    design_pack.TUNING.write_text(json.dumps({"levels": ordered}, indent=1) + "\n", encoding="utf-8")
    design_pack.write_pack(PACK, design_pack.tuned_levels(tuning))
    for line in missed:
        print(line)
    return 0


if __name__ == "__main__":
    sys.exit(main())
