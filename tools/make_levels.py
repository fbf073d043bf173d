#!/usr/bin/env python3
"""Builds the gameplay scenes (GameSniper, Assault, TDM) from the level table.

The level table (assets/levels/levels.json) is the design data of every mission: its time
limit, its enemies and their waves. This tool turns it into scene files under
assets/scenes/, so no level value is ever copied by hand.

    make_levels.py            write the scenes
    make_levels.py --check    exit 1 (and say which) when a written scene is out of date
"""

import argparse
import json
import math
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import make_templates  # noqa: E402
from content import assault_levels, hud, screens, team_match, weapons  # noqa: E402

ROOT = Path(__file__).resolve().parent.parent
TABLE = ROOT / "assets" / "levels" / "levels.json"
SCENES = ROOT / "assets" / "scenes"
TEMPLATES = ROOT / "assets" / "templates"
SPAWN = [0, 1.1, -28]  # on the concrete pad of the yard

SCENE_OF_MODE = {"sniper": "GameSniper", "assault": "Assault", "tdm": "TDM"}

# Counted kills: soldiers, drivers, tank crew and rocket launchers are one each. Vehicles and
# practice targets never count; their occupants are listed as groups of their own.
COUNTED_KINDS = {"soldier", "driver", "tank_crew", "rocket_launcher"}


def rect(anchor_min, anchor_max, size, pos=(0, 0)):
    return {"type": "RectTransform", "anchorMin": list(anchor_min), "anchorMax": list(anchor_max),
            "pivot": [0.5, 0.5], "sizeDelta": list(size), "anchoredPosition": list(pos)}


def text(value, size=28, color="#ffffff"):
    return {"type": "Text", "text": value, "fontSize": size, "color": color}


def screen(obj_id, name, screen_name, cls="UIScreen", stops_time=False, children=None):
    return {"id": obj_id, "name": name, "active": False,
            "components": [rect((0, 0), (1, 1), (0, 0)),
                           {"type": cls, "Name": screen_name, "isTimeScaleSetZero": stops_time}],
            "children": children or []}


def label(name, value, anchor, size, pos=(0, 0), font=28):
    return {"name": name, "components": [rect(anchor, anchor, size, pos), text(value, font)]}


def screen_button(screen_id, name, caption, method, pos):
    """A button of a screen bound to one of the screen's own operations."""
    return {"name": name, "components": [rect((0.5, 0.5), (0.5, 0.5), (320, 64), pos),
                                         {"type": "Image", "sprite": "panel", "imageType": "Sliced",
                                          "color": [0.17, 0.2, 0.25, 0.95]},
                                         {"type": "Button", "onClick": [{"target": screen_id, "method": method}]}],
            "children": [{"name": "Label", "components": [rect((0, 0), (1, 1), (0, 0)), text(caption, 28)]}]}


def hud_screens(mode):
    counters = [label("EnemiesCount", "0", (0.5, 0.5), (200, 36), (0, 18))]
    if mode == "tdm":  # the blue team's points
        counters.append(label("FriendsCount", "0", (0.5, 0.5), (200, 36), (0, -18)))
    counter_frame = {"name": "EnemiesCountFrame",
                     "components": [rect((1, 1), (1, 1), (220, 80), (-130, -60))],
                     "children": counters}
    return [
        screen("hud", "GamePlay", "GAME_PLAY", "GamePlayUI",
               children=[counter_frame, touch_controls(), weapons.pickup_prompt(rect, text)] + hud.objects(rect)),
        screen("pause", "Pause", "PAUSE", stops_time=True,
               children=[label("Title", "PAUSED", (0.5, 0.5), (600, 80), (0, 120), 48),
                         screen_button("pause", "ResumeButton", "RESUME", "OnResumeButton", (0, 20)),
                         screen_button("pause", "RestartButton", "RESTART", "OnRestartButton", (0, -60)),
                         screen_button("pause", "MenuButton", "MENU", "OnMenuButton", (0, -140))]),
        screen("gameover", "GameOver", "GAME_OVER",
               children=[label("Title", "GAME OVER", (0.5, 0.5), (600, 80), (0, 120), 48),
                         screen_button("gameover", "RestartButton", "RESTART", "OnRestartButton", (0, 0)),
                         screen_button("gameover", "MenuButton", "MENU", "OnMenuButton", (0, -80))]),
        screen("complete", "LevelComplete", "LEVEL_COMPLETE",
               children=[label("Title", "MISSION COMPLETE", (0.5, 0.5), (800, 80), (0, 120), 48),
                         screen_button("complete", "MenuButton", "MENU", "OnMenuButton", (0, -40))]),
    ]


def enemy_objects(level):
    """One placeholder object per counted enemy, tagged for the weapons and AI to find."""
    enemies = []
    count = level["LevelEnemiesCount"] + 1
    labels = []
    for g in level.get("groups", []):
        if g["kind"] in COUNTED_KINDS:
            labels += [f'{g["kind"]} {g.get("behaviour", "")}, wave {g.get("wave", 1)}'.strip()] * g["count"]
    if len(labels) != count:
        raise ValueError(f'level {level["level"]}: its groups count {len(labels)} enemies, '
                         f'LevelEnemiesCount + 1 is {count}')
    for i in range(count):
        angle = 2 * math.pi * i / max(count, 1)
        radius = 20 + 5 * (i % 3)
        enemies.append({"name": f"Enemy{i + 1}", "tag": "RedTeamAI", "active": False,
                        "comment": labels[i],
                        "position": [round(radius * math.sin(angle), 2), 0, round(radius * math.cos(angle), 2)]})
    return enemies


def level_object(mode, level):
    if mode == "assault":
        return assault_level_object(level)
    n = level["level"]
    enemies = enemy_objects(level) if mode != "tdm" else []
    # The Sniper practice range is the training yard (its rack, targets, barrels and fire) until
    # the Sniper places are built; it is built when its level is chosen, like an Assault level's.
    content = {"content": assault_levels.YARD_TEMPLATE} if level.get("setting") == "practice_range" else {}
    return {"id": f"level{n}", "name": f"Level{n}", "active": False,
            "comment": level.get("briefing", level.get("notes", "")),
            "components": [{"type": "Level", "LevelTime": level["LevelTime"],
                            "LevelEnemiesCount": level["LevelEnemiesCount"], **content,
                            "Enemies": [f"level{n}/Enemies/{e['name']}" for e in enemies]}],
            "children": [{"name": "PlayerSpawningPoint",
                          "position": team_match.player_start() if mode == "tdm" else SPAWN},
                         {"name": "Enemies", "children": enemies}]
            + (team_match.level_children(level) if mode == "tdm" else [])}


def assault_level_object(level):
    """An Assault level: only its numbers; its content is a template built when it is chosen."""
    n = level["level"]
    return {"id": f"level{n}", "name": f"Level{n}", "active": False, "comment": level["briefing"],
            "components": [{"type": "Level", "LevelTime": level["LevelTime"],
                            "LevelEnemiesCount": level["LevelEnemiesCount"],
                            "content": assault_levels.template_name(n), "Enemies": []}]}


def world_objects():
    """What every gameplay scene has around its levels: sun, sky, ground and the input actions."""
    return [
        {"name": "RenderSettings", "components": [{"type": "RenderSettings", "ambientLight": [0.4, 0.42, 0.48, 1],
                                                   "fog": True, "fogStart": 40, "fogEnd": 150}]},
        {"name": "Sun", "rotation": [50, -30, 0],
         "components": [{"type": "Light", "color": [1, 0.96, 0.88, 1], "intensity": 1.0, "shadows": True,
                         "shadowStrength": 0.7, "shadowDistance": 40}]},
        {"name": "Ground", "position": [0, -0.5, 0],
         "components": [{"type": "MeshFilter", "shape": "Box", "size": [160, 1, 160]},
                        {"type": "MeshRenderer", "color": [0.55, 0.5, 0.4, 1], "texture": "dirt",
                         "textureScale": [0.1, 0.1]},
                        {"type": "BoxCollider", "size": [160, 1, 160]}]},
        {"name": "InputManager", "components": [{"type": "InputManager"}]},
    ]


def touch_controls():
    """The phone's on-screen controls: a stick to move, the right half to look, buttons."""
    def button(name, sprite, anchor, pos, size, **binding):
        return {"name": name, "components": [rect(anchor, anchor, (size, size), pos),
                                             {"type": "Image", "sprite": sprite, "color": [1, 1, 1, 0.8]},
                                             {"type": "OnScreenButton", **binding}]}
    return {"name": "TouchControls", "components": [rect((0, 0), (1, 1), (0, 0))], "children": [
        {"name": "LookPad", "components": [rect((0.5, 0), (1, 1), (0, 0)), {"type": "Image", "color": [1, 1, 1, 0]},
                                           {"type": "FireLookPad"}]},
        {"id": "stick", "name": "Joystick",
         "components": [rect((0, 0), (0, 0), (180, 180), (150, 150)),
                        {"type": "Image", "sprite": "circle", "color": [1, 1, 1, 0.3]},
                        {"type": "OnScreenJoystick", "radius": 80, "knob": "stick/Knob"}],
         "children": [{"name": "Knob", "components": [rect((0.5, 0.5), (0.5, 0.5), (80, 80)),
                                                      {"type": "Image", "sprite": "knob", "color": [1, 1, 1, 0.75],
                                                       "raycastTarget": False}]}]},
        button("JumpButton", "jump", (1, 0), (-90, 200), 80, buttonName="Jump"),
        button("SprintButton", "play", (1, 0), (-200, 110), 70, keyCode=304),
        button("CrouchButton", "crouch", (1, 0), (-90, 90), 70, keyCode=99),
    ] + weapons.touch_buttons(button)}


def gameplay_scene(mode, levels):
    name = SCENE_OF_MODE[mode]
    level_objects = [level_object(mode, lv) for lv in levels]
    return {
        "name": name,
        "comment": "Made by tools/make_levels.py from assets/levels/levels.json; do not edit by hand.",
        "objects": [
            {"id": "controller", "name": "GameController",
             "components": [{"type": "GameController", "levels": [o["id"] for o in level_objects]}]},
            {"id": "player", "template": "Player", "position": SPAWN,
             "components": [{"type": "PlayerHealth", "damageImage": "overlay"}, weapons.player_overrides()]},
            {"id": "canvas", "name": "Canvas", "layer": "UI",
             "components": [{"type": "Canvas"}, rect((0, 0), (1, 1), (0, 0))],
             "children": [{"id": "overlay", "name": "DamageOverlay",
                           "components": [rect((0, 0), (1, 1), (0, 0)),
                                          {"type": "Image", "sprite": "vignette", "color": [0.7, 0, 0, 0],
                                           "raycastTarget": False}]},
                          {"id": "timer", "name": "Timer",
                           "components": [rect((0.5, 1), (0.5, 1), (200, 50), (0, -40)),
                                          text("00:00", 36), {"type": "Timer"}]}] + screens.gameplay_screens(mode, hud_screens(mode))
             + (team_match.hud_panels() if mode == "tdm" else [])},
            {"id": "ui", "name": "UIManager",
             "components": [{"type": "UIManager", "UI_LIST": ["hud", "pause", "gameover", "complete"]}]},
        ] + world_objects() + level_objects,
    }


def scenes(table):
    levels = {"sniper": table["sniper"], "assault": table["assault"], "tdm": [table["tdm"]]}
    for mode, items in levels.items():
        yield SCENES / f"{SCENE_OF_MODE[mode]}.json", gameplay_scene(mode, items)
    for name, doc in make_templates.templates().items():
        yield TEMPLATES / f"{name}.json", doc
    for name, doc in assault_levels.templates(table["assault"]).items():
        yield TEMPLATES / f"{name}.json", doc
    for name, doc in weapons.data_assets().items():
        yield ROOT / "assets" / "data" / f"{name}.json", doc


def render(doc):
    return json.dumps(doc, indent=1, ensure_ascii=False) + "\n"


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true", help="only check that the scenes are up to date")
    args = parser.parse_args()
    try:
        table = json.loads(TABLE.read_text(encoding="utf-8"))
        built = list(scenes(table))
    except (OSError, ValueError, KeyError) as e:
        print(f"make_levels: {TABLE}: {e}", file=sys.stderr)
        return 1
    stale = []
    for path, doc in built:
        wanted = render(doc)
        current = path.read_text(encoding="utf-8") if path.exists() else None
        if current == wanted:
            continue
        if args.check:
            stale.append(path.name)
        else:
            path.parent.mkdir(parents=True, exist_ok=True)
            path.write_text(wanted, encoding="utf-8")
            print(f"make_levels: wrote {path.relative_to(ROOT)}")
    if stale:
        print("make_levels: out of date (run tools/make_levels.py): " + ", ".join(stale), file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
