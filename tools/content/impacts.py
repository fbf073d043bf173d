"""Templates of what shots and blasts leave behind, and the explosive barrels of the yard.

Bullet holes with their sparks or dust (one per surface material), the explosion effect, the
hand grenade, the launcher shell and the barrel. make_templates.py adds these templates and
puts the barrels into the training yard.
"""

# Physics material -> (decal template, impact clip). The ray bullets' surface tables under
# assets/data/bullets/ use the same rows.
SURFACES = [
    ("Concrete", "decals/HoleConcrete", "impact_concrete"),
    ("Metal", "decals/HoleMetal", "impact_metal"),
    ("Wood", "decals/HoleWood", "impact_wood"),
    ("Grass", "decals/HoleDirt", "impact_dirt"),
    ("Dirt", "decals/HoleDirt", "impact_dirt"),
    ("Flesh", "decals/HitFlesh", "impact_flesh"),
]

# Copies each decal template keeps before the oldest is reused (the engine's pool default).
DECAL_POOL = 64


def surface_table():
    return [{"SurfaceName": s, "HitDecal": [d], "HitSound": [c]} for s, d, c in SURFACES]


def particles(**fields):
    return {"type": "ParticleSystem", "playOnAwake": True, **fields}


def dust(color, count=8, speed=1.5, size=0.06):
    return particles(preset="Custom", burstCount=count, maxParticles=count, duration=0.1, startLifetime=0.5,
                     startSpeed=speed, startSize=size, endSize=size * 2.5, startColor=color,
                     endColor=color[:3] + [0], gravity=0.3, spread=40, drag=2)


def decal(mark_color, size, burst):
    """A hole in the object's XY plane (forward is the surface normal) and a burst flying out of it."""
    return {"name": "BulletHole", "children": [
        {"name": "Mark", "rotation": [90, 0, 0],
         "components": [{"type": "Decal", "sprite": "circle", "color": mark_color, "size": size}]},
        {"name": "Burst", "components": [burst]},
    ]}


def decals():
    return {
        "decals/HoleConcrete": decal([0.12, 0.12, 0.12, 0.95], 0.09, dust([0.7, 0.68, 0.64, 0.8])),
        "decals/HoleMetal": decal([0.08, 0.08, 0.1, 1], 0.06,
                                  particles(preset="Sparks", burstCount=14, maxParticles=14)),
        "decals/HoleWood": decal([0.2, 0.12, 0.05, 0.95], 0.08, dust([0.55, 0.38, 0.2, 1], count=6, speed=2.5,
                                                                     size=0.04)),
        "decals/HoleDirt": decal([0.18, 0.14, 0.1, 0.8], 0.12, dust([0.45, 0.36, 0.25, 0.8], count=10)),
        "decals/HitFlesh": decal([0.35, 0.02, 0.02, 0.9], 0.1,
                                 particles(preset="Blood", burstCount=12, maxParticles=12)),
    }


def explosion():
    """Fire and smoke with a bang; the grenade plays the fire and the bang, the smoke starts on its own."""
    return {"name": "Explosion", "components": [
        {"type": "ParticleSystem", "preset": "Explosion", "maxParticles": 80},
        {"type": "AudioSource", "clip": "explosion", "spatialBlend": 1,
         "minDistance": 5, "maxDistance": 120},
    ], "children": [
        {"name": "Smoke", "rotation": [-90, 0, 0],
         "components": [particles(preset="Smoke", loop=False, duration=1.5, maxParticles=40)]},
    ]}


def grenade():
    """A hand grenade: 3 s fuse, hurts everything within 6 m, more the nearer it is."""
    return {"name": "Grenade", "components": [
        {"type": "MeshFilter", "shape": "Sphere", "radius": 0.06},
        {"type": "MeshRenderer", "color": [0.25, 0.3, 0.2, 1]},
        {"type": "SphereCollider", "radius": 0.06, "sharedMaterial": "Metal"},
        {"type": "Rigidbody", "mass": 0.4, "drag": 0.1},
        {"type": "Grenade", "radius": 6, "power": 400, "damage": 100, "time": 3, "damageFalloff": True,
         "effect": "effects/Explosion"},
    ]}


def launcher_shell():
    """A launcher's shell: bursts at its first contact, 2.5 m blast."""
    return {"name": "LauncherShell", "components": [
        {"type": "MeshFilter", "shape": "Sphere", "radius": 0.05},
        {"type": "MeshRenderer", "color": [0.6, 0.55, 0.3, 1]},
        {"type": "SphereCollider", "radius": 0.05},
        {"type": "Rigidbody", "mass": 0.25},
        {"type": "AudioSource", "spatialBlend": 1},
        {"type": "PhysicsBullet", "damage": 40, "radius": 2.5, "power": 600, "lifetime": 6, "destroyOnHit": True,
         "bulletHitEffects": surface_table()},
    ]}


def barrel():
    """An explosive barrel: goes off when shot, and sets off the barrels near it."""
    return {"name": "Barrel", "tag": "Barrel", "components": [
        {"type": "MeshFilter", "shape": "Cylinder", "radius": 0.35, "height": 1.0},
        {"type": "MeshRenderer", "color": [0.75, 0.12, 0.08, 1], "texture": "metal"},
        {"type": "CapsuleCollider", "radius": 0.35, "height": 1.0, "center": [0, 0, 0], "sharedMaterial": "Metal"},
        {"type": "Grenade", "radius": 5, "power": 500, "damage": 80, "damageFalloff": True, "chainReaction": True,
         "chainDelay": 0.15, "effect": "effects/Explosion"},
    ]}


def templates():
    return {**decals(), "effects/Explosion": explosion(), "weapons/Grenade": grenade(),
            "weapons/LauncherShell": launcher_shell(), "props/Barrel": barrel()}


def yard_parts():
    """Three barrels to chain in front of the crates, and target panels of each material to shoot."""
    parts = [{"name": f"Barrel{i + 1}", "template": "props/Barrel", "position": [x, 0.5, z]}
             for i, (x, z) in enumerate([(-0.9, -14.2), (0.3, -14.6), (1.4, -14.1)])]
    for i, (material, texture, color) in enumerate([("Concrete", "concrete", [0.62, 0.62, 0.6, 1]),
                                                     ("Metal", "metal", [0.5, 0.52, 0.56, 1]),
                                                     ("Wood", "wood", [0.6, 0.45, 0.3, 1])]):
        x = -6.5 + 1.6 * i
        parts.append({"name": f"Target{material}", "position": [x, 1.1, -21], "components": [
            {"type": "MeshFilter", "shape": "Box", "size": [1.4, 2.2, 0.2]},
            {"type": "MeshRenderer", "color": color, "texture": texture},
            {"type": "BoxCollider", "size": [1.4, 2.2, 0.2], "sharedMaterial": material}]})
    return parts


def debug_shooter():
    """On the player's camera: F9 fires the rifle bullet, F10 throws a grenade. For trying out impacts
    until the weapons fire for real; no control on screen leads to it."""
    return {"type": "DebugShooter", "bullet": "bullets/Rifle", "debugFireKey": 290, "debugInterval": 0.1,
            "debugThrowKey": 291, "grenadeTemplate": "weapons/Grenade", "throwImpulse": 5}
