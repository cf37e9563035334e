#!/usr/bin/env python3
"""Writes content/levels/N.json for the generated levels from the compact designs in designs.py.

Levels 1-5 are drawn by hand; this writes the others. Each design is a list of road blocks in
road order (money stretches ending at a stat gate, weld sections, clamp zones) and an ending (a
floor final, a wall, or a fork), plus a colour theme and an optional lesson. Run it after editing
designs.py and commit the JSON it writes:

    scripts/levels/make_levels.py            # every generated level
    scripts/levels/make_levels.py 7 8        # only these

The numbers it keeps to are the ones content/levels/README.md gives: the road is 8 m wide, the
money-phase limits are +-2 m, a seam at world x = s is welded by a character at s + 0.55, so seams
stay within x = -2.3 ... 1.2 (or inside a clamp zone's limits shifted the same way).
"""
import json
import math
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from designs import DESIGNS, THEMES  # noqa: E402

LEVELS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content", "levels")
HAND_OFFSET = 0.55     # the torch sits this far left of the character
WELD_LENGTH = 25.0     # metres of plate per floor section
GATE_TO_WELD = 4.0     # a stat gate stands this far before the weld gate after it
PATTERN_NOTES = {"line": 5, "zigzag": 6, "arc": 5}
PATTERN_PREFAB = {"line": "NoteLine", "zigzag": "NoteZigzag", "arc": "NoteArc"}
PATTERN_LENGTH = {"line": 6.0, "zigzag": 7.5, "arc": 3.0}


def r(value):
    return round(value, 3)


def mesh(name, position, scale, shape, color, emissive=None, children=None):
    component = {"type": "MeshRenderer", "shape": shape, "color": list(color) + [1]}
    if emissive:
        component["emissive"] = list(emissive)
    item = {"name": name, "position": [r(v) for v in position], "scale": [r(v) for v in scale],
            "components": [component]}
    if children:
        item["children"] = children
    return item


def prop(prefab, name, position, scale=None, rotation=None):
    item = {"prefab": "Assets/Props/%s.prefab" % prefab, "name": name, "position": [r(v) for v in position]}
    if rotation is not None:
        item["rotation"] = [r(v) for v in rotation]
    if scale is not None:
        item["scale"] = [r(v) for v in scale]
    return item


def trigger(size=(8, 3, 0.6), center=(0, 1.5, 0)):
    return {"type": "BoxCollider", "isTrigger": True, "center": list(center), "size": list(size)}


# --- seams -------------------------------------------------------------------------------------

def seam_path(shape, t):
    """Seam x at t in [0, 1] along the section (world x of the seam, not of the character)."""
    kind = shape[0]
    if kind == "straight":
        return shape[1]
    if kind == "bend":  # x0 -> x1 along a smooth S
        x0, x1 = shape[1], shape[2]
        return x0 + (x1 - x0) * (0.5 - 0.5 * math.cos(math.pi * t))
    if kind == "diagonal":  # x0 -> x1 in a straight line
        return shape[1] + (shape[2] - shape[1]) * t
    if kind == "wave":  # centre, amplitude, waves
        return shape[1] + shape[2] * math.sin(2 * math.pi * shape[3] * t)
    if kind == "zigzag":  # centre, amplitude, teeth (triangle wave)
        phase = (shape[3] * t) % 1.0
        tri = 4 * phase - 1 if phase < 0.5 else 3 - 4 * phase
        return shape[1] + shape[2] * tri
    raise ValueError("unknown seam shape %r" % (shape,))


def floor_seam(level, index, start_z, shape, lo, hi):
    """A chain of WeldSeam pieces about 1 m long, each 4 cm longer than its step."""
    pieces = []
    steps = 25
    points = []
    for i in range(steps + 1):
        t = i / steps
        x = seam_path(shape, t)
        if not (lo - HAND_OFFSET + 0.25 - 0.001 <= x <= hi - HAND_OFFSET - 0.25 + 0.001):
            raise ValueError("level %d section %d: seam x %.2f outside the limits %.2f..%.2f" % (level, index, x, lo, hi))
        points.append((x, start_z - 0.5 + (WELD_LENGTH + 0.5) * t))
    if shape[0] == "straight" or shape[0] == "diagonal":
        (x0, z0), (x1, z1) = points[0], points[-1]
        yaw = math.degrees(math.atan2(x1 - x0, z1 - z0))
        length = math.hypot(x1 - x0, z1 - z0)
        return [prop("WeldSeam", "Seam%d_0" % index, (x0, 0, z0 - 0.02), (1, 1, length + 0.04), (0, yaw, 0))]
    for i in range(steps):
        (x0, z0), (x1, z1) = points[i], points[i + 1]
        dx, dz = x1 - x0, z1 - z0
        length = math.hypot(dx, dz)
        ux, uz = dx / length, dz / length
        yaw = math.degrees(math.atan2(dx, dz))
        pieces.append(prop("WeldSeam", "Seam%d_%d" % (index, i), (x0 - 0.02 * ux, 0, z0 - 0.02 * uz),
                           (1, 1, length + 0.04), (0, yaw, 0)))
    return pieces


def wall_seam(index, face_z, height, points):
    pieces = []
    for i in range(len(points) - 1):
        (x0, y0), (x1, y1) = points[i], points[i + 1]
        dx, dy = x1 - x0, y1 - y0
        length = math.hypot(dx, dy)
        ux, uy = dx / length, dy / length
        roll = -math.degrees(math.atan2(dx, dy))
        pieces.append(prop("WeldSeamWall", "WallSeam%d_%d" % (index, i), (x0 - 0.02 * ux, y0 - 0.02 * uy, face_z),
                           (1, length + 0.04, 1), (0, 0, roll)))
    return pieces


# --- money stretches -----------------------------------------------------------------------------

def money_stretch(rng, level, start, length, density, obstacles, patterns, road, singles, lo=-2.0, hi=2.0):
    """Note patterns along [start, start + length), obstacles with a line of notes in their lane
    before them, single notes in the gaps. Returns the number of notes laid."""
    notes = 0
    z = start + 3.0
    end = start + length - 4.0
    # Obstacles first: evenly through the stretch, alternating sides.
    blocked = []
    if obstacles:
        gap = (end - z) / (obstacles + 1)
        for k in range(obstacles):
            oz = z + gap * (k + 1)
            side = 1.2 if (k + level) % 2 == 0 else -1.2
            side = max(lo + 0.8, min(hi - 0.8, side))
            road["obstacles"].append((side, oz))
            road["patterns"].append(("line", side, oz - 10.0))
            notes += PATTERN_NOTES["line"]
            blocked.append((oz - 10.5, oz + 4.5))
    step = 10.0 / max(density, 0.1)
    k = 0
    while z < end:
        kind = patterns[k % len(patterns)]
        k += 1
        if any(a <= z <= b for a, b in blocked):
            # Beside an obstacle: a single note in the free lane.
            for a, b in blocked:
                if a <= z <= b:
                    z = b + 0.5
            continue
        if kind == "arc":
            x = 0.0
        elif kind == "zigzag":
            x = 0.0
        else:
            x = rng.choice([-2.0, -1.0, 0.0, 1.0, 2.0])
        x = max(lo, min(hi, x))
        if kind == "zigzag" and hi - lo < 2.5:
            kind = "line"
        road["patterns"].append((kind, x, z))
        notes += PATTERN_NOTES[kind]
        if rng.random() < 0.5:
            singles.append([r(max(lo, min(hi, -x if x else rng.choice([-1.0, 1.0])))), 0.3, r(z + PATTERN_LENGTH[kind] / 2)])
            notes += 1
        z += PATTERN_LENGTH[kind] + step
    return notes


# --- the level -----------------------------------------------------------------------------------

def services(gates, clamps, singles, tutorials):
    final = "@Road/FinalSection/Section/"
    items = [
        ("InGameMoneyManager", {"DollarPositionList": singles}),
        ("InGameTutorialManager", {"_tutorialList": tutorials} if tutorials else {}),
        ("InGameTouchManager", {}),
        ("InGameWeldManager", {}),
        ("InGameCharacterManager", {}),
        ("InGameUIManager", {}),
        ("InGameClampManager", {"ClampList": clamps + [final + "FinalClamp"], "_initClampValMin": -2.0,
                                "_initClampValMax": 2.0}),
        ("InGameCollectMoneyManager", {"_distLerpValue": 12.0}),
        ("InGameCameraManagers", {}),
        ("InGameGateManager", {"gates": gates}),
        ("InGameShowTextManager", {}),
        ("InGameFinalManager", {
            "_zeroFinalPoint": final + "FinalPoint", "_firstFinalPoint": final + "FinalPoint",
            "_secondfinalPoint": final + "FinalPoint", "_thirdfinalPoint": final + "FinalPoint",
            "_fourthfinalPoint": final + "FinalPoint", "BoxGeneral": final + "BoxGeneral",
            "BoxFourthEnd": final + "BoxFourthEnd",
            "_chestList": [final + "BoxGeneral/%d" % i for i in range(1, 7)],
            "_chestListFourthEnd": [final + "BoxFourthEnd/%d" % i for i in range(1, 7)],
            "_zeroLevelEnd": final + "ZeroEnd", "_firstLevelEnd": final + "FirstEnd",
            "_secondLevelEnd": final + "SecondEnd", "_thirdLevelEnd": final + "ThirdEnd",
            "_fourthLevelEnd": final + "FourthEnd", "ClampControllerForFinal": "@Road/FinalSection/Section",
            "FinalStartPosition": "@Road/FinalSection"}),
        ("InGameReadyToPlayManager", {"_finalPoint": "@/Road/FinalSection/Section/FinalPoint"}),
        ("InGameLoaderManager", {}),
        ("InGameSaveSystemManager", {}),
        ("InGameScoreBoardManager", {}),
    ]
    return {"name": "Services", "children": [
        {"name": name, "components": [dict({"type": name}, **fields)]} for name, fields in items]}


def clamp_zone(name, x, z, lo, hi, width=8, bars=0.0, theme=None):
    item = {"name": name, "tag": "ClampEnter", "position": [r(x), 0, r(z)],
            "components": [trigger((width, 3, 0.6)), {"type": "Clamp", "Max": hi, "Min": lo, "Collider": "@Road/" + name}]}
    if bars > 0:
        color = theme["clamp"] if theme else (1, 0.5, 0.1)
        item["children"] = [
            mesh("BarL", (lo - 0.55 - x, 0.3, bars / 2), (0.15, 0.6, bars), "Box", color, (0.3, 0.12, 0)),
            mesh("BarR", (hi + 0.55 - x, 0.3, bars / 2), (0.15, 0.6, bars), "Box", color, (0.3, 0.12, 0)),
        ]
    return item


def build(level, design):
    rng = random.Random(level * 7919)
    theme = THEMES[design["theme"]]
    road = {"patterns": [], "obstacles": []}
    items = []          # road objects other than notes and obstacles
    singles = []
    gates, clamps = [], []
    z = 0.0
    notes_since_gate = 0
    gate_notes = []
    weld_index = 0
    lo, hi = -2.0, 2.0  # the limits in force, for laying notes and seams
    for block in design["road"]:
        kind = block[0]
        if kind == "money":  # ("money", length, density, obstacles, patterns, gate?)
            _, length, density, obstacles, patterns = block[:5]
            gate = block[5] if len(block) > 5 else True
            notes_since_gate += money_stretch(rng, level, z, length, density, obstacles, patterns, road, singles, lo, hi)
            z += length
            if gate:
                gates.append("@Road/Gate%d" % (len(gates) + 1))
                items.append(prop("StatGate", "Gate%d" % len(gates), (0, 0, z)))
                gate_notes.append(notes_since_gate)
                notes_since_gate = 0
                z += GATE_TO_WELD
        elif kind == "weld":  # ("weld", seam shape)
            weld_index += 1
            items.append(prop("WeldGate", "WeldGate%d" % weld_index, (0, 0, z)))
            items.append(prop("WeldFloor", "WeldFloor%d" % weld_index, (0, 0, z - 0.5), (1, 1, WELD_LENGTH + 0.5)))
            items.extend(floor_seam(level, weld_index, z, block[1], lo, hi))
            z += WELD_LENGTH
            items.append(prop("ShootGate", "ShootGate%d" % weld_index, (0, 0, z)))
            z += 3.0
        elif kind == "clamp":  # ("clamp", min, max, bar length): limits from here on
            _, lo, hi, bars = block
            name = "Clamp%d" % (len(clamps) + 1)
            clamps.append("@Road/" + name)
            items.append(clamp_zone(name, 0, z, lo, hi, bars=bars, theme=theme))
            z += 1.0
        else:
            raise ValueError("level %d: unknown block %r" % (level, block))

    ending = design["ending"]
    ground_end = z + 12.0
    if ending[0] == "floor":
        final_z = z + 12.0
        road["patterns"].append(("arc", 0.0, z + 3.0))
        items.append({"name": "FinalSection", "position": [0, 0, r(final_z)], "children": [
            {"name": "FinalTrigger", "tag": "Final", "position": [0, 0, 0], "components": [trigger()],
             "children": [mesh("Line", (0, 0.1, 0), (8, 1, 0.6), "Plane", (1, 0.85, 0.2), (0.4, 0.3, 0))]},
            {"prefab": "Assets/Props/FinalSection.prefab", "name": "Section"}]})
        ground_end = final_z
    elif ending[0] == "wall":  # ("wall", height, [(x, y), ...] seam points)
        _, height, points = ending
        weld_index += 1
        gate_z = z + 10.0
        face = gate_z + 0.6
        items.append(prop("WeldGateVertical", "WeldGate%d" % weld_index, (0, 0, gate_z)))
        items.append(prop("WeldWall", "WeldWall%d" % weld_index, (0, 0, face), (1, height, 1)))
        for x, _y in points:
            if not (lo - HAND_OFFSET + 0.25 - 0.001 <= x <= hi - HAND_OFFSET - 0.25 + 0.001):
                raise ValueError("level %d: wall seam x %.2f outside the limits" % (level, x))
        items.extend(wall_seam(weld_index, face, height, points))
        top = height - 0.08
        items.append({"name": "FinalSection", "position": [0, r(top), r(face + 1.0)], "children": [
            {"name": "FinalTrigger", "tag": "Final", "position": [0, 0.08, -1.0],
             "components": [trigger((8, 2, 5), (0, 2.6, 0.5))]},
            {"prefab": "Assets/Props/FinalSection.prefab", "name": "Section"}]})
        items.append(mesh("DeckBlock", (0, top / 2, face + 1.0 + 50.15), (8, top, 101.7), "Box", theme["wall"]))
        ground_end = face
    elif ending[0] == "fork":  # ("fork",): two lanes to two finals
        fork_z = z + 6.0
        items.append({"name": "Fork", "tag": "SeparateRoad", "position": [0, 0, r(fork_z)], "components": [
            trigger(), {"type": "SeparateRoad",
                        "RightPoints": ["@Road/Fork/Right0", "@Road/Fork/Right1", "@Road/Fork/Right2"],
                        "LeftPoints": ["@Road/Fork/Left0", "@Road/Fork/Left1", "@Road/Fork/Left2"],
                        "_overrideStandardFinalMinRight": 2.0, "_overrideStandardFinalMaxRight": 6.0,
                        "_finalPositionRight": "@Road/Fork/FinalRight",
                        "_overrideStandardFinalMinLeft": -6.0, "_overrideStandardFinalMaxLeft": -2.0,
                        "_finalPositionLeft": "@Road/Fork/FinalLeft", "_collider": "@Road/Fork"}],
            "children": [
                {"name": "Left0", "position": [-1.5, 0, 4]}, {"name": "Left1", "position": [-4, 0, 9]},
                {"name": "Left2", "position": [-4, 0, 13]}, {"name": "Right0", "position": [1.5, 0, 4]},
                {"name": "Right1", "position": [4, 0, 9]}, {"name": "Right2", "position": [4, 0, 13]},
                {"name": "FinalLeft", "position": [-4, 0, 23]}, {"name": "FinalRight", "position": [4, 0, 23]},
                mesh("Line", (0, 0.1, 0), (8, 1, 0.6), "Plane", (0.3, 0.8, 1), (0.1, 0.25, 0.35)),
                {"name": "SignL", "position": [-2.5, 3, 2], "components": [{"type": "WorldText", "text": "< LEFT FINAL", "fontSize": 44}]},
                {"name": "SignR", "position": [2.5, 3, 2], "components": [{"type": "WorldText", "text": "RIGHT FINAL >", "fontSize": 44}]},
            ]})
        wide_start = fork_z
        items.append(mesh("ForkGround", (0, -0.5, wide_start + 65.5), (16, 1, 131), "Box", theme["ground"]))
        items.append(mesh("ForkRailL", (-8.25, 0.25, wide_start + 65.5), (0.5, 0.5, 131), "Box", theme["rail"], theme.get("glow")))
        items.append(mesh("ForkRailR", (8.25, 0.25, wide_start + 65.5), (0.5, 0.5, 131), "Box", theme["rail"], theme.get("glow")))
        items.append(mesh("ForkDivider", (0, 0.3, wide_start + 68.5), (0.8, 0.6, 125), "Box", (0.9, 0.9, 0.95), (0.2, 0.2, 0.2)))
        for name, x, a, b in (("ClampLeft", -4, -6.0, -2.0), ("ClampRight", 4, 2.0, 6.0)):
            clamps.append("@Road/" + name)
            items.append(clamp_zone(name, x, fork_z + 11.0, a, b, width=7))
        items.append({"name": "FinalSection", "position": [0, 0, r(fork_z + 23.0)], "children": [
            {"name": "FinalTrigger", "tag": "Final", "position": [0, 0, 0], "components": [trigger()]},
            {"prefab": "Assets/Props/FinalSection.prefab", "name": "Section"}]})
        ground_end = fork_z
    else:
        raise ValueError("level %d: unknown ending %r" % (level, ending))

    # The road under it all, in the theme's colours.
    road_items = [
        mesh("Ground", (0, -0.5, ground_end / 2), (8, 1, ground_end), "Box", theme["ground"]),
        mesh("RailL", (-4.25, 0.25, ground_end / 2), (0.5, 0.5, ground_end), "Box", theme["rail"], theme.get("glow")),
        mesh("RailR", (4.25, 0.25, ground_end / 2), (0.5, 0.5, ground_end), "Box", theme["rail"], theme.get("glow")),
    ]
    for i in range(int(ground_end // 12)):
        road_items.append(mesh("Stripe%d" % i, (0, 0.01, 6 + 12 * i), (0.3, 1, 4), "Plane", theme["stripe"]))
    for i, (kind, x, pz) in enumerate(road["patterns"]):
        road_items.append(prop(PATTERN_PREFAB[kind], "Notes%d" % (i + 1), (x, 0, pz)))
    for i, (x, oz) in enumerate(road["obstacles"]):
        road_items.append(prop("Obstacle", "Obstacle%d" % (i + 1), (x, 0, oz)))
    road_items.extend(items)

    tutorials = []
    children_after = []
    if design.get("lesson"):
        text, until_z = design["lesson"]
        tutorials = ["@Tutorials/Lesson:Tutorial"]
        road_items.append({"name": "TutorialZoneLesson", "position": [0, 0, until_z],
                           "components": [trigger(), {"type": "TutorialFinishZone", "Key": "Lesson"}]})
        children_after.append({"name": "Tutorials", "children": [
            {"name": "Lesson", "components": [{"type": "Tutorial", "UniqueKey": "Lesson", "_explain": text}]}]})

    if not gates:
        raise ValueError("level %d: a level needs at least one stat gate" % level)
    env = {"type": "Environment", "skyColor": list(theme["sky"])}
    if "light" in theme:
        env["lightColor"] = list(theme["light"])
    doc = {"name": "Level%d" % level, "components": [{"type": "Level"}], "children": [
        services(gates, clamps, singles, tutorials),
        {"name": "Environment", "components": [env]},
        {"name": "Road", "children": road_items},
        {"prefab": "Assets/Props/Character.prefab", "position": [0, 0, 2], "name": "Character"},
        {"prefab": "Assets/Props/CameraRig.prefab"},
    ] + children_after}
    return doc, gate_notes, ground_end


def main(argv):
    wanted = [int(a) for a in argv] or sorted(DESIGNS)
    for level in wanted:
        doc, gate_notes, length = build(level, DESIGNS[level])
        path = os.path.join(LEVELS, "%d.json" % level)
        with open(path, "w") as out:
            json.dump(doc, out, indent=1)
            out.write("\n")
        print("level %2d: %5.0f m, notes before each gate %s" % (level, length, gate_notes))


if __name__ == "__main__":
    main(sys.argv[1:])
