"""The screens of a gameplay scene's canvas: the in-mission screen, pause, Game Over and the
mission-won screen, laid out on the 1280x720 reference canvas.

make_levels.py hands in the screens it builds itself (the in-mission screen carries the touch
controls and whatever else the other builders put on it); this module dresses the in-mission
screen and replaces the other three with the full screens.
"""

BUTTON_COLOR = [0.17, 0.2, 0.25, 0.95]
ACCENT_COLOR = [0.95, 0.7, 0.2, 1]
REWARD_COLOR = [0.15, 0.55, 0.3, 0.95]


def rect(anchor_min, anchor_max, size, pos=(0, 0)):
    return {"type": "RectTransform", "anchorMin": list(anchor_min), "anchorMax": list(anchor_max),
            "pivot": [0.5, 0.5], "sizeDelta": list(size), "anchoredPosition": list(pos)}


def text(value, size=28, color="#ffffff", bold=False, alignment=None):
    t = {"type": "Text", "text": value, "fontSize": size, "color": color, "bold": bold, "raycastTarget": False}
    if alignment:
        t["alignment"] = alignment
    return t


def label(name, value, anchor, size, pos=(0, 0), font=28, color="#ffffff", bold=False, obj_id=None):
    obj = {"name": name, "components": [rect(anchor, anchor, size, pos), text(value, font, color, bold)]}
    if obj_id:
        obj["id"] = obj_id
    return obj


def backdrop(color):
    return {"name": "Backdrop", "components": [rect((0, 0), (1, 1), (0, 0)), {"type": "Image", "color": color}]}


def button(target, name, caption, method, pos, size=(360, 64), color=None, anchor=(0.5, 0.5), font=28):
    """A button bound to one of `target`'s operations (an object id)."""
    return {"name": name, "components": [rect(anchor, anchor, size, pos),
                                         {"type": "Image", "sprite": "panel", "imageType": "Sliced",
                                          "color": color or BUTTON_COLOR},
                                         {"type": "Button", "onClick": [{"target": target, "method": method}]}],
            "children": [{"name": "Label", "components": [rect((0, 0), (1, 1), (0, 0)),
                                                          text(caption, font, bold=True)]}]}


def screen(obj_id, name, screen_name, cls, children, stops_time=False, **fields):
    return {"id": obj_id, "name": name, "active": False,
            "components": [rect((0, 0), (1, 1), (0, 0)),
                           {"type": cls, "Name": screen_name, "isTimeScaleSetZero": stops_time, **fields}],
            "children": children}


def counter(name, caption, pos, width=200, caption_size=18):
    """A count with its caption above it: the count is the object's own text."""
    return {"name": name, "components": [rect((0.5, 0.5), (0.5, 0.5), (width, 44), pos), text("0", 40, bold=True)],
            "children": [label("Caption", caption, (0.5, 0.5), (width, 24), (0, 34), caption_size, "#d9d2bf", True)]}


def counter_frame(mode):
    if mode == "tdm":
        counters = [counter("RedCount", "RED TEAM", (-60, -12), 116, 15),
                    counter("BlueCount", "BLUE TEAM", (60, -12), 116, 15)]
    else:
        counters = [counter("EnemiesCount", "ENEMIES LEFT", (0, -12))]
    return {"name": "EnemiesCountFrame",
            "components": [rect((1, 1), (1, 1), (240, 96), (-140, -62)),
                           {"type": "Image", "sprite": "panel", "imageType": "Sliced", "color": [0, 0, 0, 0.45],
                            "raycastTarget": False}],
            "children": counters}


def fire_button(name, anchor, pos):
    return {"name": name, "components": [rect(anchor, anchor, (120, 120), pos),
                                         {"type": "Image", "sprite": "fire", "color": [1, 0.55, 0.45, 0.85]},
                                         {"type": "OnScreenButton", "keyCode": 323}]}


def dress_hud(hud, mode):
    """The labelled counters, the pause button, the auto-fire switch and its two fire buttons."""
    children = [c for c in hud["children"] if c.get("name") != "EnemiesCountFrame"]
    hud["children"] = [counter_frame(mode)] + children + [
        {"name": "PauseButton", "components": [rect((0, 1), (0, 1), (76, 76), (60, -60)),
                                               {"type": "Image", "sprite": "pause", "color": [1, 1, 1, 0.85]},
                                               {"type": "Button", "onClick": [{"target": "hud",
                                                                               "method": "OnPauseButton"}]}]},
        button("hud", "AutoFireButton", "AUTO FIRE: ON", "OnAutoFireButton", (-130, -150), (220, 48),
               anchor=(1, 1), font=20),
        fire_button("FireButton1", (1, 0), (-200, 335)),
        fire_button("FireButton2", (0, 0), (130, 380)),
    ]
    hud["components"][1].update({"FireButton_1": "hud/FireButton1", "FireButton_2": "hud/FireButton2",
                                 "AutoFireLabel": "hud/AutoFireButton/Label"})
    return hud


def pause_screen():
    return screen("pause", "Pause", "PAUSE", "GamePause", stops_time=True, children=[
        backdrop([0.05, 0.06, 0.08, 0.78]),
        label("Title", "PAUSED", (0.5, 0.5), (600, 80), (0, 150), 56, bold=True),
        button("pause", "ResumeButton", "RESUME", "OnResumeButton", (0, 40)),
        button("pause", "RestartButton", "RESTART", "OnRestartButton", (0, -40)),
        button("pause", "MenuButton", "MENU", "OnMenuButton", (0, -120)),
    ])


def game_over_screen():
    return screen("gameover", "GameOver", "GAME_OVER", "GameOver", reasonText="gameover/Reason", children=[
        backdrop([0.22, 0.04, 0.04, 0.82]),
        label("Title", "GAME OVER", (0.5, 0.5), (700, 90), (0, 190), 64, bold=True),
        label("Reason", "TIME IS UP", (0.5, 0.5), (800, 50), (0, 120), 32, "#f0c8b8"),
        button("gameover", "ContinueButton", "WATCH AN AD: +30 s", "OnRewardedVideoButtonHealth", (0, 30),
               (420, 72), REWARD_COLOR),
        label("ContinueNote", "the countdown restarts at the level's time and 30 s more", (0.5, 0.5),
              (800, 30), (0, -22), 18, "#e0d6d0"),
        button("gameover", "RestartButton", "RESTART", "OnRestartButton", (0, -90)),
        button("gameover", "MenuButton", "MENU", "OnMenuButton", (0, -170)),
    ])


def stat_row(name, caption, pos, value_id):
    return {"name": name, "components": [rect((0.5, 0.5), (0.5, 0.5), (520, 44), pos)], "children": [
        {"name": "Caption", "components": [rect((0, 0), (0.5, 1), (0, 0)), text(caption, 26, "#d9d2bf", True,
                                                                              "MiddleLeft")]},
        {"id": value_id, "name": "Value", "components": [rect((0.5, 0), (1, 1), (0, 0)),
                                                         text("0", 30, "#ffffff", True, "MiddleRight")]}]}


def won_screen(mode):
    """LevelComplete in the Sniper scene (with its 3 s panel first), LevelCompleteAssault elsewhere."""
    stars = [{"id": f"star{i}", "name": f"Star{i}",
              "components": [rect((0.5, 0.5), (0.5, 0.5), (58, 58), ((i - 3.5) * 66, 120)),
                             {"type": "Image", "sprite": "star", "color": [0.3, 0.32, 0.36, 0.8],
                              "raycastTarget": False}]} for i in range(8)]
    main = {"id": "wonmain", "name": "MainScreen", "components": [rect((0, 0), (1, 1), (0, 0))], "children": [
        label("Title", "MISSION COMPLETE", (0.5, 0.5), (900, 90), (0, 210), 60, bold=True),
        {"name": "Stars", "components": [rect((0.5, 0.5), (0.5, 0.5), (0, 0))], "children": stars},
        label("StarsText", "0 / 8 STARS", (0.5, 0.5), (400, 36), (0, 70), 24, "#f2c65a", True, obj_id="starstext"),
        stat_row("TimeRow", "MISSION TIME", (0, 15), "wontime"),
        stat_row("ScoreRow", "TOTAL SCORE", (0, -35), "wonscore"),
        stat_row("CashRow", "CASH EARNED", (0, -85), "woncash"),
    ]}
    # Continue leads back to the menu, hence the object's name.
    proceed = button("complete", "MenuButton", "CONTINUE", "OnContinueButton", (-160, -180), (300, 72),
                     BUTTON_COLOR)
    onward = button("complete", "NextButton", "NEXT LEVEL", "OnNextButton", (160, -180), (300, 72),
                    [0.6, 0.42, 0.08, 0.95])
    children = [backdrop([0.03, 0.1, 0.08, 0.85]), main, proceed, onward]
    if mode == "tdm":  # a team match has one level
        children.pop()
    fields = {"completionTime": "wontime", "scoreUI": "wonscore", "coinsUI": "woncash", "MainScreen": "wonmain",
              "starImages": [f"star{i}" for i in range(8)], "starsText": "starstext"}
    cls = "LevelCompleteAssault"
    if mode == "sniper":
        cls = "LevelComplete"
        children.append({"id": "wondes", "name": "Des", "active": False,
                         "components": [rect((0, 0), (1, 1), (0, 0))],
                         "children": [label("Title", "TARGETS DOWN", (0.5, 0.5), (900, 90), (0, 40), 64, bold=True),
                                      label("Note", "extraction on its way", (0.5, 0.5), (900, 40), (0, -30), 28,
                                            "#cfe6d8")]})
        fields["Des"] = "wondes"
    return screen("complete", "LevelComplete", "LEVEL_COMPLETE", cls, children=children, **fields)


def gameplay_screens(mode, base):
    """The screens of a gameplay scene's canvas, from the ones make_levels.py builds."""
    by_id = {s["id"]: s for s in base}
    replaced = {"pause": pause_screen(), "gameover": game_over_screen(), "complete": won_screen(mode)}
    out = []
    for s in base:
        if s["id"] == "hud":
            out.append(dress_hud(s, mode))
        else:
            out.append(replaced.get(s["id"], s))
    for sid, s in replaced.items():
        if sid not in by_id:
            out.append(s)
    return out

