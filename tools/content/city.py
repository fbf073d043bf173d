"""The city crossroads: two wide avenues crossing between tall blocks, with back streets
round the four inner blocks, parked cars, a bus stop, kiosks, street lamps and two lower
buildings whose roofs are reached by ladders.

The N-S avenue runs along z, the E-W avenue along x, crossing at the origin; the player comes
in from the south end of the N-S avenue. Each inner block (one per quadrant, mirrored) holds a
corner tower over an enterable shop (door and shop windows on the avenues), two more
buildings and a courtyard behind, with alleys between them; the outer ring of buildings
closes the streets off. Long, straight avenues keep the sightlines long; the haze starts far
out. Everything is low-poly boxes with the shared procedural textures; the physic material
names drive the footstep sounds and the holes shots leave.

`city()` builds the place; `plan()` gives the points the level content needs. Metres, y up,
ground top at y = 0.
"""

from content.factory import box, cylinder, group, lamp

EDGE = 84.0        # half the side of the city's ground
ROAD_HALF = 8.0     # half the width of an avenue's carriageway
FRONT = 12.5        # building line: the carriageway, then a 4.5 m pavement
KERB = 0.15         # pavement height
BACK = 58.0         # centre line of the back streets round the inner blocks
BACK_HALF = 5.0
INNER = BACK - BACK_HALF   # inner blocks end here
OUTER = BACK + BACK_HALF   # the outer ring of buildings starts here
END = 80.0          # where the avenues end at a closing building
SHOP_HEIGHT = 3.2   # the shop storey; the tower's upper body sits on its walls
WALL = 0.4
STOREY = 3.5
LANE = 4.0          # the car loop's lanes: this far from the avenues' centre lines

ASPHALT = [0.24, 0.24, 0.26, 1]
PAVEMENT = [0.6, 0.58, 0.55, 1]
GROUND = [0.5, 0.49, 0.47, 1]
GLASS = [0.2, 0.26, 0.34, 1]
PAINT = [0.9, 0.9, 0.86, 1]
YELLOW_LINE = [0.85, 0.72, 0.2, 1]
DARK = [0.16, 0.16, 0.17, 1]
STEEL = [0.42, 0.44, 0.47, 1]
WOOD = [0.5, 0.36, 0.24, 1]
# Facades: warm stone, grey concrete, brick, sand, blue-grey, pale render.
FACADES = [[0.72, 0.66, 0.55, 1], [0.6, 0.62, 0.64, 1], [0.75, 0.55, 0.45, 1], [0.78, 0.71, 0.56, 1],
           [0.5, 0.56, 0.62, 1], [0.82, 0.8, 0.74, 1]]
AWNINGS = [[0.6, 0.16, 0.14, 1], [0.16, 0.4, 0.26, 1], [0.18, 0.3, 0.55, 1], [0.75, 0.55, 0.15, 1]]
CAR_COLOURS = [[0.62, 0.12, 0.1, 1], [0.85, 0.85, 0.83, 1], [0.15, 0.2, 0.38, 1], [0.85, 0.66, 0.1, 1],
               [0.55, 0.57, 0.6, 1], [0.18, 0.32, 0.22, 1]]

# The quadrants, by sign of x and z: tower height, second and third building heights, and
# whether the third building is the low one with a ladder to its roof.
QUADRANTS = [
    ((1, 1), 38, 22, 16, False),
    ((-1, 1), 30, 18, 10, True),
    ((-1, -1), 34, 24, 18, False),
    ((1, -1), 26, 20, 12, True),
]


def _facade(i):
    return FACADES[i % len(FACADES)]


def _span_box(name, x0, x1, y0, y1, z0, z1, shadows=True, **kw):
    """A box given by its extents; `shadows` off for what lies flat on the ground or inside a
    building's outline, which would only cost shadow-map fill. Extents may come in either order."""
    (x0, x1), (y0, y1), (z0, z1) = sorted((x0, x1)), sorted((y0, y1)), sorted((z0, z1))
    o = box(name, ((x0 + x1) / 2, (y0 + y1) / 2, (z0 + z1) / 2), (x1 - x0, y1 - y0, z1 - z0), **kw)
    if not shadows:
        o["components"][1]["castShadows"] = False
    return o


def _window_bands(name, x0, x1, z0, z1, y_from, top, storeys=1):
    """Dark glass bands round a building, standing 5 cm proud of its walls: one a storey, or
    one every few storeys (taller) on the buildings seen from afar."""
    out = []
    high = 1.3 if storeys == 1 else 2.6
    y = y_from + 1.0
    i = 1
    while y + high < top - 0.8:
        out.append(_span_box(f"{name}Windows{i}", x0 - 0.05, x1 + 0.05, y, y + high, z0 - 0.05, z1 + 0.05,
                             color=GLASS, solid=False, shadows=False))
        y += STOREY * storeys
        i += 1
    return out


def block(name, x0, x1, z0, z1, height, colour, y0=0.0, texture="concrete", storeys=1, roof_room=True):
    """A closed building: its body, window bands and a plant room on the roof."""
    x0, x1, z0, z1 = min(x0, x1), max(x0, x1), min(z0, z1), max(z0, z1)
    parts = [_span_box(f"{name}Body", x0, x1, y0, height, z0, z1, color=colour, texture=texture, material="Concrete")]
    parts += _window_bands(name, x0, x1, z0, z1, max(y0, 0.0), height, storeys)
    w, d = x1 - x0, z1 - z0
    if roof_room:
        parts.append(_span_box(f"{name}RoofRoom", x0 + w * 0.3, x1 - w * 0.3, height, height + 2.5, z0 + d * 0.3,
                               z1 - d * 0.3, color=[c * 0.85 for c in colour[:3]] + [1], solid=False))
    return group(name, parts)


def _wall_x(name, x0, x1, z, openings, colour):
    """A shop-storey wall along x at `z`, with openings (a0, a1, sill) along it: a door has
    sill 0, a shop window the height of its sill."""
    return _wall(name, x0, x1, openings, lambda a, b, y0, y1: _span_box(
        "", a, b, y0, y1, z - WALL / 2, z + WALL / 2, color=colour, texture="concrete", material="Concrete"))


def _wall_z(name, z0, z1, x, openings, colour):
    return _wall(name, z0, z1, openings, lambda a, b, y0, y1: _span_box(
        "", x - WALL / 2, x + WALL / 2, y0, y1, a, b, color=colour, texture="concrete", material="Concrete"))


def _wall(name, lo, hi, openings, make):
    """The piers between openings and the sills under windows; `make(a, b, y0, y1)` builds one
    piece spanning a..b along the wall."""
    out = []
    at = lo
    for i, (a, b, sill) in enumerate(sorted(openings)):
        if a > at:
            out.append((f"{name}Pier{i + 1}", make(at, a, 0.0, SHOP_HEIGHT)))
        if sill > 0:
            out.append((f"{name}Sill{i + 1}", make(a, b, 0.0, sill)))
        at = b
    if hi > at:
        out.append((f"{name}PierEnd", make(at, hi, 0.0, SHOP_HEIGHT)))
    for pname, o in out:
        o["name"] = pname
    return [o for _, o in out]


def corner_tower(name, sx, sz, height, colour, awning):
    """The corner tower: an enterable shop on the ground storey (a door and two windows on the
    N-S avenue, a wide window on the E-W avenue) under the tower's upper body."""
    a, b = FRONT, FRONT + 18.0

    def X(v):
        return sx * v

    def Z(v):
        return sz * v

    def lo_hi(p, q):
        return (min(p, q), max(p, q))

    # Front on the N-S avenue (x = a), along z; front on the E-W avenue (z = a), along x.
    ns_front = [lo_hi(Z(a + 2), Z(a + 6)) + (1.0,), lo_hi(Z(a + 8.5), Z(a + 11)) + (0.0,),
                lo_hi(Z(a + 13), Z(a + 17)) + (1.0,)]
    ew_front = [lo_hi(X(a + 3.5), X(a + 14.5)) + (0.9,)]
    z_lo, z_hi = lo_hi(Z(a), Z(b))
    x_lo, x_hi = lo_hi(X(a), X(b))
    parts = _wall_z(f"{name}ShopWest" if sx > 0 else f"{name}ShopEast", z_lo, z_hi, X(a + WALL / 2), ns_front, colour)
    xi_lo, xi_hi = lo_hi(X(a + WALL), X(b - WALL))
    parts += _wall_x(f"{name}ShopSouth" if sz > 0 else f"{name}ShopNorth", xi_lo, xi_hi, Z(a + WALL / 2), ew_front,
                     colour)
    parts += _wall_z(f"{name}ShopBack", z_lo, z_hi, X(b - WALL / 2), [], colour)
    parts += _wall_x(f"{name}ShopSide", xi_lo, xi_hi, Z(b - WALL / 2), [], colour)
    parts.append(_span_box(f"{name}ShopFloor", x_lo + 0.3, x_hi - 0.3, 0.0, 0.04, z_lo + 0.3, z_hi - 0.3,
                           color=[0.68, 0.64, 0.58, 1], texture="concrete", solid=False, shadows=False))
    parts.append(box(f"{name}Counter", (X(a + 12), 0.5, Z(a + 13)), (1.0, 1.0, 5.0), color=WOOD, texture="wood",
                     material="Wood"))
    parts.append(box(f"{name}Shelves", (X(b - 0.9), 1.1, Z(a + 9)), (0.8, 2.2, 8.0), color=WOOD, material="Wood"))
    # Awnings over the fronts (no collider: above head height).
    parts.append(box(f"{name}AwningNS", (X(a - 0.7), 3.0, Z((a + b) / 2)), (1.4, 0.12, 17.0), color=awning,
                     solid=False))
    parts.append(box(f"{name}AwningEW", (X((a + b) / 2), 3.0, Z(a - 0.7)), (17.0, 0.12, 1.4), color=awning,
                     solid=False))
    upper = block(f"{name}Upper", X(a), X(b), Z(a), Z(b), height, colour, y0=SHOP_HEIGHT)
    return group(name, parts + upper["children"])


def shop_spots(sx, sz):
    """Firing spots inside a corner shop: behind its three windows and in its doorway."""
    a = FRONT
    return [(sx * (a + 1.6), 0, sz * (a + 4)), (sx * (a + 1.6), 0, sz * (a + 15)), (sx * (a + 9), 0, sz * (a + 1.6)),
            (sx * (a + 2.2), 0, sz * (a + 9.75))]


def ladder(name, x, face_z, toward, height):
    """A steel ladder up a wall whose face is at `face_z`, standing out toward `toward` (+1 or
    -1 along z), with the trigger that marks it for climbing."""
    z = face_z + toward * 0.12
    parts = [box(f"{name}Rail{s}", (x + d, height / 2 + 0.5, z), (0.06, height + 1.0, 0.06), color=STEEL, solid=False)
             for s, d in (("L", -0.3), ("R", 0.3))]
    for i in range(int(height / 0.6)):
        parts.append(box(f"{name}Rung{i + 1}", (x, 0.35 + i * 0.6, z), (0.6, 0.04, 0.04), color=STEEL, solid=False))
    parts.append({"name": "Ladder", "position": [x, height / 2, z + toward * 0.25], "components": [
        {"type": "BoxCollider", "size": [0.9, height, 0.6], "isTrigger": True},
        {"type": "Marking", "markItem": "Ladder"}]})
    return group(name, parts)


def low_roof_building(name, sx, sz, height, colour):
    """The low building on the E-W avenue with a flat roof behind a parapet, reached by a ladder
    from the pavement."""
    x0, x1 = sorted((sx * 36.0, sx * INNER))
    z0, z1 = sorted((sz * FRONT, sz * 30.0))
    parts = [_span_box(f"{name}Body", x0, x1, 0, height, z0, z1, color=colour, texture="bricks", material="Concrete")]
    parts += _window_bands(name, x0, x1, z0, z1, 0.0, height)
    for side, (a0, a1, b0, b1) in {"S": (x0, x1, z0, z0 + 0.3), "N": (x0, x1, z1 - 0.3, z1),
                                   "W": (x0, x0 + 0.3, z0 + 0.3, z1 - 0.3), "E": (x1 - 0.3, x1, z0 + 0.3, z1 - 0.3)}.items():
        parts.append(_span_box(f"{name}Parapet{side}", a0, a1, height, height + 1.0, b0, b1, color=colour,
                               material="Concrete"))
    cx, cz = (x0 + x1) / 2, (z0 + z1) / 2
    parts.append(box(f"{name}AirCon", (cx - 3, height + 0.6, cz), (2.4, 1.2, 1.6), color=STEEL, material="Metal"))
    parts.append(cylinder(f"{name}Tank", (cx + 3, height + 1.2, cz + 2), 1.1, 2.4, [0.45, 0.35, 0.28, 1], solid=True))
    face = sz * FRONT
    parts.append(ladder(f"{name}Ladder", sx * 44.0, face, -sz, height))
    return group(name, parts)


def inner_block(i, sx, sz, tower_h, second_h, third_h, laddered):
    """One inner block: the corner tower with its shop, a building on the N-S avenue, one on
    the E-W avenue (low, with a roof ladder, in two of the four blocks) and a courtyard in the
    back corner, alleys between them."""
    tag = ("N" if sz > 0 else "S") + ("E" if sx > 0 else "W")
    parts = [corner_tower(f"Tower{tag}", sx, sz, tower_h, _facade(i), AWNINGS[i])]
    parts.append(block(f"Block{tag}Avenue", sx * FRONT, sx * 28.0, sz * 36.0, sz * INNER, second_h, _facade(i + 2),
                       roof_room=False))
    if laddered:
        parts.append(low_roof_building(f"Block{tag}Roof", sx, sz, third_h, _facade(i + 4)))
    else:
        parts.append(block(f"Block{tag}Street", sx * 36.0, sx * INNER, sz * FRONT, sz * 30.0, third_h, _facade(i + 3),
                           texture="bricks", roof_room=False))
    return group(f"Block{tag}", parts)


def outer_ring():
    """The buildings beyond the back streets, closing the city off, and one across each end of
    the avenues."""
    parts = []
    heights = [28, 20, 32, 22, 30, 26, 34, 24, 20, 30, 22, 26]
    k = 0
    for sx, sz in ((1, 1), (-1, 1), (-1, -1), (1, -1)):
        tag = ("N" if sz > 0 else "S") + ("E" if sx > 0 else "W")
        for label, (x0, x1, z0, z1) in (("A", (FRONT, 48, OUTER, EDGE)), ("B", (48, EDGE, OUTER, EDGE)),
                                        ("C", (OUTER, EDGE, FRONT, OUTER))):
            parts.append(block(f"Outer{tag}{label}", sx * x0, sx * x1, sz * z0, sz * z1, heights[k], _facade(k + 1),
                               texture="bricks" if k % 3 == 0 else "concrete", storeys=3,
                               roof_room=False))
            k += 1
    for name, (x0, x1, z0, z1) in (("EndNorth", (-FRONT, FRONT, END, EDGE)), ("EndSouth", (-FRONT, FRONT, -EDGE, -END)),
                                   ("EndEast", (END, EDGE, -FRONT, FRONT)), ("EndWest", (-EDGE, -END, -FRONT, FRONT))):
        parts.append(block(name, x0, x1, z0, z1, 20, _facade(k), texture="bricks", storeys=3, roof_room=False))
        k += 1
    return group("OuterRing", parts)


def streets():
    """The avenues' carriageways with their markings, the pavements and the back streets."""
    top = 0.04
    parts = [_span_box("AvenueNS", -ROAD_HALF, ROAD_HALF, 0, top, -END, END, color=ASPHALT, texture="noise",
                       material="Concrete", shadows=False),
             _span_box("AvenueEWWest", -END, -ROAD_HALF, 0, top, -ROAD_HALF, ROAD_HALF, color=ASPHALT, texture="noise",
                       material="Concrete", shadows=False),
             _span_box("AvenueEWEast", ROAD_HALF, END, 0, top, -ROAD_HALF, ROAD_HALF, color=ASPHALT, texture="noise",
                       material="Concrete", shadows=False)]
    # Back streets: a ring round the inner blocks, from building line to building line.
    for name, (x0, x1, z0, z1) in (("BackNorth", (-OUTER, OUTER, BACK - BACK_HALF, BACK + BACK_HALF)),
                                   ("BackSouth", (-OUTER, OUTER, -BACK - BACK_HALF, -BACK + BACK_HALF)),
                                   ("BackEast", (BACK - BACK_HALF, BACK + BACK_HALF, -INNER, INNER)),
                                   ("BackWest", (-BACK - BACK_HALF, -BACK + BACK_HALF, -INNER, INNER))):
        parts.append(_span_box(name, x0, x1, 0, top - 0.005, z0, z1, color=ASPHALT, texture="noise",
                               material="Concrete", shadows=False))
    # Pavements along the avenues, broken where a back street crosses.
    for s in (1, -1):
        for z0, z1 in ((ROAD_HALF, INNER), (OUTER, END)):
            for t in (1, -1):
                a, b = sorted((s * z0, s * z1))
                parts.append(_span_box(f"Pavement{'N' if s > 0 else 'S'}{'E' if t > 0 else 'W'}{int(z0)}",
                                       t * ROAD_HALF, t * FRONT, 0, KERB, a, b, color=PAVEMENT, texture="concrete",
                                       material="Concrete", shadows=False))
        for x0, x1 in ((FRONT, INNER), (OUTER, END)):
            for t in (1, -1):
                a, b = sorted((s * x0, s * x1))
                parts.append(_span_box(f"Pavement{'E' if s > 0 else 'W'}{'N' if t > 0 else 'S'}{int(x0)}",
                                       a, b, 0, KERB, t * ROAD_HALF, t * FRONT, color=PAVEMENT, texture="concrete",
                                       material="Concrete", shadows=False))
    # Markings: a centre line along each avenue, zebra crossings at the crossroads.
    for name, (x0, x1, z0, z1) in (("CentreLineNorth", (-0.15, 0.15, 14, END)), ("CentreLineSouth", (-0.15, 0.15, -END, -14)),
                                   ("CentreLineEast", (14, END, -0.15, 0.15)), ("CentreLineWest", (-END, -14, -0.15, 0.15))):
        parts.append(_span_box(name, x0, x1, top, top + 0.01, z0, z1, color=YELLOW_LINE, solid=False, shadows=False))
    for sign in (1, -1):
        for i in range(4):
            c = -5.4 + i * 3.6
            parts.append(_span_box(f"ZebraNS{'N' if sign > 0 else 'S'}{i + 1}", c - 0.6, c + 0.6, top, top + 0.01,
                                   sign * 9.5, sign * 12.5, color=PAINT, solid=False, shadows=False))
            parts.append(_span_box(f"ZebraEW{'E' if sign > 0 else 'W'}{i + 1}", sign * 9.5, sign * 12.5, top,
                                   top + 0.01, c - 0.6, c + 0.6, color=PAINT, solid=False, shadows=False))
    return group("Streets", parts)


def car(name, x, z, along_z, colour):
    """A parked car: body, glass cabin and a dark band of wheels under it; the body and cabin
    stop bullets."""
    length, width = 4.3, 1.9
    size = lambda l, h, w: (w, h, l) if along_z else (l, h, w)  # noqa: E731
    parts = [box(f"{name}Body", (0, 0.62, 0), size(length, 0.7, width), color=colour, texture="metal",
                 material="Metal"),
             box(f"{name}Cabin", (0, 1.22, 0), size(2.3, 0.55, width - 0.2), color=GLASS,
                 material="Metal")]
    parts.append(box(f"{name}Wheels", (0, 0.32, 0), size(length - 0.9, 0.6, width + 0.1), color=DARK, solid=False))
    return group(name, parts, (x, 0, z))


# Parked cars: (x, z, along z), along the kerbs of the avenues (clear of the car loop's lanes,
# 4 m out from the centre lines).
PARKED = [(-6.8, 24, True), (6.8, 40, True), (-6.8, 46, True), (6.8, 22, True), (-6.8, -24, True), (6.8, -31, True),
          (-6.8, 70, True), (30, 6.8, False), (-26, 6.8, False), (44, -6.8, False), (-34, -6.8, False),
          (-46, 6.8, False), (72, -6.8, False), (-70, -6.8, False)]


def parked_cars():
    return group("ParkedCars", [car(f"Car{i + 1}", x, z, along, CAR_COLOURS[i % len(CAR_COLOURS)])
                                for i, (x, z, along) in enumerate(PARKED)])


def barrier(name, x0, x1, z0, z1):
    """A row of concrete road blocks, chest high."""
    return _span_box(name, x0, x1, 0, 1.05, z0, z1, color=[0.66, 0.64, 0.6, 1], texture="concrete", material="Concrete")


def street_furniture():
    """Road blocks at the crossroads and farther down the avenues, a bus stop, kiosks, street
    lamps and traffic lights."""
    parts = [barrier("RoadBlockNorth", -7.2, -1.2, 15.6, 16.2), barrier("RoadBlockEast", 18.6, 19.2, -7.2, -1.2),
             barrier("RoadBlockWest", -19.2, -18.6, 1.2, 7.2), barrier("RoadBlockSouth", 1.2, 7.2, -20.2, -19.6),
             barrier("RoadBlockNorthFar", -7.2, -1.2, 66.0, 66.6), barrier("RoadBlockEastFar", 66.0, 66.6, -7.2, -1.2),
             barrier("RoadBlockWestFar", -66.6, -66.0, 1.2, 7.2)]
    # Bus stop on the west pavement of the north avenue: roof, back and side panels, bench.
    parts += [_span_box("BusStopRoof", -12.0, -9.4, 2.5, 2.62, 32.0, 37.0, color=STEEL, solid=False),
              _span_box("BusStopBack", -12.1, -11.95, KERB, 2.5, 32.0, 37.0, color=GLASS, material="Metal"),
              _span_box("BusStopSide", -12.0, -10.7, KERB, 2.5, 36.85, 37.0, color=GLASS, material="Metal"),
              _span_box("BusStopBench", -11.9, -11.3, KERB, 0.6, 33.0, 36.0, color=WOOD, material="Wood"),
              box("BusStopSign", (-8.6, 1.4, 31.5), (0.1, 2.8, 0.1), color=STEEL, solid=False),
              box("BusStopPlate", (-8.6, 2.7, 31.5), (0.08, 0.5, 0.6), color=[0.2, 0.4, 0.7, 1], solid=False)]
    # Kiosks: a booth with a roof on both pavements of the south avenue.
    for name, (x, z), colour in (("KioskEast", (10.6, -48.0), [0.2, 0.45, 0.3, 1]),
                                 ("KioskSouth", (-10.6, -36.0), [0.6, 0.2, 0.15, 1])):
        parts.append(box(f"{name}Booth", (x, KERB + 1.2, z), (2.4, 2.4, 2.4), color=colour, texture="metal",
                         material="Metal"))
        parts.append(box(f"{name}Roof", (x, KERB + 2.55, z), (3.0, 0.3, 3.0), color=[c * 0.7 for c in colour[:3]] + [1],
                         solid=False))
    # Street lamps on both pavements of every avenue: a post and an unlit head over the road.
    spots = [(sx * 9.0, z) for sx in (1, -1) for z in (-70, -45, 30, 75)]
    spots += [(x, sz * 9.0) for sz in (1, -1) for x in (-40, 40)]
    for i, (x, z) in enumerate(spots):
        parts.append(box(f"LampPost{i + 1}", (x, 3.0, z), (0.16, 6.0, 0.16), color=DARK, solid=False))
        hx, hz = (x * 0.85, z) if abs(x) < 10 else (x, z * 0.85)
        parts.append(lamp(f"LampHead{i + 1}", (hx, 6.0, hz), (0.6, 0.14, 0.6)))
    # Traffic lights on the corners of the crossroads.
    for i, (x, z) in enumerate(((9.0, 13.0), (-9.0, -13.0), (-13.0, 9.0), (13.0, -9.0))):
        parts.append(box(f"SignalPole{i + 1}", (x, 2.0, z), (0.14, 4.0, 0.14), color=DARK, solid=False))
        parts.append(box(f"SignalHead{i + 1}", (x, 3.9, z), (0.35, 0.9, 0.35), color=[0.12, 0.12, 0.1, 1], solid=False))
    # Dumpsters in two courtyards.
    for name, (x, z) in (("DumpsterNE", (44.0, 42.0)), ("DumpsterSW", (-44.0, -42.0))):
        parts.append(box(name, (x, 0.7, z), (2.0, 1.4, 1.2), color=[0.2, 0.35, 0.28, 1], texture="metal",
                         material="Metal"))
    return group("StreetFurniture", parts)


def render_settings():
    """Clear daylight with a light haze far down the avenues."""
    return {"type": "RenderSettings", "ambientLight": [0.42, 0.43, 0.47, 1], "fog": True,
            "fogColor": [0.74, 0.76, 0.8, 1], "fogStart": 90, "fogEnd": 300,
            "skyTopColor": [0.28, 0.46, 0.74, 1], "skyHorizonColor": [0.78, 0.81, 0.86, 1],
            "skyGroundColor": [0.34, 0.33, 0.32, 1]}


def city():
    """The city crossroads as an object template."""
    ground = _span_box("Ground", -EDGE, EDGE, 0, 0.02, -EDGE, EDGE, color=GROUND, texture="concrete",
                       material="Concrete", shadows=False)
    blocks = [inner_block(i, sx, sz, th, sh, lh, laddered) for i, ((sx, sz), th, sh, lh, laddered) in
              enumerate(QUADRANTS)]
    return {"name": "City", "comment": "Made by tools/content/city.py.", "components": [render_settings()],
            "children": [ground, streets(), group("InnerBlocks", blocks), outer_ring(), parked_cars(),
                         street_furniture()]}


def _mirror(points, sx, sz):
    return [(sx * x, y, sz * z) for x, y, z in points]


def _in_turn(lists):
    """The lists' items taken one from each list in turn, until all are used."""
    out = []
    for i in range(max(len(a) for a in lists)):
        out += [a[i] for a in lists if i < len(a)]
    return out


def plan():
    """Where the level content goes: lists of (x, y, z) points."""
    lane = LANE
    # The corners: in the towers' shops (behind the windows, in the doorway) and the alley
    # mouths between the buildings. In the south towers what faces the south avenue, which the
    # player walks up, comes last.
    quadrants = []
    for sx, sz in ((1, 1), (-1, 1), (1, -1), (-1, -1)):
        shop = shop_spots(sx, sz)
        alleys = _mirror([(33.2, 0, 15.5), (15.5, 0, 33.2)], sx, sz)
        quadrants.append(shop + alleys if sz > 0 else [shop[2], alleys[0], shop[3], shop[0], shop[1], alleys[1]])
    centre = _in_turn(quadrants)
    # Down each avenue: behind parked cars (on the pavement side), road blocks and the bus
    # stop, out to the back streets and beyond.
    north = [(-4.2, 0, 17.2), (9.6, 0, 22), (-9.6, 0, 24), (-10.6, 0, 34.5), (9.6, 0, 40), (-9.6, 0, 46),
             (-4.2, 0, 67.6), (-9.6, 0, 70)]
    east = [(20.2, 0, -4.2), (30, 0, 9.6), (44, 0, -9.6), (67.6, 0, -4.2), (72, 0, -9.6)]
    west = [(-20.2, 0, 4.2), (-26, 0, 9.6), (-34, 0, -9.6), (-46, 0, 9.6), (-67.6, 0, 4.2), (-70, 0, -9.6)]
    south = [(4.2, 0, -18.6), (-9.6, 0, -24), (9.6, 0, -31)]
    # In turn from each area, so the spots a level takes one after another are spread over
    # the whole crossroads and the player meets a few soldiers at a time.
    firing = _in_turn([centre, north, east, west, south])
    return {
        "start": (0, 1.1, -72),
        "facing": 0,
        # Standing posts: shop doorsteps, by the bus stop and the kiosks, at alley mouths.
        "posts": [(-10.0, 0, 40.0), (10.0, 0, 30.0), (26.0, 0, 10.0), (-40.0, 0, -10.0), (10.0, 0, -28.0),
                  (-10.0, 0, -40.0), (-48.0, 0, 10.0), (48.0, 0, -10.0), (10.0, 0, 50.0), (-30.0, 0, -10.0)],
        "firing": firing,
        # Open pavement and courtyard corners (a low wall goes up in front of each).
        "cover": [(-10.0, 0, 52.0), (10.0, 0, 48.0), (-50.0, 0, 10.0), (50.0, 0, -10.0), (-50.0, 0, -10.0),
                  (50.0, 0, 10.0), (32.0, 0, 48.0), (-32.0, 0, -46.0)],
        # Long walks along the pavements and through the alleys.
        "routes": [[(-10, 0, 58), (-10, 0, -10), (-56, 0, -10)], [(10, 0, -14), (10, 0, 10), (56, 0, 10)],
                   [(-56, 0, 10), (-10, 0, 10), (-10, 0, 56)], [(56, 0, -9.4), (14, 0, -9.4), (10, 0, -30)],
                   [(33, 0, 14), (33, 0, 45), (56, 0, 45)], [(-33, 0, -14), (-33, 0, -45), (-56, 0, -45)]],
        # Loops round the crossroads and through two courtyards.
        "loops": [[(-10, 0, 10), (10, 0, 10), (10, 0, -10), (-10, 0, -10)],
                  [(38, 0, 38), (50, 0, 38), (50, 0, 50), (38, 0, 50)],
                  [(-38, 0, -38), (-38, 0, -50), (-50, 0, -50), (-50, 0, -38)]],
        # Round the north-east block: up the north avenue, along the back streets and back on
        # the east avenue, each in its inner lane.
        "car_loop": [(lane, 0, lane), (lane, 0, BACK), (BACK, 0, BACK), (BACK, 0, lane)],
        # The player's way: up the south avenue, west along the avenue, back over the
        # crossroads, up the north avenue, and back to the east avenue.
        "player_route": [(0, 0, -72), (-2, 0, -10), (-36, 0, -3), (0, 0, 2), (0, 0, 44), (2, 0, 8), (24, 0, 3)],
    }
