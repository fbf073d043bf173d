"""Ammunition boxes: the pick-up a fallen red soldier leaves at his feet (AmmoDrop on the
soldier templates), which tops up every carried gun by one magazine when the player walks in.

The box is a trigger on the "Ignore Raycast" layer: bullets and sight pass through it, nobody
is blocked by it, and the navigation mesh (solid colliders only) leaves it out.
"""

AMMO_BOX = "pickups/AmmoBox"
SOUND = "reload"
TRIGGER = [1.0, 1.2, 1.0]  # metres; wider than the box so walking over it takes it
CRATE = [0.5, 0.3, 0.34]
OLIVE = [0.33, 0.38, 0.2, 1]
BRASS = [0.78, 0.62, 0.25, 1]
# A seated driver's box lands outside his car's left side, not on its roof.
DRIVER_OFFSET = [-1.9, 0, 0]


def _shape(name, pos, size, color):
    return {"name": name, "position": pos,
            "components": [{"type": "MeshFilter", "shape": "Box", "size": size},
                           {"type": "MeshRenderer", "color": color}]}


def ammo_box():
    """An olive crate with a brass band, standing on its origin."""
    w, h, d = CRATE
    return {"name": "AmmoBox", "layer": "Ignore Raycast",
            "components": [{"type": "BoxCollider", "size": TRIGGER, "center": [0, TRIGGER[1] / 2, 0],
                            "isTrigger": True},
                           {"type": "AmmoPickup", "sound": SOUND}],
            "children": [_shape("Crate", [0, h / 2, 0], CRATE, OLIVE),
                         _shape("Band", [0, h * 0.7, 0], [w + 0.02, 0.05, d + 0.02], BRASS),
                         _shape("Lid", [0, h + 0.02, 0], [w * 0.9, 0.04, d * 0.9], OLIVE)]}


def drop(offset=None):
    """The component that leaves a box where its soldier dies."""
    o = {"type": "AmmoDrop", "pickup": AMMO_BOX}
    if offset:
        o["offset"] = list(offset)
    return o


def add_drops(templates, soldiers, driver):
    """Puts a drop on each template named in `soldiers`, and one out of the car's side on the
    seated `driver`; adds the box's template. Returns `templates`."""
    for name in soldiers:
        templates[name]["components"].append(drop())
    templates[driver]["components"].append(drop(DRIVER_OFFSET))
    templates[AMMO_BOX] = ammo_box()
    return templates
