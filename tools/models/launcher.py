"""The soldiers' rocket launcher and its rocket, one file each under weapons/.

The launcher's frame is a held gun's (models/weapons.py): its origin is the grip, where the
soldier's "WeaponHand" joint goes, +Z toward the muzzle, +Y up. It is a long olive tube carried
like a rifle - the back end reaching past the shoulder - with a grip, a trigger guard, a
sight box on the left and a flared blast cone at the back, so a launcher soldier reads apart
from a rifleman at a distance. "Muzzle" is the tube's front end, +Z out of it: where a rocket
leaves, and where the loaded rocket's nose shows.

The rocket's origin is its middle, +Z its nose: a grey body, an olive warhead cone and four
fins at the back, 0.7 m long.
"""

from models.gltf import Part, Rig, document, quat_x, quat_z

METAL, BODY, ACCENT, LENS = range(4)

TUBE_RADIUS = 0.06  # metres; the rocket's body fits inside
TUBE_BACK, TUBE_FRONT = -0.55, 0.6  # metres along +Z from the grip
TUBE_Y = 0.1  # the tube's axis above the grip
MUZZLE = (0.0, TUBE_Y, TUBE_FRONT)


def launcher():
    length = TUBE_FRONT - TUBE_BACK
    mid = (TUBE_FRONT + TUBE_BACK) / 2
    d = 2 * TUBE_RADIUS
    parts = [
        Part("Weapon", BODY, "prism8", (0.0, TUBE_Y, mid), (d, length, d), axis="z"),
        # Bands at both ends and the flared blast cone behind.
        Part("Weapon", METAL, "prism8", (0.0, TUBE_Y, TUBE_FRONT - 0.03), (d + 0.02, 0.06, d + 0.02), axis="z"),
        Part("Weapon", METAL, "prism8", (0.0, TUBE_Y, TUBE_BACK + 0.05), (d + 0.02, 0.06, d + 0.02), axis="z"),
        Part("Weapon", METAL, "prism8", (0.0, TUBE_Y, TUBE_BACK - 0.05), (d + 0.05, 0.1, d + 0.05), axis="z"),
        # Grip and trigger guard under the tube, a fore grip ahead of it.
        Part("Weapon", ACCENT, "box", (0.0, -0.01, -0.01), (0.035, 0.12, 0.045), turn=quat_x(15.0)),
        Part("Weapon", METAL, "box", (0.0, 0.02, 0.04), (0.01, 0.05, 0.06)),
        Part("Weapon", ACCENT, "box", (0.0, 0.0, 0.3), (0.035, 0.11, 0.04)),
        # The sight box on the left side (glTF +X) with its lens.
        Part("Weapon", METAL, "box", (0.085, TUBE_Y + 0.05, 0.12), (0.05, 0.07, 0.12)),
        Part("Weapon", LENS, "box", (0.085, TUBE_Y + 0.05, 0.05), (0.04, 0.05, 0.01)),
    ]
    rig = Rig([("Weapon", None, (0.0, 0.0, 0.0)), ("Muzzle", "Weapon", MUZZLE)])
    return document("RocketLauncher", rig, parts, palette(OLIVE, (0.16, 0.16, 0.15, 1.0)), [])


def rocket():
    body_len, cone_len = 0.4, 0.2
    parts = [
        Part("Rocket", METAL, "prism8", (0.0, 0.0, -0.05), (0.09, body_len, 0.09), axis="z"),
        Part("Rocket", BODY, "prism8", (0.0, 0.0, 0.2), (0.08, 0.1, 0.08), axis="z"),
        Part("Rocket", BODY, "prism", (0.0, 0.0, 0.25 + cone_len / 4), (0.05, cone_len / 2, 0.05), axis="z"),
        Part("Rocket", ACCENT, "prism", (0.0, 0.0, 0.33), (0.025, 0.04, 0.025), axis="z"),
    ]
    for angle in (0.0, 90.0):  # two crossed fin plates make four fins
        parts.append(Part("Rocket", METAL, "box", (0.0, 0.0, -0.3), (0.2, 0.008, 0.1), turn=quat_z(angle)))
    rig = Rig([("Rocket", None, (0.0, 0.0, 0.0))])
    return document("Rocket", rig, parts, palette(OLIVE, (0.55, 0.5, 0.3, 1.0), metal=(0.42, 0.43, 0.42, 1.0)),
                    [])


OLIVE = (0.2, 0.26, 0.12, 1.0)


def palette(body, accent, metal=(0.2, 0.205, 0.22, 1.0), lens=(0.05, 0.12, 0.16, 1.0)):
    return [("Metal", metal, 0.6, 0.4), ("Body", body, 0.0, 0.7), ("Accent", accent, 0.1, 0.6),
            ("Lens", lens, 0.8, 0.1)]


def files():
    return {"weapons/rocket_launcher.gltf": launcher(), "weapons/rocket.gltf": rocket()}
