"""The forest: dense pine stands round a few clearings, a stream with a log bridge and fords, a
dirt track looping through the trees and a hidden camp with a log cabin and a lookout.

The player comes in from the south on a footpath. The track runs a rectangle round the middle
of the wood (cars drive it); the stream meanders east-west across it north of the glade. West
of the bridge lies a meadow, north-east the camp under camouflage nets: tents, crates,
sandbags, an enterable log cabin and a lookout with a ladder marked for climbing. Deadfall,
rocks and earth mounds give cover; the pines and a morning mist keep sightlines short.

`forest()` builds the place; `plan()` gives the points the level content needs. Trees are
planted in stands and cleared off every track, path, clearing and plan spot, so no one spawns
or walks into a trunk. Metres, y up, ground top at y = 0.
"""

import math
import random

from content.factory import box, cylinder, group
from content.village import _wall_with_door

HALF = 70.0           # half the side of the forest floor
EDGE = 67.0           # where the thicket stops everyone
START = (0.0, -62.0)  # the player's start, at the south end of the footpath
TRACK = [(-44.0, -18.0), (44.0, -18.0), (44.0, 50.0), (-44.0, 50.0)]  # the dirt track's corners
TRACK_WIDTH = 5.0
# The stream's centre line, west to east, and its width.
STREAM = [(-72.0, 18.0), (-36.0, 12.0), (-6.0, 17.0), (24.0, 11.0), (72.0, 16.0)]
STREAM_WIDTH = 4.5
BRIDGE_X = -20.0      # the log bridge on the footpath to the meadow
FORD_X = 27.0         # stepping stones below the camp
CABIN = (30.0, 38.0, 7.0, 5.0)  # centre x, z, width along x, depth along z; door south
LOOKOUT = (10.0, 44.0)
LOOKOUT_HEIGHT = 5.0
# Clearings: centre x, z and radius; no tree grows inside.
CLEARINGS = {"Glade": (0.0, -10.0, 13.0), "Meadow": (-26.0, 31.0, 12.0), "Camp": (22.0, 35.0, 15.0),
             "Hollow": (31.0, -2.0, 9.0)}

FLOOR = [0.25, 0.29, 0.17, 1]
CLEARING = [0.36, 0.44, 0.25, 1]
DIRT = [0.4, 0.31, 0.22, 1]
MUD = [0.3, 0.25, 0.19, 1]
BARK = [0.36, 0.25, 0.17, 1]
LOG = [0.46, 0.34, 0.23, 1]
PLANK = [0.52, 0.4, 0.27, 1]
ROCK = [0.47, 0.47, 0.45, 1]
CANVAS = [0.36, 0.38, 0.24, 1]
NET = [0.27, 0.33, 0.2, 1]
SANDBAG = [0.55, 0.5, 0.38, 1]
CRATE = [0.44, 0.4, 0.26, 1]
NEEDLES = [[0.13, 0.26, 0.15, 1], [0.16, 0.3, 0.16, 1], [0.12, 0.23, 0.14, 1]]

# How far the trees keep from what people walk on or stand at.
TREE_CLEAR_M = 3.0


def _r(v):
    return [round(float(x), 3) for x in v]


def stream_z(x):
    """The stream's centre line at `x`."""
    for (x0, z0), (x1, z1) in zip(STREAM, STREAM[1:]):
        if x0 <= x <= x1:
            return z0 + (z1 - z0) * (x - x0) / (x1 - x0)
    return STREAM[0][1] if x < STREAM[0][0] else STREAM[-1][1]


def _strip(name, a, b, width, y, thick, color, texture=None, material=None, solid=True, extra=0.0):
    """A flat box from a to b (x, z) of `width`, its top at `y` (tracks, paths, banks)."""
    (x0, z0), (x1, z1) = a, b
    length = math.hypot(x1 - x0, z1 - z0) + extra
    angle = math.degrees(math.atan2(x1 - x0, z1 - z0))
    return box(name, ((x0 + x1) / 2, y - thick / 2, (z0 + z1) / 2), (width, thick, length), color=color,
               texture=texture, material=material, rot=(0, angle, 0), solid=solid)


def _shape(name, pos, shape, color, scale=None, rot=None, texture=None, collider=None, material=None, **mesh):
    """A round shape (Sphere, Cylinder) with an optional box collider of `collider` size (in the
    shape's own units: the object's scale applies to it as to the mesh)."""
    renderer = {"type": "MeshRenderer", "color": color}
    if texture:
        renderer["texture"] = texture
    comps = [{"type": "MeshFilter", "shape": shape, **mesh}, renderer]
    if collider:
        comps.append({"type": "BoxCollider", "size": _r(collider),
                      **({"sharedMaterial": material} if material else {})})
    o = {"name": name, "position": _r(pos), "components": comps}
    if scale:
        o["scale"] = _r(scale)
    if rot:
        o["rotation"] = _r(rot)
    return o


def rock(name, x, z, w, h, d, turn=0.0):
    """A boulder: a coarse sphere squashed to w x h x d, half sunk, solid at its core."""
    return _shape(name, (x, h * 0.35, z), "Sphere", ROCK, scale=(w / 2, h / 2, d / 2), rot=(0, turn, 0),
                  texture="noise", collider=(1.4, 1.4, 1.4), material="Concrete", radius=1.0, segments=5)


def deadfall(name, x, z, length, turn=0.0, radius=0.5):
    """A fallen pine: a log along its heading with the root plate standing at one end."""
    a = math.radians(turn)
    ux, uz = math.sin(a), math.cos(a)
    log = cylinder(f"{name}Log", (x, radius, z), radius, length, LOG, rot=(90, turn, 0), solid=True, texture="wood")
    log["components"][2]["sharedMaterial"] = "Wood"
    end = (x + ux * length / 2, 1.0, z + uz * length / 2)
    roots = cylinder(f"{name}Roots", end, 1.1, 0.5, MUD, rot=(90, turn, 0), solid=True, texture="dirt")
    roots["components"][2]["sharedMaterial"] = "Dirt"
    return [log, roots]


def mound(name, x, z, w, d, h=1.3, turn=0.0):
    """A raised earth bank among the trees; too steep to walk over, so people go round."""
    return _shape(name, (x, -0.25, z), "Sphere", [0.27, 0.3, 0.18, 1], scale=(w / 2, h, d / 2), rot=(0, turn, 0),
                  texture="grass", collider=(1.5, 1.0, 1.5), material="Dirt", radius=1.0, segments=8)


def pine(name, x, z, height, tint, tiers=2):
    """A pine: a trunk and stacked needle tiers (coarse spindles, few triangles); the trees
    back from the ways get a single tier, which reads the same through the trees and mist."""
    trunk = height * 0.45
    crown = NEEDLES[tint % len(NEEDLES)]
    w = 0.55 + height * 0.13
    t = cylinder(f"{name}Trunk", (x, trunk / 2, z), 0.28, trunk, BARK, solid=True, texture="wood")
    t["components"][0]["segments"] = 6
    t["components"][2]["sharedMaterial"] = "Wood"
    if tiers == 1:
        return [t, _shape(f"{name}Crown", (x, trunk + height * 0.22, z), "Sphere", crown,
                          scale=(w, height * 0.4, w), texture="grass", radius=1.0, segments=5)]
    low = _shape(f"{name}Low", (x, trunk + height * 0.12, z), "Sphere", crown, scale=(w, height * 0.28, w),
                 texture="grass", radius=1.0, segments=5)
    top = _shape(f"{name}Top", (x, trunk + height * 0.4, z), "Sphere", crown, scale=(w * 0.65, height * 0.24, w * 0.65),
                 rot=(0, 36, 0), texture="grass", radius=1.0, segments=5)
    return [t, low, top]


def _segments(points, closed):
    pts = list(points)
    return list(zip(pts, pts[1:] + (pts[:1] if closed else [])))


def _dist_to_segment(p, a, b):
    ax, az, bx, bz = a[0], a[-1], b[0], b[-1]
    px, pz = p
    l2 = (bx - ax) ** 2 + (bz - az) ** 2
    t = 0.0 if l2 == 0 else max(0.0, min(1.0, ((px - ax) * (bx - ax) + (pz - az) * (bz - az)) / l2))
    return math.dist((px, pz), (ax + t * (bx - ax), az + t * (bz - az)))


def _keep_clear():
    """What trees keep off: (polyline, closed, half width) for tracks, paths, the stream and
    every plan route, and single points (spots) with their own radius."""
    p = plan()
    lines = [(TRACK, True, TRACK_WIDTH / 2 + 1.5), (STREAM, False, STREAM_WIDTH / 2 + 1.0)]
    lines += [([(q[0], q[2]) for q in p["player_route"]], False, 2.5)]
    lines += [([(q[0], q[2]) for q in r], False, 2.0) for r in p["routes"]]
    lines += [([(q[0], q[2]) for q in r], True, 2.0) for r in p["loops"]]
    lines += [(FOOTPATH, False, 2.5)]
    spots = [((q[0], q[2]), 3.5) for k in ("posts", "firing", "cover") for q in p[k]]
    spots += [((x, z), r) for x, z, r in CLEARINGS.values()]
    spots += [((p["start"][0], p["start"][2]), 6.0)]
    return lines, spots


def _clear_of(x, z, lines, spots):
    for pts, closed, half in lines:
        if any(_dist_to_segment((x, z), a, b) < half for a, b in _segments(pts, closed)):
            return False
    return all(math.dist((x, z), c) >= r for c, r in spots)


# Pine stands: centre x, z, radius, how many trees are tried there.
STANDS = [(-30, -44, 16, 7), (28, -44, 16, 7), (-12, -40, 8, 4), (12, -38, 8, 4), (-56, -30, 10, 6),
          (56, -30, 10, 6), (-28, -10, 10, 6), (18, -14, 6, 3), (-8, 28, 8, 5), (6, 26, 7, 4),
          (-44, 32, 8, 5), (-56, 4, 10, 6), (56, 2, 10, 6), (38, 28, 6, 4), (-24, 58, 12, 4),
          (16, 58, 12, 4), (54, 58, 10, 3), (-56, 58, 10, 3), (0, 36, 5, 2), (-38, 0, 6, 3),
          (10, 6, 6, 3), (-2, -26, 5, 2), (4, 10, 6, 5), (16, 17, 5, 3), (-36, -24, 8, 5), (36, -26, 8, 5),
          (-14, -24, 5, 3), (20, -28, 5, 3), (-40, 14, 6, 3), (-14, 8, 4, 3), (18, 6, 4, 3)]


def trees():
    """The pine stands, each tree cleared off the ways and spots."""
    lines, spots = _keep_clear()
    near = [(line, False, 6.0) for line in ([(q[0], q[2]) for q in plan()["player_route"]], FOOTPATH)]
    parts = []
    n = 0
    for k, (cx, cz, radius, tries) in enumerate(STANDS):
        rng = random.Random(16 + k)  # each stand its own draw: changing one moves no other
        for _ in range(tries):
            a, d = rng.uniform(0, 2 * math.pi), radius * math.sqrt(rng.random())
            x, z = cx + d * math.cos(a), cz + d * math.sin(a)
            height = rng.uniform(8.0, 12.0)
            if abs(x) > EDGE - 2 or abs(z) > EDGE - 2 or not _clear_of(x, z, lines, spots):
                continue
            n += 1
            tiers = 1 if _clear_of(x, z, near, []) else 2
            parts += pine(f"Pine{n}", round(x, 2), round(z, 2), round(height, 2), n, tiers)
    return group("Pines", parts)


def sapling(name, x, z, height, width, tint):
    """A young pine: a spindle of needles from the ground up, thick enough at eye height to
    hide a man, solid at its core."""
    # Unturned, so its collider goes into the navigation mesh as a box of spans (a turned box
    # is cut from triangles, and a wood of them made the forest's first build 60% dearer).
    return _shape(name, (x, height / 2 - 0.1, z), "Sphere", NEEDLES[tint % len(NEEDLES)],
                  scale=(width / 2, height / 2, width / 2), texture="grass",
                  collider=(1.3, 1.7, 1.3), material="Wood", radius=1.0, segments=5)


SAPLING_WIDTH = (2.2, 3.0)  # metres across, the narrowest and the widest
# The footpath's flanks (from the start up to the glade) get young pines from these metres
# off its line, so the view up the path into the glade is the path's own width, not the
# open wood between the trunks either side.
FLANK_M = (4.5, 7.5)
FLANK_STEP_M = 4.0
UNDERGROWTH_M = 8.0  # the side of the squares of the wood that each get one try


def _sapling_spots():
    """(x, z) of the young pines: scattered through the wood and in a row along both flanks
    of the footpath, each cleared off the ways and spots by its own half width."""
    lines, spots = _keep_clear()
    half = SAPLING_WIDTH[1] / 2
    lines = [(pts, closed, w + half) for pts, closed, w in lines]
    spots = [(c, r + half) for c, r in spots]
    rng = random.Random(61)
    tried = []
    # Undergrowth over the whole wood: one try in each UNDERGROWTH_M square, anywhere in it.
    n = int(2 * EDGE / UNDERGROWTH_M)
    for i in range(n):
        for j in range(n):
            tried.append((-EDGE + (i + rng.random()) * UNDERGROWTH_M, -EDGE + (j + rng.random()) * UNDERGROWTH_M))
    for (ax, az), (bx, bz) in _segments(FOOTPATH[1:4], False):
        length = math.dist((ax, az), (bx, bz))
        ux, uz = (bx - ax) / length, (bz - az) / length
        for i in range(int(length / FLANK_STEP_M) + 1):
            t = i * FLANK_STEP_M + rng.uniform(0, 1.5)
            for side in (-1, 1):
                off = side * rng.uniform(*FLANK_M)
                tried.append((ax + ux * t - uz * off, az + uz * t + ux * off))
    out = []
    for x, z in tried:
        if abs(x) > EDGE - 2 or abs(z) > EDGE - 2 or not _clear_of(x, z, lines, spots):
            continue
        if all(math.dist((x, z), q) >= SAPLING_WIDTH[1] for q in out):
            out.append((x, z))
    return out


def saplings():
    """The young pines that keep the sightlines under the old trees short."""
    rng = random.Random(62)
    parts = [sapling(f"Sapling{i + 1}", round(x, 2), round(z, 2), round(rng.uniform(2.8, 3.8), 2),
                     round(rng.uniform(*SAPLING_WIDTH), 2), i) for i, (x, z) in enumerate(_sapling_spots())]
    return group("Saplings", parts)


def tree_line():
    """The wall of the wood at the edge: tall firs whose crowns reach the ground, close enough
    to merge into one dark bank, in front of the thicket that stops everyone."""
    rng = random.Random(61)
    parts = []
    long_side = 2 * EDGE + 8
    for name, pos, size in (("North", (0, EDGE + 2.5), (long_side, 5)), ("South", (0, -EDGE - 2.5), (long_side, 5)),
                            ("West", (-EDGE - 2.5, 0), (5, long_side)), ("East", (EDGE + 2.5, 0), (5, long_side))):
        parts.append({"name": f"Thicket{name}", "position": _r((pos[0], 1.5, pos[1])), "components": [
            {"type": "BoxCollider", "size": _r((size[0], 3.0, size[1])), "sharedMaterial": "Wood"}]})
    spacing = 15.0
    n = 0
    for side in ("North", "South", "West", "East"):
        for i in range(int(2 * EDGE / spacing) + 1):
            t = -EDGE + i * spacing + rng.uniform(0, 3)
            off = EDGE + 1.0 + rng.uniform(0, 2.5)
            x, z = {"North": (t, off), "South": (-t, -off), "West": (-off, t), "East": (off, -t)}[side]
            w, h = rng.uniform(3.4, 4.4), rng.uniform(7.5, 9.5)
            n += 1
            fir = _shape(f"Fir{n}", (x, h * 0.55, z), "Sphere", NEEDLES[n % len(NEEDLES)], scale=(w, h, w),
                         rot=(0, n * 23, 0), radius=1.0, segments=5)
            fir["components"][1]["castShadows"] = False  # out at the edge, in the mist: no shadow to see
            parts.append(fir)
    return group("TreeLine", parts)


def hills():
    """Rolling wooded ground beyond the edge, seen through the mist."""
    parts = []
    span = 2 * HALF + 80
    for i, (name, pos, size) in enumerate((("North", (0, -1.0, HALF + 22), (span, 44)),
                                            ("South", (0, -1.0, -HALF - 22), (span, 44)),
                                            ("West", (-HALF - 22, -1.0, 0), (44, 2 * HALF)),
                                            ("East", (HALF + 22, -1.0, 0), (44, 2 * HALF)))):
        parts.append({"name": f"Hills{name}", "position": _r(pos), "components": [
            {"type": "MeshFilter", "shape": "Terrain", "size": [size[0], 0, size[1]], "height": 11, "segments": 24,
             "seed": 7 + i},
            {"type": "MeshRenderer", "color": [0.16, 0.26, 0.15, 1], "texture": "grass", "textureScale": [6, 6],
             "castShadows": False}]})
    return group("Hills", parts)


FOOTPATH = [(0.0, -HALF), START, (0.0, -30.0), (1.0, -16.0), (-3.0, -6.0)]


def ground():
    """The forest floor, the clearings, the dirt track and the footpaths."""
    parts = [box("ForestFloor", (0, 0.01, 0), (2 * HALF, 0.02, 2 * HALF), color=FLOOR, texture="grass",
                 material="Grass")]
    for name, (x, z, r) in CLEARINGS.items():
        parts.append(_shape(f"{name}Grass", (x, 0.025, z), "Cylinder", CLEARING, texture="grass", radius=r,
                            height=0.01, segments=10))
    for i, (a, b) in enumerate(_segments(TRACK, True)):
        parts.append(_strip(f"Track{i + 1}", a, b, TRACK_WIDTH, 0.04, 0.04, DIRT, "dirt", "Dirt",
                            extra=TRACK_WIDTH))
    path = FOOTPATH + [(-20.0, -4.0), (BRIDGE_X, stream_z(BRIDGE_X) - 4)]
    path2 = [(BRIDGE_X, stream_z(BRIDGE_X) + 4), (-22.0, 26.0)]
    path3 = [(30.0, -6.0), (FORD_X, stream_z(FORD_X) - 3), (FORD_X, stream_z(FORD_X) + 3), (24.0, 28.0)]
    for k, line in enumerate((path, path2, path3)):
        for i, (a, b) in enumerate(zip(line, line[1:])):
            parts.append(_strip(f"Path{k + 1}_{i + 1}", a, b, 2.2, 0.035, 0.02, MUD, "dirt", solid=False, extra=2.0))
    return group("Ground", parts)


def stream():
    """The stream: water in meanders, muddy banks, fords where the track crosses and stepping
    stones below the camp, and a log bridge on the path to the meadow."""
    parts = []
    for i, (a, b) in enumerate(zip(STREAM, STREAM[1:])):
        (x0, z0), (x1, z1) = a, b
        length = math.hypot(x1 - x0, z1 - z0) + 1.0
        turn = math.degrees(math.atan2(x1 - x0, z1 - z0))
        mid = ((x0 + x1) / 2, (z0 + z1) / 2)
        parts.append({"name": f"Water{i + 1}", "position": _r((mid[0], 0.3, mid[1])),
                      "rotation": [0, round(turn, 2), 0], "components": [
                          {"type": "BoxCollider", "size": _r((STREAM_WIDTH, 0.6, length)), "isTrigger": True},
                          {"type": "Marking", "markItem": "Water"}]})
        parts.append({"name": f"WaterSurface{i + 1}", "position": _r((mid[0], 0.07, mid[1])),
                      "rotation": [0, round(turn, 2), 0], "components": [
                          {"type": "MeshFilter", "shape": "Plane", "size": _r((STREAM_WIDTH, 0, length))},
                          {"type": "MeshRenderer", "color": [0.2, 0.32, 0.33, 1], "texture": "water",
                           "textureScale": [0.3, round(length / 12, 2)], "castShadows": False}]})
        for sign, side in ((-1, "South"), (1, "North")):
            nx, nz = math.cos(math.radians(turn)), -math.sin(math.radians(turn))  # the stream's left hand
            off = sign * (STREAM_WIDTH / 2 + 0.6)
            parts.append(_strip(f"Bank{side}{i + 1}", (x0 - nx * off, z0 - nz * off), (x1 - nx * off, z1 - nz * off),
                                1.4, 0.06, 0.03, MUD, "dirt", solid=False, extra=1.0))
    for name, x, width in (("FordWest", TRACK[0][0], TRACK_WIDTH + 1), ("FordEast", TRACK[1][0], TRACK_WIDTH + 1),
                           ("SteppingStones", FORD_X, 3.0)):
        parts.append(box(name, (x, 0.06, stream_z(x)), (width, 0.12, STREAM_WIDTH + 1.2), color=[0.45, 0.44, 0.4, 1],
                         texture="noise", material="Concrete"))
    bz = stream_z(BRIDGE_X)
    parts.append(box("LogBridge", (BRIDGE_X, 0.2, bz), (2.4, 0.16, STREAM_WIDTH + 3.5), color=PLANK, texture="wood",
                     material="Wood"))
    for sign in (-1, 1):
        parts.append(cylinder(f"BridgeLog{'West' if sign < 0 else 'East'}", (BRIDGE_X + sign * 0.8, 0.02, bz), 0.25,
                              STREAM_WIDTH + 4, LOG, rot=(90, 0, 0), texture="wood"))
        parts.append(box(f"BridgeRail{'West' if sign < 0 else 'East'}", (BRIDGE_X + sign * 1.3, 0.95, bz),
                         (0.14, 0.14, STREAM_WIDTH + 2.5), color=LOG, texture="wood", material="Wood"))
        for j, dz in enumerate((-1, 1)):
            parts.append(box(f"BridgePost{'West' if sign < 0 else 'East'}{j + 1}",
                             (BRIDGE_X + sign * 1.3, 0.5, bz + dz * (STREAM_WIDTH / 2 + 1.0)), (0.18, 1.0, 0.18),
                             color=BARK, material="Wood"))
    return group("Stream", parts)


def _recolour(parts, color, texture, material):
    for p in parts:
        for c in p["components"]:
            if c["type"] == "MeshRenderer":
                c["color"], c["texture"] = color, texture
            if c["type"] == "BoxCollider":
                c["sharedMaterial"] = material
    return parts


def cabin():
    """A log cabin: walls of logs with a door and a window facing south, a window west, a
    plank floor, a table and a bunk inside, and a shingle roof."""
    x, z, w, d = CABIN
    hw, hd, wall, height = w / 2, d / 2, 0.4, 2.6
    parts = [box("CabinFloor", (x, 0.05, z), (w - 0.2, 0.1, d - 0.2), color=PLANK, texture="wood", material="Wood")]
    for side, centre, length, along_x, door, window in (
            ("South", (x, z - hd + wall / 2), w, True, -1.5, 1.5),
            ("North", (x, z + hd - wall / 2), w, True, None, None),
            ("West", (x - hw + wall / 2, z), d - 2 * wall, False, None, 0.0),
            ("East", (x + hw - wall / 2, z), d - 2 * wall, False, None, None)):
        parts += _recolour(_wall_with_door(f"Cabin{side}", centre, length, along_x, height, door_at=door,
                                           window_at=window), LOG, "wood", "Wood")
    pitch = 28
    half = hd / math.cos(math.radians(pitch)) + 0.4
    rise = hd * math.tan(math.radians(pitch)) / 2
    for sign, label in ((-1, "South"), (1, "North")):
        parts.append(box(f"CabinRoof{label}", (x, height + rise, z + sign * hd / 2), (w + 0.8, 0.18, half),
                         color=[0.3, 0.24, 0.18, 1], texture="wood", rot=(sign * -pitch, 0, 0), solid=False))
    for sign, label in ((-1, "West"), (1, "East")):
        parts.append(box(f"CabinGable{label}", (x + sign * (hw - wall / 2), height + rise / 2, z),
                         (wall, rise, d * 0.55), color=LOG, texture="wood", solid=False))
    parts.append(box("CabinTable", (x + 1.8, 0.45, z + 1.2), (1.4, 0.9, 0.8), color=PLANK, texture="wood",
                     material="Wood"))
    parts.append(box("CabinBunk", (x - 2.4, 0.35, z + 1.0), (1.0, 0.7, 2.2), color=CANVAS, material="Wood"))
    parts.append(box("CabinStove", (x + 2.8, 0.5, z - 1.6), (0.7, 1.0, 0.7), color=[0.2, 0.2, 0.2, 1],
                     material="Metal"))
    return group("Cabin", parts)


def tent(name, x, z, length, turn):
    """A ridge tent of olive canvas; solid inside so no one walks through it."""
    w, h = 2.4, 1.6
    slope = math.degrees(math.atan2(h, w / 2))
    side = math.hypot(h, w / 2)
    a = math.radians(turn)
    parts = []
    for sign, label in ((-1, "Left"), (1, "Right")):
        ox, oz = sign * math.cos(a) * w / 4, -sign * math.sin(a) * w / 4
        parts.append(box(f"{name}{label}", (x + ox, h / 2, z + oz), (side, 0.06, length), color=CANVAS,
                         rot=(0, turn, -sign * slope), solid=False))
    core = box(f"{name}Inside", (x, 0.55, z), (w * 0.6, 1.1, length), color=[0.16, 0.16, 0.12, 1], material="Wood",
               rot=(0, turn, 0))
    return parts + [core]


def lookout():
    """A log lookout: four posts, a railed platform and a ladder up its south face, marked for
    climbing."""
    x, z = LOOKOUT
    h, s = LOOKOUT_HEIGHT, 2.6
    parts = []
    for i, (dx, dz) in enumerate(((-1, -1), (1, -1), (-1, 1), (1, 1))):
        parts.append(box(f"LookoutPost{i + 1}", (x + dx * (s / 2 - 0.15), (h + 2.4) / 2, z + dz * (s / 2 - 0.15)),
                         (0.26, h + 2.4, 0.26), color=BARK, texture="wood", material="Wood"))
    parts.append(box("LookoutDeck", (x, h, z), (s, 0.2, s), color=PLANK, texture="wood", material="Wood"))
    for name, pos, size in (("North", (x, h + 0.6, z + s / 2 - 0.05), (s, 0.8, 0.1)),
                            ("West", (x - s / 2 + 0.05, h + 0.6, z), (0.1, 0.8, s)),
                            ("East", (x + s / 2 - 0.05, h + 0.6, z), (0.1, 0.8, s))):
        parts.append(box(f"LookoutRail{name}", pos, size, color=LOG, texture="wood", material="Wood"))
    parts.append(box("LookoutRoof", (x, h + 2.4, z), (s + 0.6, 0.15, s + 0.6), color=NET, texture="grass", solid=False))
    face = z - s / 2 - 0.15
    for sign in (-1, 1):
        parts.append(box(f"LookoutLadderRail{'L' if sign < 0 else 'R'}", (x + sign * 0.3, h / 2 + 0.5, face),
                         (0.07, h + 1.0, 0.07), color=LOG, solid=False))
    for i in range(int(h / 0.6)):
        parts.append(box(f"LookoutRung{i + 1}", (x, 0.4 + i * 0.6, face), (0.6, 0.05, 0.05), color=LOG, solid=False))
    parts.append({"name": "Ladder", "position": _r((x, h / 2, face - 0.2)), "components": [
        {"type": "BoxCollider", "size": _r((0.9, h, 0.6)), "isTrigger": True},
        {"type": "Marking", "markItem": "Ladder"}]})
    return parts


def camp():
    """The hidden camp: tents and crates under camouflage nets, sandbag walls facing the paths,
    a fire ring, the log cabin and the lookout."""
    parts = tent("TentWest", 15.0, 37.0, 3.2, 0) + tent("TentNorth", 22.0, 44.0, 3.2, 90)
    parts.append(box("NetEast", (21.5, 2.6, 35.0), (8.0, 0.05, 6.0), color=NET, texture="grass", solid=False,
                     rot=(0, 8, 0)))
    for i, (dx, dz) in enumerate(((-3.6, -2.6), (3.6, -2.6), (-3.6, 2.6), (3.6, 2.6))):
        parts.append(box(f"NetPole{i + 1}", (21.5 + dx, 1.3, 35.0 + dz), (0.12, 2.6, 0.12), color=BARK, solid=False))
    for i, (x, y, z, turn) in enumerate(((20.0, 0.45, 34.0, 0), (21.2, 0.45, 34.2, 10), (20.6, 1.35, 34.1, 25),
                                         (23.5, 0.45, 36.5, 40))):
        parts.append(box(f"Crate{i + 1}", (x, y, z), (0.9, 0.9, 0.9), color=CRATE, texture="wood", material="Wood",
                         rot=(0, turn, 0)))
    for i, (a, b) in enumerate((((12.0, 29.0), (16.0, 29.0)), ((22.0, 26.6), (26.5, 26.6)),
                                ((36.0, 27.0), (36.0, 31.5)), ((8.4, 45.0), (8.4, 48.0)))):
        parts.append(_strip(f"Sandbags{i + 1}", a, b, 0.8, 1.0, 1.0, SANDBAG, "noise", "Dirt"))
    parts.append(_shape("FireRing", (18.5, 0.12, 31.0), "Cylinder", [0.3, 0.29, 0.27, 1], texture="noise", radius=0.8,
                        height=0.24, segments=8))
    parts.append({"name": "Embers", "position": [18.5, 0.26, 31.0], "components": [
        {"type": "MeshFilter", "shape": "Cylinder", "radius": 0.45, "height": 0.05, "segments": 8},
        {"type": "MeshRenderer", "color": [1.0, 0.45, 0.15, 1], "unlit": True, "castShadows": False}]})
    parts.append(cylinder("Woodpile", (28.0, 0.35, 43.0), 0.7, 2.4, LOG, rot=(0, 0, 90), solid=True, texture="wood"))
    parts += lookout()
    return group("Camp", parts + [cabin()])


def cover():
    """Deadfall, rocks and earth mounds round the clearings and along the ways."""
    parts = []
    for i, (x, z, length, turn) in enumerate(((-7.0, -12.6, 5.0, 270), (-24.0, -3.4, 5.0, 260), (-14.0, 20.0, 5.0, 100),
                                              (-18.0, 38.6, 5.0, 95), (22.0, -5.6, 5.0, 85), (-40.0, -8.0, 6.0, 30),
                                              (40.0, 10.0, 6.0, 160), (0.0, 22.0, 5.0, 60))):
        parts += deadfall(f"Deadfall{i + 1}", x, z, length, turn)
    for i, (x, z, w, h, d) in enumerate(((7.0, -11.6, 2.2, 1.6, 1.6), (-30.0, 34.6, 2.4, 1.7, 1.8),
                                         (34.0, 2.6, 2.4, 1.6, 1.8), (-2.0, 46.6, 2.2, 1.6, 1.8),
                                         (10.0, -22.0, 3.0, 2.0, 2.4), (-36.0, 20.0, 2.6, 1.6, 2.0),
                                         (28.0, -10.0, 2.0, 1.4, 1.6), (-14.0, 2.0, 1.8, 1.2, 1.4))):
        parts.append(rock(f"Rock{i + 1}", x, z, w, h, d, turn=i * 37))
    for i, (x, z, w, d, turn) in enumerate(((-46.0, -36.0, 12, 7, 20), (40.0, -38.0, 10, 6, -15),
                                            (-52.0, 20.0, 9, 6, 60), (52.0, 34.0, 10, 6, 10), (-8.0, 58.0, 12, 5, 80),
                                            (-30.0, 8.0, 8, 5, 40), (4.0, 32.0, 6, 4, 0))):
        parts.append(mound(f"Mound{i + 1}", x, z, w, d, turn=turn))
    return group("Cover", parts)


def render_settings():
    """Morning mist under the pines: grey-green fog from 20 m, a pale sky, soft light."""
    return {"type": "RenderSettings", "ambientLight": [0.36, 0.4, 0.37, 1], "fog": True,
            "fogColor": [0.6, 0.66, 0.63, 1], "fogStart": 20, "fogEnd": 95,
            "skyTopColor": [0.46, 0.56, 0.6, 1], "skyHorizonColor": [0.7, 0.75, 0.72, 1],
            "skyGroundColor": [0.2, 0.23, 0.17, 1]}


def forest():
    """The forest as an object template."""
    place = {"name": "Forest", "comment": "Made by tools/content/forest.py.",
             "components": [render_settings()],
             "children": [ground(), stream(), camp(), cover(), trees(), saplings(), tree_line(), hills()]}
    return place


def plan():
    """Where the level content goes: lists of (x, y, z) points."""
    cx, cz, cw, cd = CABIN
    track = [(x, 0, z) for x, z in TRACK]
    return {
        "start": (START[0], 1.1, START[1]),
        "facing": 0,
        # Hiding soldiers crouch behind stacked logs.
        "cover_look": {"color": LOG, "texture": "wood", "material": "Wood"},
        # Standing posts: at the camp's tents and cabin door, the bridge end, the glade's edge,
        # the meadow, the lookout's foot and the track's corners.
        "posts": [(15.0, 0, 33.6), (cx - 1.5, 0, cz - cd / 2 - 1.4), (BRIDGE_X + 1.8, 0, stream_z(BRIDGE_X) + 4.5),
                  (10.0, 0, -4.0), (-22.0, 0, 29.0), (LOOKOUT[0] + 2.2, 0, LOOKOUT[1] - 2.6), (40.0, 0, -14.0),
                  (-40.0, 0, 46.0), (30.0, 0, -4.0)],
        # Firing spots: behind deadfall, rocks and sandbags (each has its cover on its south
        # side, toward the way in), and at the cabin's window.
        # Levels take a run of them from an offset of 3 x their number: the camp's sandbags and
        # the window, where soldiers show least, fall to the levels with the fewest shooters.
        "firing": [(-7.0, 0, -11.2), (7.0, 0, -10.0), (-24.0, 0, -2.0), (-14.0, 0, 21.5), (-30.0, 0, 36.4),
                   (-18.0, 0, 40.0), (34.0, 0, 4.4), (22.0, 0, -4.2), (14.0, 0, 30.2), (-2.0, 0, 48.4),
                   (24.0, 0, 27.8), (cx + 1.5, 0, cz - cd / 2 + 1.3), (37.2, 0, 29.0), (9.6, 0, 46.5)],
        # Hiding places; the level puts a low wall in front of each.
        "cover": [(-12.0, 0, -4.0), (13.0, 0, 2.0), (-33.0, 0, 27.0), (32.0, 0, 31.5), (-6.0, 0, 36.0),
                  (38.0, 0, 14.0)],
        # Long walks through the wood, taken from an offset of the level's number: the one
        # across the glade, where the player comes in, is not among the busiest level's three.
        "routes": [[(-34.0, 0, 24.0), (-20.0, 0, 44.0), (4.0, 0, 42.0), (18.0, 0, 40.0)],
                   [(-38.0, 0, -4.0), (-12.0, 0, -7.0), (12.0, 0, -7.5), (20.0, 0, -8.0), (38.0, 0, -8.0)],
                   [(37.0, 0, -10.0), (30.0, 0, 4.0), (FORD_X, 0, stream_z(FORD_X)), (28.0, 0, 30.0)],
                   [(-20.0, 0, -9.0), (BRIDGE_X, 0, stream_z(BRIDGE_X)), (-24.0, 0, 32.0), (-12.0, 0, 34.0),
                    (-6.0, 0, 44.0)]],
        # Loops round the camp, the meadow, the glade and the hollow.
        "loops": [[(9.0, 0, 26.0), (33.0, 0, 24.0), (38.0, 0, 46.0), (6.0, 0, 50.0)],
                  [(-34.0, 0, 24.0), (-16.0, 0, 25.0), (-14.0, 0, 42.0), (-34.0, 0, 42.0)],
                  [(-10.0, 0, -9.0), (10.0, 0, -8.0), (9.0, 0, 4.0), (-9.0, 0, 4.0)],
                  [(25.0, 0, -8.0), (38.0, 0, -9.0), (38.0, 0, 5.0), (26.0, 0, 6.0)]],
        # The dirt track round the middle of the wood, from the middle of its north side (where
        # a car waits in sight of the footpath to the camp); the player crosses it at the glade
        # and walks beside it north of the meadow.
        "car_loop": [(0.0, 0, TRACK[3][1])] + track[3:] + track[:3],
        # The footpath to the glade, over the log bridge to the meadow, east to the camp, down
        # over the stepping stones to the hollow and back to the glade.
        "player_route": [(START[0], 0, START[1]), (0.0, 0, -30.0), (1.0, 0, -16.0), (-3.0, 0, -6.0), (-20.0, 0, -4.0),
                         (BRIDGE_X, 0, stream_z(BRIDGE_X)), (-22.0, 0, 26.0), (-8.0, 0, 44.0), (16.0, 0, 32.0),
                         (24.0, 0, 22.0), (FORD_X, 0, stream_z(FORD_X)), (30.0, 0, -6.0), (12.0, 0, -18.0)],
    }
