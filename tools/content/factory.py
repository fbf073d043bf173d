"""The factory: a walled works site between a loading bay (south, -z) and a rail yard (north, +z).

Three lanes run from the bay to the yard: the hall floor (machines, pillars, crates), the
catwalk along the hall's west wall (stairs up at both ends) and the cooling basin east of the
hall (ramps over its wall, waist-deep water inside). Everything is low-poly boxes and cylinders
with the shared procedural textures; the physic material names drive the footstep sounds.

`factory(width, length)` builds the place for any site of at least 56 x 80 m; `plan(width,
length)` gives the points other content needs (spawn areas, lane waypoints). Metres, y up,
ground top at y = 0.
"""

import math

CATWALK_HEIGHT = 4.0
STEP_RISE = 0.25
STEP_TREAD = 0.4
BASIN_WALL = 1.2
WATER_DEPTH = 0.9
HALL_HEIGHT = 8.0

CONCRETE = [0.62, 0.62, 0.6, 1]
STEEL = [0.45, 0.48, 0.52, 1]
RUST = [0.55, 0.33, 0.22, 1]
YELLOW = [0.85, 0.68, 0.12, 1]
GREEN = [0.25, 0.42, 0.3, 1]
BLUE = [0.2, 0.32, 0.55, 1]
RED = [0.6, 0.18, 0.15, 1]
LAMP = [1.0, 0.95, 0.8, 1]


def _r(v):
    return [round(float(x), 3) for x in v]


# Metres one repeat of each texture covers on a face.
TILE = {"bricks": 2.0, "concrete": 4.0, "metal": 2.5, "wood": 1.2, "noise": 3.0}


def texture_scale(size, texture):
    """Repeats across a box's faces (each face maps the texture once): sized by its two largest
    extents, so a long wall shows bricks of the same size as a short one."""
    tile = TILE.get(texture, 2.0)
    sx, sy, sz = size
    thinnest = min(range(3), key=lambda i: size[i])
    u, v = {0: (sz, sy), 1: (sx, sz), 2: (sx, sy)}[thinnest]
    return [round(max(u / tile, 1), 2), round(max(v / tile, 1), 2)]


def box(name, pos, size, color=None, texture=None, material=None, rot=None, solid=True, casts=True):
    """A box; `solid` adds its collider (decoration high up stays without one); a piece lying flat
    on the ground has nothing under it to shade and is built with `casts=False`."""
    renderer = {"type": "MeshRenderer", "color": color or CONCRETE}
    if not casts:
        renderer["castShadows"] = False
    if texture:
        renderer["texture"] = texture
        renderer["textureScale"] = texture_scale(size, texture)
    comps = [{"type": "MeshFilter", "shape": "Box", "size": _r(size)}, renderer]
    if solid:
        comps.append({"type": "BoxCollider", "size": _r(size), **({"sharedMaterial": material} if material else {})})
    o = {"name": name, "position": _r(pos), "components": comps}
    if rot:
        o["rotation"] = _r(rot)
    return o


def cylinder(name, pos, radius, height, color, rot=None, solid=False, texture=None):
    comps = [{"type": "MeshFilter", "shape": "Cylinder", "radius": radius, "height": height, "segments": 12},
             {"type": "MeshRenderer", "color": color, **({"texture": texture} if texture else {})}]
    if solid:  # stands upright: a box of its footprint is close enough to bump into
        comps.append({"type": "BoxCollider", "size": _r((radius * 1.8, height, radius * 1.8))})
    o = {"name": name, "position": _r(pos), "components": comps}
    if rot:
        o["rotation"] = _r(rot)
    return o


def lamp(name, pos, size=(1.4, 0.12, 0.4)):
    """A light fitting: an unlit bright panel (the sun is the only real light)."""
    return {"name": name, "position": _r(pos), "components": [
        {"type": "MeshFilter", "shape": "Box", "size": _r(size)},
        {"type": "MeshRenderer", "color": LAMP, "unlit": True, "castShadows": False}]}


def group(name, children, pos=(0, 0, 0)):
    return {"name": name, "position": _r(pos), "children": children}


def plan(width=64.0, length=100.0):
    """Where things are, for the scene around the factory and for the tests."""
    hw, hl = width / 2, length / 2
    hall = {"x0": -hw + 2, "x1": hw * 0.2, "z0": -hl + 26, "z1": hl - 26}
    catwalk_x = hall["x0"] + 1.7  # its deck meets the inner face of the west wall
    floor_x = (hall["x0"] + 5 + hall["x1"]) / 2
    basin = {"x0": hall["x1"] + 6, "x1": hw - 6, "z0": hall["z0"] + 8, "z1": hall["z1"] - 8}
    basin_x = (basin["x0"] + basin["x1"]) / 2
    bay = [0.0, 0.0, -hl + 12]
    yard = [0.0, 0.0, hl - 12]
    stairs_run = CATWALK_HEIGHT / STEP_RISE * STEP_TREAD
    deck_z0 = hall["z0"] + 2 + stairs_run
    deck_z1 = hall["z1"] - 2 - stairs_run
    lanes = {
        "floor": [[floor_x, 0, hall["z0"] - 3], [floor_x, 0, hall["z0"] + 6], [floor_x, 0, 0],
                  [floor_x, 0, hall["z1"] - 6], [floor_x, 0, hall["z1"] + 3]],
        "catwalk": [[catwalk_x, 0, hall["z0"] + 1], [catwalk_x, CATWALK_HEIGHT, deck_z0 + 2],
                    [catwalk_x, CATWALK_HEIGHT, 0], [catwalk_x, CATWALK_HEIGHT, deck_z1 - 2],
                    [catwalk_x, 0, hall["z1"] - 1]],
        "basin": [[basin_x, 0, basin["z0"] - 5], [basin_x, 0, basin["z0"] + 5], [basin_x, 0, 0],
                  [basin_x, 0, basin["z1"] - 5], [basin_x, 0, basin["z1"] + 5]],
    }
    return {"width": width, "length": length, "hall": hall, "basin": basin, "bay": bay, "yard": yard,
            "catwalk_x": catwalk_x, "floor_x": floor_x, "basin_x": basin_x, "deck_z": (deck_z0, deck_z1),
            "lanes": lanes}


def _site(p):
    hw, hl = p["width"] / 2, p["length"] / 2
    parts = [box("Yard", (0, 0.025, 0), (p["width"], 0.05, p["length"]), color=[0.5, 0.5, 0.48, 1],
                 texture="concrete", material="Concrete")]
    h = 3.5  # the perimeter wall keeps everyone on the site
    for name, pos, size in (("WallSouth", (0, h / 2, -hl - 0.3), (p["width"] + 1.2, h, 0.6)),
                            ("WallNorth", (0, h / 2, hl + 0.3), (p["width"] + 1.2, h, 0.6)),
                            ("WallWest", (-hw - 0.3, h / 2, 0), (0.6, h, p["length"])),
                            ("WallEast", (hw + 0.3, h / 2, 0), (0.6, h, p["length"]))):
        parts.append(box(name, pos, size, color=[0.58, 0.5, 0.45, 1], texture="bricks", material="Concrete"))
    # Floodlight masts at the corners of the bay and the yard.
    for i, (x, z) in enumerate(((-hw + 2, -hl + 2), (hw - 2, -hl + 2), (-hw + 2, hl - 2), (hw - 2, hl - 2))):
        parts.append(box(f"Mast{i + 1}", (x, 5, z), (0.3, 10, 0.3), color=STEEL, texture="metal", material="Metal"))
        parts.append(lamp(f"Floodlight{i + 1}", (x, 10.1, z), (1.6, 0.5, 0.8)))
    return group("Site", parts)


def _container(name, pos, color, along_x=True, stack=1):
    size = (6.0, 2.6, 2.4) if along_x else (2.4, 2.6, 6.0)
    parts = []
    for level in range(stack):
        parts.append(box(f"{name}_{level + 1}", (pos[0], 1.3 + 2.6 * level, pos[2]), size, color=color,
                         texture="metal", material="Metal"))
    return parts


def _crate_stack(name, x, z, n=2):
    parts = []
    for i in range(n):
        s = 1.2 if i == 0 else 1.0
        parts.append(box(f"{name}_{i + 1}", (x + 0.1 * i, (1.2 if i else 0) + s / 2, z - 0.1 * i), (s, s, s),
                         color=[0.62, 0.48, 0.3, 1], texture="wood", material="Wood"))
    return parts


def _bay(p):
    hw, hl = p["width"] / 2, p["length"] / 2
    dock_h = 1.2
    parts = [box("Dock", (0, dock_h / 2, -hl + 1.5), (p["width"] - 8, dock_h, 3), color=CONCRETE,
                 texture="concrete", material="Concrete"),
             box("DockEdge", (0, dock_h + 0.05, -hl + 3.05), (p["width"] - 8, 0.1, 0.1), color=YELLOW, solid=False)]
    # Dock doors in the south wall: shutters with a lamp over each.
    for i, x in enumerate((-18, -6, 6, 18)):
        parts.append(box(f"Shutter{i + 1}", (x, dock_h + 1.75, -hl + 0.05), (4, 3.5, 0.1), color=[0.5, 0.55, 0.6, 1],
                         texture="metal", solid=False))
        parts.append(lamp(f"DockLamp{i + 1}", (x, dock_h + 3.9, -hl + 0.4), (0.8, 0.15, 0.5)))
    # A trailer backed up to the dock on each side, clear of the spawn area.
    for i, x in enumerate((-hw + 6, hw - 6)):
        parts.append(box(f"Trailer{i + 1}", (x, 2.0, -hl + 9), (2.6, 2.8, 10), color=[0.8, 0.8, 0.82, 1],
                         texture="metal", material="Metal"))
        parts.append(box(f"TrailerChassis{i + 1}", (x, 0.3, -hl + 9), (2.2, 0.6, 9), color=[0.15, 0.15, 0.15, 1],
                         solid=False))
    parts += _container("BayContainerW", (-hw + 7, 0, -hl + 20), BLUE, along_x=False)
    parts += _container("BayContainerE", (hw - 7, 0, -hl + 20), RED, along_x=False, stack=2)
    # Pallets and crates to duck behind, and concrete barriers at the bay's mouth.
    for i, (x, z) in enumerate(((-15, -hl + 16), (15, -hl + 17), (-17, -hl + 8), (16, -hl + 7))):
        parts += _crate_stack(f"BayCrates{i + 1}", x, z, 2 if i % 2 == 0 else 1)
    for i, x in enumerate((-20, -12, 12, 20)):
        parts.append(box(f"Barrier{i + 1}", (x, 0.5, -hl + 24), (3, 1.0, 0.6), color=[0.7, 0.7, 0.66, 1],
                         texture="concrete", material="Concrete"))
    # A forklift: body, mast and forks.
    fx, fz = -18, -hl + 13
    parts += [box("ForkliftBody", (fx, 0.8, fz), (1.2, 1.2, 2.2), color=YELLOW, material="Metal"),
              box("ForkliftMast", (fx, 1.6, fz + 1.2), (1.0, 2.8, 0.15), color=[0.2, 0.2, 0.2, 1], solid=False),
              box("ForkliftCage", (fx, 2.0, fz - 0.2), (1.1, 0.08, 1.4), color=[0.2, 0.2, 0.2, 1], solid=False)]
    return group("LoadingBay", parts)


def _rails(name, z, x0, x1):
    parts = [box(f"{name}Ballast", ((x0 + x1) / 2, 0.06, z), (x1 - x0, 0.12, 3.2), color=[0.42, 0.4, 0.38, 1],
                 texture="noise", material="Concrete")]
    for side in (-0.72, 0.72):
        parts.append(box(f"{name}Rail{'L' if side < 0 else 'R'}", ((x0 + x1) / 2, 0.2, z + side), (x1 - x0, 0.16, 0.1),
                         color=[0.35, 0.33, 0.32, 1], texture="metal", material="Metal"))
    for i, x in enumerate(range(int(x0) + 1, int(x1), 3)):
        parts.append(box(f"{name}Sleeper{i + 1}", (x, 0.14, z), (0.3, 0.05, 2.4), color=[0.35, 0.27, 0.2, 1], solid=False))
    return parts


def _yard(p):
    hw, hl = p["width"] / 2, p["length"] / 2
    parts = []
    for i, z in enumerate((hl - 16, hl - 10, hl - 4)):
        parts += _rails(f"Track{i + 1}", z, -hw + 1, hw - 1)
    # Box wagons standing on the outer tracks, clear of the spawn area in the middle.
    for i, (x, z, color) in enumerate(((-hw + 9, hl - 16, RUST), (hw - 10, hl - 10, [0.3, 0.35, 0.45, 1]),
                                       (-hw + 10, hl - 4, GREEN))):
        parts.append(box(f"Wagon{i + 1}", (x, 2.1, z), (12, 3.0, 2.9), color=color, texture="metal", material="Metal"))
        parts.append(box(f"WagonRoof{i + 1}", (x, 3.65, z), (12.2, 0.1, 3.1), color=[0.3, 0.3, 0.3, 1], solid=False))
    for i, x in enumerate((-hw + 1.5, hw - 1.5)):
        parts.append(box(f"BufferStop{i + 1}", (x, 0.6, hl - 10), (0.6, 1.2, 2.2), color=RED, material="Metal"))
    # Containers and a signal box at the yard's mouth, facing the hall.
    parts += _container("YardContainerW", (-16, 0, hl - 23), [0.6, 0.4, 0.15, 1])
    parts += _container("YardContainerE", (15, 0, hl - 24), BLUE, stack=2)
    parts += [box("SignalBox", (hw - 5, 1.6, hl - 22), (4, 3.2, 3), color=[0.6, 0.55, 0.45, 1], texture="bricks",
                  material="Concrete"),
              box("SignalBoxRoof", (hw - 5, 3.3, hl - 22), (4.4, 0.2, 3.4), color=[0.25, 0.25, 0.28, 1], solid=False)]
    for i, (x, z) in enumerate(((-6, hl - 22), (7, hl - 21), (3, hl - 22.5))):
        parts += _crate_stack(f"YardCrates{i + 1}", x, z, 1 + i % 2)
    return group("RailYard", parts)


def _stairs(name, x, z_start, direction, width):
    """Steps up to the catwalk from z_start, rising toward `direction` (+1 north, -1 south)."""
    steps = int(round(CATWALK_HEIGHT / STEP_RISE))
    parts = []
    for i in range(steps):
        top = STEP_RISE * (i + 1)
        z = z_start + direction * (STEP_TREAD * i + STEP_TREAD / 2)
        parts.append(box(f"{name}Step{i + 1}", (x, top / 2, z), (width, top, STEP_TREAD), color=STEEL,
                         texture="metal", material="Metal"))
    run = steps * STEP_TREAD
    for side in (-1, 1):  # hand rails up the flight
        rail_x = x + side * (width / 2 + 0.05)
        mid_z = z_start + direction * run / 2
        angle = math.degrees(math.atan2(CATWALK_HEIGHT, run))
        parts.append(box(f"{name}Handrail{'W' if side < 0 else 'E'}", (rail_x, CATWALK_HEIGHT / 2 + 1.0, mid_z),
                         (0.06, 0.06, math.hypot(run, CATWALK_HEIGHT)), color=YELLOW, rot=(-direction * angle, 0, 0),
                         solid=False))
    return parts


def _catwalk(p):
    h = p["hall"]
    x = p["catwalk_x"]
    width = 3.0
    z0, z1 = p["deck_z"]
    parts = [box("Deck", (x, CATWALK_HEIGHT - 0.1, (z0 + z1) / 2), (width, 0.2, z1 - z0), color=STEEL,
                 texture="metal", material="Metal")]
    parts += _stairs("South", x, h["z0"] + 2, 1, width)
    parts += _stairs("North", x, h["z1"] - 2, -1, width)
    # Railings on both sides of the deck: rails and posts to see, one collider each to keep
    # walkers on the deck.
    length = z1 - z0
    for side in (-1, 1):
        rx = x + side * (width / 2 - 0.03)
        tag = "W" if side < 0 else "E"
        parts.append({"name": f"Railing{tag}", "position": _r((rx, CATWALK_HEIGHT + 0.55, (z0 + z1) / 2)),
                      "components": [{"type": "BoxCollider", "size": _r((0.06, 1.1, length)),
                                      "sharedMaterial": "Metal"}]})
        for level, y in (("Top", 1.05), ("Mid", 0.55), ("Kick", 0.08)):
            parts.append(box(f"Rail{tag}{level}", (rx, CATWALK_HEIGHT + y, (z0 + z1) / 2),
                             (0.06, 0.16 if level == "Kick" else 0.06, length), color=YELLOW, solid=False))
        for i in range(int(length // 1.5) + 1):
            parts.append(box(f"Rail{tag}Post{i + 1}", (rx, CATWALK_HEIGHT + 0.55, z0 + min(1.5 * i, length)),
                             (0.06, 1.1, 0.06), color=YELLOW, solid=False))
    # Posts from the floor to the deck, along the hall side only (the wall carries the other).
    n = int((z1 - z0) // 6)
    for i in range(n + 1):
        z = z0 + (z1 - z0) * i / max(n, 1)
        parts.append(box(f"Post{i + 1}", (x + width / 2 - 0.2, (CATWALK_HEIGHT - 0.2) / 2, z),
                         (0.25, CATWALK_HEIGHT - 0.2, 0.25), color=STEEL, material="Metal"))
    # Lamps along the catwalk, on the wall.
    for i in range(3):
        z = z0 + (z1 - z0) * (i + 0.5) / 3
        parts.append(lamp(f"CatwalkLamp{i + 1}", (h["x0"] + 0.35, CATWALK_HEIGHT + 2.2, z), (0.1, 0.3, 1.0)))
    return group("Catwalk", parts)


def _machine(name, x, z, color, long_axis_z=True):
    sx, sz = (2.4, 4.0) if long_axis_z else (4.0, 2.4)
    return [box(f"{name}Base", (x, 0.6, z), (sx, 1.2, sz), color=[0.3, 0.32, 0.34, 1], texture="metal",
                material="Metal"),
            box(f"{name}Body", (x, 1.6, z), (sx * 0.7, 0.8, sz * 0.8), color=color, material="Metal"),
            box(f"{name}Motor", (x, 2.35, z - 0.8 if long_axis_z else z), (0.9, 0.7, 0.9), color=[0.2, 0.25, 0.2, 1],
                material="Metal"),
            cylinder(f"{name}Flywheel", (x + sx / 2 + 0.1, 1.6, z + 0.8), 0.6, 0.2, [0.25, 0.25, 0.27, 1],
                     rot=(0, 0, 90))]


def _hall(p):
    h = p["hall"]
    x0, x1, z0, z1 = h["x0"], h["x1"], h["z0"], h["z1"]
    t = 0.4
    wall = dict(color=[0.66, 0.6, 0.52, 1], texture="bricks", material="Concrete")
    length = z1 - z0
    parts = [box("Floor", ((x0 + x1) / 2, 0.06, (z0 + z1) / 2), (x1 - x0, 0.02, length), color=[0.5, 0.5, 0.52, 1],
                 texture="concrete", material="Concrete", casts=False),
             box("WallWest", (x0, HALL_HEIGHT / 2, (z0 + z1) / 2), (t, HALL_HEIGHT, length), **wall)]
    # The east wall has a side door onto the road in its middle.
    door = 4.0
    seg = (length - door) / 2
    parts += [box("WallEastS", (x1, HALL_HEIGHT / 2, z0 + seg / 2), (t, HALL_HEIGHT, seg), **wall),
              box("WallEastN", (x1, HALL_HEIGHT / 2, z1 - seg / 2), (t, HALL_HEIGHT, seg), **wall),
              box("WallEastLintel", (x1, (HALL_HEIGHT + 3.5) / 2, 0), (t, HALL_HEIGHT - 3.5, door), **wall)]
    # A band of windows high on both long walls, seen from inside and out.
    for side, wx in (("W", x0), ("E", x1)):
        for i in range(int(length // 4)):
            z = z0 + 2 + 4 * i
            if side == "E" and abs(z) < door / 2 + 1.5:
                continue
            for face in (-1, 1):
                parts.append(box(f"Window{side}{i + 1}{'o' if face < 0 else 'i'}", (wx + face * (t / 2 + 0.01), 6.2, z),
                                 (0.02, 1.4, 2.6), color=[0.55, 0.7, 0.8, 1], solid=False))
    # End walls: a door for the catwalk stairs and a wide one for the floor.
    cat0, cat1 = x0 + 0.5, x0 + 4.5
    fl0, fl1 = p["floor_x"] - 6, p["floor_x"] + 6
    for end, z in (("South", z0), ("North", z1)):
        for i, (a, b) in enumerate(((x0, cat0), (cat1, fl0), (fl1, x1))):
            parts.append(box(f"Wall{end}{i + 1}", ((a + b) / 2, HALL_HEIGHT / 2, z), (b - a, HALL_HEIGHT, t), **wall))
        parts.append(box(f"Wall{end}Lintel", ((cat0 + fl1) / 2, (HALL_HEIGHT + 5.5) / 2, z),
                         (fl1 - cat0, HALL_HEIGHT - 5.5, t), **wall))
        parts.append(box(f"Door{end}Stripe", ((fl0 + fl1) / 2, 5.4, z - 0.25 if end == "South" else z + 0.25),
                         (fl1 - fl0, 0.2, 0.1), color=YELLOW, solid=False))
    # Columns in two rows, a sawtooth roof with skylights, lamps and a travelling crane.
    cols = [x0 + 6, x1 - 2.5]
    nz = int(length // 8)
    for r, cx in enumerate(cols):
        for i in range(1, nz):
            z = z0 + length * i / nz
            parts.append(box(f"Column{r + 1}_{i}", (cx, HALL_HEIGHT / 2, z), (0.5, HALL_HEIGHT, 0.5), color=STEEL,
                             texture="metal", material="Metal"))
    for i in range(int(length // 6)):
        z = z0 + 3 + 6 * i
        parts.append(box(f"Roof{i + 1}", ((x0 + x1) / 2, HALL_HEIGHT + 0.9, z - 0.8), (x1 - x0 + 0.6, 0.2, 4.6),
                         color=[0.35, 0.36, 0.38, 1], rot=(-20, 0, 0), solid=False))
        parts.append(lamp(f"HallLamp{i + 1}a", ((x0 + x1) / 2 - 6, HALL_HEIGHT - 1.2, z)))
        parts.append(lamp(f"HallLamp{i + 1}b", ((x0 + x1) / 2 + 6, HALL_HEIGHT - 1.2, z)))
    for side, x in (("W", x0 + 0.6), ("E", x1 - 0.6)):
        parts.append(box(f"CraneRail{side}", (x, HALL_HEIGHT - 0.6, (z0 + z1) / 2), (0.4, 0.4, length), color=STEEL,
                         solid=False))
    parts += [box("CraneBridge", ((x0 + x1) / 2, HALL_HEIGHT - 0.9, z0 + length * 0.62), (x1 - x0 - 1, 0.6, 1.0),
                  color=YELLOW, solid=False),
              box("CraneHoist", (p["floor_x"] + 3, HALL_HEIGHT - 1.6, z0 + length * 0.62), (1.0, 0.8, 1.2),
                  color=[0.2, 0.2, 0.2, 1], solid=False),
              box("CraneHook", (p["floor_x"] + 3, HALL_HEIGHT - 3.2, z0 + length * 0.62), (0.05, 2.4, 0.05),
                  color=[0.2, 0.2, 0.2, 1], solid=False)]
    # The floor lane: machines staggered either side of its middle, crates and a conveyor.
    fx = p["floor_x"]
    colors = [GREEN, BLUE, [0.55, 0.45, 0.2, 1], GREEN]
    for i in range(4):
        z = z0 + length * (i + 0.5) / 4
        side = -1 if i % 2 == 0 else 1
        parts += _machine(f"Machine{i + 1}", fx + side * 6.5, z, colors[i])
    for i, (dx, f) in enumerate(((2.0, 0.3), (-2.5, 0.55), (1.5, 0.8))):
        parts += _crate_stack(f"HallCrates{i + 1}", fx + dx, z0 + length * f, 1 + i % 2)
    for i in range(3):  # a conveyor in pieces, with gaps to cross
        z = z0 + length * (0.2 + 0.3 * i)
        parts += [box(f"Conveyor{i + 1}", (x1 - 5.5, 0.5, z), (1.4, 1.0, 6), color=[0.25, 0.25, 0.27, 1],
                      texture="metal", material="Metal"),
                  box(f"ConveyorBelt{i + 1}", (x1 - 5.5, 1.02, z), (1.2, 0.04, 6), color=[0.1, 0.1, 0.1, 1], solid=False)]
    parts += _container("HallContainer", (fx + 2.5, 0, z0 + length * 0.35), RED, along_x=False)
    return group("Hall", parts)


def _basin(p):
    b = p["basin"]
    x0, x1, z0, z1 = b["x0"], b["x1"], b["z0"], b["z1"]
    t = 0.4
    cx = p["basin_x"]
    wall = dict(color=[0.6, 0.6, 0.58, 1], texture="concrete", material="Concrete")
    ramp_w = 3.0
    parts = [box("WallWest", (x0, BASIN_WALL / 2, (z0 + z1) / 2), (t, BASIN_WALL, z1 - z0), **wall),
             box("WallEast", (x1, BASIN_WALL / 2, (z0 + z1) / 2), (t, BASIN_WALL, z1 - z0), **wall)]
    # The end walls are crossed by ramps in their middle.
    for end, z in (("South", z0), ("North", z1)):
        for i, (a, b2) in enumerate(((x0, cx - ramp_w / 2), (cx + ramp_w / 2, x1))):
            parts.append(box(f"Wall{end}{i + 1}", ((a + b2) / 2, BASIN_WALL / 2, z), (b2 - a, BASIN_WALL, t), **wall))
        out = -1 if end == "South" else 1  # the outside is toward the bay or the yard
        parts.append(box(f"Landing{end}", (cx, BASIN_WALL / 2, z), (ramp_w, BASIN_WALL, 1.6), **wall))
        angle = 20.0
        run = BASIN_WALL / math.tan(math.radians(angle))
        for side, sign in (("Outer", out), ("Inner", -out)):
            mid_z = z + sign * (0.8 + run / 2)
            thick = 0.3
            plank = math.hypot(run, BASIN_WALL)
            y = BASIN_WALL / 2 - thick / 2 * math.cos(math.radians(angle))
            # Rising toward the landing: the plank's high end points back at the wall.
            parts.append(box(f"Ramp{end}{side}", (cx, y, mid_z), (ramp_w, thick, plank), color=[0.55, 0.55, 0.5, 1],
                             texture="concrete", material="Concrete", rot=(sign * angle, 0, 0)))
    # Waist-deep water: a swim volume and its surface.
    inner = (x1 - x0 - t, z1 - z0 - t)
    parts.append({"name": "Water", "position": _r((cx, WATER_DEPTH / 2, (z0 + z1) / 2)), "components": [
        {"type": "BoxCollider", "size": _r((inner[0], WATER_DEPTH, inner[1])), "isTrigger": True},
        {"type": "Marking", "markItem": "Water"}]})
    parts.append({"name": "WaterSurface", "position": _r((cx, WATER_DEPTH, (z0 + z1) / 2)), "components": [
        {"type": "MeshFilter", "shape": "Plane", "size": _r((inner[0], 0, inner[1]))},
        {"type": "MeshRenderer", "color": [0.25, 0.45, 0.5, 1], "texture": "water", "textureScale": [0.2, 0.2],
         "castShadows": False}]})
    # Cooling pipes along the east wall, spray headers across, a pump house and a tower.
    for i, y in enumerate((1.8, 2.4)):
        parts.append(cylinder(f"Pipe{i + 1}", (x1 + 0.6, y, (z0 + z1) / 2), 0.25, z1 - z0, STEEL, rot=(90, 0, 0)))
    for i in range(4):
        z = z0 + (z1 - z0) * (i + 0.5) / 4
        parts.append(cylinder(f"Header{i + 1}", (cx, 2.8, z), 0.12, x1 - x0, [0.4, 0.5, 0.55, 1], rot=(0, 0, 90)))
    for i, x in enumerate((x0, x1)):
        for j in range(4):
            z = z0 + (z1 - z0) * (j + 0.5) / 4
            parts.append(box(f"HeaderPost{i + 1}_{j + 1}", (x, 1.6 + BASIN_WALL / 2, z), (0.15, 3.2 - BASIN_WALL, 0.15),
                             color=STEEL, solid=False))
    parts += [box("PumpHouse", (x1 + 2.6, 1.5, z0 + 4), (2.6, 3.0, 4), color=[0.6, 0.55, 0.45, 1], texture="bricks",
                  material="Concrete"),
              cylinder("CoolingTower", (x1 + 3.5, 6.0, z1 - 4), 2.2, 12, [0.7, 0.7, 0.68, 1], solid=True,
                       texture="concrete")]
    return group("CoolingBasin", parts)


def _road(p):
    """The service road between the hall and the basin: bollards, a pipe bridge overhead."""
    h, b = p["hall"], p["basin"]
    x = (h["x1"] + b["x0"]) / 2
    parts = []
    for i, z in enumerate((h["z0"] + 4, 0, h["z1"] - 4)):
        parts.append(box(f"Bollard{i + 1}", (x, 0.5, z), (0.3, 1.0, 0.3), color=YELLOW, material="Metal"))
    for i, y in enumerate((5.2, 5.7)):
        parts.append(cylinder(f"BridgePipe{i + 1}", (x, y, -4), 0.3, b["x0"] - h["x1"] + 0.8, STEEL, rot=(0, 0, 90)))
    parts.append(box("PipeBridge", (x, 4.85, -4), (b["x0"] - h["x1"], 0.2, 1.6), color=STEEL, solid=False))
    return group("Road", parts)


def factory(width=64.0, length=100.0):
    """The factory site of `width` (x) by `length` (z) metres as an object template."""
    if width < 56 or length < 80:
        raise ValueError(f"factory: a site of {width} x {length} m is too small (at least 56 x 80)")
    p = plan(width, length)
    return {"name": "Factory", "comment": "Made by tools/content/factory.py.",
            "children": [_site(p), _bay(p), _yard(p), _hall(p), _catwalk(p), _basin(p), _road(p)]}
