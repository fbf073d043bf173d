"""The armory's gun pictures: each Assault gun's model, as the player holds it, photographed into
a texture by a camera of a small studio in the menu scene, far below the menu's world. The studio
switches itself off once the pictures are taken (ArmoryGunPictures)."""

import sys
from pathlib import Path

from content import weapons

STUDIO = [0, -500, 0]  # out of every other camera's way
SPACING = 10  # metres between the guns, so no camera sees its neighbour
PICTURE = (256, 128)  # texture pixels; the card's icon keeps this shape
WEAPON_LAYER_MASK = 1 << 10  # the "Weapon" layer only


BACKDROP = [0.6, 0.64, 0.68, 1]  # a light grey, so the dark metal reads on the dark card
HALF_FOV_TAN = 0.2493  # tan(14 degrees): half the cameras' vertical field of view
MARGIN = 1.2  # the picture a little wider than the gun


def length_span(name):
    """(front, back) of the gun's model along its length (+z), in metres, from the parts the
    model generator builds it of."""
    sys.path.insert(0, str(Path(__file__).resolve().parent.parent))
    from models import weapons as models  # noqa: E402
    model = weapons.LOOKS[name][0].split("/")[-1]
    build = next(b for n, b, _, _ in models.WEAPONS if n == model)
    ends = []
    for part in build()[0]:
        # A prism along z is long in its size's y; every other piece's z extent is its size's z.
        half = (part.size[1] if part.shape != "box" and part.axis == "z" else part.size[2]) / 2
        ends += [part.centre[2] - half, part.centre[2] + half]
    return max(ends), min(ends)


def framing(name):
    """The camera's offset along the gun and its distance, so the whole gun fills the picture."""
    front, back = length_span(name)
    half_width = HALF_FOV_TAN * PICTURE[0] / PICTURE[1]
    return (front + back) / 2, (front - back) / 2 * MARGIN / half_width


def texture(n):
    return f"armoryGun{n}"


def studio():
    """The studio object for the menu scene."""
    children = []
    for n, name in enumerate(weapons.ARMORY_GUNS, 1):
        x = n * SPACING
        middle, distance = framing(name)
        # The gun side on, muzzle to the right (its +z along the world's +x).
        children.append({"name": f"Gun{n}", "layer": "Weapon", "position": [x, 0, 0], "rotation": [0, 90, 0],
                         "children": [weapons.gun_model(name, layer="Weapon")]})
        children.append({"name": f"Camera{n}", "position": [round(x + middle, 4), -0.02, round(-distance, 4)],
                         "components": [{"type": "Camera", "fieldOfView": 28, "nearClipPlane": 0.05,
                                         "farClipPlane": 5, "clearFlags": "SolidColor",
                                         "backgroundColor": BACKDROP, "cullingMask": WEAPON_LAYER_MASK,
                                         "targetTexture": texture(n), "targetWidth": PICTURE[0],
                                         "targetHeight": PICTURE[1]}]})
    return {"name": "GunStudio", "position": STUDIO, "components": [{"type": "ArmoryGunPictures"}],
            "children": children}


def show_on_cards(canvas):
    """Points the icons of the armory's Assault gun cards at the pictures."""
    def walk(o):
        yield o
        for c in o.get("children", []):
            yield from walk(c)
    for o in walk(canvas):
        oid = o.get("id", "")
        if not oid.startswith("assaultGun") or not oid[len("assaultGun"):].isdigit():
            continue
        n = int(oid[len("assaultGun"):])
        icon = next(c for c in o["children"] if c["name"] == "Icon")
        for comp in icon["components"]:
            if comp["type"] == "Image":
                comp["sprite"] = "rt:" + texture(n)
                comp["color"] = "#ffffff"
            if comp["type"] == "RectTransform":
                comp["sizeDelta"] = [PICTURE[0] * 1.0, PICTURE[1] * 1.0]
