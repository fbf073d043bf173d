"""The player's weapons: their data assets, the weapon objects under the first-person camera,
the pick-up objects (also what a dropped weapon becomes), the inventory and the touch buttons.

Each gun's look is one function of primitive parts (LOOKS); swapping a gun's model changes
only that entry. Its numbers are one row of WEAPONS.
"""

import uuid

WEAPON_LAYER = "Weapon"  # drawn by the weapon camera only
HOLD_POSITION = [0.14, -0.17, 0.56]  # in front of the camera, at the right hand
HOLD_ROTATION = [0, -4, 0]  # the muzzle turned in a little, toward the screen's centre
PICKUP_PREFIX = "Pick up "
PICKUP_RADIUS = 2.2  # metres around the player's centre
LAST_WEAPON_KEY = 113  # Q: back to the weapon held before
RELOAD_KEY = 114  # R, the Reload action

# Inventory: (group, slot keys). Three long guns at most; a fourth is exchanged for the one held.
GROUPS = [("Sidearm", [ord("1")]), ("Primary", [ord("2"), ord("3"), ord("4")]), ("Melee", [ord("5")]),
          ("Throwable", [ord("g")])]
START = ["Pistol", "AssaultRifle", "Knife", "Grenade"]  # in the slots at the start
HELD_AT_START = "AssaultRifle"
# The armory's Assault guns, gun 1 first (owned from the first launch), in the order of the
# armory's pictures. In an Assault mission or a team match the player carries only those bought,
# the one equipped in hand; the pistol, the knife and the grenade of START are always carried.
ARMORY_GUNS = ["AssaultRifle", "Shotgun", "SubmachineGun", "Pistol", "LightMachineGun"]
CARRIED_ALWAYS = ["Pistol"]

# name: display name, group, sprite, reload settings (None: no magazine), pick-up collider size.
# Magazines and reserves in bullets; times in seconds.
WEAPONS = {
    "Pistol": ("Pistol", "Sidearm", "pistol",
               {"maxBulletCount": 12, "clipCount": 48, "maxClipCount": 96, "reloadTime": 1.2, "emptyReloadTime": 1.5},
               [0.04, 0.15, 0.22]),
    "SubmachineGun": ("Submachine Gun", "Primary", "rifle",
                      {"maxBulletCount": 30, "clipCount": 120, "maxClipCount": 240, "reloadTime": 1.6,
                       "emptyReloadTime": 2.0},
                      [0.06, 0.22, 0.62]),
    "AssaultRifle": ("Assault Rifle", "Primary", "rifle",
                     {"maxBulletCount": 30, "clipCount": 120, "maxClipCount": 210, "reloadTime": 2.0,
                      "emptyReloadTime": 2.5},
                     [0.07, 0.26, 0.95]),
    "Shotgun": ("Shotgun", "Primary", "shotgun",
                {"reloadType": "Sequential", "maxBulletCount": 8, "clipCount": 32, "maxClipCount": 48,
                 "startTime": 0.4, "iterationTime": 0.35},
                [0.06, 0.16, 1.0]),
    "LightMachineGun": ("Light Machine Gun", "Primary", "rifle",
                        {"maxBulletCount": 100, "clipCount": 200, "maxClipCount": 300, "reloadTime": 3.5,
                         "emptyReloadTime": 4.2},
                        [0.1, 0.26, 1.05]),
    "Grenade": ("Grenade", "Throwable", "grenade",
                {"maxBulletCount": 1, "clipCount": 3, "maxClipCount": 5, "reloadTime": 0.8, "emptyReloadTime": 0.8},
                [0.1, 0.12, 0.1]),
    "Knife": ("Knife", "Melee", "knife", None, [0.03, 0.04, 0.3]),
}

DARK = [0.16, 0.17, 0.18, 1]
STEEL = [0.42, 0.44, 0.46, 1]
WOOD = [0.45, 0.28, 0.14, 1]
OLIVE = [0.3, 0.34, 0.22, 1]


def box(name, pos, size, color, rot=None):
    return ("Box", name, pos, {"size": size}, color, rot)


def cylinder(name, pos, radius, length, color):
    """A round part along the gun's length (+z)."""
    return ("Cylinder", name, pos, {"radius": radius, "height": length, "segments": 12}, color, [90, 0, 0])


def sphere(name, pos, radius, color):
    return ("Sphere", name, pos, {"radius": radius, "segments": 12}, color, None)


def pistol_look():
    return [box("Slide", [0, 0.025, 0.02], [0.032, 0.035, 0.18], DARK),
            box("Frame", [0, 0.0, 0.03], [0.028, 0.02, 0.15], STEEL),
            box("Grip", [0, -0.05, -0.035], [0.03, 0.1, 0.045], DARK, [-15, 0, 0])]


def submachine_gun_look():
    return [box("Body", [0, 0.0, 0.0], [0.045, 0.065, 0.3], DARK),
            cylinder("Barrel", [0, 0.01, 0.2], 0.011, 0.12, STEEL),
            box("Magazine", [0, -0.1, 0.06], [0.028, 0.15, 0.035], DARK),
            box("Grip", [0, -0.07, -0.06], [0.03, 0.09, 0.04], DARK, [-15, 0, 0]),
            box("Stock", [0, 0.0, -0.22], [0.025, 0.05, 0.16], STEEL)]


def assault_rifle_look():
    return [box("Receiver", [0, 0.0, 0.0], [0.05, 0.075, 0.42], OLIVE),
            box("Handguard", [0, 0.0, 0.28], [0.045, 0.06, 0.16], DARK),
            cylinder("Barrel", [0, 0.005, 0.42], 0.011, 0.16, DARK),
            box("Magazine", [0, -0.11, 0.09], [0.032, 0.16, 0.06], DARK, [12, 0, 0]),
            box("Grip", [0, -0.08, -0.05], [0.032, 0.1, 0.04], DARK, [-15, 0, 0]),
            box("Stock", [0, -0.015, -0.3], [0.04, 0.085, 0.2], OLIVE),
            box("Sight", [0, 0.05, 0.02], [0.02, 0.025, 0.08], DARK)]


def shotgun_look():
    return [cylinder("Barrel", [0, 0.02, 0.22], 0.016, 0.62, DARK),
            cylinder("Tube", [0, -0.012, 0.18], 0.013, 0.5, STEEL),
            box("Pump", [0, -0.012, 0.22], [0.04, 0.04, 0.14], WOOD),
            box("Receiver", [0, 0.0, -0.12], [0.045, 0.07, 0.16], DARK),
            box("Stock", [0, -0.03, -0.34], [0.04, 0.09, 0.3], WOOD, [8, 0, 0])]


def light_machine_gun_look():
    return [box("Receiver", [0, 0.0, 0.0], [0.075, 0.1, 0.48], DARK),
            cylinder("Barrel", [0, 0.01, 0.42], 0.016, 0.38, STEEL),
            box("Box", [0.0, -0.1, 0.06], [0.09, 0.11, 0.12], OLIVE),
            box("Grip", [0, -0.09, -0.1], [0.035, 0.1, 0.045], DARK, [-15, 0, 0]),
            box("Stock", [0, -0.01, -0.34], [0.05, 0.1, 0.2], DARK),
            box("Cover", [0, 0.06, 0.05], [0.07, 0.02, 0.2], STEEL)]


def grenade_look():
    return [sphere("Body", [0, 0, 0], 0.04, OLIVE),
            box("Lever", [0, 0.045, 0.0], [0.015, 0.02, 0.04], STEEL)]


def knife_look():
    return [box("Blade", [0, 0.0, 0.1], [0.005, 0.028, 0.17], STEEL),
            box("Guard", [0, 0.0, 0.012], [0.02, 0.045, 0.01], DARK),
            box("Handle", [0, -0.002, -0.05], [0.02, 0.028, 0.11], DARK)]


LOOKS = {"Pistol": pistol_look, "SubmachineGun": submachine_gun_look, "AssaultRifle": assault_rifle_look,
         "Shotgun": shotgun_look, "LightMachineGun": light_machine_gun_look, "Grenade": grenade_look,
         "Knife": knife_look}


def look_objects(name, layer=None):
    objects = []
    for shape, part, pos, dims, color, rot in LOOKS[name]():
        o = {"name": part, "position": pos,
             "components": [{"type": "MeshFilter", "shape": shape, **dims}, {"type": "MeshRenderer", "color": color}]}
        if rot:
            o["rotation"] = rot
        if layer:
            o["layer"] = layer
        objects.append(o)
    return objects


def asset_path(name):
    return f"weapons/{name}"


def pickup_template(name):
    return f"pickups/{name}"


def weapon_id(name):
    """A fixed GUID per weapon, so the written assets do not change from run to run."""
    return str(uuid.uuid5(uuid.NAMESPACE_URL, f"vantage/weapons/{name}"))


def data_assets():
    """The Weapon assets, {path under assets/data/ without .json: document}."""
    assets = {}
    for name, (display, group, sprite, _, _) in WEAPONS.items():
        assets[asset_path(name)] = {"type": "Weapon", "id": weapon_id(name), "displayName": display,
                                    "description": f"The {display.lower()} of the training yard.", "group": group,
                                    "space": 1, "image": sprite, "drop": pickup_template(name)}
    return assets


def camera_weapon(name):
    """The weapon object held under the first-person camera."""
    reload = WEAPONS[name][3]
    comps = [{"type": "WeaponIdentifier", "weapon": asset_path(name)}]
    if reload:
        comps.append({"type": "WeaponReloadSystem", "reloadType": "Default",
                      "bulletCount": reload["maxBulletCount"], **reload})
    return {"name": name, "tag": "Weapon", "layer": WEAPON_LAYER, "active": name == HELD_AT_START,
            "position": HOLD_POSITION, "rotation": HOLD_ROTATION, "components": comps, "children": look_objects(name, WEAPON_LAYER)}


def pickup(name):
    """A weapon lying in the world: what the pick-up search finds, and what a drop spawns."""
    size = WEAPONS[name][4]
    return {"name": f"{name}Pickup", "tag": "Weapon",
            "components": [{"type": "WeaponIdentifier", "weapon": asset_path(name)},
                           {"type": "BoxCollider", "size": size},
                           {"type": "Rigidbody", "mass": 1}],
            "children": look_objects(name)}


def templates():
    return {pickup_template(name): pickup(name) for name in WEAPONS}


def inventory():
    groups = []
    for group, keys in GROUPS:
        held = [n for n in START if WEAPONS[n][1] == group]
        slots = [{"weapon": asset_path(held[i]) if i < len(held) else None, "key": key} for i, key in enumerate(keys)]
        groups.append({"name": group, "weaponCompartment": slots})
    return {"type": "PlayerInventory", "fpsCamera": "camera", "inventoryGroups": groups,
            "lastWeaponKey": LAST_WEAPON_KEY}


def add_to_player(player):
    """Gives the player template its weapons, its inventory and its pick-up reach."""
    camera = next(c for c in player["children"] if c.get("id") == "camera")
    camera["children"] += [camera_weapon(name) for name in WEAPONS]
    player["components"].append(inventory())
    player["components"].append({"type": "ArmoryLoadout", "guns": [asset_path(n) for n in ARMORY_GUNS],
                                 "carriedAlways": [asset_path(n) for n in CARRIED_ALWAYS]})
    controller = next(c for c in player["components"] if c["type"] == "FPController")
    controller["m_PickUpWeapon"] = {"radius": PICKUP_RADIUS, "destroyOnPickUp": True, "prefixMessage": PICKUP_PREFIX}
    return player


def yard_pickups():
    """Every weapon once on a rack in front of the spawn pad, the long guns across it."""
    rack_z = -23
    spacing = 1.3
    width = spacing * len(WEAPONS)
    top = 1.0
    objects = [{"name": "WeaponRack", "position": [0, top / 2, rack_z],
                "components": [{"type": "MeshFilter", "shape": "Box", "size": [width, top, 1.0]},
                               {"type": "MeshRenderer", "color": [0.5, 0.4, 0.3, 1], "texture": "wood"},
                               {"type": "BoxCollider", "size": [width, top, 1.0], "sharedMaterial": "Wood"}]}]
    for i, name in enumerate(WEAPONS):
        x = (i - (len(WEAPONS) - 1) / 2) * spacing
        height = WEAPONS[name][4][1]
        objects.append({"template": pickup_template(name), "position": [round(x, 3), top + height / 2 + 0.01, rack_z],
                        "rotation": [0, 90, 0]})
    return objects


def player_overrides():
    """The player's settings that point into the gameplay scene: the pick-up prompt."""
    return {"type": "FPController", "m_PickUpWeapon": {"panel": "pickupPrompt", "textMessage": "pickupPrompt/Text"}}


def pickup_prompt(rect, text):
    """A small prompt above the centre of the screen; tapping it picks the weapon up (key F)."""
    return {"id": "pickupPrompt", "name": "PickupPrompt", "active": False,
            "components": [rect((0.5, 0.5), (0.5, 0.5), (340, 48), (0, -110)),
                           {"type": "Image", "sprite": "panel", "imageType": "Sliced", "color": [0.1, 0.12, 0.15, 0.7]},
                           {"type": "OnScreenButton", "keyCode": ord("f")}],
            "children": [{"name": "Text", "components": [rect((0, 0), (1, 1), (0, 0)),
                                                         {**text("", 24), "raycastTarget": False}]}]}


def touch_buttons(button):
    """Reload above the right thumb's buttons, and the weapon switch (back to the last weapon) beside them."""
    return [button("ReloadButton", "reload", (1, 0), (-200, 230), 84, keyCode=RELOAD_KEY),
            button("SwitchWeaponButton", "rifle", (1, 0), (-330, 100), 96, keyCode=LAST_WEAPON_KEY)]
