"""The player's weapons: their data assets, the weapon objects under the first-person camera,
the pick-up objects (also what a dropped weapon becomes), the inventory and the touch buttons.

Each gun's look is one entry of LOOKS (its model and animator controller); swapping a gun's
model changes only that entry. Its numbers are one row of WEAPONS.
"""

import uuid

WEAPON_LAYER = "Weapon"  # drawn by the weapon camera only
# The arms' origin is the eye and their clips hold the gun low right; pushed a little ahead and
# aside from it the gun takes less of a phone's screen (aiming brings it back to the eye).
HOLD_POSITION = [0.03, -0.03, 0.15]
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

# Each gun's look: its generated model (build/models/<model>.gltf) and the animator controller
# of its family, which plays the first-person arms' clips and the gun's own beside them.
# Swapping a gun's model changes only its entry here.
LOOKS = {"Pistol": ("weapons/pistol", "animators/weapon_pistol"),
         "SubmachineGun": ("weapons/submachine_gun", "animators/weapon_smg"),
         "AssaultRifle": ("weapons/assault_rifle", "animators/weapon_rifle"),
         "Shotgun": ("weapons/shotgun", "animators/weapon_shotgun"),
         "LightMachineGun": ("weapons/light_machine_gun", "animators/weapon_lmg"),
         "Grenade": ("weapons/grenade", "animators/weapon_grenade"),
         "Knife": ("weapons/knife", "animators/weapon_knife")}
ARMS_MODEL = "arms"
GUN_OBJECT = "GunModel"  # the gun's model object; held, it hangs on the arms' WeaponHand bone


def gun_model(name, children=(), layer=None):
    """The gun's model; `children` (the muzzle flash, the shells) ride on it."""
    o = {"name": GUN_OBJECT, "components": [{"type": "ModelInstance", "model": LOOKS[name][0], "castShadows": False}],
         "children": list(children)}
    if layer:
        o["layer"] = layer
    return o


def held_look(name, gun_children=()):
    """The first-person arms at the eye holding the gun: the arms' animator plays the family's
    controller over both models (HeldModel joins them once both have their bones)."""
    gun = gun_model(name, gun_children, WEAPON_LAYER)
    gun["components"].append({"type": "HeldModel", "bone": "WeaponHand", "controller": LOOKS[name][1]})
    return {"name": "Arms", "layer": WEAPON_LAYER,
            "components": [{"type": "ModelInstance", "model": ARMS_MODEL, "castShadows": False}],
            "children": [gun]}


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
            "position": HOLD_POSITION, "components": comps, "children": [held_look(name)]}


def pickup(name):
    """A weapon lying in the world: what the pick-up search finds, and what a drop spawns."""
    size = WEAPONS[name][4]
    return {"name": f"{name}Pickup", "tag": "Weapon",
            "components": [{"type": "WeaponIdentifier", "weapon": asset_path(name)},
                           {"type": "BoxCollider", "size": size},
                           {"type": "Rigidbody", "mass": 1}],
            "children": [gun_model(name)]}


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
