"""The weapons: five Assault guns, five Sniper rifles (one family, each level heavier), a
grenade and a knife, one file each under weapons/, and weapons.json indexing them.

weapons.json: {"arms": "arms.gltf", "weapons": [{"name", "file", "model", "asset", "family",
"controller", "armsClips", and for the armory's guns "list" ("assault" or "sniper") and
"gun" (1..5)}]}.

A weapon's frame: its origin is the grip point, where the holding hand's "WeaponHand" joint
goes, +Z towards the muzzle, +Y up (glTF frame: its left side at +X). Each weapon is skinned
to a small skeleton: "Weapon" (the root) with, for the guns, "Muzzle" (the barrel's end, +Z out
of it: where shots and flashes start), "Magazine" (the magazine's mesh hangs on it; at rest it
sits in the magazine well) and "Action" (slide, bolt, charging handle or pump). The guns' clips
move those joints and are timed to the first-person arms' clips of their family (arms.py):
    gun_idle           the joints at rest (what the gun plays between the others)
    gun_fire           with <family>_fire and <family>_aim_fire
    gun_reload         with <family>_reload
    gun_reload_empty   with <family>_reload_empty
so an animator layer playing them beside the arms keeps the magazine in the left hand.
"""

from models.gltf import Clip, Part, Rig, add, document, quat_mul, quat_x, quat_z

# Surface roles, mapped per weapon to materials.
METAL, BODY, ACCENT, LENS = range(4)

SUPPORT = quat_mul(quat_z(-70.0), quat_x(-20.0))  # the left hand under a handguard
CUPPING = quat_mul(quat_z(-100.0), quat_x(10.0))  # the left hand around the pistol's grip


def family(sight, aim_z, fore, well, action, travel, fire, reload, kick, fore_on_action=False,
           hip=(-0.16, -0.155, 0.32), fore_rot=SUPPORT):
    """sight: the sight line's height above the grip; aim_z: the grip's distance ahead of the
    eye when aiming; fore: where the left hand holds (weapon frame); well and action: the
    magazine's and the action's joints; travel: how far the action goes back (metres); fire:
    one shot's cycle (s); reload: a reload with bullets left (s); kick: (degrees up, metres
    back) of the recoil; fore_on_action: the left hand rides the action (a pump)."""
    return dict(sight=sight, aim_z=aim_z, fore=fore, fore_rot=fore_rot, well=well, action=action,
                travel=travel, fire=fire, reload=reload, kick=kick, fore_on_action=fore_on_action,
                hip=hip)


FAMILIES = {
    "pistol": family(0.105, 0.36, (0.03, -0.0, -0.015), (0.0, -0.01, -0.017), (0.0, 0.08, 0.05),
                     0.035, 0.22, 1.3, (7.0, 0.02), hip=(-0.12, -0.14, 0.38), fore_rot=CUPPING),
    "smg": family(0.14, 0.24, (0.0, 0.04, 0.21), (0.0, 0.05, 0.1), (0.0, 0.125, -0.06), 0.04,
                  0.08, 1.5, (2.5, 0.012)),
    "rifle": family(0.155, 0.22, (0.0, 0.05, 0.32), (0.0, 0.05, 0.14), (0.0, 0.125, -0.08),
                    0.045, 0.1, 1.8, (3.5, 0.018)),
    "shotgun": family(0.125, 0.22, (0.0, 0.035, 0.34), (0.0, 0.045, 0.13), (0.0, 0.065, 0.34),
                      0.09, 0.8, 2.0, (9.0, 0.05), fore_on_action=True),
    "lmg": family(0.17, 0.22, (0.0, -0.03, 0.3), (0.02, 0.04, 0.1), (0.0, 0.13, -0.1), 0.05,
                  0.09, 2.6, (3.0, 0.02), hip=(-0.17, -0.2, 0.32), fore_rot=quat_z(-20.0)),
    "sniper": family(0.165, 0.25, (0.0, 0.05, 0.3), (0.0, 0.05, 0.1), (-0.035, 0.09, -0.05),
                     0.07, 1.1, 2.0, (8.0, 0.04)),
}


def rig(muzzle, fam):
    joints = [("Weapon", None, (0.0, 0.0, 0.0))]
    if fam is not None:
        f = FAMILIES[fam]
        joints += [("Muzzle", "Weapon", muzzle), ("Magazine", "Weapon", f["well"]),
                   ("Action", "Weapon", f["action"])]
    return Rig(joints)


def on(joint, material, shape, centre, size, **kw):
    """A part given by its centre in the weapon frame."""
    return Part(joint, material, shape, centre, size, **kw)


def grip(angle=15.0, size=(0.032, 0.11, 0.042)):
    return on("Weapon", BODY, "box", (0.0, -0.005, -0.012), size, turn=quat_x(angle))


def pistol():
    f = FAMILIES["pistol"]
    parts = [
        on("Action", METAL, "box", (0.0, 0.08, 0.05), (0.032, 0.04, 0.2)),  # slide
        on("Action", ACCENT, "box", (0.0, 0.102, -0.04), (0.02, 0.008, 0.01)),  # rear sight
        on("Action", ACCENT, "box", (0.0, 0.102, 0.14), (0.006, 0.01, 0.008)),  # front sight
        on("Weapon", BODY, "box", (0.0, 0.053, 0.04), (0.028, 0.018, 0.17)),  # frame
        on("Weapon", BODY, "box", (0.0, 0.03, 0.04), (0.006, 0.03, 0.045)),  # trigger guard
        grip(15.0, (0.03, 0.12, 0.045)),
        on("Magazine", METAL, "box", add(f["well"], (0.0, -0.06, -0.014)), (0.034, 0.014, 0.05)),
        on("Magazine", METAL, "box", add(f["well"], (0.0, -0.01, 0.0)), (0.024, 0.09, 0.035)),
    ]
    return parts, (0.0, 0.08, 0.152), "pistol"


def smg():
    f = FAMILIES["smg"]
    parts = [
        on("Weapon", BODY, "box", (0.0, 0.085, 0.06), (0.045, 0.075, 0.3)),
        on("Weapon", METAL, "prism", (0.0, 0.09, 0.27), (0.022, 0.14, 0.022), axis="z"),
        on("Weapon", METAL, "prism", (0.0, 0.09, 0.32), (0.032, 0.05, 0.032), axis="z"),
        on("Weapon", METAL, "box", (0.0, 0.07, -0.17), (0.02, 0.05, 0.2)),  # stock bar
        on("Weapon", BODY, "box", (0.0, 0.05, -0.27), (0.035, 0.11, 0.025)),  # butt
        on("Weapon", ACCENT, "box", (0.0, 0.135, -0.01), (0.02, 0.03, 0.03)),  # rear sight
        on("Weapon", ACCENT, "box", (0.0, 0.133, 0.19), (0.008, 0.03, 0.012)),
        grip(12.0),
        on("Action", METAL, "box", f["action"], (0.045, 0.015, 0.03)),
        on("Magazine", METAL, "box", add(f["well"], (0.0, -0.08, 0.0)), (0.028, 0.17, 0.045)),
    ]
    return parts, (0.0, 0.09, 0.345), "smg"


def assault_rifle():
    f = FAMILIES["rifle"]
    parts = [
        on("Weapon", BODY, "box", (0.0, 0.085, 0.06), (0.05, 0.075, 0.34)),
        on("Weapon", BODY, "prism8", (0.0, 0.087, 0.36), (0.062, 0.26, 0.062), axis="z"),
        on("Weapon", METAL, "prism", (0.0, 0.09, 0.58), (0.022, 0.2, 0.022), axis="z"),
        on("Weapon", METAL, "prism", (0.0, 0.09, 0.7), (0.032, 0.05, 0.032), axis="z"),
        on("Weapon", BODY, "box", (0.0, 0.07, -0.24), (0.045, 0.1, 0.26)),  # stock
        on("Weapon", ACCENT, "box", (0.0, 0.06, -0.38), (0.05, 0.13, 0.03)),  # butt pad
        on("Weapon", METAL, "box", (0.0, 0.13, 0.06), (0.03, 0.02, 0.22)),  # rail
        on("Weapon", ACCENT, "box", (0.0, 0.15, -0.02), (0.024, 0.03, 0.03)),  # rear sight
        on("Weapon", ACCENT, "box", (0.0, 0.135, 0.46), (0.012, 0.05, 0.015)),  # front sight
        grip(),
        on("Action", METAL, "box", f["action"], (0.05, 0.014, 0.04)),
        on("Magazine", METAL, "box", add(f["well"], (0.0, -0.09, 0.012)), (0.03, 0.19, 0.065),
           turn=quat_x(12.0)),
    ]
    return parts, (0.0, 0.09, 0.725), "rifle"


def shotgun():
    f = FAMILIES["shotgun"]
    parts = [
        on("Weapon", METAL, "box", (0.0, 0.09, 0.03), (0.05, 0.08, 0.26)),
        on("Weapon", METAL, "prism8", (0.0, 0.105, 0.41), (0.032, 0.5, 0.032), axis="z"),
        on("Weapon", METAL, "prism", (0.0, 0.068, 0.36), (0.028, 0.4, 0.028), axis="z"),
        on("Weapon", ACCENT, "box", (0.0, 0.06, -0.26), (0.046, 0.11, 0.3)),  # stock
        on("Weapon", ACCENT, "box", (0.0, 0.125, 0.64), (0.01, 0.01, 0.01)),  # bead
        grip(20.0),
        on("Action", ACCENT, "prism8", f["action"], (0.056, 0.17, 0.056), axis="z"),  # pump
        on("Magazine", BODY, "box", add(f["well"], (0.0, -0.055, 0.0)), (0.036, 0.12, 0.07)),
    ]
    return parts, (0.0, 0.105, 0.66), "shotgun"


def light_machine_gun():
    f = FAMILIES["lmg"]
    parts = [
        on("Weapon", BODY, "box", (0.0, 0.09, 0.05), (0.07, 0.1, 0.38)),
        on("Weapon", METAL, "box", (0.0, 0.145, 0.05), (0.072, 0.015, 0.3)),  # top cover
        on("Weapon", BODY, "prism8", (0.0, 0.095, 0.38), (0.066, 0.3, 0.066), axis="z"),
        on("Weapon", METAL, "prism", (0.0, 0.095, 0.65), (0.03, 0.26, 0.03), axis="z"),
        on("Weapon", METAL, "box", (0.0, 0.17, 0.3), (0.02, 0.04, 0.12)),  # carry handle
        on("Weapon", METAL, "prism", (0.025, 0.06, 0.62), (0.014, 0.24, 0.014), axis="z"),
        on("Weapon", METAL, "prism", (-0.025, 0.06, 0.62), (0.014, 0.24, 0.014), axis="z"),
        on("Weapon", BODY, "box", (0.0, 0.07, -0.27), (0.05, 0.11, 0.28)),  # stock
        on("Weapon", BODY, "box", (0.0, -0.01, 0.3), (0.03, 0.09, 0.035)),  # foregrip
        on("Weapon", ACCENT, "box", (0.0, 0.18, -0.05), (0.026, 0.03, 0.03)),
        grip(),
        on("Action", METAL, "box", f["action"], (0.075, 0.02, 0.04)),
        on("Magazine", ACCENT, "box", add(f["well"], (0.02, -0.065, 0.0)), (0.11, 0.12, 0.13)),
    ]
    return parts, (0.0, 0.095, 0.78), "lmg"


def sniper_rifle(level):
    """Level 1..5: the barrel, stock and scope grow with each level; a cheek riser from 2, a
    bipod from 3, a muzzle brake from 4 and a second scope bell and rail from 5."""
    f = FAMILIES["sniper"]
    k = level - 1
    barrel_d, barrel_l = 0.022 + 0.004 * k, 0.44 + 0.07 * k
    scope_d, scope_l = 0.036 + 0.004 * k, 0.24 + 0.03 * k
    front = 0.19 + barrel_l
    parts = [
        on("Weapon", METAL, "box", (0.0, 0.085, 0.03), (0.05, 0.07, 0.32)),
        on("Weapon", METAL, "prism8", (0.0, 0.09, 0.19 + barrel_l / 2),
           (barrel_d, barrel_l, barrel_d), axis="z"),
        on("Weapon", ACCENT, "box", (0.0, 0.06, 0.28 + 0.01 * k), (0.055, 0.05, 0.22 + 0.03 * k)),
        on("Weapon", ACCENT, "box", (0.0, 0.065, -0.26 - 0.01 * k),
           (0.05 + 0.004 * k, 0.11 + 0.012 * k, 0.3 + 0.03 * k)),  # stock
        on("Weapon", BODY, "box", (0.0, 0.055 + 0.006 * k, -0.41 - 0.025 * k),
           (0.055, 0.13 + 0.015 * k, 0.025)),  # butt pad
        on("Weapon", METAL, "prism8", (0.0, 0.165, 0.04), (scope_d, scope_l, scope_d), axis="z"),
        on("Weapon", METAL, "prism8", (0.0, 0.165, 0.06 + scope_l / 2),
           (scope_d * 1.45, 0.06, scope_d * 1.45), axis="z"),
        on("Weapon", LENS, "prism8", (0.0, 0.165, 0.091 + scope_l / 2),
           (scope_d * 1.3, 0.004, scope_d * 1.3), axis="z"),
        on("Weapon", METAL, "prism8", (0.0, 0.165, 0.02 - scope_l / 2),
           (scope_d * 1.2, 0.04, scope_d * 1.2), axis="z"),
        on("Weapon", METAL, "box", (0.0, 0.13, -0.03), (0.02, 0.04, 0.02)),  # scope mounts
        on("Weapon", METAL, "box", (0.0, 0.13, 0.11), (0.02, 0.04, 0.02)),
        grip(),
        on("Action", METAL, "prism", (-0.06, 0.0, 0.0), (0.012, 0.05, 0.012), axis="x"),
        on("Action", METAL, "box", (-0.09, 0.0, 0.0), (0.022, 0.022, 0.022)),
        on("Magazine", METAL, "box", add(f["well"], (0.0, -0.035, 0.0)), (0.035, 0.07, 0.08)),
    ]
    # Action parts are placed relative to the action joint.
    act = f["action"]
    for p in parts:
        if p.joint == "Action":
            p.centre = add(act, p.centre)
    if level >= 2:
        parts.append(on("Weapon", BODY, "box", (0.0, 0.13 + 0.006 * k, -0.22),
                        (0.042, 0.03, 0.15)))  # cheek riser
    if level >= 3:
        for x in (0.03, -0.03):
            parts.append(on("Weapon", METAL, "prism", (x, 0.045, 0.36), (0.014, 0.24, 0.014),
                            axis="z"))  # folded bipod
    if level >= 4:
        parts.append(on("Weapon", METAL, "box", (0.0, 0.09, front + 0.035),
                        (barrel_d * 2.0, barrel_d * 1.6, 0.07)))  # muzzle brake
        front += 0.07
    if level >= 5:
        parts.append(on("Weapon", METAL, "box", (0.0, 0.12, 0.36), (0.03, 0.015, 0.22)))
        parts.append(on("Weapon", METAL, "prism8", (0.0, 0.205, 0.0),
                        (0.026, 0.06, 0.026), axis="x"))  # turret
    return parts, (0.0, 0.09, front), "sniper"


def grenade():
    # Held in the fingers, in front of the palm.
    z = 0.075
    parts = [
        on("Weapon", BODY, "prism8", (0.0, -0.01, z), (0.066, 0.075, 0.066)),
        on("Weapon", BODY, "prism8", (0.0, 0.028, z), (0.05, 0.012, 0.05)),
        on("Weapon", METAL, "box", (0.0, 0.045, z), (0.024, 0.025, 0.024)),  # fuse
        on("Weapon", METAL, "box", (0.0, 0.012, z + 0.036), (0.014, 0.065, 0.01)),  # lever
        on("Weapon", ACCENT, "prism8", (0.02, 0.05, z), (0.026, 0.005, 0.026)),  # pin ring
    ]
    return parts, None, None


def knife():
    parts = [
        on("Weapon", BODY, "box", (0.0, 0.0, -0.01), (0.026, 0.032, 0.115)),  # handle
        on("Weapon", METAL, "box", (0.0, 0.0, 0.053), (0.03, 0.05, 0.01)),  # guard
        on("Weapon", ACCENT, "box", (0.0, 0.006, 0.14), (0.006, 0.034, 0.16)),  # blade
        on("Weapon", ACCENT, "box", (0.0, 0.01, 0.23), (0.005, 0.02, 0.03)),  # tip
    ]
    return parts, None, None


def palette(metal, body, accent, lens=(0.02, 0.05, 0.09, 1.0)):
    return [("Metal", metal, 0.6, 0.4), ("Body", body, 0.0, 0.7), ("Accent", accent, 0.1, 0.6),
            ("Lens", lens, 0.8, 0.1)]


GUNMETAL = (0.2, 0.205, 0.22, 1.0)  # light enough to show its shading on a phone
BLACK = (0.12, 0.12, 0.118, 1.0)
WOOD = (0.28, 0.11, 0.04, 1.0)

# name, builder, list ("assault" or "sniper" with its gun number 1..5, else "extra"), palette
WEAPONS = [
    ("pistol", pistol, ("assault", 1), palette(GUNMETAL, BLACK, (0.2, 0.2, 0.19, 1.0))),
    ("submachine_gun", smg, ("assault", 2), palette(GUNMETAL, (0.2, 0.2, 0.2, 1.0),
                                                     (0.6, 0.55, 0.1, 1.0))),
    ("assault_rifle", assault_rifle, ("assault", 3), palette(GUNMETAL, BLACK,
                                                             (0.26, 0.26, 0.24, 1.0))),
    ("shotgun", shotgun, ("assault", 4), palette(GUNMETAL, BLACK, WOOD)),
    ("light_machine_gun", light_machine_gun, ("assault", 5),
     palette(GUNMETAL, (0.22, 0.25, 0.13, 1.0), (0.3, 0.32, 0.16, 1.0))),
]
for _level in range(1, 6):
    WEAPONS.append(("sniper_rifle_%d" % _level, lambda lv=_level: sniper_rifle(lv),
                    ("sniper", _level), palette(GUNMETAL, BLACK,
                                                (0.18, 0.2, 0.12, 1.0) if _level < 3 else WOOD)))
WEAPONS += [
    ("grenade", grenade, ("extra", 0), palette(GUNMETAL, (0.16, 0.2, 0.08, 1.0),
                                                 (0.6, 0.6, 0.55, 1.0))),
    ("knife", knife, ("extra", 0), palette(GUNMETAL, BLACK, (0.55, 0.56, 0.58, 1.0))),
]


def gun_clips(fam, timings):
    """gun_fire, gun_reload and gun_reload_empty from the arms' timings of the family:
    timings[clip] = (times, magazine offsets, action offsets), offsets in the weapon frame."""
    well, action = FAMILIES[fam]["well"], FAMILIES[fam]["action"]
    out = [Clip("gun_idle", [0.0, 1.0], translations={"Magazine": [well, well],
                                                       "Action": [action, action]})]
    for clip in ("gun_fire", "gun_reload", "gun_reload_empty"):
        times, mags, actions = timings[clip]
        translations = {"Magazine": [add(well, m) for m in mags],
                        "Action": [add(action, a) for a in actions]}
        out.append(Clip(clip, times, translations=translations))
    return out


def files():
    from models import arms  # the arms own the timings; weapons follow them

    out = {}
    index = []
    for name, build, (list_name, number), materials in WEAPONS:
        parts, muzzle, fam = build()
        clips = gun_clips(fam, arms.gun_timings(fam)) if fam else []
        doc_name = "".join(w.capitalize() for w in name.split("_"))
        out["weapons/%s.gltf" % name] = document(doc_name, rig(muzzle, fam), parts, materials,
                                                 clips)
        fam = fam or name
        # "model" is the name a model library loads it by, "asset" the game's Weapon data
        # asset of the same gun (data/weapons/<asset>.json).
        entry = {"name": name, "file": "weapons/%s.gltf" % name,
                 "model": "weapons/%s" % name, "asset": "weapons/%s" % doc_name, "family": fam,
                 "controller": "animators/weapon_%s" % fam, "armsClips": fam + "_"}
        if list_name != "extra":
            entry["list"], entry["gun"] = list_name, number
        index.append(entry)
    out["weapons.json"] = {"arms": "arms.gltf", "weapons": index}
    return out

