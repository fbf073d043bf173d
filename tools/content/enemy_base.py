"""The enemy base: a fenced compound on dusty ground, in evening light.

The player comes up the exit road from the south and enters through the gate. Inside, an
inner road runs round the compound (the cars' loop); within it the parade ground lies in the
middle with the headquarters block and the flagpole, two barracks on the west side (enterable:
doors, windows, bunks), two hangars on the east side (wide openings toward the parade ground);
beyond the road on the north side, a fuel depot and a motor pool. Laddered watchtowers stand
in the four corners, each with a sandbag nest at its foot; more nests, concrete barriers and
crates give the soldiers cover. Explosive barrels (the shared `props/Barrel` template) stand in
the depot and a hangar. The headquarters block keeps the barracks side and the hangar side out
of each other's sight, so the player fights one side at a time.

`enemy_base()` builds the place; `plan()` gives the points the level content needs (the level
tool checks them against the place's solid parts). Metres, y up, ground top at y = 0, x east,
z north.
"""

import math

from content.factory import box, cylinder, group, lamp

FENCE_X = 48.0             # the fence's half width
FENCE_Z = (-46.0, 50.0)    # its south (gate) and north sides
GATE = 5.0                 # half the gate's width
FENCE_HEIGHT = 2.6
RING_X = 36.0              # the inner road's centre lines
RING_Z = (-17.0, 38.0)
ROAD_WIDTH = 7.0
START = (0.0, 1.1, -58.0)  # on the exit road, outside the gate

BARRACKS = [("BarracksSouth", -22.0, -3.0), ("BarracksNorth", -22.0, 21.0)]  # 8 (x) by 20 (z)
BARRACKS_SIZE = (8.0, 3.2, 20.0)
HANGARS = [("HangarSouth", 23.0, -4.0), ("HangarNorth", 23.0, 20.0)]  # 14 (x) by 18 (z), open west
HANGAR_SIZE = (14.0, 7.0, 18.0)
# Watchtowers: name, x, z and the sandbag nest at the tower's foot, on its side toward the gate.
TOWERS = [("TowerSW", -43.0, -40.0, (-39.5, -35.0)), ("TowerSE", 43.0, -40.0, (39.5, -35.0)),
          ("TowerNW", -43.0, 45.0, (-44.0, 39.0)), ("TowerNE", 43.0, 45.0, (44.5, 39.0))]
TOWER_HEIGHT = 7.0
WALL = 0.3
DOOR = (1.4, 2.3)

GROUND = [0.8, 0.74, 0.58, 1]
ASPHALT = [0.3, 0.3, 0.29, 1]
CONCRETE = [0.6, 0.58, 0.53, 1]
KHAKI = [0.66, 0.6, 0.44, 1]
SANDBAG = [0.6, 0.54, 0.38, 1]
OLIVE = [0.36, 0.4, 0.24, 1]
OLIVE_DARK = [0.27, 0.3, 0.19, 1]
STEEL = [0.34, 0.35, 0.33, 1]
TIMBER = [0.45, 0.34, 0.22, 1]
DRY_LEAVES = [0.44, 0.46, 0.26, 1]


def _toward(pos, target, dist):
    """The point `dist` metres from `pos` toward `target` (x, z) and the heading to it."""
    d = math.dist((pos[0], pos[1]), (target[0], target[1])) or 1.0
    ux, uz = (target[0] - pos[0]) / d, (target[1] - pos[1]) / d
    return (pos[0] + ux * dist, pos[1] + uz * dist), math.degrees(math.atan2(ux, uz))


def sandbags(name, a, b, height=1.05):
    """A sandbag wall from a to b (x, z), chest high: a soldier fires over it."""
    length = math.hypot(b[0] - a[0], b[1] - a[1])
    angle = math.degrees(math.atan2(b[0] - a[0], b[1] - a[1]))
    return box(name, ((a[0] + b[0]) / 2, height / 2, (a[1] + b[1]) / 2), (0.8, height, length), color=SANDBAG,
               texture="noise", material="Dirt", rot=(0, angle, 0))


def nest(name, spot, toward):
    """A U of sandbags round `spot` (x, z), open at the back, its front toward `toward`."""
    (fx, fz), heading = _toward(spot, toward, 1.1)
    ux, uz = math.sin(math.radians(heading)), math.cos(math.radians(heading))
    px, pz = uz, -ux  # across the front
    half = 1.7
    front = [(fx - px * half, fz - pz * half), (fx + px * half, fz + pz * half)]
    parts = [sandbags(f"{name}Front", *front)]
    for i, (ex, ez) in enumerate(front):
        back = (ex - ux * 2.2, ez - uz * 2.2)
        parts.append(sandbags(f"{name}Side{i + 1}", (ex - ux * 0.4, ez - uz * 0.4), back))
    return parts


def barrier(name, spot, toward, length=3.2):
    """A concrete road barrier 1 m in front of `spot`, across the line to `toward`."""
    (x, z), heading = _toward(spot, toward, 1.0)
    return box(name, (x, 0.55, z), (length, 1.1, 0.6), color=CONCRETE, texture="concrete", material="Concrete",
               rot=(0, heading, 0))


def _wall(name, centre, length, along_x, height, openings, color):
    """A straight wall with openings (offset from its centre, width, bottom, top): doors reach
    the ground, windows are gaps above a sill."""
    cx, cz = centre
    top = max(y1 for _, _, _, y1 in openings)  # one band over all the openings
    spans = [("Band", 0.0, length, top, height)]  # (offset, span, y0, y1)
    start = -length / 2
    for i, (at, width, y0, y1) in enumerate(sorted(openings)):
        a, b = at - width / 2, at + width / 2
        spans.append((f"Part{i + 1}", (start + a) / 2, a - start, 0.0, top))
        if y0 > 0:
            spans.append((f"Sill{i + 1}", at, width, 0.0, y0))
        if y1 < top:
            spans.append((f"Lintel{i + 1}", at, width, y1, top))
        start = b
    spans.append(("End", (start + length / 2) / 2, length / 2 - start, 0.0, top))
    out = []
    for tag, offset, span, y0, y1 in spans:
        if span <= 0.01 or y1 - y0 <= 0.01:
            continue
        pos = (cx + offset, (y0 + y1) / 2, cz) if along_x else (cx, (y0 + y1) / 2, cz + offset)
        size = (span, y1 - y0, WALL) if along_x else (WALL, y1 - y0, span)
        out.append(box(f"{name}{tag}", pos, size, color=color, texture="concrete", material="Concrete"))
    return out


def _door(at):
    return (at, DOOR[0], 0.0, DOOR[1])


def _window(at):
    return (at, 1.4, 1.1, DOOR[1])


def barracks(name, x, z):
    """A one-storey barracks, long along z: a door in each long side facing the parade
    ground and the back lane, windows either side of the doors, bunks along the west wall."""
    w, h, d = BARRACKS_SIZE
    hw, hd = w / 2, d / 2
    parts = [box(f"{name}Floor", (x, 0.05, z), (w - 0.2, 0.1, d - 0.2), color=[0.5, 0.46, 0.4, 1], texture="wood",
                 material="Wood")]
    for side, sx in (("East", 1), ("West", -1)):
        parts += _wall(f"{name}{side}", (x + sx * (hw - WALL / 2), z), d, False, h,
                       [_door(0.0), _window(-5.0), _window(5.0)], KHAKI)
    for side, sz in (("South", -1), ("North", 1)):
        parts += _wall(f"{name}{side}", (x, z + sz * (hd - WALL / 2)), w - 2 * WALL, True, h, [_window(0.0)], KHAKI)
    parts.append(box(f"{name}Roof", (x, h + 0.12, z), (w + 0.8, 0.24, d + 0.8), color=OLIVE_DARK, texture="metal",
                     solid=False))
    parts.append(lamp(f"{name}Lamp", (x + hw + 0.25, DOOR[1] + 0.35, z + 1.2), (0.3, 0.25, 0.3)))
    # Double bunks along the west wall, clear of its door.
    inner_w = x - hw + WALL
    for i, dz in enumerate((-7.5, -3.5, 5.5)):
        parts.append(box(f"{name}Bunk{i + 1}", (inner_w + 0.5, 0.75, z + dz), (0.95, 1.5, 2.0), color=OLIVE,
                         texture="metal", material="Metal"))
        parts.append(box(f"{name}Mattress{i + 1}", (inner_w + 0.5, 1.56, z + dz), (0.85, 0.12, 1.9),
                         color=[0.55, 0.52, 0.42, 1], solid=False))
    return group(name, parts)


def _crates(name, x, z, n=2):
    parts = []
    for i in range(n):
        s = 1.3 if i == 0 else 1.0
        parts.append(box(f"{name}_{i + 1}", (x + 0.1 * i, (1.3 if i else 0) + s / 2, z - 0.1 * i), (s, s, s),
                         color=[0.5, 0.45, 0.28, 1], texture="wood", material="Wood"))
    return parts


def _barrels(name, spots):
    return [{"name": f"{name}{i + 1}", "template": "props/Barrel", "position": [x, 0.5, z]}
            for i, (x, z) in enumerate(spots)]


def truck(name, x, z, along_x=False):
    """An army truck: cab, canvas-covered bed and wheels; one collider for the lot."""
    def at(dl, dy, dw):  # offsets along and across the truck
        return (x + dl, dy, z + dw) if along_x else (x + dw, dy, z + dl)

    def size(sl, sy, sw):
        return (sl, sy, sw) if along_x else (sw, sy, sl)
    parts = [box(f"{name}Body", at(0, 1.1, 0), size(6.8, 1.4, 2.4), color=OLIVE, texture="metal", material="Metal"),
             box(f"{name}Cab", at(2.5, 2.3, 0), size(1.8, 1.1, 2.3), color=OLIVE, material="Metal"),
             box(f"{name}Canvas", at(-1.0, 2.6, 0), size(4.6, 1.6, 2.5), color=[0.46, 0.45, 0.3, 1], solid=False),
             box(f"{name}Windscreen", at(3.41, 2.4, 0), size(0.04, 0.6, 2.0), color=[0.25, 0.3, 0.32, 1],
                 solid=False)]
    for i, dl in enumerate((2.4, -1.6)):
        rot = (0, 0, 90) if not along_x else (90, 0, 0)
        parts.append(cylinder(f"{name}Axle{i + 1}", at(dl, 0.5, 0), 0.5, 2.6, [0.12, 0.12, 0.12, 1], rot=rot))
    return parts


def hangar(name, x, z, barrels=()):
    """A hangar of corrugated steel, its whole west side open; a truck and crates inside."""
    dx, h, dz = HANGAR_SIZE
    hx, hz = dx / 2, dz / 2
    wall = dict(color=OLIVE, texture="metal", material="Metal")
    opening_h = 5.5
    jamb = 1.2
    parts = [box(f"{name}Floor", (x, 0.04, z), (dx, 0.08, dz), color=CONCRETE, texture="concrete",
                 material="Concrete"),
             box(f"{name}Back", (x + hx - 0.2, h / 2, z), (0.4, h, dz), **wall),
             box(f"{name}SideS", (x, h / 2, z - hz + 0.2), (dx, h, 0.4), **wall),
             box(f"{name}SideN", (x, h / 2, z + hz - 0.2), (dx, h, 0.4), **wall),
             box(f"{name}JambS", (x - hx + 0.2, h / 2, z - hz + jamb / 2), (0.4, h, jamb), **wall),
             box(f"{name}JambN", (x - hx + 0.2, h / 2, z + hz - jamb / 2), (0.4, h, jamb), **wall),
             box(f"{name}Header", (x - hx + 0.2, (h + opening_h) / 2, z), (0.4, h - opening_h, dz - 2 * jamb),
                 **wall),
             box(f"{name}Number", (x - hx - 0.02, opening_h + 0.75, z), (0.04, 0.9, 3.0), color=[0.8, 0.76, 0.62, 1],
                 solid=False)]
    # A low-pitched roof, ridge along x, with a lit strip under it.
    pitch = 14
    half = hz / math.cos(math.radians(pitch)) + 0.4
    rise = hz * math.tan(math.radians(pitch)) / 2
    for sign, label in ((-1, "S"), (1, "N")):
        parts.append(box(f"{name}Roof{label}", (x, h + rise, z + sign * hz / 2), (dx + 0.8, 0.2, half),
                         color=OLIVE_DARK, texture="metal", rot=(sign * -pitch, 0, 0), solid=False))
    parts.append(box(f"{name}Gable", (x - hx + 0.2, h + rise / 2, z), (0.4, rise, dz * 0.6), color=OLIVE_DARK,
                     solid=False))
    parts.append(lamp(f"{name}Lamp", (x, h - 0.6, z), (6.0, 0.12, 0.4)))
    parts += truck(f"{name}Truck", x + 2.5, z + 3.5, along_x=True)
    # Crates in the mouth to fire from behind, and a workbench at the back.
    parts += _crates(f"{name}CratesS", x - hx + 2.0, z - 5.0, 2)
    parts += _crates(f"{name}CratesN", x - hx + 2.0, z + 5.0, 1)
    parts.append(box(f"{name}Bench", (x + hx - 1.0, 0.45, z - 5.0), (1.0, 0.9, 3.0), color=TIMBER, texture="wood",
                     material="Wood"))
    parts += _barrels(f"{name}Barrel", barrels)
    return group(name, parts)


def watchtower(name, x, z, nest_at):
    """A timber watchtower: four legs, a railed platform under a roof, and a ladder up the face
    toward the compound, marked for climbing; a sandbag nest at its foot."""
    top = TOWER_HEIGHT
    half = 1.5
    parts = []
    for i, (sx, sz) in enumerate(((-1, -1), (1, -1), (-1, 1), (1, 1))):
        # Each leg runs on up to carry the roof.
        parts.append(box(f"{name}Leg{i + 1}", (x + sx * half, (top + 2.4) / 2, z + sz * half), (0.25, top + 2.4, 0.25),
                         color=TIMBER, texture="wood", material="Wood"))
    parts.append(box(f"{name}Platform", (x, top, z), (2 * half + 0.6, 0.25, 2 * half + 0.6), color=TIMBER,
                     texture="wood", material="Wood"))
    inward = -1 if z > 0 else 1  # the ladder faces the compound's middle
    for side, (ox, oz, sx, sz) in (("S", (0, -1, 1, 0)), ("N", (0, 1, 1, 0)), ("W", (-1, 0, 0, 1)),
                                   ("E", (1, 0, 0, 1))):
        if (side == "N" and inward > 0) or (side == "S" and inward < 0):
            continue  # the ladder's side stays open
        size = (2 * half + 0.6, 1.0, 0.1) if sx else (0.1, 1.0, 2 * half + 0.6)
        parts.append(box(f"{name}Rail{side}", (x + ox * (half + 0.25), top + 0.6, z + oz * (half + 0.25)), size,
                         color=[0.52, 0.4, 0.27, 1], texture="wood", material="Wood"))
    parts.append(box(f"{name}Roof", (x, top + 2.5, z), (2 * half + 1.2, 0.2, 2 * half + 1.2), color=OLIVE_DARK,
                     solid=False))
    parts.append(lamp(f"{name}Searchlight", (x, top + 1.1, z + inward * (half + 0.1)), (0.4, 0.4, 0.3)))
    face = z + inward * (half + 0.3)
    for sign in (-1, 1):
        parts.append(box(f"{name}LadderRail{'L' if sign < 0 else 'R'}", (x + sign * 0.3, top / 2 + 0.3, face),
                         (0.06, top + 0.6, 0.06), color=TIMBER, solid=False))
    for i in range(int(top / 0.7)):
        parts.append(box(f"{name}Rung{i + 1}", (x, 0.35 + i * 0.7, face), (0.6, 0.04, 0.04), color=TIMBER,
                         solid=False))
    parts.append({"name": f"{name}Ladder", "position": [x, top / 2, face + inward * 0.2], "components": [
        {"type": "BoxCollider", "size": [0.9, top, 0.6], "isTrigger": True},
        {"type": "Marking", "markItem": "Ladder"}]})
    parts += nest(f"{name}Nest", nest_at, START[::2])
    return group(name, parts)


def fence():
    """The perimeter: posts, two strands and a barbed top, with one collider a side to keep
    everyone in; a gap for the gate in the south side."""
    z0, z1 = FENCE_Z
    sides = [("West", (-FENCE_X, z0), (-FENCE_X, z1)), ("East", (FENCE_X, z0), (FENCE_X, z1)),
             ("North", (-FENCE_X, z1), (FENCE_X, z1)),
             ("SouthW", (-FENCE_X, z0), (-GATE - 0.4, z0)), ("SouthE", (GATE + 0.4, z0), (FENCE_X, z0))]
    parts = []
    for tag, a, b in sides:
        length = math.hypot(b[0] - a[0], b[1] - a[1])
        along_x = a[1] == b[1]
        mid = ((a[0] + b[0]) / 2, (a[1] + b[1]) / 2)

        def size(t, hgt):
            return (length, hgt, t) if along_x else (t, hgt, length)
        parts.append({"name": f"Fence{tag}", "position": [mid[0], FENCE_HEIGHT / 2, mid[1]], "components": [
            {"type": "BoxCollider", "size": list(size(0.2, FENCE_HEIGHT)), "sharedMaterial": "Metal"}]})
        parts.append(box(f"Fence{tag}Footing", (mid[0], 0.15, mid[1]), size(0.3, 0.3), color=CONCRETE,
                         solid=False))
        for level, y in (("Low", 1.0), ("Top", FENCE_HEIGHT - 0.05)):
            parts.append(box(f"Fence{tag}Wire{level}", (mid[0], y, mid[1]), size(0.03, 0.03), color=STEEL,
                             solid=False))
        parts.append(box(f"Fence{tag}Barbs", (mid[0], FENCE_HEIGHT + 0.25, mid[1]), size(0.06, 0.06),
                         color=[0.25, 0.25, 0.24, 1], solid=False))
        n = max(1, int(length // 15))
        for i in range(n + 1):
            t = i / n
            px, pz = a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t
            height = FENCE_HEIGHT + 0.4
            parts.append(box(f"Fence{tag}Post{i + 1}", (px, height / 2, pz), (0.14, height, 0.14), color=STEEL,
                             solid=False))
    return group("Fence", parts)


def gate():
    """Gate posts with a sign beam, a raised boom, a guard booth and a chicane of barriers."""
    z = FENCE_Z[0]
    parts = []
    for sign in (-1, 1):
        parts.append(box(f"GatePost{'W' if sign < 0 else 'E'}", (sign * (GATE + 0.4), 2.5, z), (0.8, 5.0, 0.8),
                         color=CONCRETE, texture="concrete", material="Concrete"))
    parts += [box("GateSign", (0, 4.6, z), (2 * GATE, 0.8, 0.3), color=OLIVE_DARK, solid=False),
              box("GateSignStripe", (0, 4.6, z - 0.17), (2 * GATE - 1, 0.25, 0.04), color=[0.8, 0.72, 0.3, 1],
                  solid=False),
              box("BoomPost", (GATE - 1.0, 0.6, z + 1.2), (0.4, 1.2, 0.4), color=STEEL, material="Metal"),
              # Raised: pivoted at the post's top and leaning back off the road.
              box("Boom", (GATE - 1.0 + 2.6 * math.sin(math.radians(15)), 1.2 + 2.6 * math.cos(math.radians(15)),
                           z + 1.2), (0.15, 5.2, 0.15), color=[0.85, 0.2, 0.15, 1], rot=(0, 0, -15), solid=False),
              box("Booth", (GATE + 3.5, 1.3, z + 3.0), (2.6, 2.6, 2.6), color=KHAKI, texture="concrete",
                  material="Concrete"),
              box("BoothWindow", (GATE + 2.18, 1.6, z + 3.0), (0.04, 0.8, 1.6), color=[0.25, 0.3, 0.32, 1],
                  solid=False),
              box("BoothRoof", (GATE + 3.5, 2.7, z + 3.0), (3.2, 0.2, 3.2), color=OLIVE_DARK, solid=False),
              lamp("BoothLamp", (GATE + 2.1, 2.4, z + 4.0), (0.25, 0.25, 0.25))]
    for i, (x, dz) in enumerate(((-2.5, 8.0), (2.5, 14.0), (-2.5, 20.0))):
        parts.append(box(f"Chicane{i + 1}", (x, 0.55, z + dz), (3.0, 1.1, 0.6), color=CONCRETE, texture="concrete",
                         material="Concrete"))
    parts += nest("GateNest", (-GATE - 4.0, z + 4.0), (0.0, z - 20.0))
    return group("Gate", parts)


def roads():
    """The exit road from the gate out of the map, the inner road round the compound and the
    lane from the gate to the parade ground."""
    (s, n), r, w = RING_Z, RING_X, ROAD_WIDTH
    parts = []
    parts.append(box("ExitRoad", (0, 0.02, (FENCE_Z[0] - 78) / 2), (w, 0.04, 78 + FENCE_Z[0]), color=ASPHALT,
                     texture="concrete", solid=False))
    for name, pos, size in (("GateLane", (0, 0.02, (FENCE_Z[0] + s) / 2 - 1), (w, 0.04, s - FENCE_Z[0] + 2)),
                            ("RingSouth", (0, 0.03, s), (2 * r + w, 0.04, w)),
                            ("RingNorth", (0, 0.03, n), (2 * r + w, 0.04, w)),
                            ("RingWest", (-r, 0.03, (s + n) / 2), (w, 0.04, n - s + w)),
                            ("RingEast", (r, 0.03, (s + n) / 2), (w, 0.04, n - s + w)),
                            ("ParadeLane", (0, 0.02, (s - 3) / 2), (w - 1, 0.04, -3 - s))):
        parts.append(box(name, pos, size, color=ASPHALT, texture="concrete", material="Concrete"))
    for i, z in enumerate(range(-74, -48, 6)):  # centre marks on the way in
        parts.append(box(f"RoadMark{i + 1}", (0, 0.05, z), (0.2, 0.01, 2.5), color=[0.8, 0.76, 0.6, 1], solid=False))
    return group("Roads", parts)


HQ = (0.0, 11.0, 10.0, 5.0, 16.0)  # centre x, z; width, height, depth


def parade_ground():
    """A concrete square with the headquarters block in its middle, a flagpole on a stone
    plinth behind it and floodlights at the corners. The block splits the compound into a
    barracks side and a hangar side that cannot see each other."""
    cz = 8.0
    hx, hz, hw, hh, hd = HQ
    parts = [box("Parade", (0, 0.03, cz), (26, 0.05, 22), color=[0.62, 0.6, 0.55, 1], texture="concrete",
                 material="Concrete"),
             box("Headquarters", (hx, hh / 2, hz), (hw, hh, hd), color=KHAKI, texture="concrete",
                 material="Concrete"),
             box("HeadquartersRoof", (hx, hh + 0.15, hz), (hw + 0.6, 0.3, hd + 0.6), color=OLIVE_DARK, solid=False),
             box("HeadquartersDoor", (hx, 1.15, hz - hd / 2 - 0.03), (1.6, 2.3, 0.06), color=OLIVE, solid=False),
             box("HeadquartersSign", (hx, hh - 0.7, hz - hd / 2 - 0.03), (4.0, 0.7, 0.06), color=[0.6, 0.14, 0.1, 1],
                 solid=False),
             lamp("HeadquartersLamp", (hx + 1.3, 2.6, hz - hd / 2 - 0.2), (0.3, 0.25, 0.3))]
    for side in (-1, 1):  # a band of windows down each long side
        parts.append(box(f"HeadquartersWindows{'W' if side < 0 else 'E'}", (hx + side * (hw / 2 + 0.03), 2.9, hz),
                         (0.06, 0.8, hd - 3), color=[0.25, 0.3, 0.32, 1], solid=False))
    parts += [box("FlagPlinth", (0, 0.55, 22.0), (2.4, 1.1, 2.4), color=CONCRETE, texture="concrete",
                  material="Concrete"),
              cylinder("Flagpole", (0, 6.0, 22.0), 0.08, 10.0, [0.7, 0.7, 0.68, 1]),
              box("Flag", (0.9, 10.2, 22.0), (1.7, 1.0, 0.04), color=[0.6, 0.14, 0.1, 1], solid=False)]
    for i, (x, z) in enumerate(((-13.5, -3.5), (13.5, -3.5), (-13.5, 19.5), (13.5, 19.5))):
        parts.append(box(f"FloodPole{i + 1}", (x, 3.5, z), (0.2, 7.0, 0.2), color=STEEL, solid=False))
        parts.append(lamp(f"Floodlight{i + 1}", (x, 7.1, z), (0.9, 0.35, 0.5)))
    return group("ParadeGround", parts)


def depot():
    """Along the north fence, behind the inner road: the fuel depot (a fuel tank, drum stacks
    and explosive barrels) and the motor pool (parked trucks and a shed)."""
    parts = [cylinder("FuelTank", (-24, 1.6, 46.5), 1.5, 7.0, [0.5, 0.52, 0.42, 1], rot=(0, 0, 90), texture="metal"),
             box("FuelTankCradle", (-24, 0.4, 46.5), (6.0, 0.8, 2.2), color=CONCRETE, material="Concrete")]
    for i, (x, z) in enumerate(((-18.5, 45.5), (-17.7, 45.5), (-18.1, 46.3), (-29.5, 45.0), (-28.7, 45.0))):
        parts.append(cylinder(f"Drum{i + 1}", (x, 0.45, z), 0.38, 0.9, [0.3, 0.38, 0.3, 1] if i % 2 else
                              [0.25, 0.3, 0.42, 1], solid=True, texture="metal"))
    parts += _barrels("DepotBarrel", [(-20.5, 43.6), (-19.7, 44.0), (-27.0, 43.6)])
    parts += truck("MotorPoolTruck", 22, 46.0, along_x=True)
    parts += truck("MotorPoolTruck2", 32, 45.5, along_x=True)
    parts += [box("MotorPoolShed", (8, 1.6, 46.5), (5.0, 3.2, 4.0), color=KHAKI, texture="concrete",
                  material="Concrete"),
              box("MotorPoolShedRoof", (8, 3.3, 46.5), (5.6, 0.2, 4.6), color=OLIVE_DARK, solid=False)]
    return group("Depot", parts)


def cover_spots():
    """Firing spots that are not part of a building: (x, z) of the soldier, with what covers it."""
    toward = START[::2]
    return [
        ("NestSouthW", (-11.0, -10.0), "nest"), ("NestSouthE", (11.0, -10.0), "nest"),
        ("NestNorthW", (-8.0, 31.0), "nest"), ("NestNorthE", (8.0, 31.0), "nest"),
        ("BarrierW", (-5.0, -7.0), "barrier"), ("BarrierE", (5.0, -7.0), "barrier"),
        ("BarrierNorthE", (22.0, 33.0), "barrier"), ("BarrierNorthW", (-22.0, 33.0), "barrier"),
    ], toward


def cover():
    spots, toward = cover_spots()
    parts = []
    for name, spot, kind in spots:
        if kind == "nest":
            parts += nest(name, spot, toward)
        else:
            parts.append(barrier(name, spot, toward))
    return group("Cover", parts)


def outskirts():
    """Beyond the fence: an earth berm on three sides and dry trees."""
    z0, z1 = FENCE_Z
    parts = []
    for name, pos, size, rot in (("BermNorth", (0, 0.4, z1 + 9), (116, 3.0, 8), (12, 0, 0)),
                                 ("BermWest", (-FENCE_X - 9, 0.4, 2), (8, 3.0, 106), (0, 0, -12)),
                                 ("BermEast", (FENCE_X + 9, 0.4, 2), (8, 3.0, 106), (0, 0, 12))):
        parts.append(box(name, pos, size, color=[0.58, 0.5, 0.36, 1], texture="dirt", rot=rot, solid=False))
    spots = [(-66, -34), (-65, -6), (-67, 26), (66, -26), (65, 8), (67, 40), (-22, -62), (20, -60), (-18, 68),
             (22, 70)]
    for i, (x, z) in enumerate(spots):
        tall = 2.5 + (i % 3) * 0.8
        # No collider: outside the fence, and the navigation mesh need not reach so far.
        parts.append(cylinder(f"Trunk{i + 1}", (x, tall / 2, z), 0.22, tall, TIMBER))
        parts.append({"name": f"Crown{i + 1}", "position": [x, tall + 1.4, z], "components": [
            {"type": "MeshFilter", "shape": "Sphere", "radius": 1.8 + (i % 2) * 0.5, "segments": 7},
            {"type": "MeshRenderer", "color": DRY_LEAVES, "texture": "grass", "textureScale": [1, 1]}]})
    return group("Outskirts", parts)


# Evening: low warm light, dusty haze, an orange horizon.
RENDER_SETTINGS = {"type": "RenderSettings", "ambientLight": [0.46, 0.4, 0.34, 1], "fog": True,
                   "fogColor": [0.8, 0.64, 0.47, 1], "fogStart": 55, "fogEnd": 200,
                   "skyTopColor": [0.27, 0.33, 0.55, 1], "skyHorizonColor": [0.93, 0.66, 0.42, 1],
                   "skyGroundColor": [0.42, 0.35, 0.25, 1]}


def enemy_base():
    """The enemy base as an object template."""
    # The dusty ground as far as one sees; solid only inside the fence and on the road in (the
    # scene's ground carries the rest), which keeps the navigation mesh to the compound.
    ground = box("Ground", (0, 0.01, 0), (156, 0.02, 156), color=GROUND, texture="noise", solid=False)
    z0, z1 = START[2] - 2, FENCE_Z[1] + 0.5
    ground_solid = {"name": "GroundSolid", "position": [0, 0.01, (z0 + z1) / 2], "components": [
        {"type": "BoxCollider", "size": [2 * FENCE_X + 1, 0.02, z1 - z0], "sharedMaterial": "Dirt"}]}
    buildings = [barracks(*b) for b in BARRACKS]
    buildings.append(hangar(*HANGARS[0], barrels=[(26.5, -11.0), (27.3, -11.4)]))
    buildings.append(hangar(*HANGARS[1]))
    towers = [watchtower(*t) for t in TOWERS]
    return {"name": "EnemyBase", "comment": "Made by tools/content/enemy_base.py.",
            "components": [dict(RENDER_SETTINGS)],
            "children": [ground, ground_solid, roads(), fence(), gate(), parade_ground(), group("Buildings", buildings),
                         group("Watchtowers", towers), cover(), depot(), outskirts()]}


def plan():
    """Where the level content goes: lists of (x, y, z) points."""
    spots, _ = cover_spots()
    bw = BARRACKS_SIZE[0] / 2 - WALL - 0.8  # a step in from a barracks' east wall
    hx = HANGAR_SIZE[0] / 2
    named = {name: (x, 0, z) for name, (x, z), _ in spots}
    # Inside the barracks at the east windows, in the hangars behind the crates in their mouths,
    # in the nests at the towers' feet.
    for name, bx, bz in BARRACKS:
        named.update({f"{name}{i}": (bx + bw, 0, bz + dz) for i, dz in enumerate((-5.0, 5.0))})
    for name, x, z in HANGARS:
        named.update({f"{name}{i}": (x - hx + 3.3, 0, z + dz) for i, dz in enumerate((-5.0, 5.0))})
    named.update({name: (x, 0, z) for name, _, _, (x, z) in TOWERS})
    # A level takes its firing spots in a row from somewhere in this list (from 3 x its number,
    # round the end): the two sides of the compound alternate, and each side mixes south and
    # north, so no level crowds its soldiers into one corner. The towers are 14th to 17th: level
    # 27's rocket launchers, its last three shooters, hold them.
    west = ["BarracksSouth0", "NestSouthW", "BarracksNorth0", "BarracksNorth1", "BarrierW", "BarracksSouth1",
            "BarrierNorthW", "TowerSW", "TowerNW", "NestNorthW"]
    east = ["HangarSouth0", "NestSouthE", "HangarNorth0", "HangarNorth1", "BarrierE", "HangarSouth1",
            "BarrierNorthE", "TowerSE", "TowerNE", "NestNorthE"]
    firing = [named[n] for pair in zip(west, east) for n in pair]
    r, (s, n) = RING_X, RING_Z
    p = {
        "start": START,
        "facing": 0,
        # Hiding soldiers crouch behind sandbags, like the nests'.
        "cover_look": {"color": SANDBAG, "texture": "noise", "material": "Dirt"},
        # Standing posts: outside the barracks doors, by the flag, inside the hangars.
        "posts": [(bx + BARRACKS_SIZE[0] / 2 + 1.0, 0, bz) for _, bx, bz in BARRACKS]
                 + [(-3.5, 0, 23.0), (3.5, 0, 23.0)] + [(x + 1.0, 0, z - 1.0) for _, x, z in HANGARS],
        "firing": firing,
        # Up high, for the levels that put their rocket launchers there: the watchtowers'
        # platforms, on their south side.
        "high": [(x, TOWER_HEIGHT + 0.125, z - 0.6) for _, x, z, _ in TOWERS],
        # Behind the barracks and hangars, out of sight of the parade ground.
        "cover": [(-28.0, 0, -3.0), (-28.0, 0, 21.0), (31.5, 0, -4.0), (31.5, 0, 20.0)],
        # Walks between the hangars and along the barracks, round the depot and across the back.
        "routes": [[(14, 0, -12), (14, 0, 9), (33, 0, 9), (33, 0, 30), (14, 0, 30)],
                   [(-14, 0, -12), (-14, 0, 28), (0, 0, 30)],
                   [(-30.5, 0, -14), (-30.5, 0, 37), (30, 0, 37)],
                   [(-10, 0, -3), (10, 0, -3), (10, 0, 25), (-10, 0, 25)]],
        "loops": [[(-10, 0, -3), (10, 0, -3), (10, 0, 25), (-10, 0, 25)],
                  [(-30.5, 0, -12), (-14, 0, -12), (-14, 0, 32), (-30.5, 0, 32)]],
        # The inner road round the compound; its south leg stays 40 m from the gate.
        "car_loop": [(-r, 0, s), (r, 0, s), (r, 0, n), (-r, 0, n)],
        # In at the gate, along the barracks, over the inner road past the depot and the motor
        # pool, down the hangars' mouths and over the parade ground back toward the gate.
        "player_route": [START[:1] + (0,) + START[2:], (0, 0, -24), (-15, 0, -16), (-15, 0, 27), (-14, 0, 43),
                         (14, 0, 43), (15, 0, 27), (15, 0, -8), (0, 0, -1), (-10, 0, -1)],
    }
    return p
