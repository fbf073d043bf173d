"""Enemy vehicles: the car template `vehicles/EnemyCar` (a low-poly car of boxes and cylinders
that drives a loop of waypoints and blows up when shot or caught in a blast), the seated driver
`soldiers/SeatedRedSoldier`, and the pieces a level places them with (`car`, `driver`,
`waypoints`).

A car and its driver are two objects of the level: the car under the level's vehicles, the
driver among its counted enemies. The driver rides in the car's seat (VehicleSeat), so the car
is not counted and the driver is, once, however he dies.
"""

import copy

from content import soldiers

CAR_TEMPLATE = "vehicles/EnemyCar"
DRIVER_TEMPLATE = "soldiers/SeatedRedSoldier"
ENEMY = "RedTeamAI"

BODY = (1.9, 0.8, 4.2)   # width, height, length of the lower body, metres
CLEARANCE = 0.25         # ground to the body's underside
BELT = CLEARANCE + BODY[1]  # the window line
CABIN_Z = -0.35          # the cabin's centre along the car
CABIN = (1.74, 0.5, 2.1)  # the window band under the roof
ROOF_Y = BELT + CABIN[1]
WHEEL_R, WHEEL_W = 0.38, 0.3
# Where the driver sits, in the car's frame: left front seat, his feet sunk under the floor so
# his head and shoulders fill the side window.
SEAT = (-0.42, -0.32, 0.05)
CAR_HEALTH = 75    # three rifle hits (25 each), four pistol hits, a grenade within 1.5 m
WAYPOINT_VOLUME = (5.0, 3.0, 5.0)

PAINT = (0.45, 0.5, 0.34, 1)    # olive drab
DARK = (0.09, 0.09, 0.1, 1)
GLASS = (0.16, 0.22, 0.28, 1)
CHROME = (0.55, 0.56, 0.58, 1)


def _shape(name, pos, size, color, texture=None, rot=None, collider=False, unlit=False):
    renderer = {"type": "MeshRenderer", "color": list(color)}
    if texture:
        renderer["texture"] = texture
    if unlit:
        renderer["unlit"] = True
    comps = [{"type": "MeshFilter", "shape": "Box", "size": list(size)}, renderer]
    if collider:
        comps.append({"type": "BoxCollider", "size": list(size), "sharedMaterial": "Metal"})
    o = {"name": name, "position": [round(v, 3) for v in pos], "components": comps}
    if rot:
        o["rotation"] = list(rot)
    return o


def _wheel(name, x, z):
    return {"name": name, "position": [x, WHEEL_R, z], "rotation": [0, 0, 90], "children": [
        {"name": "Tyre", "components": [{"type": "MeshFilter", "shape": "Cylinder", "radius": WHEEL_R,
                                         "height": WHEEL_W, "segments": 12},
                                        {"type": "MeshRenderer", "color": list(DARK)}]},
        {"name": "Hub", "components": [{"type": "MeshFilter", "shape": "Cylinder", "radius": WHEEL_R * 0.5,
                                        "height": WHEEL_W + 0.02, "segments": 8},
                                       {"type": "MeshRenderer", "color": list(CHROME)}]}]}


def _cabin():
    """Roof on four pillars; glass front and back, the side windows open (the driver shows)."""
    w, h, length = CABIN
    y = BELT + h / 2
    pillars = [_shape(f"Pillar{i + 1}", (sx * (w / 2 - 0.04), y, CABIN_Z + sz * (length / 2 - 0.05)),
                      (0.08, h, 0.1), PAINT) for i, (sx, sz) in enumerate([(-1, 1), (1, 1), (-1, -1), (1, -1)])]
    return {"name": "Cabin", "children": [
        _shape("Roof", (0, ROOF_Y + 0.04, CABIN_Z), (w, 0.08, length), PAINT, "metal", collider=True),
        _shape("Windscreen", (0, y, CABIN_Z + length / 2 - 0.02), (w - 0.12, h - 0.04, 0.03), GLASS),
        _shape("RearWindow", (0, y, CABIN_Z - length / 2 + 0.02), (w - 0.12, h - 0.04, 0.03), GLASS),
        *pillars]}


def _lights():
    front, back = BODY[2] / 2 + 0.01, -BODY[2] / 2 - 0.01
    y = CLEARANCE + BODY[1] * 0.6
    out = []
    for side, x in (("L", -0.62), ("R", 0.62)):
        out.append(_shape(f"Headlight{side}", (x, y, front), (0.32, 0.16, 0.04), (1.0, 0.95, 0.75, 1), unlit=True))
        out.append(_shape(f"Taillight{side}", (x, y, back), (0.3, 0.12, 0.04), (0.85, 0.08, 0.05, 1), unlit=True))
    return {"name": "Lights", "children": out}


def explosion():
    """The car's blast: the grenade's, bigger, at once - fire, smoke, the bang, and damage all
    round (the driver inside dies in it; anyone within 7 m is hurt, the nearer the more)."""
    return {"id": "explosion", "name": "Explosion", "active": False, "position": [0, BELT, 0],
            "components": [{"type": "Grenade", "radius": 7, "power": 700, "damage": 200, "time": 0,
                            "damageFalloff": True, "effect": "effects/Explosion"}]}


def car():
    """The car template: a kinematic body the player's rays and blasts meet, driven by AiS,
    wrecked by customDamage. Tagged as the red side's, so the player's weapons count it a
    target and the built-in player finds it."""
    w, h, length = BODY
    body_y = CLEARANCE + h / 2
    return {
        "name": "EnemyCar", "tag": ENEMY,
        "components": [
            {"type": "Rigidbody", "mass": 1200, "isKinematic": True, "useGravity": False},
            {"type": "BoxCollider", "size": [w, h, length], "center": [0, body_y, 0], "sharedMaterial": "Metal"},
            {"type": "AiS", "waypoints": []},
            {"type": "customDamage", "explosion": "explosion", "health": CAR_HEALTH, "maxHealth": CAR_HEALTH},
            {"type": "AudioSource", "spatialBlend": 1},
        ],
        "children": [
            _shape("Body", (0, body_y, 0), (w, h, length), PAINT, "metal"),
            # Hides the driver's legs, sunk under the floor, between the wheels.
            _shape("Underbody", (0, CLEARANCE / 2 + 0.04, 0), (w - 0.5, CLEARANCE, length - 0.6), DARK),
            _shape("Bonnet", (0, BELT + 0.02, 1.45), (w - 0.1, 0.04, 1.2), PAINT, "metal"),
            _shape("FrontBumper", (0, CLEARANCE + 0.12, length / 2 + 0.06), (w + 0.04, 0.18, 0.12), DARK),
            _shape("RearBumper", (0, CLEARANCE + 0.12, -length / 2 - 0.06), (w + 0.04, 0.18, 0.12), DARK),
            _shape("Grille", (0, CLEARANCE + 0.42, length / 2 + 0.015), (0.8, 0.22, 0.03), DARK),
            _cabin(),
            _lights(),
            {"name": "Wheels", "children": [
                _wheel("WheelFL", -w / 2 + 0.1, 1.35), _wheel("WheelFR", w / 2 - 0.1, 1.35),
                _wheel("WheelRL", -w / 2 + 0.1, -1.35), _wheel("WheelRR", w / 2 - 0.1, -1.35)]},
            # Physical bullets set the car off through this volume; rays pass it.
            {"name": "HitVolume", "layer": "Ignore Raycast", "components": [
                {"type": "BoxCollider", "size": [w + 0.2, ROOF_Y + 0.1, length + 0.2],
                 "center": [0, (ROOF_Y + 0.1) / 2, 0], "isTrigger": True}]},
            explosion(),
        ],
    }


# Queries meet moving colliders at their pose of the last physics step, up to two frames
# behind what is drawn: 0.33 m at the car's 10 m/s. The driver's capsule is that much wider
# than his body, so a shot at the driver as seen still hits him.
DRIVER_RADIUS = 0.45


def seated_driver():
    """The red soldier, seated: no agent, no patrol, no footsteps; a short capsule round his
    upper body, the part that shows in the window. He still looks out and fires."""
    o = copy.deepcopy(soldiers.soldier(ENEMY))
    o["name"] = DRIVER_TEMPLATE.split("/")[-1]
    drop = {"NavMeshAgent", "AIAgentGuard", "AIFootsteps"}
    comps = [c for c in o["components"] if c["type"] not in drop]
    for c in comps:
        if c["type"] == "CapsuleCollider":
            c.update({"height": 1.1, "radius": DRIVER_RADIUS, "center": [0, 1.25, 0]})
    o["components"] = comps
    return o


def waypoints(wid, name, points):
    """A car's loop: one waypoint object a point, each with a trigger volume the car drives
    into (on "Ignore Raycast": rays and sight pass it)."""
    sx, sy, sz = WAYPOINT_VOLUME
    return {"id": wid, "name": name, "children": [
        {"name": f"W{i + 1}", "layer": "Ignore Raycast", "position": [round(float(v), 2) for v in p],
         "components": [{"type": "BoxCollider", "size": [sx, sy, sz], "center": [0, sy / 2, 0],
                         "isTrigger": True}]}
        for i, p in enumerate(points)]}


def placed_car(cid, name, pos, heading, waypoint_refs, first=0):
    """A car of a level at `pos`, turned `heading` degrees, driving toward waypoint `first` of
    its loop (the ids in `waypoint_refs`)."""
    return {"id": cid, "name": name, "template": CAR_TEMPLATE,
            "position": [round(float(pos[0]), 2), 0, round(float(pos[2]), 2)], "rotation": [0, heading, 0],
            "components": [{"type": "AiS", "waypoints": list(waypoint_refs), "WPindexPointer": first}]}


def placed_driver(name, car_id, pos, heading, comment=None):
    """The driver of car `car_id`, inactive until the level switches its enemies on."""
    o = {"name": name, "template": DRIVER_TEMPLATE, "active": False,
         "position": [round(float(pos[0]) + SEAT[0], 2), SEAT[1], round(float(pos[2]), 2)],
         "rotation": [0, heading, 0],
         "components": [{"type": "VehicleSeat", "vehicle": car_id, "seat": list(SEAT)}]}
    if comment:
        o["comment"] = comment
    return o


def templates():
    return {CAR_TEMPLATE: car(), DRIVER_TEMPLATE: seated_driver()}
