"""The harbour: a concrete quay along open water, a container yard, two warehouses, three
gantry cranes with ladders and the quay road round it all, in a grey-blue sea haze.

The player comes in through the gate in the south fence. North of the gate the quay road
runs round the working area (the enemy cars' loop); inside it the container yard lies west of
the central lane and the warehouses east of it. North of the road the crane apron ends at the
quay edge, with a cargo ship moored alongside and open water beyond. The warehouses are
enterable through big door openings; one block of containers is a platform reached by a ramp,
two containers stand open-ended to be walked through, and stacks across the aisles and on the
apron keep a soldier's sight to his own corner.

`harbour()` builds the place; `plan()` gives the points the level content needs. Metres, y up,
the quay's top at y = GROUND_Y, just over the scene's own ground. The place checks itself when
it is built: no spot, route or car loop runs into a solid box of the place.
"""

import math

from content.factory import box, cylinder, group, lamp

HALF_X = 68.0        # the side fences
FENCE_SOUTH = -70.0  # the south fence with the gate
QUAY_Z = 56.0        # the quay edge; open water north of it
ROAD_X = 56.0        # the quay road's west and east legs (centre lines)
ROAD_SOUTH = -20.0   # its south leg
ROAD_NORTH = 38.5    # its north leg, along the crane apron
ROAD_WIDTH = 7.0
# The scene's own ground lies at y = 0 under every place: the quay's top and the sea stand just
# above it (the sea a little lower, so the kerb shows the edge).
GROUND_Y = 0.08
WATER_Y = 0.04
START = (0.0, 1.1, -62.0)

CONTAINER = (6.1, 2.6, 2.44)  # length, height, width
CRANES_X = (-34.0, 0.0, 34.0)
CRANE_LEGS_Z = (46.0, 54.5)   # the landside and waterside legs
CRANE_HALF_SPAN = 5.0         # legs at x +- this
CRANE_HEIGHT = 16.0
PLATFORM_TOP = CONTAINER[1]

CONCRETE = [0.6, 0.6, 0.58, 1]
ASPHALT = [0.26, 0.27, 0.28, 1]
WHITE_LINE = [0.82, 0.82, 0.78, 1]
YELLOW = [0.86, 0.7, 0.14, 1]
STEEL = [0.42, 0.45, 0.48, 1]
CRANE = [0.8, 0.42, 0.12, 1]
FENCE = [0.5, 0.55, 0.55, 1]
WOOD = [0.58, 0.45, 0.3, 1]
BOX_COLOURS = {
    "red": [0.62, 0.2, 0.16, 1], "blue": [0.18, 0.32, 0.55, 1], "green": [0.22, 0.45, 0.32, 1],
    "orange": [0.78, 0.45, 0.15, 1], "grey": [0.55, 0.57, 0.6, 1], "teal": [0.15, 0.5, 0.52, 1],
    "cream": [0.8, 0.76, 0.64, 1], "brown": [0.45, 0.3, 0.22, 1],
}

# Containers: (column, row): colours from the ground up; all lie along x. The yard is two
# blocks of two columns either side of the main aisle (x -37.75 to -26.05), in three row pairs
# either side of the cross aisles at z = 0 and 16.
AISLE_X = -29.5  # the walk north through the yard, clear of the aisle's cover
COLUMNS = (-47.0, -40.8, -23.0, -16.8)
ROWS = (-9.25, -6.75, 6.75, 9.25, 22.75, 25.25)
_STACKS = {
    (0, 0): "red blue", (1, 0): "grey", (2, 0): "green orange", (3, 0): "blue",
    (0, 1): "teal", (1, 1): "orange red green", (2, 1): "cream", (3, 1): "red teal",
    (0, 2): "blue green", (1, 2): "grey", (2, 2): "orange", (3, 2): "green",  # (2..3, 2..3): the platform
    (0, 3): "red", (1, 3): "teal blue", (2, 3): "blue", (3, 3): "red",
    (0, 4): "orange grey", (1, 4): "green", (2, 4): "grey red blue", (3, 4): "teal",
    (0, 5): "cream", (1, 5): "blue orange", (2, 5): "green red", (3, 5): "cream",
}
# Open-ended containers along x in the north strip, walked through along it, with room to
# pass on either side: (centre x, centre z, colour).
STRIP_Z = 30.8
OPEN_CONTAINERS = [(-23.0, STRIP_Z, "teal"), (-46.0, STRIP_Z, "brown")]
# Containers along z closing the west ends of the aisles at z = 0 and 16 off the main aisle:
# the pockets behind them open only to the west road. (centre x, centre z, colours up.)
CROSS_STACKS = [(-36.5, 13.0, "grey blue"), (-36.5, 19.1, "red orange"), (-36.5, -2.5, "teal red"),
                (-36.5, 3.6, "cream green")]
# Along the north strip's road side, with gaps to pass: the strip and the road beyond keep
# out of each other's sight. (centre x, colours up; along x.)
ROADSIDE_Z = 33.6
ROADSIDE_STACKS = [(-44.0, "green cream"), (-33.0, "red blue"), (-12.0, "orange grey")]
# Stacks waiting on the apron between the cranes, along x: (centre x, colours up).
APRON_Z = 47.4
APRON_STACKS = [(-17.0, "blue red"), (17.0, "orange teal"), (52.0, "grey")]
# In the central lane, along z: a stack halfway up (centre x, centre z, colours up).
LANE_STACKS = [(-4.5, 21.0, "blue grey")]
LANE_TRAILER = (2.5, 8.0)  # a lorry trailer parked along z

# Warehouses: (name, x0, x1, z0, z1, height, colour, doors as (wall, centre, width, height)).
WAREHOUSES = [
    ("WarehouseA", 14.0, 46.0, 14.0, 32.0, 8.0, [0.56, 0.62, 0.68, 1],
     [("west", 23.0, 6.0, 5.0), ("north", 30.0, 8.0, 6.0), ("south", 22.0, 6.0, 5.0)]),
    ("WarehouseB", 18.0, 46.0, -13.0, 3.0, 7.0, [0.62, 0.38, 0.3, 1],
     [("west", -5.0, 6.0, 5.0), ("north", 32.0, 6.0, 5.0)]),
]
OFFICE = (-64.0, 48.5, 6.0, 7.0)  # centre x, z, width (x), depth (z); door on the east side


def _colour(name):
    return BOX_COLOURS[name]


def ground():
    """The quay slab (its face drops to below the water), the open water, the quay edge."""
    width = 2 * HALF_X + 4
    depth = QUAY_Z - FENCE_SOUTH + 4
    parts = [box("Quay", (0, GROUND_Y - 1.75, QUAY_Z - depth / 2), (width, 3.5, depth), color=CONCRETE,
                 texture="concrete", material="Concrete"),
             {"name": "Sea", "position": [0, WATER_Y, QUAY_Z + 200], "components": [
                 {"type": "MeshFilter", "shape": "Plane", "size": [900, 0, 400]},
                 {"type": "MeshRenderer", "color": [0.3, 0.42, 0.5, 1], "texture": "water", "textureScale": [40, 18],
                  "castShadows": False}]},
             {"name": "Water", "position": [0, WATER_Y - 1.5, QUAY_Z + 30], "components": [
                 {"type": "BoxCollider", "size": [width, 3.0, 60], "isTrigger": True},
                 {"type": "Marking", "markItem": "Water"}]},
             box("EdgeKerb", (0, 0.15, QUAY_Z - 0.25), (width, 0.3, 0.5), color=YELLOW, texture="concrete",
                 material="Concrete"),
             # Nobody walks off the quay: an unseen rail along the edge.
             {"name": "EdgeRail", "position": [0, 0.6, QUAY_Z - 0.25], "components": [
                 {"type": "BoxCollider", "size": [width, 1.2, 0.5], "sharedMaterial": "Concrete"}]}]
    # The crane rails along the apron, and darker paving under the container yard.
    for i, z in enumerate(CRANE_LEGS_Z):
        parts.append(box(f"CraneRail{i + 1}", (0, GROUND_Y + 0.02, z), (width, 0.04, 0.3), color=STEEL, solid=False,
                         casts=False))
    parts.append(box("YardPaving", (-31, GROUND_Y + 0.005, 10), (40, 0.01, 52), color=[0.5, 0.5, 0.49, 1],
                     texture="noise", solid=False, casts=False))
    for i, x in enumerate((-58, -46, -22, -12, 12, 22, 46, 58)):
        parts.append(cylinder(f"Bollard{i + 1}", (x, 0.4, QUAY_Z - 1.0), 0.3, 0.8, [0.2, 0.2, 0.22, 1], solid=True))
    return group("Ground", parts)


def roads():
    """The quay road loop, the gate road up to it, white edge lines on the long legs."""
    span = 2 * ROAD_X + ROAD_WIDTH
    mid_z = (ROAD_SOUTH + ROAD_NORTH) / 2
    long_z = ROAD_NORTH - ROAD_SOUTH + ROAD_WIDTH
    parts = []
    for name, pos, size in (("RoadSouth", (0, GROUND_Y + 0.01, ROAD_SOUTH), (span, 0.04, ROAD_WIDTH)),
                            ("RoadNorth", (0, GROUND_Y + 0.01, ROAD_NORTH), (span, 0.04, ROAD_WIDTH)),
                            ("RoadWest", (-ROAD_X, GROUND_Y + 0.01, mid_z), (ROAD_WIDTH, 0.04, long_z)),
                            ("RoadEast", (ROAD_X, GROUND_Y + 0.01, mid_z), (ROAD_WIDTH, 0.04, long_z)),
                            ("GateRoad", (0, GROUND_Y + 0.005, (FENCE_SOUTH + ROAD_SOUTH) / 2),
                             (6, 0.03, ROAD_SOUTH - FENCE_SOUTH))):
        parts.append(box(name, pos, size, color=ASPHALT, texture="noise", solid=False, casts=False))
    for name, z in (("LineSouth", ROAD_SOUTH), ("LineNorth", ROAD_NORTH)):
        parts.append(box(name, (0, GROUND_Y + 0.035, z), (span - 2 * ROAD_WIDTH, 0.01, 0.2), color=WHITE_LINE,
                         solid=False, casts=False))
    return group("Roads", parts)


def fences():
    """Chain-link fences on three sides (posts, rails and a mesh panel), the gate and its
    guard hut."""
    parts = []
    height = 2.4
    south_len = HALF_X - 5.0
    runs = [("West", (-HALF_X, QUAY_Z - FENCE_SOUTH), True), ("East", (HALF_X, QUAY_Z - FENCE_SOUTH), True),
            ("SouthW", (-5 - south_len / 2, south_len), False), ("SouthE", (5 + south_len / 2, south_len), False)]
    for name, (at, length), along_z in runs:
        if along_z:
            pos, size = (at, height / 2, (QUAY_Z + FENCE_SOUTH) / 2), (0.08, height, length)
        else:
            pos, size = (at, height / 2, FENCE_SOUTH), (length, height, 0.08)
        parts.append(box(f"Fence{name}", pos, size, color=FENCE, texture="metal", material="Metal"))
        rail = (pos[0], height + 0.05, pos[2])
        parts.append(box(f"Fence{name}Rail", rail, (size[0] + 0.06, 0.1, size[2] + 0.06), color=STEEL, solid=False))
        n = int(length // 12)
        for i in range(n + 1):
            t = -length / 2 + length * i / n
            p = (at, height / 2 + 0.1, pos[2] + t) if along_z else (pos[0] + t, height / 2 + 0.1, FENCE_SOUTH)
            parts.append(box(f"Fence{name}Post{i + 1}", p, (0.14, height + 0.2, 0.14), color=STEEL, solid=False))
    # The gate: two pillars, a striped barrier arm (raised) and the guard hut by the road.
    for side in (-1, 1):
        parts.append(box(f"GatePillar{'W' if side < 0 else 'E'}", (side * 5.2, 1.4, FENCE_SOUTH), (0.6, 2.8, 0.6),
                         color=CONCRETE, texture="concrete", material="Concrete"))
    parts.append(box("GateArm", (4.0, 2.6, FENCE_SOUTH + 0.6), (0.2, 4.0, 0.2), color=[0.85, 0.2, 0.15, 1],
                     solid=False))
    hx, hz = 7.5, FENCE_SOUTH + 4
    parts += [box("GuardHut", (hx, 1.3, hz), (3.0, 2.6, 3.0), color=BOX_COLOURS["cream"], texture="concrete",
                  material="Concrete"),
              box("GuardHutWindow", (hx - 1.52, 1.6, hz), (0.04, 0.9, 2.0), color=[0.45, 0.6, 0.7, 1], solid=False),
              box("GuardHutRoof", (hx, 2.7, hz), (3.5, 0.2, 3.5), color=[0.3, 0.3, 0.32, 1], solid=False)]
    return group("Fences", parts)


def _container_box(name, x, z, tier, colour, along_x=True):
    length, height, width = CONTAINER
    size = (length, height, width) if along_x else (width, height, length)
    return box(name, (x, height / 2 + tier * height, z), size, color=_colour(colour), texture="metal",
               material="Metal")


def _open_container(name, x, z, colour):
    """A container along x with both ends open: two sides and a roof to walk through."""
    length, height, width = CONTAINER
    c = _colour(colour)
    t = 0.12
    parts = [box(f"{name}Roof", (x, height - t / 2, z), (length, t, width), color=c, texture="metal", material="Metal")]
    for side in (-1, 1):
        parts.append(box(f"{name}Side{'S' if side < 0 else 'N'}", (x, (height - t) / 2, z + side * (width / 2 - t / 2)),
                         (length, height - t, t), color=c, texture="metal", material="Metal"))
    parts.append(box(f"{name}Floor", (x, GROUND_Y + 0.02, z), (length, 0.06, width - 2 * t), color=WOOD, texture="wood",
                     material="Wood", casts=False))
    return parts


def container_yard():
    """The container stacks, the platform with its ramp, the open containers and the yard's
    light masts and cover."""
    parts = []
    for (col, row), colours in _STACKS.items():
        for tier, colour in enumerate(colours.split()):
            parts.append(_container_box(f"Container{col + 1}{row + 1}_{tier + 1}", COLUMNS[col], ROWS[row], tier,
                                        colour))
    # The platform: four containers at (2..3, 2..3) make a deck 2.6 m up, a ramp up its north side.
    angle = 22.0
    run = PLATFORM_TOP / math.tan(math.radians(angle))
    thick = 0.3
    deck_north = ROWS[3] + CONTAINER[2] / 2
    ramp_x = (COLUMNS[2] + COLUMNS[3]) / 2
    parts.append(box("PlatformRamp", (ramp_x, PLATFORM_TOP / 2 - thick / 2 * math.cos(math.radians(angle)),
                                      deck_north + run / 2 - 0.1),
                     (2.4, thick, math.hypot(run, PLATFORM_TOP)), color=STEEL, texture="metal", material="Metal",
                     rot=(angle, 0, 0)))
    parts.append(box("PlatformRail", (ramp_x, PLATFORM_TOP + 0.5, ROWS[2] - CONTAINER[2] / 2 + 0.05),
                     (2 * CONTAINER[0], 0.08, 0.08), color=YELLOW, solid=False))
    for i, (x, z, colours) in enumerate(CROSS_STACKS):
        for tier, colour in enumerate(colours.split()):
            parts.append(_container_box(f"CrossStack{i + 1}_{tier + 1}", x, z, tier, colour, along_x=False))
    for i, (x, z, colours) in enumerate(LANE_STACKS):
        for tier, colour in enumerate(colours.split()):
            parts.append(_container_box(f"LaneStack{i + 1}_{tier + 1}", x, z, tier, colour, along_x=False))
    tx, tz = LANE_TRAILER
    parts += [box("LaneTrailer", (tx, 1.9, tz), (2.6, 2.8, 10), color=[0.72, 0.74, 0.7, 1], texture="metal",
                  material="Metal"),
              box("LaneTrailerChassis", (tx, 0.3, tz), (2.2, 0.6, 9), color=[0.15, 0.15, 0.15, 1], solid=False)]
    for i, (x, colours) in enumerate(ROADSIDE_STACKS):
        for tier, colour in enumerate(colours.split()):
            parts.append(_container_box(f"RoadsideStack{i + 1}_{tier + 1}", x, ROADSIDE_Z, tier, colour))
    for i, (x, colours) in enumerate(APRON_STACKS):
        for tier, colour in enumerate(colours.split()):
            parts.append(_container_box(f"ApronStack{i + 1}_{tier + 1}", x, APRON_Z, tier, colour))
    for name, x, z, colour in [(f"Open{i + 1}", *c) for i, c in enumerate(OPEN_CONTAINERS)]:
        parts += _open_container(name, x, z, colour)
    # Cover in the aisles: crate stacks and concrete blocks.
    for i, (x, z) in enumerate(COVER_PROPS):
        if i % 2:
            parts.append(box(f"Block{i + 1}", (x, 0.45, z), (2.4, 0.9, 0.8), color=[0.66, 0.66, 0.62, 1],
                             texture="concrete", material="Concrete"))
        else:
            parts.append(box(f"Crates{i + 1}", (x, 0.5, z), (2.2, 1.0, 1.2), color=WOOD, texture="wood",
                             material="Wood"))
    for i, (x, z) in enumerate(((-52, -14), (-10, -14), (-52, 31), (-11.5, 28))):
        parts.append(box(f"Mast{i + 1}", (x, 6, z), (0.3, 12, 0.3), color=STEEL, texture="metal", material="Metal"))
        parts.append(lamp(f"MastLight{i + 1}", (x, 12.1, z), (1.6, 0.5, 0.8)))
    return group("ContainerYard", parts)


def _wall(name, axis, at, a0, a1, height, colour, openings=()):
    """A wall along `axis` ("x" or "z") at the other coordinate `at`, from a0 to a1, with door
    openings (centre, width, height) reaching the ground."""
    t = 0.3
    pieces = []
    start = a0
    for centre, width, door_h in sorted(openings):
        lo, hi = centre - width / 2, centre + width / 2
        pieces.append((start, lo, 0.0, height))
        pieces.append((lo, hi, door_h, height))
        start = hi
    pieces.append((start, a1, 0.0, height))
    out = []
    for i, (lo, hi, y0, y1) in enumerate(pieces):
        if hi - lo < 0.05:
            continue
        mid = (lo + hi) / 2
        pos = (mid, (y0 + y1) / 2, at) if axis == "x" else (at, (y0 + y1) / 2, mid)
        size = (hi - lo, y1 - y0, t) if axis == "x" else (t, y1 - y0, hi - lo)
        out.append(box(f"{name}{i + 1}", pos, size, color=colour, texture="metal", material="Metal"))
    return out


def warehouse(name, x0, x1, z0, z1, height, colour, doors):
    """A steel shed with big door openings, a roof on no collider, lamps and racks inside."""
    by_wall = {w: [(c, wd, h) for ww, c, wd, h in doors if ww == w] for w in ("west", "east", "south", "north")}
    parts = _wall(f"{name}South", "x", z0, x0, x1, height, colour, by_wall["south"])
    parts += _wall(f"{name}North", "x", z1, x0, x1, height, colour, by_wall["north"])
    parts += _wall(f"{name}West", "z", x0, z0 + 0.15, z1 - 0.15, height, colour, by_wall["west"])
    parts += _wall(f"{name}East", "z", x1, z0 + 0.15, z1 - 0.15, height, colour, by_wall["east"])
    cx, cz = (x0 + x1) / 2, (z0 + z1) / 2
    w, d = x1 - x0, z1 - z0
    parts.append(box(f"{name}Floor", (cx, GROUND_Y + 0.01, cz), (w - 0.4, 0.04, d - 0.4), color=[0.48, 0.48, 0.47, 1],
                     texture="concrete", solid=False, casts=False))
    for sign, label in ((-1, "S"), (1, "N")):
        parts.append(box(f"{name}Roof{label}", (cx, height + 0.55, cz + sign * d / 4), (w + 0.8, 0.2, d / 2 + 0.5),
                         color=[0.36, 0.38, 0.4, 1], texture="metal", rot=(-sign * 7, 0, 0), solid=False))
    for i in range(3):
        parts.append(lamp(f"{name}Lamp{i + 1}", (x0 + w * (i + 0.5) / 3, height - 0.8, cz), (0.6, 0.12, 2.4)))
    # Racks along the east wall with a gap to pass, pallets of crates on the floor.
    for i, (rz0, rz1) in enumerate(((z0 + 1.5, cz - 1.5), (cz + 1.5, z1 - 1.5))):
        parts.append(box(f"{name}Rack{i + 1}", (x1 - 2.2, 1.6, (rz0 + rz1) / 2), (1.4, 3.2, rz1 - rz0),
                         color=[0.3, 0.4, 0.55, 1], texture="metal", material="Metal"))
    return group(name, parts)


def warehouse_props():
    """Loads inside and between the warehouses: pallets, a trailer, a forklift."""
    parts = []
    for i, (x, z, h) in enumerate(WAREHOUSE_CRATES):
        parts.append(box(f"Pallet{i + 1}", (x, h / 2, z), (1.6, h, 1.6), color=WOOD, texture="wood", material="Wood"))
    parts += [box("Trailer", (38, 1.9, 8.5), (10, 2.8, 2.6), color=[0.78, 0.78, 0.8, 1], texture="metal",
                  material="Metal"),
              box("TrailerChassis", (38, 0.3, 8.5), (9, 0.6, 2.2), color=[0.15, 0.15, 0.15, 1], solid=False),
              box("Forklift", (24, 0.8, 9.5), (1.2, 1.2, 2.2), color=YELLOW, material="Metal"),
              box("ForkliftMast", (24, 1.6, 10.75), (1.0, 2.8, 0.15), color=[0.2, 0.2, 0.2, 1], solid=False)]
    return group("WarehouseYard", parts)


def office():
    """The harbour office by the quay: one room, a door east, a window toward the water."""
    x, z, w, d = OFFICE
    x0, x1, z0, z1 = x - w / 2, x + w / 2, z - d / 2, z + d / 2
    colour = BOX_COLOURS["cream"]
    parts = _wall("OfficeSouth", "x", z0, x0, x1, 3.0, colour)
    parts += _wall("OfficeNorth", "x", z1, x0, x1, 3.0, colour)
    parts += _wall("OfficeWest", "z", x0, z0 + 0.15, z1 - 0.15, 3.0, colour)
    parts += _wall("OfficeEast", "z", x1, z0 + 0.15, z1 - 0.15, 3.0, colour, [(z - 1.0, 2.2, 2.4)])
    for p in parts:
        p["components"][1]["texture"] = "concrete"
        p["components"][2]["sharedMaterial"] = "Concrete"
    parts += [box("OfficeRoof", (x, 3.1, z), (w + 0.6, 0.2, d + 0.6), color=[0.3, 0.3, 0.32, 1], solid=False),
              box("OfficeWindow", (x1 + 0.16, 1.7, z + 1.8), (0.04, 1.0, 1.8), color=[0.45, 0.6, 0.7, 1], solid=False),
              box("OfficeDesk", (x - 1.2, 0.4, z + 1.5), (1.6, 0.8, 0.8), color=WOOD, texture="wood", material="Wood"),
              lamp("OfficeLamp", (x1 + 0.2, 2.6, z - 2.0), (0.25, 0.35, 0.25))]
    return group("Office", parts)


def crane(name, xc):
    """A gantry crane on the apron: four legs on bogies, portal beams, a boom over the water,
    the machinery house, the cab and a ladder up the south-west leg, marked for climbing."""
    legs_z = CRANE_LEGS_Z
    h = CRANE_HEIGHT
    parts = []
    for i, (dx, z) in enumerate((dx, z) for z in legs_z for dx in (-CRANE_HALF_SPAN, CRANE_HALF_SPAN)):
        parts.append(box(f"{name}Leg{i + 1}", (xc + dx, h / 2, z), (1.0, h, 1.0), color=CRANE, texture="metal",
                         material="Metal"))
        parts.append(box(f"{name}Bogie{i + 1}", (xc + dx, 0.6, z), (3.0, 1.2, 1.4), color=[0.3, 0.3, 0.32, 1],
                         texture="metal", material="Metal"))
    span_z = legs_z[1] - legs_z[0]
    for dx, label in ((-CRANE_HALF_SPAN, "W"), (CRANE_HALF_SPAN, "E")):
        parts.append(box(f"{name}Portal{label}", (xc + dx, h + 0.6, sum(legs_z) / 2), (1.2, 1.2, span_z + 1.0),
                         color=CRANE, solid=False))
    parts.append(box(f"{name}Sill", (xc, h * 0.45, legs_z[0]), (2 * CRANE_HALF_SPAN, 0.8, 0.8), color=CRANE,
                     solid=False))
    boom_z0, boom_z1 = legs_z[0] - 8, QUAY_Z + 40
    parts += [box(f"{name}Boom", (xc, h + 2.0, (boom_z0 + boom_z1) / 2), (2.0, 1.6, boom_z1 - boom_z0), color=CRANE,
                  solid=False),
              box(f"{name}House", (xc, h + 4.2, legs_z[0] - 2), (5.0, 2.8, 7.0), color=[0.85, 0.85, 0.82, 1],
                  texture="metal", solid=False),
              box(f"{name}Cab", (xc + 1.6, h + 0.2, legs_z[1] + 6), (2.2, 2.0, 2.4), color=[0.3, 0.4, 0.5, 1],
                  solid=False),
              box(f"{name}Cable", (xc, h - 4.4, QUAY_Z + 10), (0.06, 11.2, 0.06), color=[0.15, 0.15, 0.15, 1],
                  solid=False),
              box(f"{name}Spreader", (xc, h - 10.2, QUAY_Z + 10), (6.0, 0.5, 2.4), color=YELLOW, solid=False)]
    # The ladder on the south face of the south-west leg, up to the portal beam.
    lx, face = xc - CRANE_HALF_SPAN, legs_z[0] - 0.65
    for sign in (-1, 1):
        parts.append(box(f"{name}LadderRail{'L' if sign < 0 else 'R'}", (lx + sign * 0.28, h / 2, face),
                         (0.06, h, 0.06), color=[0.2, 0.2, 0.2, 1], solid=False))
    for i in range(int(h / 0.8)):
        parts.append(box(f"{name}Rung{i + 1}", (lx, 0.4 + i * 0.8, face), (0.56, 0.05, 0.05), color=[0.2, 0.2, 0.2, 1],
                         solid=False))
    parts.append({"name": "Ladder", "position": [lx, h / 2, face - 0.2], "components": [
        {"type": "BoxCollider", "size": [0.9, h, 0.6], "isTrigger": True},
        {"type": "Marking", "markItem": "Ladder"}]})
    return group(name, parts)


def ship():
    """A cargo ship moored alongside the east quay, containers on deck: scenery beyond the
    edge, with no colliders."""
    x0, x1, z = 6.0, 66.0, QUAY_Z + 8.5
    cx, length = (x0 + x1) / 2, x1 - x0
    parts = [box("Hull", (cx, 0.9, z), (length, 5.0, 12.0), color=[0.2, 0.24, 0.3, 1], texture="metal", solid=False),
             box("Boot", (cx, WATER_Y + 0.6, z), (length + 0.2, 1.2, 12.2), color=[0.55, 0.16, 0.14, 1], solid=False),
             box("Bow", (x0 - 2.5, 1.4, z), (5.0, 4.0, 8.0), color=[0.2, 0.24, 0.3, 1], rot=(0, 45, 0), solid=False),
             box("Bridge", (x1 - 5, 6.9, z), (7.0, 7.0, 10.0), color=[0.88, 0.88, 0.85, 1], texture="metal",
                 solid=False),
             box("Funnel", (x1 - 3, 11.6, z), (2.4, 3.0, 2.4), color=[0.75, 0.3, 0.12, 1], solid=False)]
    for i, (x, colour) in enumerate(((12, "blue"), (19, "red"), (26, "grey"), (40, "green"), (47, "orange"))):
        parts.append(box(f"DeckLoad{i + 1}", (x, 3.4 + 2.6 * (1 + i % 2) / 2, z),
                         (6.1, 2.6 * (1 + i % 2), 9.6), color=_colour(colour), texture="metal", solid=False))
    # A breakwater with a light on the far side of the basin, grey in the haze.
    parts += [box("Breakwater", (-60, WATER_Y + 1.0, QUAY_Z + 110), (180, 2.4, 6), color=[0.45, 0.46, 0.46, 1],
                  texture="noise", solid=False),
              cylinder("Lighthouse", (28, WATER_Y + 7.0, QUAY_Z + 110), 1.6, 12.0, [0.85, 0.85, 0.82, 1]),
              cylinder("LighthouseTop", (28, WATER_Y + 14.0, QUAY_Z + 110), 1.8, 2.0, [0.75, 0.15, 0.12, 1])]
    return group("Anchorage", parts)


def render_settings():
    """Sea haze: a grey-blue fog that leaves the yard clear and greys out the anchorage."""
    return {"type": "RenderSettings", "ambientLight": [0.42, 0.45, 0.5, 1], "fog": True,
            "fogColor": [0.6, 0.67, 0.72, 1], "fogStart": 25, "fogEnd": 190,
            "skyTopColor": [0.42, 0.52, 0.64, 1], "skyHorizonColor": [0.66, 0.72, 0.76, 1],
            "skyGroundColor": [0.32, 0.34, 0.36, 1]}


# Waist-high cover in the container aisles and on the lane, each with a firing spot behind it
# (north): the soldier's chest shows over it.
COVER_PROPS = [(-34.0, 4.0), (-20.0, 1.5), (-44.0, 1.5), (-34.0, 20.0), (-44.0, 18.0), (-6.0, 12.0), (8.0, -8.0),
               (-6.0, 28.0), (-34.0, 28.0)]
# Pallets in and between the warehouses: (x, z, height).
# Those a soldier stands behind are waist high: his chest shows over them.
WAREHOUSE_CRATES = [(20, 26, 1.0), (28, 19.5, 1.4), (38, 27, 1.0), (24, -4, 1.0), (34, -9, 1.4), (40, 0, 1.0),
                    (30, 5.2, 1.0), (17, 5.5, 1.2), (49, -7.5, 1.0)]


def harbour():
    """The harbour as an object template."""
    houses = [warehouse(*w) for w in WAREHOUSES]
    cranes = [crane(f"Crane{i + 1}", x) for i, x in enumerate(CRANES_X)]
    root = {"name": "Harbour", "comment": "Made by tools/content/harbour.py.",
            "components": [render_settings()],
            "children": [ground(), roads(), fences(), container_yard(), group("Warehouses", houses),
                         warehouse_props(), office(), group("Cranes", cranes), ship()]}
    return root


def plan():
    """Where the level content goes: lists of (x, y, z) points."""
    b = [(x, 0, z + 1.3) for x, z in COVER_PROPS]
    top = PLATFORM_TOP
    # Small groups of two or three spots, each out of sight of the others behind stacks or
    # walls. A level takes a run of spots from the list, so the groups follow one another
    # round the harbour (south, north-west, south-east, north...): a run spreads its soldiers
    # over the whole place and the player meets a few at a time, not a crowd in one corner.
    groups = [
        # The lane and the east end of the aisle at z = 0.
        [b[6], b[1]],
        # The west apron, behind the bogies of the first crane, and in the office (in line
        # with its door, so a shot through the door is not stopped by the jamb).
        [(-39.0, 0, 47.5), (-29.0, 0, 47.5), (OFFICE[0] + 0.5, 0, OFFICE[1] - 1.0)],
        # Warehouse B and the strip east of it, behind pallets.
        [(24.0, 0, -2.6), (40.0, 0, 1.6), (50.0, 0, -4.6)],
        # The north strip, behind crates and the stacks south of it.
        [b[7], b[8], (-44.0, 0, 28.3), (-23.0, 0, 27.7)],
        # The aisle at z = 0 west of the lane, and the pocket at its west end.
        [b[0], b[2]],
        # The east apron, behind a waiting stack and the bogies of the third crane.
        [(17.0, 0, APRON_Z + 2.6), (29.0, 0, 47.5), (39.0, 0, 47.5)],
        # On the container platform, over the aisle at z = 0.
        [(-22.0, top, 6.6), (-17.5, top, 7.4), (-20.0, top, 9.0)],
        # Warehouse A and the strip east of it.
        [(20.0, 0, 27.5), (38.0, 0, 28.5), (49.5, 0, 24.0)],
        # The aisle at z = 16 and the pocket west of the cross stacks.
        [b[3], b[4], (-46.0, 0, 12.2)],
        # The middle of the apron, the same round the second crane.
        [(-17.0, 0, APRON_Z + 2.6), (-5.0, 0, 47.5), (5.0, 0, 47.5)],
        # The yard between the warehouses, and the lane by the trailer.
        [(44.5, 0, 12.0), (31.0, 0, 6.8), b[5]],
    ]
    firing = [spot for g in groups for spot in g]
    return {
        "start": START,
        "facing": 0,
        # Posts: at the warehouse doors, by the cranes, at the office door, in the lane.
        "posts": [(12.0, 0, 23.0), (32.0, 0, 4.8), (0.0, 0, 50.2), (-34.0, 0, 50.2), (-59.5, 0, 47.5),
                  (-10.0, 0, 29.5), (16.5, 0, -5.0), (49.0, 0, 8.0)],
        "firing": firing,
        # Behind the yard's blocks and crates (the wall goes between the soldier and the start).
        "cover": [(-34.0, 0, 12.0), (-44.0, 0, 13.0), (-25.0, 0, 14.0), (8.0, 0, 24.0), (-8.0, 0, 2.0)],
        "routes": [[(-50.0, 0, 50.2), (50.0, 0, 50.2)],
                   [(AISLE_X, 0, -1.0), (AISLE_X, 0, STRIP_Z), (-8.0, 0, STRIP_Z), (-8.0, 0, -1.0)],
                   [(11.0, 0, 12.0), (49.0, 0, 12.0), (49.0, 0, 33.5), (11.0, 0, 33.5)]],
        "loops": [[(-30.5, 0, -1.0), (-10.0, 0, -1.0), (-10.0, 0, 19.0), (-30.5, 0, 19.0)],
                  [(11.0, 0, 33.5), (49.0, 0, 33.5), (49.0, 0, 12.0), (11.0, 0, 12.0)]],
        "car_loop": [(-ROAD_X, 0, ROAD_SOUTH), (ROAD_X, 0, ROAD_SOUTH), (ROAD_X, 0, ROAD_NORTH),
                     (-ROAD_X, 0, ROAD_NORTH)],
        # Up the central lane, west through the container yard, north to the apron, east along
        # it under the cranes, into warehouse A by its north door and out by its south door,
        # and back across the yard between the warehouses.
        "player_route": [(0.0, 0, START[2]), (0.0, 0, 0.0), (AISLE_X, 0, 0.0), (AISLE_X, 0, 30.0), (-20.0, 0, 50.2),
                         (20.0, 0, 50.2), (30.0, 0, 40.0), (30.0, 0, 26.0), (22.0, 0, 16.0), (22.0, 0, 12.0),
                         (11.0, 0, 12.0), (0.0, 0, -20.0)],
    }
