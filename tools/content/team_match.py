"""The team match on the factory: what the TDM level holds around the factory template.

Both sides' spawn areas (sized from the level table), the player's respawn circle and its
panel on the HUD, the patrol points down the three lanes and the navigation settings that keep
the mesh on the site.
"""

from content import factory

SITE = (64.0, 100.0)  # width (x) and length (z) of the team-match factory, metres
PLAYER_HEIGHT = 1.1   # the player's origin above the ground (capsule centre, standing)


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


def level_children(level):
    """The TDM level's objects: the factory, spawn areas, respawn, patrol points, nav settings."""
    p = factory.plan(*SITE)
    lanes = _lane_points(p)
    patrol = {"name": "PatrolPoints", "children": [
        {"name": name, "position": [round(v, 3) for v in pt]} for pts in lanes.values() for name, pt in pts]}
    patrol["children"] += [{"name": "Bay", "position": p["bay"]}, {"name": "Yard", "position": p["yard"]}]
    respawn = level["player_respawn"]
    red, blue = level["red_spawn"], level["blue_spawn"]
    areas = [
        {"name": red["object"], "comment": f'{red["area"]}: {red["weight"]} m across (x), {red["lenght"]} m deep (z)',
         "position": p["yard"]},
        {"name": blue["object"], "comment": f'{blue["area"]}: {blue["weight"]} m across (x), {blue["lenght"]} m deep (z)',
         "position": p["bay"]},
        {"name": "PlayerRespawnArea", "position": player_start(), "components": [
            {"type": "AudioSource", "spatialBlend": 0},
            {"type": "SpawnManager", "shape": respawn["shape"], "player": "player", "rotation": [0, 0, 0],
             "radius": respawn["radius"], "time": respawn["time_s"], "autoSpawn": respawn["auto_spawn"],
             "sound": "land", "panel": "respawnpanel", "message": "respawnpanel/Message"}]},
    ]
    nav = {"name": "NavMeshSettings", "components": [
        {"type": "NavMeshSettings", "seedPoints": [p["bay"], p["yard"]]}]}
    return [{"template": "levels/Factory"}, patrol, nav] + areas


def patrol_paths(toward_north):
    """The patrol point names a side's soldiers walk: each lane in turn, into the other half."""
    p = factory.plan(*SITE)
    lanes = _lane_points(p)
    order = []
    for lane in ("floor", "catwalk", "basin"):
        names = [name for name, _ in lanes[lane]]
        order += names if toward_north else list(reversed(names))
    return order + (["Yard"] if toward_north else ["Bay"])
