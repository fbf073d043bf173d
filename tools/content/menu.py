#!/usr/bin/env python3
"""Builds the menu scene (assets/scenes/Menu.json): main menu, mode selection, level
selection with three chapters of twelve levels per mode, the armory, the mission briefing and
the loading screen. The briefing texts come from the level table (assets/levels/levels.json).

The canvas is laid out for 1280x720 and expanded to the screen (the smaller of the width and
height ratios), so every screen fits whole on a 2400x1080 phone or a 4:3 tablet. Every full-screen panel is opaque, buttons are
sliced panels at least 72 units tall (a thumb at phone sizes).

An object block named "CrossPromoAds" at the end of the main menu's children belongs to the
advertising part: it is read from the current scene and kept as it stands.

    menu.py            write the scene
    menu.py --check    exit 1 (and say so) when the written scene is out of date
"""

import argparse
import json
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent.parent
TABLE = ROOT / "assets" / "levels" / "levels.json"
SCENE = ROOT / "assets" / "scenes" / "Menu.json"
KEPT_BLOCKS = ("CrossPromoAds",)
sys.path.insert(0, str(ROOT / "tools"))
from content import gun_pictures  # noqa: E402

LEVELS_PER_CHAPTER = 12
CHAPTERS = 3
# A level button's absolute local scales: laid out small, grown when chosen (LevelSelection).
SMALL_SCALE = [0.7000431, 0.7638571, 1.120069]

INK = "#eef1f4"
DIM = "#9aa6b2"
GOLD = "#f2c14e"
SCREEN_BG = "#10151c"
CARD = "#1c2633"
BUTTON = "#2b3a4c"
ACCENT = "#2f7d55"
DANGER = "#8c3b3b"
LOCK_VEIL = "#0b0f14c0"


def rect(anchor_min=(0.5, 0.5), anchor_max=None, size=(0, 0), pos=(0, 0)):
    return {"type": "RectTransform", "anchorMin": list(anchor_min),
            "anchorMax": list(anchor_max or anchor_min), "sizeDelta": list(size),
            "anchoredPosition": list(pos)}


def fill():
    return rect((0, 0), (1, 1))


def image(color, sprite=None, raycast=True):
    c = {"type": "Image", "color": color}
    if sprite:
        c["sprite"] = sprite
        if sprite == "panel":
            c["imageType"] = "Sliced"
    if not raycast:
        c["raycastTarget"] = False
    return c


def text(value, size=30, color=INK, bold=False, align=None):
    c = {"type": "Text", "text": value, "fontSize": size, "color": color}
    if bold:
        c["bold"] = True
    if align:
        c["alignment"] = align
    return c


def obj(name, components, children=None, oid=None, active=None, scale=None):
    o = {}
    if oid:
        o["id"] = oid
    o["name"] = name
    if active is not None:
        o["active"] = active
    if scale:
        o["scale"] = scale
    o["components"] = components
    if children:
        o["children"] = children
    return o


def label(name, value, size=(900, 60), pos=(0, 0), font=30, color=INK, bold=False,
          anchor=(0.5, 0.5), oid=None, align=None):
    return obj(name, [rect(anchor, anchor, size, pos), text(value, font, color, bold, align)],
               oid=oid)


def click(target, method, arg=None):
    b = {"target": target, "method": method}
    if arg is not None:
        b["arg"] = arg
    return b


def button(name, caption, bindings, size=(360, 88), pos=(0, 0), color=BUTTON, font=32,
           anchor=(0.5, 0.5), oid=None, active=None, extra=None):
    children = [obj("Label", [fill(), text(caption, font, INK, bold=True)])] if caption else []
    children += extra or []
    return obj(name, [rect(anchor, anchor, size, pos), image(color, "panel"),
                      {"type": "Button", "onClick": bindings}], children, oid=oid, active=active)


def screen(oid, name, component, children, active=False):
    """A full-screen opaque panel: nothing behind it shows through."""
    return obj(name, [fill(), image(SCREEN_BG), component], children, oid=oid, active=active)


def back_button(target, method):
    return button("BackButton", "BACK", [click(target, method)], size=(200, 80),
                  pos=(130, -70), anchor=(0, 1))


def title(value, pos=(0, 290)):
    return label("Title", value, size=(1000, 80), pos=pos, font=56, bold=True)


# --- the screens -------------------------------------------------------------------------

def main_menu(kept=()):
    return screen("main", "MainMenu", {"type": "MainMenu", "Name": "MAIN_MENU",
                                        "ModeSelectionScreen": "modes"}, [
        label("Title", "VANTAGE", size=(1000, 140), pos=(0, 190), font=120, bold=True),
        label("Tagline", "Sniper missions, Assault missions and the team match", pos=(0, 95),
              font=28, color=DIM),
        button("PlayButton", "PLAY", [click("main", "OnPlayButton")], size=(440, 110),
               pos=(0, -40), color=ACCENT, font=48),
        button("MoreGamesButton", "MORE GAMES", [click("main", "OnMoreGamesbutton")],
               size=(300, 80), pos=(-170, -190), font=26),
        button("RateUsButton", "RATE US", [click("main", "OnRateUsButton")],
               size=(300, 80), pos=(170, -190), font=26),
        obj("Notice", [rect((0.5, 0.5), None, (1200, 40), (0, -290)), text("", 24, "#f2a65a"),
                       {"type": "MenuNotice"}]),
    ] + list(kept))


def mode_card(name, caption, blurb, method, x):
    return button(name, None, [click("modes", method)], size=(360, 300), pos=(x, -10),
                  color=CARD, extra=[
                      obj("Label", [rect((0, 1), (1, 1), (0, 80), (0, -70)),
                                    text(caption, 38, INK, bold=True)]),
                      obj("Blurb", [rect((0, 0), (1, 1), (-40, -150), (0, -45)),
                                    text(blurb, 24, DIM)]),
                  ])


def mode_selection():
    return screen("modes", "ModeSelection", {"type": "ModeSelectionUI", "Name": "MODE_SELECTION",
                                             "LevelsSniper": "sniperLevels",
                                             "LevelsAssault": "assaultLevels"}, [
        title("CHOOSE A MODE", pos=(0, 240)),
        mode_card("SniperButton", "SNIPER", "36 missions with an upgradable rifle",
                  "OnSniperMissionsButtons", -400),
        mode_card("AssaultButton", "ASSAULT", "36 missions on foot with an assault gun",
                  "OnAssaultMissionsButtons", 0),
        mode_card("TDMButton", "TEAM MATCH", "Blue against red: first to 25 kills wins",
                  "OnTDMButtons", 400),
        back_button("modes", "OnBackButton"),
    ])


def lock_overlay():
    """A level's lock: a veil over the button, the lock icon low in it, the number readable."""
    return obj("Lock", [fill(), image(LOCK_VEIL, "panel")], [
        obj("Icon", [rect((0.5, 0), None, (64, 64), (0, 46)), image(INK, "lock", raycast=False)]),
    ], active=False)


def level_button(mode, level):
    sniper = mode == "sniper"
    i = (level - 1) % LEVELS_PER_CHAPTER
    col, row = i % 6, i // 6
    pos = (-500 + col * 200, 70 - row * 210)
    stars_id = f"{mode}Stars{level}"
    face = {"type": "LevelItem" if sniper else "LevelItemsAssault", "stars": stars_id}
    method = "OnLevelButton" if sniper else "OnLevelButtonAssault"
    return obj(str(level), [rect((0.5, 0.5), None, (200, 200), pos), image(BUTTON, "panel"),
                            {"type": "Button", "onClick": [click("levels", method, level)]}, face], [
        obj("Number", [rect((0, 0), (1, 1), (0, 0), (0, 24)), text(str(level), 64, INK, bold=True)]),
        lock_overlay(),
        obj("Stars", [rect((0.5, 0), None, (200, 50), (0, 32))], [
            obj("Icon", [rect((0.5, 0.5), None, (40, 40), (-36, 0)), image(GOLD, "star", False)]),
            obj("Count", [rect((0.5, 0.5), None, (90, 50), (28, 0)), text("", 30, GOLD, True)],
                oid=stars_id),
        ]),
    ], scale=SMALL_SCALE)


def level_area(mode):
    prefix = "sniper" if mode == "sniper" else "assault"
    chapters = []
    for k in range(1, CHAPTERS + 1):
        first = (k - 1) * LEVELS_PER_CHAPTER + 1
        levels = [level_button(mode, n) for n in range(first, first + LEVELS_PER_CHAPTER)]
        chapters.append(obj(f"Chapter{k}", [fill()], [
            label("Heading", f"CHAPTER {k}  -  LEVELS {first}-{first + LEVELS_PER_CHAPTER - 1}",
                  pos=(0, 225), font=30, color=DIM),
        ] + levels, oid=f"{prefix}Chapter{k}", active=False))
    name = "SniperLevels" if mode == "sniper" else "AssaultLevels"
    return obj(name, [fill()], chapters, oid=f"{prefix}Levels", active=False)


def chapter_card(k):
    first = (k - 1) * LEVELS_PER_CHAPTER + 1
    extra = [obj("Levels", [rect((0, 0), (1, 0), (0, 60), (0, 70)),
                            text(f"LEVELS {first}-{first + LEVELS_PER_CHAPTER - 1}", 26, DIM)])]
    card = button(f"Chapter{k}Button", f"CHAPTER {k}", [click("levels", f"OnChapter{k}Button")],
                  size=(340, 280), pos=(-390 + (k - 1) * 390, -10), color=CARD, font=40,
                  extra=extra)
    if k > 1:
        lock = obj("Lock", [fill(), image(LOCK_VEIL, "panel", raycast=False)], [
            obj("Icon", [rect((0.5, 0.5), None, (80, 80), (0, 85)), image(INK, "lock", False)]),
            obj("Needs", [rect((0, 0), (1, 0), (0, 40), (0, 24)),
                          text(f"UNLOCK LEVEL {first}", 24, INK)]),
        ], oid=f"chapterLock{k}")
        card["children"].append(lock)
    return card


def level_selection():
    levels = [f"sniperLevel{n}" for n in range(1, 37)]
    component = {
        "type": "LevelSelection", "Name": "LEVEL_SELECTION",
        "levelsSniper": [f"sniper{n}" for n in range(1, 37)],
        "levelsAssault": [f"assault{n}" for n in range(1, 37)],
        "SniperChapters": [f"sniperChapter{k}" for k in range(1, 4)],
        "AssaultChapters": [f"assaultChapter{k}" for k in range(1, 4)],
        "ScreenObjects": ["chooser", "sniperLevels", "assaultLevels"],
        "ChaptersLocks": ["chapterLock2", "chapterLock3"],
        "playButton": "levelPlay",
        "ModeSelectionScreen": "modes",
    }
    del levels
    sniper, assault = level_area("sniper"), level_area("assault")
    # Level buttons are referenced by id: give each its own.
    for area, prefix in ((sniper, "sniper"), (assault, "assault")):
        for chapter in area["children"]:
            for child in chapter["children"]:
                if child["name"].isdigit():
                    child["id"] = f"{prefix}{child['name']}"
    chooser = obj("ChapterChooser", [fill()], [chapter_card(k) for k in range(1, 4)],
                  oid="chooser")
    return screen("levels", "LevelSelection", component, [
        title("CHOOSE A LEVEL"),
        chooser, sniper, assault,
        button("PlayButton", "PLAY", [click("levels", "OnPlayButton")], size=(300, 96),
               pos=(-190, 70), anchor=(1, 0), color=ACCENT, font=40, oid="levelPlay",
               active=False),
        back_button("levels", "OnBackButton"),
    ])


GUN_ICONS = ["rifle", "shotgun", "rifle", "pistol", "rifle"]
PRICES = [20000, 30000, 40000, 60000, 70000]
CAROUSEL_PAGE = 1655  # SelectionMenu's page width in the strip's local x


def gun_card(name, oid, icon, caption, children, pos=(0, 0), active=True):
    return obj(name, [rect((0.5, 0.5), None, (760, 240), pos), image(CARD, "panel")], [
        obj("Icon", [rect((0, 0.5), None, (200, 200), (140, 0)), image(INK, icon, False)]),
        obj("Name", [rect((0.5, 0.5), None, (420, 60), (140, 60)), text(caption, 34, INK, True)]),
    ] + children, oid=oid, active=active)


def sniper_panel(n):
    # The upgrade from rifle n to n + 1 costs the price of n; rifle 5 is the last.
    children = []
    if n < 5:
        children.append(button("UpgradeButton", f"UPGRADE  {PRICES[n - 1]}",
                               [click("armory", "OnBuyButton")], size=(360, 88), pos=(140, -55),
                               color=ACCENT, font=28))
    else:
        children.append(label("Max", "FULLY UPGRADED", size=(360, 60), pos=(140, -55),
                              font=28, color=GOLD))
    return gun_card(str(n), f"sniperGun{n}", "sniper", f"SNIPER RIFLE {n}", children,
                    active=n == 1)


def assault_panel(n):
    equip = button("EquipButton", None, [click("armory", "OnEquipButton")], size=(300, 88),
                   pos=(140, -55), extra=[
                       obj("Label", [fill(), text("EQUIPPED" if n == 1 else "EQUIP", 30, INK, True)])],
                   active=n == 1)
    children = [
        button("BuyButton", f"BUY  {PRICES[n - 1]}", [click("armory", "OnBuyButton")],
               size=(300, 88), pos=(140, -55), color=ACCENT, font=28, active=n != 1),
        equip,
        button("PrevButton", "<", [click("armory", "OnGunPrevButton"), click("armory", "SwipeRight")],
               size=(100, 150), pos=(-520, 0), font=56),
        button("NextButton", ">", [click("armory", "OnGunNextButton"), click("armory", "SwipeLeft")],
               size=(100, 150), pos=(520, 0), font=56),
    ]
    return gun_card(str(n), f"assaultGun{n}", GUN_ICONS[n - 1], f"ASSAULT GUN {n}", children,
                    pos=((n - 1) * CAROUSEL_PAGE, 0), active=n == 1)


def armory():
    def stat(name, caption, oid, x, font=40):
        return obj(name, [rect((0.5, 0.5), None, (360, 120), (x, 170)), image(CARD, "panel")], [
            obj("Caption", [rect((0, 1), (1, 1), (0, 40), (0, -30)), text(caption, 24, DIM)]),
            obj("Value", [rect((0, 0), (1, 0), (-20, 60), (0, 40)), text("", font, INK, True)],
                oid=oid),
        ])
    dialogue = obj("Dialogue", [fill(), image(SCREEN_BG)], [
        obj("Box", [rect((0.5, 0.5), None, (760, 380)), image(CARD, "panel")], [
            obj("Message", [rect((0, 0), (1, 1), (-60, -160), (0, 50)), text("", 30, INK)],
                oid="dialogueText"),
        ]),
        button("WatchVideoButton", "WATCH VIDEO", [click("armory", "OnRewardedVideoButton")],
               size=(320, 88), pos=(-180, -110), color=ACCENT, font=28),
        button("CloseButton", "CLOSE", [click("armory", "OnCloseDialogueButton")],
               size=(320, 88), pos=(180, -110), font=28),
    ], oid="dialogue", active=False)
    sniper_guns = obj("SniperGuns", [fill()], [sniper_panel(n) for n in range(1, 6)],
                      oid="sniperGuns")
    # The carousel strip: page n sits n - 1 pages to the right; a swipe over a gun turns it.
    assault_guns = obj("AssaultGuns", [rect((0.5, 0.5), None, (0, 0), (0, -35)),
                                       {"type": "CarouselSwipe", "menu": "armory"}],
                       [assault_panel(n) for n in range(1, 6)], oid="assaultGuns")
    sniper_guns["components"][0] = rect((0.5, 0.5), None, (0, 0), (0, -35))
    return screen("armory", "Armory", {
        "type": "SelectionMenu", "Name": "SELECTION_MENU",
        "GunsSniper": [f"sniperGun{n}" for n in range(1, 6)],
        "GunsAssault": [f"assaultGun{n}" for n in range(1, 6)],
        "coinsText": "coins", "GunPowerText": "gunPower", "LevelPowerText": "levelPower",
        "dialogue": "dialogue", "dialogueText": "dialogueText", "PlayerGamePlayHealth": "tokens",
        "LevelDesScreen": "briefing", "mainObject": "assaultGuns", "isLocal": True,
        "easeType": "OutCubic", "tweeningTime": 0.4}, [
        title("ARMORY"),
        stat("Cash", "CASH", "coins", -390),
        stat("Tokens", "PLAY TOKENS", "tokens", 0),
        stat("Level", "THIS LEVEL", "levelPower", 390, font=26),
        sniper_guns, assault_guns,
        label("GunPower", "", size=(900, 50), pos=(0, -188), font=32, color=GOLD, oid="gunPower"),
        button("StartButton", "START", [click("armory", "OnStartMissionButton")],
               size=(380, 100), pos=(0, -280), color=ACCENT, font=48),
        back_button("armory", "OnBackButton"),
        dialogue,
    ])


def briefing_panel():
    return obj("Briefing", [fill(), image(SCREEN_BG), {"type": "LevelDescriptionScreen"}], [
        title("MISSION BRIEFING"),
        obj("Card", [rect((0.5, 0.5), None, (1000, 330), (0, 30)), image(CARD, "panel")]),
        obj("Story", [rect((0.5, 0.5), None, (920, 280), (0, 30)),
                      text("", 34, INK, align="UpperLeft"),
                      {"type": "AudioSource", "clip": "click", "volume": 0.4},
                      {"type": "LevelDesText", "TypingSound": "briefingStory",
                       "NextButton": "briefingStart", "briefings": "briefings"}],
            oid="briefingStory"),
        button("StartButton", "START", [click("briefing", "OnStartButton")], size=(380, 110),
               pos=(0, -240), color=ACCENT, font=48, oid="briefingStart", active=False),
    ], oid="briefing", active=False)


def loading():
    return screen("loading", "Loading", {
        "type": "LoadingScreen", "Name": "LOADING", "loadingPercentageText": "loadingText",
        "modeText": "loadingMode", "levelText": "loadingLevel",
        "briefingText": "loadingBriefing", "briefings": "briefings",
        "minimumShowTime": 3.0}, [
        label("Mode", "", size=(1000, 80), pos=(0, 240), font=56, bold=True, oid="loadingMode"),
        label("Level", "", size=(600, 60), pos=(0, 170), font=36, color=GOLD, oid="loadingLevel"),
        obj("Card", [rect((0.5, 0.5), None, (1000, 220), (0, 10)), image(CARD, "panel")], [
            obj("Briefing", [rect((0, 0), (1, 1), (-80, -60)), text("", 32, INK)],
                oid="loadingBriefing"),
        ]),
        label("Title", "LOADING", size=(600, 60), pos=(0, -170), font=40, color=DIM),
        label("Percentage", "10 %", size=(300, 60), pos=(0, -230), font=40, bold=True,
              oid="loadingText"),
    ])


def fade_in():
    # A white flash that clears as the menu opens; it never takes a press.
    return obj("FadeIn", [fill(), image("#ffffff", raycast=False),
                          {"type": "Fade", "img": "fadeIn", "FadeSpeed": 0.02}], oid="fadeIn")


def scene(table, kept):
    briefings = {"Sniper": [row["briefing"] for row in sorted(table["sniper"], key=lambda r: r["level"])],
                 "Assault": [row["briefing"] for row in sorted(table["assault"], key=lambda r: r["level"])]}
    for mode, texts in briefings.items():
        if len(texts) != CHAPTERS * LEVELS_PER_CHAPTER:
            raise ValueError(f"{mode}: {len(texts)} briefings, want {CHAPTERS * LEVELS_PER_CHAPTER}")
    # Expand: the 1280x720 layout always fits; wider phones get room at the sides.
    canvas = obj("Canvas", [{"type": "Canvas", "screenMatchMode": "Expand"}, fill()], [
        obj("Background", [fill(), image(SCREEN_BG)]),
        main_menu(kept), mode_selection(), level_selection(), armory(), briefing_panel(), loading(),
        fade_in(),
    ], oid="canvas")
    canvas["layer"] = "UI"
    gun_pictures.show_on_cards(canvas)
    return {"name": "Menu", "objects": [gun_pictures.studio(),
        obj("GameManager", [{"type": "GameManager", "buttonSound": "game"},
                            {"type": "AudioSource", "clip": "click"}], oid="game"),
        obj("Preferences", [{"type": "InitPreferences"}]),
        obj("DataManager", [{"type": "DataManager"}]),
        obj("Briefings", [dict({"type": "LevelBriefings"}, **briefings)], oid="briefings"),
        canvas,
        obj("UIManager", [{"type": "UIManager", "UI_LIST": ["main", "levels", "armory", "loading"]}],
            oid="ui"),
    ]}


def kept_blocks(path):
    """The advertising blocks of the current main menu, kept as they stand. They belong to the
    main menu (older scenes had them at the end of the canvas, over every screen)."""
    if not path.exists():
        return []
    doc = json.loads(path.read_text(encoding="utf-8"))
    for o in doc.get("objects", []):
        if o.get("name") == "Canvas":
            places = [o] + [c for c in o.get("children", []) if c.get("name") == "MainMenu"]
            return [c for place in places for c in place.get("children", []) if c.get("name") in KEPT_BLOCKS]
    return []


def render(doc):
    return json.dumps(doc, indent=1, ensure_ascii=False) + "\n"


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true", help="only check that the scene is up to date")
    args = parser.parse_args()
    try:
        table = json.loads(TABLE.read_text(encoding="utf-8"))
        wanted = render(scene(table, kept_blocks(SCENE)))
    except (OSError, ValueError, KeyError) as e:
        print(f"menu: {e}", file=sys.stderr)
        return 1
    current = SCENE.read_text(encoding="utf-8") if SCENE.exists() else None
    if current == wanted:
        return 0
    if args.check:
        print("menu: out of date (run tools/content/menu.py): " + SCENE.name, file=sys.stderr)
        return 1
    SCENE.write_text(wanted, encoding="utf-8")
    print(f"menu: wrote {SCENE.relative_to(ROOT)}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
