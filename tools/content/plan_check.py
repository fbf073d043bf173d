"""The one check every place's plan passes: no soldier's spot, walk point or the player's route
stands in a solid part of the place, and the car loop has a car's width free all round.

A place is an object template (positions, Euler rotations in degrees, scales, children) whose
solid parts are its non-trigger colliders (boxes; capsules and spheres by their bounding box). Objects that only name another template (a
barrel) are looked up in `instances`, a {template name: template} table, when given.

Soldiers and the player walk between the points of their routes on the navigation mesh, so
only the points must be free; the car loop is checked along its whole length (a car has no
navigation mesh, and drives straight from waypoint to waypoint).
"""

import math

WALKER_RADIUS = 0.34  # the soldiers' and the player's capsule
# A spot stands on the navigation mesh, which keeps a walker's radius from walls, with a
# little to spare.
SPOT_MARGIN = 0.1
CAR_HALF_WIDTH = 1.2  # the car's body is 1.9 m wide
KNEE_HEIGHT = 0.35  # lower tops (steps, decks, kerbs) are walked over


def _rotate(v, rot, inverse=False):
    """`v` turned by Euler angles `rot` (degrees; roll z, then pitch x, then yaw y), or back."""
    x, y, z = v
    steps = [("z", rot[2]), ("x", rot[0]), ("y", rot[1])]
    if inverse:
        steps = [(k, -a) for k, a in reversed(steps)]
    for axis, deg in steps:
        a = math.radians(deg)
        c, s = math.cos(a), math.sin(a)
        if axis == "z":
            x, y = x * c - y * s, x * s + y * c
        elif axis == "x":
            y, z = y * c - z * s, y * s + z * c
        else:
            x, z = x * c + z * s, -x * s + z * c
    return x, y, z


def _collider_size(c):
    """The size of the box round a collider (a capsule's or sphere's bounding box), or None."""
    if c["type"] == "BoxCollider":
        return c["size"]
    if c["type"] in ("CapsuleCollider", "SphereCollider"):
        r = c.get("radius", 0.5)
        size = [2 * r] * 3
        if c["type"] == "CapsuleCollider":
            size[c.get("direction", 1)] = max(c.get("height", 2.0), 2 * r)
        return size
    return None


def solids(template, instances=None):
    """Every solid box of the place a walker bumps into, world space: (name, centre, rotation,
    half extents). Boxes whose top is below the knee are left out."""
    out = []
    instances = instances or {}

    def walk(o, offset):
        pos = [offset[i] + o.get("position", [0, 0, 0])[i] for i in range(3)]
        scale = o.get("scale", [1, 1, 1])
        rot = o.get("rotation", [0, 0, 0])
        for c in o.get("components", []):
            if c.get("isTrigger") or (size := _collider_size(c)) is None:
                continue
            half = [size[i] * scale[i] / 2 for i in range(3)]
            offset_in = _rotate([c.get("center", [0, 0, 0])[i] * scale[i] for i in range(3)], rot)
            centre = [pos[i] + offset_in[i] for i in range(3)]
            top = max(centre[1] + _rotate((sx * half[0], sy * half[1], sz * half[2]), rot)[1]
                      for sx in (-1, 1) for sy in (-1, 1) for sz in (-1, 1))
            if top > KNEE_HEIGHT:
                out.append((o.get("name", o.get("template", "?")), centre, rot, half))
        if o.get("template") in instances:
            inner = dict(instances[o["template"]], position=[0, 0, 0])
            walk({**inner, "name": o.get("name", o["template"])}, pos)
        for ch in o.get("children", []):
            walk(ch, pos)
    walk(template, (0, 0, 0))
    return out


def blocked(point, boxes, radius):
    """The name of the first box that a standing body of `radius` at `point` ((x, z) on the
    ground, or (x, y, z) standing at height y) would be inside, or None."""
    feet = point[1] if len(point) == 3 else 0.0
    for name, centre, rot, half in boxes:
        for y in (feet + 0.2, feet + 1.0, feet + 1.7):
            local = _rotate((point[0] - centre[0], y - centre[1], point[-1] - centre[2]), rot, inverse=True)
            if all(abs(local[i]) <= half[i] + (radius if i != 1 else 0) for i in range(3)):
                return name
    return None


def _samples(points, closed, step=0.5):
    pairs = list(zip(points, points[1:] + (points[:1] if closed else [])))
    for a, b in pairs:
        n = max(1, int(math.dist((a[0], a[-1]), (b[0], b[-1])) / step))
        for i in range(n + 1):
            t = i / n
            yield (a[0] + (b[0] - a[0]) * t, a[-1] + (b[-1] - a[-1]) * t)


def check_plan(place_name, template, plan, instances=None):
    """Raises ValueError naming the place, the spot or way and the box in its way."""
    boxes = solids(template, instances)
    for kind in ("posts", "firing", "cover", "high"):
        for i, q in enumerate(plan.get(kind, [])):
            if (hit := blocked(q, boxes, WALKER_RADIUS + SPOT_MARGIN)) is not None:
                raise ValueError(f"{place_name}: {kind} spot {i + 1} at {tuple(q)} is inside {hit}")
    walks = [(f"{kind[:-1]} {i + 1}", r) for kind in ("routes", "loops") for i, r in enumerate(plan[kind])]
    for what, points in walks + [("the player's route", plan["player_route"])]:
        for q in points:
            if (hit := blocked(q, boxes, WALKER_RADIUS)) is not None:
                raise ValueError(f"{place_name}: point {tuple(q)} of {what} is inside {hit}")
    for q in _samples(list(plan["car_loop"]), True):
        if (hit := blocked(q, boxes, CAR_HALF_WIDTH)) is not None:
            raise ValueError(f"{place_name}: the car loop runs into {hit} at ({q[0]:.1f}, {q[1]:.1f})")
