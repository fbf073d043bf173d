"""The team match on the factory: what the TDM level holds around the factory template.

Both sides' spawn areas (sized from the level table), the player's respawn circle and its
panel on the HUD, the patrol points down the three lanes and the navigation settings that keep
the mesh on the site.
"""

from content import factory, soldiers

SITE = (64.0, 100.0)  # width (x) and length (z) of the team-match factory, metres
PLAYER_HEIGHT = 1.1   # the player's origin above the ground (capsule centre, standing)
LEVEL_ID = "level1"   # the team match's level object (tools/make_levels.py)
# Where the soldiers present at the start stand, as offsets (x, z) from their side's area
# centre: clear of the rail tracks in the yard and of the player in the bay.
RED_START = [(x, z) for z in (-7.0, -1.0) for x in (-9.0, -3.0, 3.0, 9.0)]
BLUE_START = [(-9.0, 5.0), (-3.0, 5.0), (3.0, 5.0), (9.0, 5.0), (-6.0, 2.0), (6.0, 2.0), (0.0, 6.5)]


def _rect(anchor_min, anchor_max, size, pos=(0, 0)):
    return {"type": "RectTransform", "anchorMin": list(anchor_min), "anchorMax": list(anchor_max),
            "pivot": [0.5, 0.5], "sizeDelta": list(size), "anchoredPosition": list(pos)}


def player_start():
    bay = factory.plan(*SITE)["bay"]
    return [bay[0], PLAYER_HEIGHT, bay[2] - 2]


def hud_panels():
    """The respawn panel: hidden until the player dies, then the countdown text."""
    return [{"id": "respawnpanel", "name": "RespawnPanel", "active": False,
             "components": [_rect((0.5, 0.5), (0.5, 0.5), (620, 90), (0, 140)),
                            {"type": "Image", "sprite": "panel", "imageType": "Sliced",
                             "color": [0.1, 0.12, 0.16, 0.8], "raycastTarget": False}],
             "children": [{"name": "Message",
                           "components": [_rect((0, 0), (1, 1), (0, 0)),
                                          {"type": "Text", "text": "", "fontSize": 34, "color": "#ffffff"}]}]}]


def _lane_points(p):
    """Named points down each lane, south to north."""
    points = {}
    for lane, pts in p["lanes"].items():
        points[lane] = [(f"{lane.capitalize()}{i + 1}", pt) for i, pt in enumerate(pts)]
    return points


def _into_the_other_half(p, north):
    """The patrol point names of the lanes' half toward the other side, and its spawn area."""
    names = []
    for name, pt in (item for pts in _lane_points(p).values() for item in pts):
        if (pt[2] >= 0) == north:
            names.append(name)
    return names + (["Yard"] if north else ["Bay"])


def _side(level, key, tag, center, starts, rot_y, points):
    """A side's spawn area (replacing its dead) and the soldiers it starts the match with."""
    spawn = level[key]
    refs = [f"{LEVEL_ID}/PatrolPoints/{name}" for name in points]
    area = {"name": spawn["object"],
            "comment": f'{spawn["area"]}: {spawn["weight"]} m across (x), {spawn["lenght"]} m deep (z)',
            "position": center,
            "components": [{"type": "AISpawnManager", "shape": spawn["shape"], "_AI": soldiers.TEAMS[tag][0],
                            "rotation": [0, rot_y, 0], "lenght": spawn["lenght"], "weight": spawn["weight"],
                            "patrolPoint": refs}]}
    count = level[key.replace("spawn", "team")]["soldiers"]
    if count != len(starts):
        raise ValueError(f"tdm: {count} {tag} soldiers, {len(starts)} start places")
    team = [soldiers.placed(tag, f"{tag}{i + 1}", (center[0] + dx, 0, center[2] + dz), rot_y, ("Random", refs))
            for i, (dx, dz) in enumerate(starts)]
    return [area, {"name": f"{tag}Squad", "children": team}]


def level_children(level):
    """The TDM level's objects: the factory, spawn areas and soldiers, respawn, patrol points,
    navigation settings."""
    p = factory.plan(*SITE)
    lanes = _lane_points(p)
    patrol = {"name": "PatrolPoints", "children": [
        {"name": name, "position": [round(v, 3) for v in pt]} for pts in lanes.values() for name, pt in pts]}
    patrol["children"] += [{"name": "Bay", "position": p["bay"]}, {"name": "Yard", "position": p["yard"]}]
    respawn = level["player_respawn"]
    # Red comes down from the yard into the bay's half; blue goes up.
    sides = (_side(level, "red_spawn", "RedTeamAI", p["yard"], RED_START, 180, _into_the_other_half(p, False))
             + _side(level, "blue_spawn", "BlueTeamAI", p["bay"], BLUE_START, 0, _into_the_other_half(p, True)))
    player_area = {"name": "PlayerRespawnArea", "position": player_start(), "components": [
        {"type": "AudioSource", "spatialBlend": 0},
        {"type": "SpawnManager", "shape": respawn["shape"], "player": "player", "rotation": [0, 0, 0],
         "radius": respawn["radius"], "time": respawn["time_s"], "autoSpawn": respawn["auto_spawn"],
         "sound": "land", "panel": "respawnpanel", "message": "respawnpanel/Message"}]}
    # Moving bodies (player, soldiers, ragdolls) stay out of the mesh.
    nav = {"name": "NavMeshSettings", "components": [
        {"type": "NavMeshSettings", "seedPoints": [p["bay"], p["yard"]], "walkableLayers": soldiers.WALKABLE_LAYERS}]}
    return [{"template": "levels/Factory"}, patrol, nav, player_area] + sides
