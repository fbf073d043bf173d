"""The soldiers: one template per team (capsule, agent, rifle, sounds, a ragdoll body of
primitives) and the yard's squad with its patrol routes.

The body's look lives in `body()` alone, so a skinned model can take its place.
"""

PLAYER_LAYER, ENEMY_LAYER = 8, 9  # the game's layers (src/game/GameLayers.cpp)
DEFAULT_LAYER = 0
# Layers whose static colliders the navigation mesh is built from: everything but the
# bodies (player, soldiers, held weapons, ragdolls), which move.
WALKABLE_LAYERS = ~((1 << 8) | (1 << 9) | (1 << 10) | (1 << 11)) & 0xFFFFFFFF
WALKABLE_LAYERS = WALKABLE_LAYERS - (1 << 32) if WALKABLE_LAYERS >= 1 << 31 else WALKABLE_LAYERS

TEAMS = {
    # tag: (template name, own layer, layer it shoots at, uniform colour)
    "RedTeamAI": ("soldiers/RedSoldier", ENEMY_LAYER, PLAYER_LAYER, (0.55, 0.22, 0.18, 1)),
    # Blue fights with the player: on the player's layer, so red sees both and the player's
    # own shots pass them.
    "BlueTeamAI": ("soldiers/BlueSoldier", PLAYER_LAYER, ENEMY_LAYER, (0.2, 0.3, 0.6, 1)),
}

SKIN = (0.8, 0.65, 0.5, 1)
RIFLE = (0.15, 0.15, 0.16, 1)


def part(pid, name, pos, size, color, connected=None, children=None):
    """A box of the body: shown, solid, and a ragdoll piece (kinematic while alive)."""
    comps = [{"type": "MeshFilter", "shape": "Box", "size": list(size)},
             {"type": "MeshRenderer", "color": list(color)},
             {"type": "BoxCollider", "size": list(size)},
             {"type": "Rigidbody", "mass": 6, "isKinematic": True}]
    if connected:
        comps.append({"type": "CharacterJoint", "connectedBody": connected, "swing1Limit": 35,
                      "swing2Limit": 35, "lowTwistLimit": -15, "highTwistLimit": 15})
    o = {"id": pid, "name": name, "layer": "Ragdoll", "position": list(pos), "components": comps}
    if children:
        o["children"] = children
    return o


def body(color):
    """The soldier's look: boxes on the humanoid's bones, feet at the object's origin."""
    return [
        part("hips", "Hips", (0, 0.95, 0), (0.34, 0.22, 0.22), color),
        part("spine", "Spine", (0, 1.28, 0), (0.4, 0.44, 0.24), color, "hips"),
        part("head", "Head", (0, 1.66, 0), (0.22, 0.25, 0.24), SKIN, "spine"),
        part("armL", "LeftArm", (-0.29, 1.25, 0.08), (0.12, 0.5, 0.12), color, "spine"),
        # The rifle is held by the right arm and falls with it.
        part("armR", "RightArm", (0.29, 1.25, 0.08), (0.12, 0.5, 0.12), color, "spine", [rifle()]),
        part("legL", "LeftLeg", (-0.1, 0.44, 0), (0.15, 0.84, 0.16), color, "hips"),
        part("legR", "RightLeg", (0.1, 0.44, 0), (0.15, 0.84, 0.16), color, "hips"),
    ]


def rifle():
    """The rifle at the chest (placed from the right arm), with its muzzle (the attack point)
    and flash."""
    return {"name": "Rifle", "position": [-0.11, 0.05, 0.27], "children": [
        {"name": "Stock", "components": [{"type": "MeshFilter", "shape": "Box", "size": [0.07, 0.1, 0.75]},
                                         {"type": "MeshRenderer", "color": list(RIFLE)}]},
        {"id": "muzzle", "name": "Muzzle", "position": [0, 0.02, 0.42], "components": [
            {"type": "ParticleSystem", "preset": "MuzzleFlash", "playOnAwake": False}]}]}


# The skinned look: the team's soldier model with its animator controller, the ragdoll on the
# model's bones and the rifle in the weapon hand. Off, the boxes of body() stand in for it (a
# build without the generated models).
SKINNED = True
MODELS = {"RedTeamAI": "soldier_red", "BlueTeamAI": "soldier_blue"}
RIFLE_MODEL = "weapons/assault_rifle.gltf"
RIFLE_MUZZLE = (0.0, 0.09, 0.725)  # the rifle model's "Muzzle" joint

# (bone, size, centre, mass, hangs from): boxes along the rig's bones (their rest frames are
# unturned, each bone reaching down or up its y axis to the next).
RAGDOLL = [
    ("Hips", (0.32, 0.2, 0.22), (0, 0.05, 0), 10, ""),
    ("Chest", (0.38, 0.42, 0.24), (0, 0.1, 0), 12, "Hips"),
    ("Head", (0.22, 0.26, 0.24), (0, 0.1, 0), 4, "Chest"),
    ("LeftUpperLeg", (0.15, 0.42, 0.15), (0, -0.21, 0), 6, "Hips"),
    ("LeftLowerLeg", (0.13, 0.4, 0.13), (0, -0.2, 0), 4, "LeftUpperLeg"),
    ("RightUpperLeg", (0.15, 0.42, 0.15), (0, -0.21, 0), 6, "Hips"),
    ("RightLowerLeg", (0.13, 0.4, 0.13), (0, -0.2, 0), 4, "RightUpperLeg"),
    ("LeftUpperArm", (0.11, 0.28, 0.11), (0, -0.14, 0), 3, "Chest"),
    ("LeftLowerArm", (0.1, 0.25, 0.1), (0, -0.125, 0), 2, "LeftUpperArm"),
    ("RightUpperArm", (0.11, 0.28, 0.11), (0, -0.14, 0), 3, "Chest"),
    ("RightLowerArm", (0.1, 0.25, 0.1), (0, -0.125, 0), 2, "RightUpperArm"),
]


def skinned_body(tag):
    """The components and children that show the team's model and make its ragdoll."""
    parts = [{"bone": b, "size": list(size), "center": list(c), "mass": m, "connectedTo": up}
             for b, size, c, m, up in RAGDOLL]
    components = [{"type": "ModelInstance", "model": MODELS[tag], "controller": "animators/soldier"},
                  {"type": "AIRagdoll", "parts": parts}]
    rifle_obj = {"name": "Rifle", "components": [{"type": "BoneAttachment", "bone": "WeaponHand"},
                                                 {"type": "ModelInstance", "model": RIFLE_MODEL}],
                 "children": [{"id": "muzzle", "name": "Muzzle", "position": list(RIFLE_MUZZLE),
                               "components": [{"type": "ParticleSystem", "preset": "MuzzleFlash",
                                               "playOnAwake": False}]}]}
    return components, [rifle_obj]


def soldier(tag):
    name, layer, enemy_layer, color = TEAMS[tag]
    look, held = skinned_body(tag) if SKINNED else ([], body(color))
    surfaces = [{"SurfaceName": s, "FootStepsSound": [clip]} for s, clip in (
        ("Not Defined", "step_dirt"), ("Concrete", "step_concrete"), ("Wood", "step_wood"),
        ("Metal", "step_metal"), ("Grass", "step_grass"), ("Water", "step_water"))]
    return {
        "name": name.split("/")[-1], "tag": tag, "layer": layer,
        "components": look + [
            {"type": "CapsuleCollider", "height": 1.8, "radius": 0.35, "center": [0, 0.9, 0]},
            {"type": "NavMeshAgent", "speed": 2.2, "acceleration": 8, "angularSpeed": 240, "radius": 0.34,
             "height": 1.8, "stoppingDistance": 0.2},
            {"type": "AudioSource", "spatialBlend": 1},
            {"type": "AIHealth", "health": 75, "maxHealth": 75},
            {"type": "AIFieldOfView", "viewRadius": 35, "viewAngle": 140,
             "targetMask": 1 << enemy_layer, "obstacleMask": 1 << DEFAULT_LAYER},
            {"type": "AIAnimatorHandler"},
            {"type": "AIBehaviour", "shootDistance": 18, "maxFollowDistance": 32, "timeBeforeDestory": 4,
             "patrolSystem": {"patrolType": "Random", "points": [], "updatePointDistance": 1.2},
             "attack": {"attackPoint": "muzzle", "muzzleFlash": "muzzle",
                        "shoot": {"bullet": "bullets/SoldierRifle",
                                  "rayBullet": {"damage": 10, "variance": 0, "numberbullet": 1},
                                  "delay": 1.0, "attackImpulse": 40, "attackRange": 80,
                                  "attackSound": "shot_rifle", "emptySound": "empty"},
                        "melee": {"rayBullet": {"damage": 20, "variance": 0, "numberbullet": 1},
                                  "delay": 1.2, "attackImpulse": 80, "attackRange": 1.5,
                                  "attackSound": "hit"}}},
            {"type": "AIAgentGuard", "stuckSeconds": 2},
            {"type": "AIFootsteps", "surfaceList": surfaces, "stepLength": 1.4},
        ],
        "children": held,
    }


def patrol_type(behaviour):
    """The patrol of a level's soldier group, from its behaviour in levels.json: "walking"
    soldiers (and the other moving kinds) walk their route in order; "idle" ones (and the
    other standing kinds) get no route and stand where they are placed until they see a
    target. Returns (patrolType, has_route); an unknown behaviour is an error naming it."""
    table = {"walking": ("Sequential", True), "walking_shooting": ("Sequential", True),
             "patrol": ("Sequential", True), "idle": ("Random", False),
             "shooting": ("Random", False), "hiding": ("Random", False)}
    if behaviour not in table:
        raise ValueError(f'soldier behaviour "{behaviour}" has no patrol type')
    return table[behaviour]


def level_soldier(name, behaviour, pos, route=(), rot_y=0, active=False):
    """A red soldier of an Assault level's enemy group, for the level tools: `behaviour` is
    the group's ("idle", "walking", ...) and picks the patrol (patrol_type); `route` holds
    the ids of its patrol points, used only by the kinds that walk. Inactive by default, as
    the level switches its enemies on."""
    kind, walks = patrol_type(behaviour)
    o = placed("RedTeamAI", name, pos, rot_y, (kind, list(route)) if walks and route else None)
    o["active"] = active
    return o


def placed(tag, name, pos, rot_y=0, patrol=None):
    """A soldier of `tag` placed in a level; `patrol` = (type, [point ids]) or None to stand."""
    o = {"name": name, "template": TEAMS[tag][0], "position": list(pos), "rotation": [0, rot_y, 0]}
    if patrol:
        kind, points = patrol
        o["components"] = [{"type": "AIBehaviour",
                            "patrolSystem": {"patrolType": kind, "points": points, "updatePointDistance": 1.2}}]
    return o


def route(rid, name, points):
    return {"id": rid, "name": name,
            "children": [{"name": f"P{i + 1}", "position": list(p)} for i, p in enumerate(points)]}


# How a hiding soldier's low wall looks when its place does not say: grey concrete.
CONCRETE_COVER = {"color": [0.52, 0.5, 0.46, 1], "texture": "concrete", "material": "Concrete"}


def cover(name, pos, size, look=None):
    """A low wall to hide behind; `look` gives its colour, texture and physics material."""
    look = look or CONCRETE_COVER
    return {"name": name, "position": list(pos), "components": [
        {"type": "MeshFilter", "shape": "Box", "size": list(size)},
        {"type": "MeshRenderer", "color": list(look["color"]), "texture": look["texture"]},
        {"type": "BoxCollider", "size": list(size), "sharedMaterial": look["material"]}]}


def yard_squad():
    """Three red soldiers walking routes over the field north of the yard and two standing
    guard there, behind low walls. They keep more than their sight range (35 m) from the
    yard's spawn pad, so a player who stays there is not seen: the fight starts when the
    player goes north."""
    routes = [
        route("routeA", "RouteA", [(-8, 0, 14), (8, 0, 14), (8, 0, 26), (-8, 0, 26)]),
        route("routeB", "RouteB", [(14, 0, 12), (14, 0, 30), (2, 0, 34)]),
        route("routeC", "RouteC", [(-14, 0, 12), (-4, 0, 20), (-14, 0, 32), (0, 0, 36)]),
    ]

    def points(rid, n):
        return [f"{rid}/P{i + 1}" for i in range(n)]
    soldiers = [
        placed("RedTeamAI", "Walker1", (-8, 0, 14), 90, ("Sequential", points("routeA", 4))),
        placed("RedTeamAI", "Walker2", (14, 0, 12), 0, ("Sequential", points("routeB", 3))),
        placed("RedTeamAI", "Walker3", (-14, 0, 12), 0, ("Random", points("routeC", 4))),
        placed("RedTeamAI", "Guard1", (0, 0, 12), 180),
        placed("RedTeamAI", "Guard2", (-6, 0, 18), 160),
    ]
    walls = [cover("Cover1", (-4, 0.6, 6), (3, 1.2, 0.4)), cover("Cover2", (5, 0.6, 4), (3, 1.2, 0.4)),
             cover("Cover3", (0, 0.6, 20), (2.5, 1.2, 0.4))]
    return {"name": "Squad",
            "comment": "Soldiers and the navigation mesh settings that keep moving bodies out of it.",
            # The route points are seeds: the mesh reaches out to every one of them.
            "components": [{"type": "NavMeshSettings", "walkableLayers": WALKABLE_LAYERS,
                            "seedPoints": [c["position"] for r in routes for c in r["children"]]}],
            "children": [{"name": "Routes", "children": routes}, *walls, *soldiers]}


ROCKET_LAUNCHER = "soldiers/RocketLauncher"


def rocket_launcher():
    """A red soldier with a rocket launcher (content/rockets.py) in place of his rifle: the tube
    sets him apart, he counts as any soldier, and his shot is a rocket."""
    from content import rockets

    o = soldier("RedTeamAI")
    o["name"] = ROCKET_LAUNCHER.split("/")[-1]
    o["children"] = [rockets.tube()] if SKINNED else o["children"]
    for c in o["components"]:
        if c["type"] == "AIBehaviour":
            c.update(rockets.REACH)
            c["attack"]["shoot"] = dict(rockets.SHOT)
            c["attack"]["loadedRound"] = "loadedRocket"
        elif c["type"] == "AIFieldOfView":
            c["viewRadius"] = rockets.SIGHT_M
    return o


def templates():
    out = {TEAMS[tag][0]: soldier(tag) for tag in TEAMS}
    out[ROCKET_LAUNCHER] = rocket_launcher()
    return out
