"""How the player's weapons fire: the attack, spread and animation settings of each weapon object
under the first-person camera, its muzzle with the flash, its shell ejector and its sounds.

make_templates.py calls add_to_player() after the weapons are on the camera.
"""

WEAPON_LAYER = "Weapon"

# Spread rows, degrees (min, max) of pitch and yaw, by animation state; scaled per gun.
STATE_SPREAD = {"Idle": 0.6, "Walk": 1.6, "Run": 3.5, "Fire": 1.0, "Sight": 0.15, "Reload": 2.0,
                "Crouch": 0.4, "TakeUp": 1.0}

# name: bullet asset, shot clip, seconds between shots, spread scale, climb per second of
# frame time (look target x), kick (quaternion x), muzzle (where it starts, before the gun
# model's Muzzle bone takes it: at the barrel's tip as the arms hold the gun).
GUNS = {
    "Pistol": ("bullets/Pistol", "shot_pistol", 0.22, 1.0, 0.9, 0.012, [0.08, -0.09, 0.85]),
    "SubmachineGun": ("bullets/SMG", "shot_smg", 0.075, 1.3, 0.25, 0.006, [0.08, -0.09, 0.85]),
    "AssaultRifle": ("bullets/Rifle", "shot_rifle", 0.1, 1.0, 0.3, 0.008, [0.08, -0.09, 0.85]),
    "Shotgun": ("bullets/Shotgun", "shot_shotgun", 0.85, 0.6, 1.5, 0.025, [0.08, -0.09, 0.85]),
    "LightMachineGun": ("bullets/MachineGun", "shot_lmg", 0.085, 1.6, 0.35, 0.009, [0.08, -0.09, 0.85]),
}

# The grenade: thrown 0.35 s after the pull (the arm swings), one a second at most.
GRENADE = {"bullet": "weapons/Grenade", "delay": 1.0, "attackRange": 0.35, "attackImpulse": 6}

SIGHT_FIELD_OF_VIEW = 48  # degrees; the camera's own is 65
SIGHT_POSITION = [0, 0, 0]  # the arms' aim clips put the sight on the eye line at their origin


def spread_rows(scale):
    return [{"state": s, "minX": -a * scale, "maxX": a * scale, "minY": -a * scale, "maxY": a * scale}
            for s, a in STATE_SPREAD.items()]


def animation(hold, sight=True):
    return {"type": "WeaponAnimationSystem", "reloadSound": "reload", "useSway": True, "amount": 0.02, "maxAmount": 0.03, "smooth": 3,
            "smoothRotation": 2, "tiltAngle": 2, "maxYPosJump": 0.04, "smoothJump": 2, "smoothLand": 6,
            "sightPosition": SIGHT_POSITION if sight else hold,
            "sightFieldOfView": SIGHT_FIELD_OF_VIEW if sight else 0}


def muzzle(name, pos):
    """The flash and the shots' start. The gun model's HeldModel keeps it on the model's
    Muzzle bone (position only: the shots keep the aim line); the start until then is `pos`."""
    return {"id": f"{name}Muzzle", "name": "MuzzleFlash", "layer": WEAPON_LAYER, "position": pos,
            "components": [{"type": "ParticleSystem", "preset": "Custom", "burstCount": 10, "maxParticles": 20,
                            "duration": 0.05, "startLifetime": 0.1, "startSpeed": 3, "startSize": 0.15,
                            "endSize": 0.04, "startColor": [1, 0.85, 0.4, 1], "endColor": [1, 0.4, 0.1, 0],
                            "spread": 18, "additive": True}]}


def shell_ejector(name):
    """Shells thrown to the right; the particle system's own bound keeps them pooled."""
    return {"id": f"{name}Shells", "name": "ShellEjector", "layer": WEAPON_LAYER, "position": [0.03, 0.02, 0.02],
            "rotation": [-30, 90, 0], "components": [{"type": "ParticleSystem", "preset": "Shells", "maxParticles": 24}]}


def gun_components(name, hold):
    bullet, clip, delay, scale, climb, kick, _ = GUNS[name]
    return [{"type": "AudioSource", "spatialBlend": 0},
            {"type": "WeaponAttackSystem", "attackType": "RayCast", "attackPoint": f"{name}Muzzle", "rayBullet": bullet,
             "delay": delay, "attackSound": clip, "emptySound": "empty", "muzzleFlash": f"{name}Muzzle",
             "cartridgeEjection": f"{name}Shells",
             "spreadSystem": {"amplitudeX": kick, "amplitudeZmin": kick / 2, "amplitudeZmax": kick / 2, "force": 20,
                              "lockCamera": False, "speed": climb, "bulletSpreadParams": spread_rows(scale)}},
            animation(hold)]


def grenade_components(hold):
    return [{"type": "AudioSource", "spatialBlend": 0},
            {"type": "WeaponAttackSystem", "attackType": "Throw", "attackPoint": "GrenadeHand", "emptySound": "empty",
             **GRENADE, "spreadSystem": {}},
            animation(hold, sight=False)]


def gun_model(weapon):
    """The gun's model object under the weapon's arms (weapons.held_look)."""
    arms = next(c for c in weapon["children"] if c["name"] == "Arms")
    return next(c for c in arms["children"] if c["name"] == "GunModel")


def add_to_player(player):
    """Adds the firing to the weapon objects that weapons.add_to_player put under the camera."""
    camera = next(c for c in player["children"] if c.get("id") == "camera")
    for weapon in camera["children"]:
        name = weapon.get("name")
        if name in GUNS:
            weapon["components"] += gun_components(name, weapon["position"])
            weapon["children"].append(muzzle(name, GUNS[name][6]))
            gun = gun_model(weapon)
            gun["children"].append(shell_ejector(name))
            next(c for c in gun["components"] if c["type"] == "HeldModel")["tip"] = f"{name}Muzzle"
        elif name == "Grenade":
            weapon["components"] += grenade_components(weapon["position"])
            weapon["children"].append({"id": "GrenadeHand", "name": "Hand", "position": [0.11, -0.09, 0.61],
                                       "rotation": [-12, 0, 0]})
    player["components"].append({"type": "AimSettings"})  # the player's look settings, from the preferences
    return player
