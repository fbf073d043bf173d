"""Object templates made by the content build: the player and the level geometry.

Used by make_levels.py; the templates are written under assets/templates/.
"""

import math

from content import ammo, attack, factory, impacts, rockets, soldiers, team_match, vehicles, weapons
from content.player_body import player_model

CAMERA_HEIGHT = 0.7  # above the capsule's centre: eyes at 1.6 m for a 1.8 m capsule


def box(name, pos, size, color=None, texture=None, material=None, rot=None, extra=None, body=None):
    comps = [{"type": "MeshFilter", "shape": "Box", "size": list(size)},
             {"type": "MeshRenderer", **({"color": color} if color else {}), **({"texture": texture} if texture else {})},
             {"type": "BoxCollider", "size": list(size), **({"sharedMaterial": material} if material else {})}]
    if body:
        comps.append({"type": "Rigidbody", **body})
    comps += extra or []
    o = {"name": name, "position": [round(v, 4) for v in pos], "components": comps}
    if rot:
        o["rotation"] = list(rot)
    return o


def player():
    """The first-person player: capsule, cameras, health, sounds and a ragdoll for the death camera."""
    surfaces = [{"SurfaceName": "Not Defined", "FootStepsSound": ["step_dirt"]},
                {"SurfaceName": "Concrete", "FootStepsSound": ["step_concrete"]},
                {"SurfaceName": "Wood", "FootStepsSound": ["step_wood"]},
                {"SurfaceName": "Metal", "FootStepsSound": ["step_metal"]},
                {"SurfaceName": "Grass", "FootStepsSound": ["step_grass"]},
                {"SurfaceName": "Water", "FootStepsSound": ["step_water"]}]
    model = player_model()
    body = {"id": "body", "name": "FPSBody", "position": [0.25, -0.35, 0.45], "layer": "Weapon", "children": [
        {"name": "Arm", "layer": "Weapon", "components": [{"type": "MeshFilter", "shape": "Box", "size": [0.09, 0.09, 0.5]},
                                       {"type": "MeshRenderer", "color": [0.3, 0.36, 0.26, 1]}]}]}
    camera = {"id": "camera", "name": "MainCamera", "position": [0, CAMERA_HEIGHT, 0],
              "components": [{"type": "Camera", "fieldOfView": 65, "nearClipPlane": 0.05, "farClipPlane": 600,
                              "cullingMask": 4294966271},  # everything but the held weapon's layer
                             {"type": "AudioListener"}, impacts.debug_shooter()],
              "children": [{"name": "WeaponCamera", "tag": "WeaponCamera",
                            "components": [{"type": "Camera", "fieldOfView": 55, "nearClipPlane": 0.01,
                                            "clearFlags": "Depth", "depth": 1, "cullingMask": 1024}]}, body]}
    killcam = {"id": "killcam", "name": "KillCamera", "active": False, "position": [0, 1.5, -2.5],
               "rotation": [25, 0, 0], "components": [{"type": "Camera", "fieldOfView": 60}]}
    return attack.add_to_player(weapons.add_to_player({
        "name": "Player", "tag": "Player", "layer": "Player",
        "components": [
            {"type": "CharacterController", "height": 1.8, "radius": 0.4, "slopeLimit": 45, "stepOffset": 0.35},
            {"type": "Rigidbody", "isKinematic": True, "useGravity": False},
            {"type": "AudioSource", "spatialBlend": 0},
            {"type": "Player"},
            {"type": "FPController",
             "m_WalkSpeed": 4, "m_RunSpeed": 7, "m_RunstepLenghten": 0.7,
             # v = sqrt(2 g h) for a 1.2 m jump
             "m_JumpSpeed": round(math.sqrt(2 * 9.81 * 1.2), 3), "m_StickToGroundForce": 10, "m_GravityMultiplier": 1,
             "m_UseFovKick": True, "m_UseHeadBob": True, "m_StepInterval": 5,
             "m_JumpSound": "jump", "m_LandSound": "land", "m_Camera": "camera",
             "m_MouseLook": {"XSensitivity": 2, "YSensitivity": 2, "smooth": False},
             "m_FovKick": {"FOVIncrease": 4, "TimeToIncrease": 0.6, "TimeToDecrease": 0.6,
                           "IncreaseCurve": [[0, 0, 0, 2], [1, 1, 0, 0]]},
             "m_HeadBob": {"HorizontalBobRange": 0.04, "VerticalBobRange": 0.06, "VerticaltoHorizontalRatio": 2},
             "m_JumpBob": {"BobDuration": 0.15, "BobAmount": 0.12},
             "surfaceList": surfaces},
            {"type": "PlayerHealth", "startHealth": 100, "maxHealth": 100, "health": 100,
             "fallDamages": [{"minHeight": 4, "maxHeight": 6, "damage": 20},
                             {"minHeight": 6, "maxHeight": 10, "damage": 50},
                             {"minHeight": 10, "maxHeight": 10000, "damage": 100}],
             "useRegeniration": True, "regenerationSettings": {"interval": 1, "value": 10, "time": 3},
             "killCam": {"killCamera": "killcam", "radius": 1, "minDistance": 0.5, "playerModel": "model",
                         "_FPSBody": "body", "lookAt": "model"}},
        ],
        "children": [camera, killcam, model],
    }))


def stairs(x, z0, steps, rise, tread, width, material):
    parts = []
    for i in range(steps):
        h = rise * (i + 1)
        parts.append(box(f"Step{i + 1}", (x, h / 2, z0 + tread * i), (width, h, tread),
                         color=[0.6, 0.6, 0.62, 1], texture="concrete", material=material))
    return parts


def ramp(name, x, z_low, length, angle, width, thickness=0.5, material=None, color=(0.55, 0.5, 0.42, 1)):
    """A plank rising along +z from the ground at z_low, `angle` degrees steep."""
    a = math.radians(angle)
    cz = z_low + length / 2 * math.cos(a)
    cy = length / 2 * math.sin(a) - thickness / 2 * math.cos(a)
    return box(name, (x, cy, cz), (width, thickness, length), color=list(color), material=material, rot=(-angle, 0, 0))


def assault_yard():
    """A training yard to walk: pads of different materials, a slope, stairs up to a hurting drop,
    a ramp too steep to climb, crates to push and a fire that burns."""
    top = 5.0  # height of the stair tower: a fall from it hurts
    parts = [
        box("ConcretePad", (0, 0.05, -28), (8, 0.1, 8), color=[0.62, 0.62, 0.6, 1], texture="concrete", material="Concrete"),
        box("MetalPlate", (0, 0.05, -20), (4, 0.1, 4), color=[0.5, 0.52, 0.56, 1], texture="metal", material="Metal"),
        box("GrassPatch", (-10, 0.025, -28), (6, 0.05, 6), color=[0.45, 0.62, 0.35, 1], texture="grass", material="Grass"),
        box("WoodDeck", (10, 0.1, -28), (5, 0.2, 5), color=[0.6, 0.45, 0.3, 1], texture="wood", material="Wood"),
        ramp("Slope", 12, -18, 10, 20, 4, material="Concrete"),
        box("SlopeTop", (12, 10 * math.sin(math.radians(20)) - 0.25, -18 + 10 * math.cos(math.radians(20)) + 2), (4, 0.5, 4),
            color=[0.55, 0.5, 0.42, 1], material="Concrete"),
        ramp("SteepRamp", 20, -18, 8, 55, 4, color=(0.7, 0.35, 0.3, 1)),
    ]
    parts += stairs(-12, -18, 20, top / 20, 0.4, 3, "Concrete")
    stairs_end = -18 + 0.4 * 20 - 0.2
    parts.append(box("Tower", (-12, top / 2, stairs_end + 1.5), (3, top, 3), color=[0.5, 0.5, 0.55, 1], texture="bricks",
                     material="Concrete"))
    for i, x in enumerate((-2, 0, 2)):
        parts.append(box(f"Crate{i + 1}", (x, 0.5, -12), (1, 1, 1), texture="wood", material="Wood",
                         body={"mass": 2}))  # light enough to shove
    parts += weapons.yard_pickups()
    parts.append(soldiers.yard_squad())
    parts.append({"name": "Fire", "position": [6, 0.05, -24], "components": [
        {"type": "MeshFilter", "shape": "Box", "size": [2.5, 0.1, 2.5]},
        {"type": "MeshRenderer", "color": [0.85, 0.25, 0.05, 1], "unlit": True},
        {"type": "BoxCollider", "size": [2.5, 2, 2.5], "center": [0, 1, 0], "isTrigger": True},
        {"type": "DamageZone", "damage": 10, "interval": 1},
        {"type": "ParticleSystem", "preset": "Smoke", "playOnAwake": True, "loop": True}]})
    parts += impacts.yard_parts()
    return {"name": "AssaultYard", "children": parts}


def templates():
    out = {"Player": player(), "levels/AssaultYard": assault_yard(), **weapons.templates(),
           **impacts.templates(), **soldiers.templates(), **rockets.templates(),
           "levels/Factory": factory.factory(*team_match.SITE), **vehicles.templates()}
    return ammo.add_drops(out, [soldiers.TEAMS["RedTeamAI"][0], soldiers.ROCKET_LAUNCHER], vehicles.DRIVER_TEMPLATE)
