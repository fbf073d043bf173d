"""The enemy rocket launchers: the rocket they fire, the tube they carry and their shot.

The numbers, chosen so a player who keeps moving or gets behind cover lives through them:
- a launcher aims 5 s before his first rocket and fires one every 5 s after (the countdown
  runs only while he has the player in shooting range), reloading 2 s after each launch;
- a rocket flies straight at 32 m/s (no gravity): from 25 m the player has 0.8 s to step out
  of the line; a rocket that misses flies on and bursts far behind, or goes after 4 s;
- its blast hurts everything within 4.5 m, 60 at the centre falling linearly to 0 at the edge
  (a direct hit on the player's body: 58 of his 100, the centre being set back 0.15 m from
  the surface struck; a rocket at his feet: about 40),
  and a wall between the blast and a target shields it. The launcher himself is never hurt.

soldiers.rocket_launcher() makes the soldier's template from these; make_templates.py adds
the rocket.
"""

ROCKET = "weapons/Rocket"
ROCKET_MODEL = "weapons/rocket.gltf"
LAUNCHER_MODEL = "weapons/rocket_launcher.gltf"
LAUNCHER_MUZZLE = (0.0, 0.1, 0.6)  # the tube's front end (models/launcher.py)

SHOT = {"projectile": ROCKET, "launchSpeed": 32, "reloadTime": 2.0, "delay": 5.0,
        "attackRange": 60, "attackImpulse": 0, "attackSound": "shot_shotgun", "emptySound": "empty"}
BLAST = {"damage": 60, "radius": 4.5, "power": 800}
# A launcher keeps his distance: he fires from farther than a rifleman and sees farther.
REACH = {"shootDistance": 30, "maxFollowDistance": 40}
SIGHT_M = 42


def trail():
    """Grey smoke left behind in the air (a puff every 0.2 m of flight), with a short flame at the
    nozzle."""
    smoke = {"type": "ParticleSystem", "preset": "Custom", "playOnAwake": True, "loop": True, "duration": 1,
             "burstCount": 0, "emissionRate": 160, "startLifetime": 1.4, "startSpeed": 0.6, "startSize": 0.22,
             "endSize": 0.9, "startColor": [0.78, 0.77, 0.75, 0.75], "endColor": [0.62, 0.62, 0.62, 0],
             "spread": 12, "drag": 1.5, "gravity": -0.03, "maxParticles": 240}
    flame = {"type": "ParticleSystem", "preset": "Custom", "playOnAwake": True, "loop": True, "duration": 1,
             "burstCount": 0, "emissionRate": 60, "startLifetime": 0.08, "startSpeed": 2, "startSize": 0.12,
             "endSize": 0.04, "startColor": [1, 0.75, 0.3, 1], "endColor": [1, 0.3, 0.05, 0], "spread": 10,
             "additive": True, "maxParticles": 16}
    # The trail faces backward: particles leave along their object's forward.
    return [{"name": "Trail", "position": [0, 0, -0.36], "rotation": [0, 180, 0], "components": [smoke]},
            {"name": "Flame", "position": [0, 0, -0.36], "rotation": [0, 180, 0], "components": [flame]}]


def rocket():
    return {"name": "Rocket", "components": [
        {"type": "ModelInstance", "model": ROCKET_MODEL},
        {"type": "SphereCollider", "radius": 0.06},
        {"type": "Rigidbody", "mass": 2.5, "useGravity": False, "angularDrag": 0},
        {"type": "Rocket", **BLAST, "lifetime": 4, "destroyOnHit": True, "effect": "effects/Explosion"},
    ], "children": trail()}


def tube():
    """The launcher in the weapon hand, carried like a rifle, with its muzzle (the attack point and
    its flash) and the rocket's nose showing while one is loaded."""
    muzzle = [LAUNCHER_MUZZLE[0], LAUNCHER_MUZZLE[1], LAUNCHER_MUZZLE[2] + 0.1]
    loaded = [LAUNCHER_MUZZLE[0], LAUNCHER_MUZZLE[1], LAUNCHER_MUZZLE[2] - 0.2]
    return {"name": "Launcher", "components": [{"type": "BoneAttachment", "bone": "WeaponHand"},
                                                {"type": "ModelInstance", "model": LAUNCHER_MODEL}],
            "children": [{"id": "muzzle", "name": "Muzzle", "position": muzzle,
                          "components": [{"type": "ParticleSystem", "preset": "MuzzleFlash", "playOnAwake": False}]},
                         {"id": "loadedRocket", "name": "LoadedRocket", "position": loaded,
                          "components": [{"type": "ModelInstance", "model": ROCKET_MODEL}]}]}


def templates():
    return {ROCKET: rocket()}
