#!/usr/bin/env python3
"""Generates the authored level files under assets/levels/levels/ and their list in
assets/levels/LevelDatabase.json.

Each level starts from a figure (figures.py) as its bottom layer. Every layer above rests on the
one beneath it: a cell of the upper grid lies over the corner of four cells of the lower grid, and
it is filled when at least `k` of those four are (4 builds a pyramid, 2 keeps the outline). A
layer may then keep only its rim or a checkerboard. The filled-cell count is brought to a multiple
of 3 by opening symmetric holes at the top, and effects are placed on symmetric groups of cells,
so every level stays mirror-symmetric. The output is deterministic: run it again after editing
the table and commit both.

Usage: tools/levels/generate_levels.py [--check]   (--check: compare with the files, write nothing)
"""

import itertools
import json
import math
import random
import sys
from pathlib import Path

from figures import parse

ROOT = Path(__file__).resolve().parents[2]
LEVELS_DIR = ROOT / "assets" / "levels" / "levels"
DATABASE = ROOT / "assets" / "levels" / "LevelDatabase.json"

SYMBOLS = {None: "#", "Unknown": "?", "Crate": "C", "Ice": "I", "Link": "L"}

# Each level: its figure; how many layers and about how many tiles (the stacking rules are chosen
# to match, see choose_rules) or the rules themselves ("up": k per layer above the bottom, or
# (k, "rim"/"checker")); odd layers "smaller" (default) or "bigger" than the bottom; effects as
# (kind, layer counted from the top, symmetric groups of cells or "all"); how many tile kinds it
# deals ("kinds", measured: `orchardine-levels adjust-difficulty --measured` finds the count whose
# share of layouts the game's bot wins lies on a smoothly falling curve while a perfect player wins
# at least 97 %; copy its counts here); whether it has a countdown; whether the randomizer may pick
# it; and a note.
LEVELS = [
    # Two layers and a handful of kinds: learning to uncover.
    dict(figure="block_4x3", kinds=4, up=[4], note="First steps"),
    dict(figure="heart_5x4", kinds=4, up=[3], note="Little heart"),
    dict(figure="diamond_5x5", kinds=5, up=[3], note="Little diamond"),
    dict(figure="cross_5x5", kinds=5, layers=2, tiles=30, note="Plus"),
    dict(figure="arch_6x5", kinds=6, layers=2, tiles=33, note="Gate"),
    dict(figure="hexagon_6x5", kinds=6, layers=2, tiles=39, note="Honeycomb"),
    # Three layers.
    dict(figure="cup_6x6", kinds=7, layers=3, tiles=36, note="Cup"),
    dict(figure="heart_7x6", kinds=7, layers=3, tiles=45, note="Heart"),
    # Hidden tiles, on their own.
    dict(figure="diamond_7x7", kinds=7, layers=3, tiles=45, effects=[("Unknown", 2, 2)], note="Hidden tiles"),
    dict(figure="house_7x7", kinds=8, layers=3, tiles=51, effects=[("Unknown", 2, 4)], timer=True,
         note="Cottage, the first countdown"),
    dict(figure="tree_7x8", kinds=8, layers=4, tiles=60, effects=[("Unknown", 3, 4)], note="Apple tree"),
    dict(figure="clover_7x7", kinds=7, layers=3, tiles=51, effects=[("Unknown", 1, 3)], note="Clover"),
    # Crates, on their own.
    dict(figure="hourglass_7x7", kinds=10, layers=3, tiles=54, effects=[("Crate", 1, 2)], note="Crates"),
    dict(figure="letter_h_7x6", kinds=10, layers=3, tiles=57, effects=[("Crate", 1, 2)], note="Ladder"),
    dict(figure="arrow_7x8", kinds=11, layers=4, tiles=63, effects=[("Crate", 1, 3)], note="Arrow"),
    dict(figure="mushroom_8x7", kinds=11, layers=3, tiles=66, effects=[("Crate", 0, 2)], timer=True, note="Mushroom"),
    dict(figure="bell_7x7", kinds=12, layers=4, tiles=75, effects=[("Crate", 2, 4)], rand=True, note="Bell"),
    # Ice, on its own.
    dict(figure="trophy_7x8", kinds=12, layers=3, tiles=60, effects=[("Ice", 1, 1)], note="Ice"),
    dict(figure="donut_8x8", kinds=13, layers=3, tiles=72, effects=[("Ice", 1, 2)], note="Ring cake"),
    dict(figure="islands_8x8", kinds=13, layers=3, tiles=75, effects=[("Ice", 1, 2)], rand=True, note="Four fields"),
    dict(figure="stripes_8x7", kinds=13, layers=3, tiles=78, effects=[("Ice", 1, 3)], timer=True, note="Rows of beans"),
    dict(figure="frame_8x8", kinds=14, layers=4, tiles=84, effects=[("Ice", 2, 3)], note="Picture frame"),
    # Linked tiles, on their own.
    dict(figure="butterfly_9x7", kinds=13, layers=3, tiles=75, effects=[("Link", 1, 2)], note="Linked tiles"),
    dict(figure="pyramid_9x5", kinds=13, layers=4, tiles=78, effects=[("Link", 3, 2)], note="Pyramid"),
    dict(figure="crown_9x6", kinds=16, layers=4, tiles=87, effects=[("Link", 1, 3), ("Unknown", 3, 3)], rand=True, note="Crown"),
    dict(figure="hexagon_8x7", kinds=16, layers=4, tiles=90, effects=[("Link", 2, 3)], timer=True, note="Big honeycomb"),
    dict(figure="star_9x9", kinds=13, layers=4, tiles=93, effects=[("Link", 2, 4)], note="Star"),
    # Mixed effects, four and five layers.
    dict(figure="heart_9x8", kinds=14, layers=4, tiles=99, effects=[("Unknown", 3, 5), ("Crate", 1, 2)], rand=True,
         note="Big heart"),
    dict(figure="diamond_9x9", kinds=11, layers=5, tiles=105, effects=[("Unknown", 3, 3), ("Ice", 1, 1)], note="Big diamond"),
    dict(figure="castle_9x7", kinds=18, layers=4, tiles=105, effects=[("Crate", 1, 2), ("Ice", 2, 2), ("Unknown", 3, 3)], note="Castle"),
    dict(figure="bridge_9x6", kinds=15, layers=4, tiles=99, effects=[("Link", 1, 2), ("Unknown", 3, 3)], timer=True,
         note="Bridge"),
    dict(figure="owl_9x9", kinds=18, layers=4, tiles=111, effects=[("Crate", 0, 2), ("Link", 2, 3), ("Unknown", 3, 3)], rand=True, note="Owl"),
    dict(figure="apple_7x7", kinds=15, layers=5, tiles=117, effects=[("Unknown", 4, 4), ("Ice", 1, 2)], note="Apple"),
    dict(figure="tulip_7x8", kinds=15, layers=4, tiles=95, effects=[("Crate", 0, 2), ("Ice", 2, 2), ("Link", 3, 2)],
         note="Tulip"),
    dict(figure="heart_7x6", kinds=15, layers=5, tiles=102, odd="bigger", effects=[("Unknown", 4, 3), ("Crate", 1, 2)],
         note="Heart with a lid"),
    dict(figure="diamond_7x7", kinds=14, layers=5, tiles=105, effects=[("Ice", 1, 2), ("Link", 3, 2)], timer=True,
         note="Diamond tower"),
    dict(figure="clover_7x7", kinds=14, layers=5, tiles=111, effects=[("Crate", 1, 2), ("Link", 2, 2)], rand=True,
         note="Lucky clover"),
    dict(figure="house_7x7", kinds=15, layers=5, tiles=111, effects=[("Unknown", 4, 4), ("Ice", 1, 2)], note="Farmhouse"),
    dict(figure="tree_7x8", kinds=17, layers=5, tiles=117, odd="bigger", effects=[("Crate", 2, 3), ("Ice", 1, 1)],
         note="Orchard tree"),
    dict(figure="cup_6x6", kinds=14, layers=6, tiles=108, effects=[("Unknown", 5, 4), ("Link", 1, 2)], note="Tall cup"),
    dict(figure="circle_8x8", kinds=20, layers=5, tiles=126, effects=[("Crate", 1, 2), ("Ice", 2, 2), ("Link", 3, 2)],
         timer=True, note="Round pie"),
    dict(figure="hourglass_7x7", kinds=9, layers=5, tiles=117, effects=[("Unknown", 3, 4), ("Crate", 1, 2)], rand=True,
         note="Sand glass"),
    dict(figure="mushroom_8x7", kinds=19, layers=5, tiles=126, odd="bigger", effects=[("Ice", 1, 2), ("Link", 3, 3)],
         note="Toadstool"),
    dict(figure="donut_8x8", kinds=17, layers=5, tiles=132, effects=[("Crate", 2, 3), ("Ice", 1, 2)], note="Wreath"),
    dict(figure="butterfly_9x7", kinds=13, layers=5, tiles=135, effects=[("Unknown", 4, 4), ("Link", 2, 3)], note="Butterfly"),
    dict(figure="star_9x9", kinds=17, layers=5, tiles=135, effects=[("Crate", 1, 2), ("Ice", 2, 2), ("Link", 3, 2)],
         timer=True, note="Evening star"),
    dict(figure="islands_8x8", kinds=6, layers=5, tiles=141, effects=[("Unknown", 4, 6)], rand=True,
         note="Hidden fields"),
    # Six layers, everything mixed.
    dict(figure="crown_9x6", kinds=19, layers=5, tiles=141, effects=[("Crate", 0, 2), ("Link", 2, 3)], note="King's crown"),
    dict(figure="pyramid_9x5", kinds=18, layers=6, tiles=126, odd="bigger", effects=[("Unknown", 5, 3), ("Ice", 2, 2)],
         note="Stepped pyramid"),
    dict(figure="heart_9x8", kinds=22, layers=6, tiles=150, effects=[("Unknown", 5, 4), ("Ice", 1, 2)], note="Sweetheart"),
    dict(figure="frame_8x8", kinds=23, layers=6, tiles=147, effects=[("Crate", 1, 2), ("Ice", 3, 2), ("Link", 2, 2)],
         timer=True, note="Gallery"),
    dict(figure="castle_9x7", kinds=24, layers=5, tiles=150, effects=[("Unknown", 4, 4), ("Crate", 1, 3)], rand=True,
         note="Fortress"),
    dict(figure="hexagon_8x7", kinds=15, layers=6, tiles=153, effects=[("Ice", 2, 3), ("Link", 1, 1)], note="Beehive"),
    dict(figure="owl_9x9", kinds=24, layers=6, tiles=159, effects=[("Unknown", 5, 3), ("Crate", 0, 2), ("Ice", 2, 2)],
         note="Night owl"),
    dict(figure="bridge_9x6", kinds=21, layers=6, tiles=150, effects=[("Ice", 2, 3), ("Link", 4, 2)], note="Stone bridge"),
    dict(figure="lantern_9x10", kinds=24, layers=6, tiles=165, effects=[("Crate", 1, 3), ("Link", 3, 3)], timer=True,
         rand=True, note="Paper lantern"),
    dict(figure="diamond_9x9", kinds=19, layers=6, tiles=165,
         effects=[("Unknown", 5, 3), ("Crate", 1, 2), ("Ice", 3, 2), ("Link", 2, 2)], note="Jewel"),
    dict(figure="letter_h_7x6", kinds=20, layers=6, tiles=147, odd="bigger", effects=[("Crate", 1, 2), ("Ice", 3, 2)],
         note="Tall ladder"),
    dict(figure="arrow_7x8", kinds=19, layers=6, tiles=150, effects=[("Unknown", 5, 4), ("Link", 2, 2)], note="Spire"),
    dict(figure="stripes_8x7", kinds=19, layers=6, tiles=168,
         effects=[("Unknown", 4, 3), ("Crate", 2, 2), ("Ice", 1, 2)], rand=True, note="Vegetable patch"),
    dict(figure="trophy_7x8", kinds=20, layers=6, tiles=156, effects=[("Ice", 2, 2), ("Link", 3, 2)], timer=True,
         note="Harvest cup"),
    dict(figure="block_8x9", kinds=22, layers=6, tiles=174,
         effects=[("Unknown", 5, 4), ("Crate", 1, 2), ("Ice", 3, 2), ("Link", 2, 2)], note="Market crate"),
    dict(figure="star_9x9", kinds=18, layers=6, tiles=174,
         effects=[("Unknown", 5, 3), ("Crate", 2, 2), ("Ice", 1, 2), ("Link", 3, 2)], rand=True,
         note="Shooting star"),
    dict(figure="heart_9x8", kinds=21, layers=6, tiles=180,
         effects=[("Unknown", 5, 4), ("Crate", 1, 2), ("Ice", 3, 2), ("Link", 2, 2)], timer=True,
         note="Orchard's heart"),
]


def first_level_of_kinds(database):
    return sorted(tile["availableFromLevel"] for tile in database["tiles"])


def beneath_cells(x, y, upper_bigger):
    """Cells of the lower grid that a cell (x, y) of the upper grid rests on (drawing rows)."""
    if upper_bigger:
        return [(x - 1, y - 1), (x, y - 1), (x - 1, y), (x, y)]
    return [(x, y), (x + 1, y), (x, y + 1), (x + 1, y + 1)]


def filled(grid, x, y):
    return 0 <= y < len(grid) and 0 <= x < len(grid[0]) and grid[y][x]


def choose_rules(design):
    """The stacking rules for `layers` layers that come nearest `tiles`. Rules never get gentler
    going up (a rim or checkerboard layer lightens a big figure), every layer keeps at least four
    tiles, and ties go to the gentler rules."""
    best = None
    options = [2, 3, 4, (4, "checker"), (4, "rim")]
    for picks in itertools.product(range(len(options)), repeat=design["layers"] - 1):
        if list(picks) != sorted(picks):
            continue
        rule = [options[i] for i in picks]
        try:
            layers = build_layers(dict(design, up=list(rule)))
        except AssertionError:
            continue
        sizes = [count([layer]) for layer in layers]
        if min(sizes) < 4:
            continue
        key = (abs(sum(sizes) - design["tiles"]), picks)
        if best is None or key < best[0]:
            best = (key, rule)
    assert best, f"{design['note']}: no stacking fits"
    return best[1]


def build_layers(design):
    if "up" not in design:
        design = dict(design, up=choose_rules(design))
    bottom = parse(design["figure"])
    height, width = len(bottom), len(bottom[0])
    odd_bigger = design.get("odd", "smaller") == "bigger"
    odd_size = (width + 1, height + 1) if odd_bigger else (width - 1, height - 1)
    layers = [bottom]  # bottom first while building
    for distance, rule in enumerate(design["up"], start=1):
        k, shape = (rule, None) if isinstance(rule, int) else rule
        lower = layers[-1]
        w, h = odd_size if distance % 2 else (width, height)
        upper_bigger = w > len(lower[0])
        grid = [[sum(filled(lower, cx, cy) for cx, cy in beneath_cells(x, y, upper_bigger)) >= k
                 for x in range(w)] for y in range(h)]
        if shape == "rim":
            grid = [[grid[y][x] and not all(filled(grid, x + dx, y + dy) for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)))
                     for x in range(w)] for y in range(h)]
        elif shape == "checker":
            # Counted from the nearest edges, so that the pattern keeps the figure's symmetry.
            grid = [[grid[y][x] and (min(x, w - 1 - x) + min(y, h - 1 - y)) % 2 == 0 for x in range(w)]
                    for y in range(h)]
        assert any(any(row) for row in grid), f"{design['note']}: layer {distance} above the bottom is empty"
        layers.append(grid)
    layers.reverse()  # index 0 = top
    return [[[None if cell else False for cell in row] for row in layer] for layer in layers]


def vertical_symmetric(layers):
    return all(layer == layer[::-1] for layer in layers)


def orbit(layer, x, y, both):
    h, w = len(layer), len(layer[0])
    cells = {(x, y), (w - 1 - x, y)}
    if both:
        cells |= {(x, h - 1 - y), (w - 1 - x, h - 1 - y)}
    return sorted(cells)


def orbits_of(layer, both, predicate):
    seen, result = set(), []
    h, w = len(layer), len(layer[0])
    for y in range(h):
        for x in range(w):
            if (x, y) in seen:
                continue
            group = orbit(layer, x, y, both)
            seen |= set(group)
            if all(predicate(cx, cy) for cx, cy in group):
                result.append(group)
    return result


def centre_distance(layer, group):
    h, w = len(layer), len(layer[0])
    return min(abs(x - (w - 1) / 2) + abs(y - (h - 1) / 2) for x, y in group)


def count(layers):
    return sum(cell is not False for layer in layers for row in layer for cell in row)


def fix_count(layers, both):
    """Opens the smallest symmetric holes, nearest the top and the centre, so that the count is a
    multiple of 3; a layer keeps at least three tiles."""
    r = count(layers) % 3
    if r == 0:
        return
    candidates = []
    for depth, layer in enumerate(layers):
        tiles = sum(cell is not False for row in layer for cell in row)
        for group in orbits_of(layer, both, lambda x, y, layer=layer: layer[y][x] is not False):
            candidates.append((depth, centre_distance(layer, group), group, tiles))
    best = None
    for i, a in enumerate(candidates):
        for option in [[a]] + [[a, b] for b in candidates[i + 1:]]:
            size = sum(len(c[2]) for c in option)
            left = {}
            for depth, _, group, tiles in option:
                left[depth] = left.get(depth, tiles) - len(group)
            if size % 3 != r or min(left.values()) < 3:
                continue
            key = (size, max(c[0] for c in option), sum(c[1] for c in option))
            if best is None or key < best[0]:
                best = (key, option)
    assert best, "no symmetric hole fixes the count"
    for depth, _, group, _ in best[1]:
        for x, y in group:
            layers[depth][y][x] = False


def place_effects(layers, effects, both, rng):
    for kind, depth, groups in effects:
        layer = layers[depth]

        def free(x, y, layer=layer, kind=kind):
            if layer[y][x] is not None:
                return False
            if kind == "Link":
                return any(filled_cell(layer, x + dx, y + dy) for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)))
            return True

        options = orbits_of(layer, both, free)
        if groups == "all":
            chosen = options
        else:
            assert options, f"no cell free for {kind} on layer {depth}"
            chosen = rng.sample(options, min(groups, len(options)))
        for group in chosen:
            for x, y in group:
                layer[y][x] = kind


def filled_cell(layer, x, y):
    return 0 <= y < len(layer) and 0 <= x < len(layer[0]) and layer[y][x] is not False


def countdown(index, cells):
    """Seconds for a timed level: about three seconds a tile early on, a little less later, with
    half a minute to look around, rounded up to half minutes."""
    pace = 3.2 - 0.6 * index / (len(LEVELS) - 1)
    return 30 * math.ceil((cells * pace + 30) / 30)


def level_json(index, design, unlocked):
    layers = build_layers(design)
    both = vertical_symmetric([[[c is not False for c in row] for row in layer] for layer in layers])
    fix_count(layers, both)
    place_effects(layers, design.get("effects", []), both, random.Random(index))
    cells = count(layers)
    sets = cells // 3
    available = sum(1 for level in unlocked if level <= index)
    kinds = design["kinds"]
    assert 1 <= kinds <= available, f"{design['note']}: {kinds} kinds, {available} unlocked"
    bottom = layers[-1]
    return {
        "editorNote": design["note"],
        "bottomLayerWidth": len(bottom[0]),
        "bottomLayerHeight": len(bottom),
        "useInRandomizer": bool(design.get("rand")),
        "elementsPerLevel": kinds,
        "coinsReward": 20 + 5 * (index // 10) + (10 if design.get("timer") else 0),
        "timer": {"enabled": "timer" in design, "value": countdown(index, cells) if "timer" in design else 60},
        # Rows are stored by index, row 0 at the bottom of the board, so a figure reads upside
        # down here; tools/levels/figures.py has it upright.
        "layers": [{"rows": ["".join(SYMBOLS[c] if c is not False else "." for c in row) for row in reversed(layer)]}
                   for layer in layers],
    }


def main():
    check_only = "--check" in sys.argv[1:]
    database = json.loads(DATABASE.read_text())
    unlocked = first_level_of_kinds(database)
    files, outputs = [], {}
    for index, design in enumerate(LEVELS):
        name = f"levels/level_{index + 1:03d}.json"
        files.append(name)
        outputs[ROOT / "assets" / "levels" / name] = json.dumps(level_json(index, design, unlocked), indent=2) + "\n"
    database["levels"] = files
    outputs[DATABASE] = json.dumps(database, indent=2) + "\n"

    stale = [path for path, text in outputs.items() if not path.exists() or path.read_text() != text]
    if check_only:
        for path in stale:
            print(f"out of date: {path.relative_to(ROOT)}")
        return 1 if stale else 0
    LEVELS_DIR.mkdir(parents=True, exist_ok=True)
    for path in stale:
        path.write_text(outputs[path])
    for old in LEVELS_DIR.glob("level_*.json"):
        if old not in outputs:
            old.unlink()
    print(f"{len(LEVELS)} levels, {len(stale)} files written")
    return 0


if __name__ == "__main__":
    sys.exit(main())
