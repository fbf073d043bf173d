"""The village: stone houses round a square, courtyards behind low walls, a church with a
laddered tower, a creek with a ford and a ring road round it all.

The player comes in from the south end of the main street; the creek runs east-west north of
the square and the church stands beyond it. The houses are enterable: four walls with a door
opening and a window gap, a floor and a pitched roof. Everything is low-poly boxes and
cylinders with the shared procedural textures; the physic material names drive the footstep
sounds.

`village()` builds the place; `plan()` gives the points the level content needs (the player's
start, posts, firing spots, cover, routes and loops). Metres, y up, ground top at y = 0.
"""

import math

from content.factory import box, cylinder, group, lamp

RING = 56.0          # half the side of the square ring road (centre line)
ROAD_WIDTH = 6.0
CREEK_Z = 26.0       # the creek's centre line
CREEK_WIDTH = 5.0
WALL_HEIGHT = 3.0    # of a house storey
WALL = 0.4           # wall thickness
DOOR = (1.4, 2.3)    # opening width, height
TOWER = (4.0, 16.0)  # church tower side, height

STONE = [0.62, 0.58, 0.52, 1]
STONE_DARK = [0.5, 0.47, 0.43, 1]
ROOF = [0.55, 0.27, 0.2, 1]
ROAD = [0.36, 0.35, 0.33, 1]
GRASS = [0.4, 0.55, 0.3, 1]
WOOD = [0.5, 0.36, 0.24, 1]
LEAVES = [0.25, 0.42, 0.22, 1]

# Houses: (name, centre x, centre z, width along x, depth along z, side of the door).
HOUSES = [
    ("HouseSW", -14, -16, 8, 7, "east"), ("HouseSE", 14, -16, 8, 7, "west"),
    ("HouseW", -15, 2, 9, 8, "east"), ("HouseE", 15, 2, 9, 8, "west"),
    ("HouseFarSW", -30, -30, 7, 7, "north"), ("HouseFarSE", 30, -30, 7, 7, "north"),
    ("HouseNW", -20, 40, 8, 7, "south"), ("HouseNE", 22, 38, 8, 7, "south"),
]
CHURCH = (0.0, 42.0)  # nave centre; the tower stands at its south end


def _wall_with_door(name, centre, length, along_x, height, door_at=None, window_at=None):
    """A straight wall of `length` metres; `door_at` / `window_at` are offsets of openings
    from its centre (the door reaches the ground, the window is a gap at chest height)."""
    cx, cz = centre
    parts = []
    cuts = []
    if door_at is not None:
        cuts.append((door_at - DOOR[0] / 2, door_at + DOOR[0] / 2, 0.0, DOOR[1]))
    if window_at is not None:
        cuts.append((window_at - 0.6, window_at + 0.6, 1.1, 2.1))
    cuts.sort()
    start = -length / 2
    for i, (a, b, y0, y1) in enumerate(cuts):
        if a > start:
            parts.append((f"{name}Part{i + 1}", (start + a) / 2, a - start, 0.0, height))
        if y0 > 0:  # under a window
            parts.append((f"{name}Sill{i + 1}", (a + b) / 2, b - a, 0.0, y0))
        parts.append((f"{name}Lintel{i + 1}", (a + b) / 2, b - a, y1, height))
        start = b
    parts.append((f"{name}End", (start + length / 2) / 2, length / 2 - start, 0.0, height))
    out = []
    for pname, offset, span, y0, y1 in parts:
        if span <= 0.01:
            continue
        pos = (cx + offset, (y0 + y1) / 2, cz) if along_x else (cx, (y0 + y1) / 2, cz + offset)
        size = (span, y1 - y0, WALL) if along_x else (WALL, y1 - y0, span)
        out.append(box(pname, pos, size, color=STONE, texture="noise", material="Concrete"))
    return out


def house(name, x, z, w, d, door):
    """A one-storey stone house, enterable through its door, with a pitched roof."""
    hw, hd = w / 2, d / 2
    walls = {
        "south": ((x, z - hd + WALL / 2), w, True), "north": ((x, z + hd - WALL / 2), w, True),
        "west": ((x - hw + WALL / 2, z), d - 2 * WALL, False), "east": ((x + hw - WALL / 2, z), d - 2 * WALL, False),
    }
    parts = [box(f"{name}Floor", (x, 0.05, z), (w - 0.2, 0.1, d - 0.2), color=WOOD, texture="wood", material="Wood")]
    for side, (centre, length, along_x) in walls.items():
        parts += _wall_with_door(f"{name}{side.capitalize()}", centre, length, along_x, WALL_HEIGHT,
                                 door_at=0.0 if side == door else None,
                                 window_at=(length / 4 if side == door else 0.0))
    # Pitched roof: two slabs leaning on the ridge along x; no collider (nobody walks it).
    pitch = 30
    half = hd / math.cos(math.radians(pitch)) + 0.3
    rise = hd * math.tan(math.radians(pitch)) / 2
    for sign, label in ((-1, "South"), (1, "North")):
        parts.append(box(f"{name}Roof{label}", (x, WALL_HEIGHT + rise, z + sign * hd / 2), (w + 0.6, 0.2, half),
                         color=ROOF, rot=(sign * -pitch, 0, 0), solid=False))
    gable_h = 2 * rise
    for sign, label in ((-1, "West"), (1, "East")):
        parts.append(box(f"{name}Gable{label}", (x + sign * (hw - WALL / 2), WALL_HEIGHT + gable_h / 4, z),
                         (WALL, gable_h / 2, d * 0.6), color=STONE_DARK, solid=False))
    parts.append(lamp(f"{name}Lantern", door_lamp(x, z, hw, hd, door), (0.25, 0.35, 0.25)))
    return group(name, parts)


def door_lamp(x, z, hw, hd, door):
    off = {"south": (0.9, -hd - 0.2), "north": (0.9, hd + 0.2), "west": (-hw - 0.2, 0.9), "east": (hw + 0.2, 0.9)}[door]
    return (x + off[0], 2.6, z + off[1])


def door_point(x, z, w, d, door, out=1.5):
    """A point `out` metres outside a house's door."""
    return {"south": (x, 0, z - d / 2 - out), "north": (x, 0, z + d / 2 + out),
            "west": (x - w / 2 - out, 0, z), "east": (x + w / 2 + out, 0, z)}[door]


def low_wall(name, a, b, height=1.1):
    """A dry-stone wall from a to b (x, z), chest high: cover to crouch behind."""
    (x0, z0), (x1, z1) = a, b
    length = math.hypot(x1 - x0, z1 - z0)
    angle = math.degrees(math.atan2(x1 - x0, z1 - z0))
    return box(name, ((x0 + x1) / 2, height / 2, (z0 + z1) / 2), (0.6, height, length), color=STONE_DARK,
               texture="noise", material="Concrete", rot=(0, angle, 0))


def courtyards():
    """Walled yards behind the side houses, each open toward the square."""
    parts = []
    for side in (-1, 1):
        x_in, x_out = side * 20, side * 30
        for i, (z0, z1) in enumerate(((-24, -8), (-4, 10))):
            tag = f"{'West' if side < 0 else 'East'}{i + 1}"
            parts.append(low_wall(f"Yard{tag}Outer", (x_out, z0), (x_out, z1)))
            parts.append(low_wall(f"Yard{tag}South", (x_in, z0), (x_out, z0)))
            parts.append(low_wall(f"Yard{tag}North", (x_in + side * 4, z1), (x_out, z1)))
        parts.append(box(f"Cart{'West' if side < 0 else 'East'}", (side * 25, 0.6, -14), (1.6, 1.2, 3), color=WOOD,
                         texture="wood", material="Wood"))
    return group("Courtyards", parts)


def square():
    parts = [box("Paving", (0, 0.03, -6), (16, 0.06, 22), color=[0.55, 0.53, 0.5, 1], texture="concrete",
                 material="Concrete"),
             cylinder("Well", (0, 0.5, -6), 1.2, 1.0, STONE_DARK, solid=True, texture="bricks"),
             box("WellBeam", (0, 2.0, -6), (2.8, 0.15, 0.15), color=WOOD, solid=False),
             box("FountainStep", (0, 0.1, -6), (3.4, 0.2, 3.4), color=STONE, material="Concrete")]
    for i, (x, z) in enumerate(((-6, -14), (6, -14), (-6, 3), (6, 3))):
        parts.append(box(f"Bench{i + 1}", (x, 0.25, z), (2.0, 0.5, 0.5), color=WOOD, material="Wood"))
        parts.append(box(f"LampPost{i + 1}", (x, 1.8, z + 1), (0.15, 3.6, 0.15), color=[0.2, 0.2, 0.2, 1],
                         material="Metal"))
        parts.append(lamp(f"LampHead{i + 1}", (x, 3.7, z + 1), (0.4, 0.4, 0.4)))
    return group("Square", parts)


def church():
    """The nave north of the creek and its tower: a ladder up the tower's south face to a
    parapet platform, marked for climbing."""
    cx, cz = CHURCH
    side, height = TOWER
    tz = cz - 8 - side / 2  # tower against the nave's south wall
    parts = house("Nave", cx, cz, 9, 16, "east")["children"]
    parts = [p for p in parts if "Lantern" not in p["name"]]
    parts.append(box("Tower", (cx, height / 2, tz), (side, height, side), color=STONE, texture="noise",
                     material="Concrete"))
    parts.append(box("Belfry", (cx, height + 1.6, tz), (side - 0.6, 3.2, side - 0.6), color=STONE_DARK, solid=False))
    parts.append(box("Spire", (cx, height + 4.2, tz), (side * 0.6, 2.0, side * 0.6), color=ROOF, solid=False))
    for i, (dx, dz) in enumerate(((-1, -1), (1, -1), (-1, 1), (1, 1))):
        parts.append(box(f"Parapet{i + 1}", (cx + dx * (side / 2 - 0.15), height + 0.5, tz + dz * (side / 2 - 0.15)),
                         (0.3, 1.0, 0.3), color=STONE_DARK))
    face = tz - side / 2 - 0.15
    for sign in (-1, 1):
        parts.append(box(f"LadderRail{'L' if sign < 0 else 'R'}", (cx + sign * 0.3, height / 2, face), (0.06, height, 0.06),
                         color=WOOD, solid=False))
    for i in range(int(height / 0.4)):
        parts.append(box(f"Rung{i + 1}", (cx, 0.3 + i * 0.4, face), (0.6, 0.04, 0.04), color=WOOD, solid=False))
    parts.append({"name": "Ladder", "position": [cx, height / 2, face - 0.2], "components": [
        {"type": "BoxCollider", "size": [0.9, height, 0.6], "isTrigger": True},
        {"type": "Marking", "markItem": "Ladder"}]})
    return group("Church", parts)


def creek():
    """A shallow creek across the village, with a stony ford where the main street crosses and
    a footbridge to the west."""
    width = 2 * RING + ROAD_WIDTH
    parts = [
        {"name": "Water", "position": [0, 0.3, CREEK_Z], "components": [
            {"type": "BoxCollider", "size": [width, 0.6, CREEK_WIDTH], "isTrigger": True},
            {"type": "Marking", "markItem": "Water"}]},
        {"name": "WaterSurface", "position": [0, 0.08, CREEK_Z], "components": [
            {"type": "MeshFilter", "shape": "Plane", "size": [width, 0, CREEK_WIDTH]},
            {"type": "MeshRenderer", "color": [0.25, 0.42, 0.48, 1], "texture": "water", "textureScale": [0.1, 0.5],
             "castShadows": False}]},
        box("Ford", (0, 0.1, CREEK_Z), (6, 0.12, CREEK_WIDTH + 0.4), color=[0.5, 0.48, 0.44, 1], texture="noise",
            material="Concrete"),
        box("Footbridge", (-22, 0.35, CREEK_Z), (2, 0.15, CREEK_WIDTH + 1.5), color=WOOD, texture="wood", material="Wood"),
    ]
    for sign in (-1, 1):
        parts.append(box(f"Bank{'South' if sign < 0 else 'North'}", (0, 0.12, CREEK_Z + sign * (CREEK_WIDTH / 2 + 0.6)),
                         (width, 0.24, 1.2), color=[0.42, 0.38, 0.3, 1], texture="dirt", solid=False))
    for i, x in enumerate((-40, -31, -12, 9, 17, 33, 41)):
        parts.append(cylinder(f"Reed{i + 1}", (x, 0.5, CREEK_Z + (1.6 if i % 2 else -1.6)), 0.35, 1.0, [0.45, 0.55, 0.3, 1]))
    return group("Creek", parts)


def roads():
    """The ring road round the village and the main street through it."""
    outer = 2 * RING + ROAD_WIDTH
    parts = []
    for name, pos, size in (("RingSouth", (0, 0.02, -RING), (outer, 0.04, ROAD_WIDTH)),
                            ("RingNorth", (0, 0.02, RING), (outer, 0.04, ROAD_WIDTH)),
                            ("RingWest", (-RING, 0.02, 0), (ROAD_WIDTH, 0.04, outer)),
                            ("RingEast", (RING, 0.02, 0), (ROAD_WIDTH, 0.04, outer)),
                            ("MainStreet", (0, 0.015, -15), (5, 0.03, 2 * RING - 30))):
        parts.append(box(name, pos, size, color=ROAD, texture="concrete", material="Concrete"))
    return group("Roads", parts)


def trees():
    """Trees between the houses and the ring road: trunk and crown."""
    spots = [(-38, -8), (-36, 14), (-40, 30), (38, -10), (37, 16), (40, 32), (-8, -38), (10, -38), (-30, 18),
             (30, 20), (-10, 32), (12, 54), (-42, -40), (42, -40)]
    parts = []
    for i, (x, z) in enumerate(spots):
        parts.append(cylinder(f"Trunk{i + 1}", (x, 1.5, z), 0.25, 3.0, WOOD, solid=True))
        parts.append({"name": f"Crown{i + 1}", "position": [x, 4.2, z], "components": [
            {"type": "MeshFilter", "shape": "Sphere", "radius": 2.0, "segments": 8},
            {"type": "MeshRenderer", "color": LEAVES, "texture": "grass", "textureScale": [1, 1]}]})
    return group("Trees", parts)


def village():
    """The village as an object template."""
    ground = box("Meadow", (0, 0.01, 0), (2 * RING + 20, 0.02, 2 * RING + 20), color=GRASS, texture="grass",
                 material="Grass")
    houses = [house(*h) for h in HOUSES]
    return {"name": "Village", "comment": "Made by tools/content/village.py.",
            "children": [ground, roads(), square(), group("Houses", houses), courtyards(), church(), creek(),
                         trees()]}


def plan():
    """Where the level content goes: lists of (x, y, z) points."""
    doors = [door_point(x, z, w, d, door) for _, x, z, w, d, door in HOUSES]
    return {
        "start": (0, 1.1, -RING - 2),
        "facing": 0,
        # Hiding soldiers crouch behind dry-stone walls, like the courtyards'.
        "cover_look": {"color": STONE_DARK, "texture": "noise", "material": "Concrete"},
        # Standing posts: at doors, by the well, on the church lane.
        "posts": doors[:4] + [(3, 0, -9), (-3, 0, -3), (-6, 0, 32), (7, 0, 40)] + doors[4:],
        # Firing spots: inside doorways and windows, behind the carts, on the far bank.
        "firing": [(-14, 0, -14), (14, 0, -14), (-15, 0, 3), (15, 0, 3), (-25, 0, -12), (25, 0, -12),
                   (-8, 0, 30), (8, 0, 30), (-20, 0, 40), (22, 0, 38), (0, 0, 40), (-30, 0, -28),
                   (30, 0, -28), (-5, 0, 44), (5, 0, 44), (-18, 0, 20), (18, 0, 20)],
        # Behind the courtyard walls (the wall between the soldier and the square), and inside
        # the northern yards, behind their south walls.
        "cover": [(-21, 0, -16), (21, 0, -16), (-21, 0, 2), (21, 0, 2), (-27, 0, -1.5), (27, 0, -1.5)],
        # Long walks across the village.
        "routes": [[(-4, 0, -16), (-4, 0, 12), (-20, 0, 20), (-40, 0, 20)],
                   [(4, 0, -16), (4, 0, 12), (20, 0, 20), (40, 0, 20)],
                   [(-RING, 0, -20), (-RING, 0, RING), (0, 0, RING)],
                   [(RING, 0, -20), (RING, 0, RING), (0, 0, RING)]],
        # Loops round an area (soldiers); the cars' loop keeps to the ring road's north half
        # (the south side is where the player comes in): up the inner lane of its west, north
        # and east sides, turning round at the east end onto the outer lane and back.
        "loops": [[(-8, 0, -14), (8, 0, -14), (8, 0, 4), (-8, 0, 4)],
                  [(-30, 0, 34), (-10, 0, 34), (-10, 0, 46), (-30, 0, 46)]],
        # A point mid-side puts a car back on its lane after the corner it cut.
        "car_loop": [(-RING + 0.5, 0, -20), (-RING + 0.5, 0, 20), (-RING + 0.5, 0, RING - 0.5),
                     (0, 0, RING - 0.5), (RING - 0.5, 0, RING - 0.5), (RING - 0.5, 0, 20),
                     (RING - 0.5, 0, -20), (RING + 2, 0, -20), (RING + 2, 0, 20), (RING + 2, 0, RING + 2),
                     (0, 0, RING + 2), (-RING - 2, 0, RING + 2), (-RING - 2, 0, 20), (-RING - 2, 0, -20)],
        # The player's way through the fight: up the main street, round the square, over the
        # ford to the church and back down the east side, round the outside of its courtyards.
        "player_route": [(0, 0, -RING - 2), (0, 0, -20), (-8, 0, -6), (0, 0, 8), (0, 0, CREEK_Z), (6, 0, 31),
                         (15, 0, 30), (33, 0, 12), (20, 0, -10), (30, 0, -30), (0, 0, -40)],
    }
