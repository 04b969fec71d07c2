#!/usr/bin/env python3
"""Writes the level pack from the designs below.

    tools/levels/design_pack.py resources/Levels/pack.json

The committed JSON is what the game reads; this file is where the levels are
designed. Each level's move limit and par are measured rather than guessed:
tune_pack.py plays the pack with the bot and keeps the numbers it settles on in
tuning.json, which overrides the first guesses written here.

Five chapters of 20. Goals arrive in turn: score, gems of one kind, two kinds,
three kinds, ice, thick ice, then combinations; move limits start in chapter 2.
Every tenth level is a hard one.
"""

import json
import sys
from pathlib import Path

sys.dont_write_bytecode = True
HERE = Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))
from motifs import grid  # noqa: E402

TUNING = HERE / "tuning.json"

# Dealer settings: small, medium, large, huge weights, fairChance, helpChance.
DEALERS = {
    "gentle": (3, 5, 3, 0.8, 1, 0.45),
    "normal": (2, 4, 4, 1.5, 1, 0.3),
    "firm": (1.5, 4, 4.5, 2, 0.9, 0.2),
    "tough": (1, 3, 5, 2.5, 0.75, 0.12),
    "harsh": (1, 2.5, 5, 3, 0.6, 0.08),
}


def level(motif, score=0, gems=(0, 0, 0), ice=False, moves=0, dealer="gentle",
          chance=0.0, par=20, swap=""):
    """One level: a picture, its goals and limits. swap is "x>y" pairs that recolour the picture."""
    layout = grid(motif)
    for pair in swap.split():
        old, new = pair.split(">")
        layout = layout.replace(old, new)
    small, medium, large, huge, fair, help_ = DEALERS[dealer]
    return {
        "layout": layout,
        "targetScore": score,
        "gems": list(gems),
        "breakIce": ice,
        "moves": moves,
        "dealer": {"small": small, "medium": medium, "large": large, "huge": huge,
                   "fairChance": fair, "helpChance": help_},
        "gemChance": chance,
        "par": par,
        "origin": motif,
    }


CHAPTER_1 = [  # first frost: score, then gems of one, two and three kinds, then ice
    level("smile", score=150, par=6),
    level("stairs", score=250, par=7),
    level("heart", score=600, par=8),
    level("arrow", score=700, par=10),
    level("plus", score=800, par=10),
    level("gem_diamond", gems=(8, 0, 0), chance=0.15, par=8),
    level("ring", gems=(6, 0, 0), chance=0.1, par=12),
    level("flower", gems=(7, 0, 0), chance=0.15, par=14),
    level("cross_gems", gems=(8, 0, 0), chance=0.1, par=14),
    level("dense_frame", score=1200, gems=(4, 0, 0), dealer="tough", par=30),
    level("twins", gems=(3, 3, 0), chance=0.25, par=14),
    level("dominoes", gems=(6, 6, 0), chance=0.25, par=14),
    level("tulips", score=400, gems=(4, 4, 0), chance=0.1, par=14),
    level("bow", gems=(0, 4, 4), chance=0.25, swap="a>c", par=16),
    level("three_gems", gems=(2, 2, 2), chance=0.15, par=12),
    level("triangle", gems=(3, 3, 3), chance=0.15, par=16),
    level("butterfly", gems=(4, 4, 4), chance=0.3, par=18),
    level("snowflake", ice=True, par=14),
    level("ice_corners", ice=True, par=14),
    level("crown", score=800, gems=(4, 4, 4), chance=0.3, dealer="firm", par=30),
]

CHAPTER_2 = [  # thin ice: ice and thick ice under move limits
    level("icicles", ice=True, moves=30, par=14),
    level("igloo", ice=True, moves=30, par=14),
    level("moon", ice=True, moves=30, par=16),
    level("waves", score=300, ice=True, moves=30, par=14),
    level("ice_cube", ice=True, moves=35, par=18),
    level("thick_square", ice=True, moves=30, par=16),
    level("pillars", ice=True, moves=30, par=18),
    level("letter_h", ice=True, moves=30, par=18),
    level("letter_t", ice=True, moves=28, par=16),
    level("glacier", ice=True, moves=26, dealer="normal", par=18),
    level("mountain", score=600, ice=True, moves=30, par=18),
    level("bridge", score=500, ice=True, moves=25, par=16),
    level("pine", ice=True, gems=(2, 0, 0), chance=0.1, moves=35, par=20),
    level("house", ice=True, gems=(2, 0, 0), chance=0.1, moves=30, par=18),
    level("hourglass", score=800, ice=True, moves=30, par=20),
    level("castle", ice=True, moves=30, par=20),
    level("rocket", ice=True, gems=(2, 2, 0), chance=0.1, moves=30, par=20),
    level("letter_x", ice=True, gems=(2, 2, 0), chance=0.1, moves=30, swap="I>i", par=20),
    level("checker", ice=True, moves=30, par=20),
    level("target", score=1200, ice=True, moves=28, dealer="normal", par=22),
]

CHAPTER_3 = [  # crosswinds: goals in pairs, the normal dealer
    level("heart", score=1200, gems=(5, 0, 0), chance=0.15, moves=30, swap="0>a 3>0",
          dealer="normal", par=20),
    level("snowflake", score=800, ice=True, moves=28, dealer="normal", par=20),
    level("stripes", score=1500, moves=30, dealer="normal", par=22),
    level("fish", gems=(6, 0, 0), chance=0.25, moves=28, dealer="normal", par=20),
    level("letter_r", score=1200, moves=26, dealer="normal", par=20),
    level("bell", gems=(3, 3, 3), chance=0.25, moves=30, dealer="normal", par=22),
    level("cup", gems=(3, 2, 2), chance=0.2, moves=26, dealer="normal", par=20),
    level("lightning", score=1500, moves=30, dealer="normal", par=22),
    level("ice_corners", ice=True, moves=28, swap="i>I", dealer="normal", par=22),
    level("fortress", ice=True, gems=(3, 3, 2), chance=0.15, moves=32, swap="I>i", dealer="normal",
          par=24),
    level("anchor", score=1000, gems=(4, 0, 0), chance=0.15, moves=28, dealer="normal", par=20),
    level("key", score=1400, moves=28, dealer="normal", par=22),
    level("comet", ice=True, moves=28, dealer="normal", par=20),
    level("diamond_ice", ice=True, score=600, moves=28, dealer="normal", par=20),
    level("moon", ice=True, gems=(0, 4, 0), chance=0.15, moves=30, dealer="normal", par=22),
    level("letter_f", score=1600, moves=30, dealer="normal", par=24),
    level("tower", ice=True, moves=32, swap="I>i", dealer="normal", par=24),
    level("twins", gems=(4, 4, 0), chance=0.3, moves=28, dealer="normal", par=22),
    level("igloo", score=1000, ice=True, moves=28, swap="i>I", dealer="gentle", par=22),
    level("starburst", ice=True, gems=(0, 0, 3), chance=0.15, moves=30, swap="I>i", dealer="normal", par=24),
]

CHAPTER_4 = [  # deep freeze: thick ice and firmer deals
    level("pillars", ice=True, moves=28, dealer="firm", par=22),
    level("letter_t", ice=True, gems=(4, 0, 0), chance=0.2, moves=28, dealer="firm", par=22),
    level("crystal", ice=True, moves=32, swap="I>i", dealer="firm", par=24),
    level("bridge", score=1500, ice=True, moves=28, swap="i>I", dealer="firm", par=22),
    level("butterfly", gems=(4, 4, 4), chance=0.3, moves=30, dealer="firm", par=24),
    level("glacier", score=1000, ice=True, moves=28, dealer="firm", par=22),
    level("house", score=1500, ice=True, gems=(3, 0, 0), chance=0.12, moves=30, dealer="firm",
          par=24),
    level("castle", score=1500, ice=True, moves=30, swap="i>I", dealer="normal", par=24),
    level("snowman", score=800, ice=True, moves=26, dealer="firm", par=22),
    level("avalanche", ice=True, moves=30, dealer="firm", par=24),
    level("rocket", score=1000, ice=True, gems=(3, 3, 0), chance=0.2, moves=30, dealer="firm",
          par=24),
    level("letter_h", score=1200, ice=True, moves=28, dealer="firm", par=22),
    level("waves", score=1500, ice=True, moves=28, dealer="firm", par=22),
    level("cup", gems=(3, 3, 3), chance=0.3, moves=30, dealer="firm", par=24),
    level("mountain", score=1800, ice=True, moves=30, dealer="firm", par=24),
    level("ice_cube", score=1500, ice=True, moves=28, dealer="normal", par=22),
    level("target", ice=True, gems=(0, 4, 0), chance=0.25, moves=30, dealer="firm", par=24),
    level("hourglass", score=1500, ice=True, moves=28, swap="i>I", dealer="firm", par=22),
    level("bell", score=800, gems=(3, 3, 3), chance=0.3, moves=32, dealer="firm", par=26),
    level("shield", score=1000, ice=True, gems=(2, 2, 2), chance=0.2, moves=32, dealer="firm",
          par=26),
]

CHAPTER_5 = [  # whiteout: everything at once, firm and tough deals, tight limits
    level("hexagon", score=1500, ice=True, moves=28, dealer="firm", par=22),
    level("comet", score=1000, ice=True, moves=28, dealer="firm", par=22),
    level("crystal", score=1500, ice=True, moves=32, swap="I>i", dealer="firm", par=26),
    level("letter_x", score=800, ice=True, gems=(4, 4, 0), chance=0.25, moves=30, swap="I>i",
          dealer="firm", par=24),
    level("tower", score=1500, ice=True, moves=30, swap="I>i", dealer="firm", par=24),
    level("pine", score=1500, ice=True, gems=(3, 0, 0), chance=0.15, moves=30, dealer="tough",
          par=24),
    level("starburst", score=800, ice=True, gems=(0, 0, 4), chance=0.2, moves=32, swap="I>i",
          dealer="firm", par=26),
    level("boat", score=1200, ice=True, moves=28, dealer="firm", par=24),
    level("checker", score=800, ice=True, moves=28, dealer="firm", par=24),
    level("avalanche", score=2000, ice=True, moves=30, dealer="firm", par=26),
    level("penguin", score=1500, ice=True, moves=30, dealer="firm", par=24),
    level("kite", score=2000, ice=True, moves=30, dealer="tough", par=24),
    level("fish", score=2000, gems=(8, 0, 0), chance=0.25, moves=30, dealer="firm", par=24),
    level("star", score=1500, ice=True, moves=28, swap="I>i", dealer="firm", par=24),
    level("diamond_ice", score=1500, ice=True, moves=28, dealer="firm", par=24),
    level("arch", score=1000, ice=True, moves=30, swap="I>i", dealer="firm", par=26),
    level("crown", score=2000, gems=(4, 4, 4), chance=0.3, moves=30, dealer="firm", par=26),
    level("pillars", score=2000, ice=True, moves=28, swap="i>I", dealer="firm", par=24),
    level("lightning", score=2500, moves=30, dealer="tough", par=26),
    level("crest", score=1500, ice=True, gems=(2, 3, 2), chance=0.2, moves=32, dealer="firm",
          par=28),
]

DESIGNS = CHAPTER_1 + CHAPTER_2 + CHAPTER_3 + CHAPTER_4 + CHAPTER_5


def read_tuning():
    """Level number (text) -> {"moves": m, "par": p}, as tune_pack.py left it."""
    if not TUNING.exists():
        return {}
    return json.loads(TUNING.read_text(encoding="utf-8"))["levels"]


def tuned_levels(tuning):
    """The designs with the measured move limits and pars applied."""
    levels = []
    for number, design in enumerate(DESIGNS, start=1):
        lv = dict(design)
        lv.update(tuning.get(str(number), {}))
        levels.append(lv)
    return levels


def check_drawing(number, layout):
    """Catches drawing slips early; rimefold-levels check is the real judge."""
    for i in range(8):
        row = layout[i * 8:i * 8 + 8]
        col = layout[i::8]
        if "." not in row:
            raise ValueError(f"level {number}: row {i + 1} is full")
        if "." not in col:
            raise ValueError(f"level {number}: column {i + 1} is full")


def pack_text(levels):
    """The pack with one level per line, so that a change shows as a one-line diff."""
    lines = [json.dumps(lv, separators=(", ", ": ")) for lv in levels]
    return '{"levels": [\n' + ",\n".join(lines) + "\n]}\n"


def write_pack(path, levels):
    if len(levels) != 100:
        raise ValueError(f"the pack has {len(levels)} levels, expected 100")
    for number, lv in enumerate(levels, start=1):
        check_drawing(number, lv["layout"])
    Path(path).write_text(pack_text(levels), encoding="utf-8")


def main():
    if len(sys.argv) != 2:
        print("usage: design_pack.py OUTPUT.json", file=sys.stderr)
        return 2
    write_pack(sys.argv[1], tuned_levels(read_tuning()))
    return 0


if __name__ == "__main__":
    sys.exit(main())
