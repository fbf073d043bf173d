"""The in-game HUD of the gameplay scenes: health, ammunition and the weapon's name, the crosshair
with its hit and kill markers and the aim button. The Menu action (Escape, Android back) opens
the mission's pause screen, like its pause button.

make_levels.py puts objects() into the in-mission screen, after its other children.
"""

FIRE_KEY = 323  # Mouse0: the Fire action
SIGHT_KEY = 324  # Mouse1: the Sight action

# Crosshair rows: state, scale of the rest shape, glide speed in canvas units a second.
CROSSHAIR = [("Idle", 1.0, 60), ("Walk", 1.8, 90), ("Run", 2.6, 120), ("Fire", 1.6, 160), ("Sight", 0.6, 90),
             ("Reload", 2.2, 90), ("Fall", 2.6, 120), ("Jump", 2.6, 120), ("TakeOut", 2.0, 90),
             ("Crouch", 0.8, 60), ("TakeUp", 1.6, 90)]
ARM_GAP = 14  # canvas units from the centre to an arm's centre at rest
ARM = (4, 14)  # thickness and length
WHITE = [1, 1, 1, 0.9]


def image(sprite=None, color=None, raycast=False, **extra):
    comp = {"type": "Image", "color": color or WHITE, "raycastTarget": raycast, **extra}
    if sprite:
        comp["sprite"] = sprite
    return comp


def arm(rect, oid, name, pos, vertical):
    size = (ARM[0], ARM[1]) if vertical else (ARM[1], ARM[0])
    return {"id": oid, "name": name, "components": [rect((0.5, 0.5), (0.5, 0.5), size, pos), image()]}


def crosshair(rect):
    arms = [arm(rect, "crossUp", "Up", (0, ARM_GAP), True), arm(rect, "crossDown", "Down", (0, -ARM_GAP), True),
            arm(rect, "crossLeft", "Left", (-ARM_GAP, 0), False), arm(rect, "crossRight", "Right", (ARM_GAP, 0), False)]
    markers = {"name": "Impact", "components": [rect((0.5, 0.5), (0.5, 0.5), (80, 80))], "children": [
        {"name": "HitMarker", "active": False,
         "components": [rect((0.5, 0.5), (0.5, 0.5), (44, 44)), image("ring", [1, 0.25, 0.2, 0.95])]},
        {"name": "KillMarker", "active": False,
         "components": [rect((0.5, 0.5), (0.5, 0.5), (200, 40), (0, 60)),
                        {"type": "Text", "text": "KILL", "fontSize": 30, "bold": True, "color": "#ff4a3a",
                         "raycastTarget": False}]}]}
    return {"name": "Crosshair", "components": [rect((0.5, 0.5), (0.5, 0.5), (120, 120))], "children": arms + [markers]}


def label(rect, oid, name, value, anchor, size, pos, font, align="MiddleLeft", bold=False):
    return {"id": oid, "name": name,
            "components": [rect(anchor, anchor, size, pos),
                           {"type": "Text", "text": value, "fontSize": font, "alignment": align, "bold": bold,
                            "color": "#ffffff", "raycastTarget": False}]}


STATUS_X = 110  # right of the in-mission screen's pause button


def status(rect):
    """Top left, right of the pause button: health with its bar, then the weapon's name and its
    bullets."""
    bar = {"name": "HealthBar", "components": [rect((0, 1), (0, 1), (220, 16), (160 + STATUS_X, -40)),
                                               image("panel", [0, 0, 0, 0.45], imageType="Sliced")],
           "children": [{"id": "healthFill", "name": "Fill",
                         "components": [rect((0, 0), (1, 1), (0, 0)),
                                        image(None, [0.85, 0.2, 0.18, 0.95], imageType="Filled",
                                              fillMethod="Horizontal", fillAmount=1)]}]}
    return [
        {"name": "HealthIcon", "components": [rect((0, 1), (0, 1), (30, 30), (30 + STATUS_X, -40)), image("heart")]},
        bar,
        label(rect, "healthCount", "HealthCount", "100%", (0, 1), (90, 36), (325 + STATUS_X, -40), 28, bold=True),
        label(rect, "weaponName", "WeaponName", "", (0, 1), (360, 34), (210 + STATUS_X, -82), 26),
        label(rect, "bulletCount", "BulletCount", "", (0, 1), (90, 52), (75 + STATUS_X, -125), 44, "MiddleRight", True),
        label(rect, "ammoSlash", "Slash", "/", (0, 1), (20, 52), (132 + STATUS_X, -125), 34, "MiddleCenter"),
        label(rect, "clipCount", "ClipCount", "", (0, 1), (110, 52), (199 + STATUS_X, -128), 28),
    ]


def touch_button(rect, name, sprite, anchor, pos, size, key):
    return {"name": name, "components": [rect(anchor, anchor, (size, size), pos), image(sprite, [1, 1, 1, 0.8], True),
                                         {"type": "OnScreenButton", "keyCode": key}]}


def touch_buttons(rect):
    """Aim beside the right thumb. The fire buttons, the auto-fire switch and the pause button
    are the in-mission screen's (tools/content/screens.py): one of each on screen."""
    return [touch_button(rect, "AimButton", "aim", (1, 0), (-480, 130), 88, SIGHT_KEY)]


def objects(rect):
    """The HUD and the pause menu, with the components that drive them."""
    hud = {"id": "hudCanvas", "name": "HUDCanvas", "tag": "HUDCanvas",
           "components": [rect((0, 0), (1, 1), (0, 0)),
                          {"type": "HUDManager", "player": "player", "healthFill": "healthFill",
                           "healthCount": "healthCount", "bulletCount": "bulletCount", "clipCount": "clipCount",
                           "weaponName": "weaponName"},
                          {"type": "Crosshair", "inventory": "player", "up": "crossUp", "down": "crossDown",
                           "left": "crossLeft", "right": "crossRight",
                           "crosshairParam": [{"state": s, "force": f, "speed": v} for s, f, v in CROSSHAIR]}],
           "children": status(rect) + [crosshair(rect)] + touch_buttons(rect)}
    # The Menu action opens the mission's pause screen, as its pause button does (GamePlayUI):
    # one pause screen, so no CanvasManager menu of its own here.
    return [{"name": "HUDRoot", "components": [rect((0, 0), (1, 1), (0, 0))], "children": [hud]}]
