"""The first-person arms (arms.gltf): two arms (sleeves, forearms and gloved hands) on a
small skeleton whose root "Arms" is the camera: +Z is the view direction, +Y up, and the right
hand is at -X (glTF frame). A weapon's origin goes on "WeaponHand" (under RightHand).

Clip names are <family>_<action>, the family being the weapon's ("pistol", "smg", "rifle",
"shotgun", "lmg", "sniper", "grenade", "knife"; weapons.json gives each weapon's family):
- the guns: take_out, put_away, idle, walk, run, fire, aim, aim_fire, reload (with bullets
  left) and reload_empty (from an empty magazine: also works the action);
- grenade: take_out, put_away, idle, walk, run and throw;
- knife: take_out, put_away, idle, walk, run and fire (a slash).
idle, walk, run and aim loop; the others play once. fire and aim_fire are one shot's cycle
and gun_fire, reload and gun_reload, reload_empty and gun_reload_empty have the same lengths
and key times (weapons.py), so the gun's magazine stays in the left hand.

Each clip is a script of key poses (where the weapon's grip is, how it is turned, where the
left hand is) sampled 30 times a second; at each sample both arms reach their hands by
two-bone IK, so the hands stay on the weapon between the keys.
"""

import math

from models.gltf import (IDENTITY, Clip, Part, Rig, add, document, lerp, quat_between,
                         quat_conj, quat_mul, quat_rotate, quat_slerp, quat_x, quat_y, quat_z,
                         smooth, sub, two_bone)
from models.weapons import FAMILIES

UPPER, LOWER, GRIP = 0.32, 0.3, 0.07
RIG = Rig([
    ("Arms", None, (0.0, 0.0, 0.0)),
    ("LeftUpperArm", "Arms", (0.12, -0.27, 0.12)),
    ("LeftLowerArm", "LeftUpperArm", (0.0, -UPPER, 0.0)),
    ("LeftHand", "LeftLowerArm", (0.0, -LOWER, 0.0)),
    ("RightUpperArm", "Arms", (-0.2, -0.33, 0.0)),
    ("RightLowerArm", "RightUpperArm", (0.0, -UPPER, 0.0)),
    ("RightHand", "RightLowerArm", (0.0, -LOWER, 0.0)),
    ("WeaponHand", "RightHand", (0.0, -GRIP, 0.0)),
])

SLEEVE, CUFF, GLOVE = range(3)
MATERIALS = [("Sleeve", (0.2, 0.24, 0.12, 1.0), 0.0, 0.9),
             ("Cuff", (0.16, 0.19, 0.1, 1.0), 0.0, 0.9),
             ("Glove", (0.17, 0.15, 0.13, 1.0), 0.0, 0.7)]

PARTS = []
for _side in ("Left", "Right"):
    _s = RIG.rest_world(_side + "UpperArm")
    _e = RIG.rest_world(_side + "LowerArm")
    _w = RIG.rest_world(_side + "Hand")
    PARTS += [
        Part(_side + "UpperArm", SLEEVE, "prism", lerp(_s, _e, 0.5), (0.11, UPPER, 0.11),
             blend=0.0),
        Part(_side + "LowerArm", SLEEVE, "prism", lerp(_e, _w, 0.45), (0.09, LOWER * 0.9, 0.09),
             blend=0.3),
        Part(_side + "LowerArm", CUFF, "prism", add(_w, (0.0, 0.03, 0.0)), (0.095, 0.05, 0.095)),
        Part(_side + "Hand", GLOVE, "box", add(_w, (0.0, -0.055, 0.0)), (0.07, 0.11, 0.095)),
        Part(_side + "Hand", GLOVE, "box",
             add(_w, (0.035 if _side == "Left" else -0.035, -0.035, 0.03)), (0.03, 0.06, 0.03)),
    ]

GUN_ACTIONS = ["take_out", "put_away", "idle", "walk", "run", "fire", "aim", "aim_fire",
               "reload", "reload_empty"]
ACTIONS = {f: GUN_ACTIONS for f in FAMILIES}
ACTIONS["grenade"] = ["take_out", "put_away", "idle", "walk", "run", "throw"]
ACTIONS["knife"] = ["take_out", "put_away", "idle", "walk", "run", "fire"]
LOOPING = {"idle", "walk", "run", "aim"}

RATE = 30.0


# --- poses ----------------------------------------------------------------------------------


def state(grip, gun, left, left_in_gun=True, root=(0.0, 0.0, 0.0), root_rot=IDENTITY,
          mag=(0.0, 0.0, 0.0), action=(0.0, 0.0, 0.0)):
    """One key: the weapon's grip point and turn (camera frame, before the root's bob), the
    left hand (position, turn) in the weapon's frame or the camera's, the root's offset and
    the magazine's and action's offsets from their rest (weapon frame)."""
    return dict(grip=grip, gun=gun, left=left, left_in_gun=left_in_gun, root=root,
                root_rot=root_rot, mag=mag, action=action)


def left_world(s):
    pos, rot = s["left"]
    if not s["left_in_gun"]:
        return pos, rot
    return add(s["grip"], quat_rotate(s["gun"], pos)), quat_mul(s["gun"], rot)


def blend(a, b, t):
    out = {}
    for key in ("grip", "root", "mag", "action"):
        out[key] = lerp(a[key], b[key], t)
    out["gun"] = quat_slerp(a["gun"], b["gun"], t)
    out["root_rot"] = quat_slerp(a["root_rot"], b["root_rot"], t)
    if a["left_in_gun"] and b["left_in_gun"]:
        out["left"] = (lerp(a["left"][0], b["left"][0], t),
                       quat_slerp(a["left"][1], b["left"][1], t))
        out["left_in_gun"] = True
    else:
        (pa, ra), (pb, rb) = left_world(a), left_world(b)
        out["left"] = (lerp(pa, pb, t), quat_slerp(ra, rb, t))
        out["left_in_gun"] = False
    return out


def keys_script(keys):
    """A state at any time from keys [(time, state)], eased between keys."""
    def at(t):
        if t <= keys[0][0]:
            return keys[0][1]
        for (t0, s0), (t1, s1) in zip(keys, keys[1:]):
            if t <= t1:
                return blend(s0, s1, smooth((t - t0) / (t1 - t0)) if t1 > t0 else 1.0)
        return keys[-1][1]
    return at


def moved(s, **changes):
    out = dict(s)
    out.update(changes)
    return out


# --- per family -----------------------------------------------------------------------------


class GunPoses:
    def __init__(self, fam):
        self.fam = fam
        self.f = FAMILIES[fam]

    def fore(self, action=(0.0, 0.0, 0.0)):
        pos = self.f["fore"]
        if self.f["fore_on_action"]:
            pos = add(pos, action)
        return (pos, self.f["fore_rot"])

    def hip(self):
        return state(self.f["hip"], quat_y(4.0), self.fore())

    def aim(self):
        return state((0.0, -self.f["sight"], self.f["aim_z"]), IDENTITY, self.fore())

    def sprint(self):
        return state(add(self.f["hip"], (0.06, -0.06, -0.03)), quat_mul(quat_y(45.0),
                                                                        quat_x(20.0)),
                     self.fore())

    def lowered(self):
        return state(add(self.f["hip"], (0.06, -0.4, -0.12)), quat_x(65.0), self.fore())

    def tilted(self):
        return state(add(self.f["hip"], (0.07, 0.03, 0.0)), quat_mul(quat_z(28.0), quat_x(-10.0)),
                     self.fore())

    def grab(self, mag):
        return (add(add(self.f["well"], (0.0, -0.08, 0.0)), mag), quat_x(180.0))

    def rack(self, action):
        side = -0.07 if self.fam == "sniper" else 0.035
        return (add(add(self.f["action"], (side, 0.01, -0.01)), action),
                quat_z(-90.0 if self.fam == "sniper" else 100.0))

    def take_out(self):
        length = 0.7 if self.fam in ("sniper", "lmg") else 0.5
        return keys_script([(0.0, self.lowered()), (length, self.hip())]), length

    def put_away(self):
        return keys_script([(0.0, self.hip()), (0.4, self.lowered())]), 0.4

    def loop(self, base, period, sway, bob, roll):
        def at(t):
            u = 2 * math.pi * t / period
            return moved(base, root=(sway * math.sin(u), bob * (math.cos(2 * u) - 1), 0.0),
                         root_rot=quat_z(roll * math.sin(u)))
        return at, period

    def idle(self):
        def at(t):
            u = 2 * math.pi * t / 2.0
            return moved(self.hip(), root=(0.0, 0.004 * math.sin(u), 0.0),
                         root_rot=quat_x(0.6 * math.sin(u)))
        return at, 2.0

    def aim_loop(self):
        def at(t):
            u = 2 * math.pi * t / 2.0
            return moved(self.aim(), root=(0.0, 0.0015 * math.sin(u), 0.0))
        return at, 2.0

    def fire(self, base, share):
        f = self.f
        length = f["fire"]
        up, back = f["kick"][0] * share, f["kick"][1] * share
        travel = (0.0, 0.0, -f["travel"])
        kick = moved(base, root=(0.0, 0.004 * share, -back), root_rot=quat_x(-up))
        if self.fam == "sniper":
            bolt_at = lambda s, a: moved(s, action=a, left=self.rack(a))  # noqa: E731
            keys = [(0.0, base), (0.12 * length, kick),
                    (0.35 * length, bolt_at(base, (0.0, 0.0, 0.0))),
                    (0.5 * length, bolt_at(base, travel)),
                    (0.65 * length, bolt_at(base, (0.0, 0.0, 0.0))),
                    (0.85 * length, base), (length, base)]
        elif self.fam == "shotgun":
            pumped = moved(base, action=travel, left=self.fore(travel))
            keys = [(0.0, base), (0.1 * length, kick), (0.35 * length, base),
                    (0.5 * length, pumped), (0.68 * length, base), (length, base)]
        else:
            keys = [(0.0, base), (0.2 * length, moved(kick, action=travel)),
                    (0.55 * length, base), (length, base)]
        return keys_script(keys), length

    def reload(self, empty):
        f = self.f
        length = f["reload"]
        zero = (0.0, 0.0, 0.0)
        tilt = self.tilted()

        def held(mag):
            return moved(tilt, mag=mag, left=self.grab(mag))

        keys = [(0.0, self.hip()),
                (0.15 * length, held(zero)),
                (0.3 * length, held((0.0, -0.15, 0.0))),
                (0.45 * length, held((0.12, -0.45, -0.1))),
                (0.62 * length, held((0.0, -0.14, 0.0))),
                (0.75 * length, held(zero))]
        if not empty:
            keys += [(0.88 * length, self.hip()), (length, self.hip())]
            return keys_script(keys), length
        start = 0.75 * length
        travel = (0.0, 0.0, -f["travel"])

        def racked(action):
            return moved(tilt, action=action, left=self.rack(action))

        keys += [(start + 0.15, racked(zero)), (start + 0.27, racked(travel)),
                 (start + 0.33, moved(racked(zero), left=self.rack(travel))),
                 (start + 0.5, self.hip()), (start + 0.62, self.hip())]
        return keys_script(keys), start + 0.62

    def script(self, action):
        if action == "take_out":
            return self.take_out()
        if action == "put_away":
            return self.put_away()
        if action == "idle":
            return self.idle()
        if action == "walk":
            return self.loop(self.hip(), 1.0, 0.012, 0.006, 1.0)
        if action == "run":
            return self.loop(self.sprint(), 0.66, 0.03, 0.014, 3.0)
        if action == "aim":
            return self.aim_loop()
        if action == "fire":
            return self.fire(self.hip(), 1.0)
        if action == "aim_fire":
            return self.fire(self.aim(), 0.5)
        if action == "reload":
            return self.reload(False)
        if action == "reload_empty":
            return self.reload(True)
        raise KeyError(action)


class HandPoses(GunPoses):
    """The grenade and the knife: one hand holds the weapon, the other is free."""

    def __init__(self, fam):
        self.fam = fam
        grip = (-0.14, -0.12, 0.36) if fam == "grenade" else (-0.15, -0.12, 0.36)
        # The grenade on the upturned fingers and the blade pointing up: where the eye sees them.
        self.base = state(grip, quat_x(-70.0 if fam == "grenade" else -50.0),
                          ((0.12, -0.15, 0.36), quat_x(-115.0)), left_in_gun=False)

    def hip(self):
        return self.base

    def sprint(self):
        return moved(self.base, grip=add(self.base["grip"], (0.02, -0.07, -0.03)),
                     left=((0.14, -0.28, 0.28), quat_x(-100.0)))

    def lowered(self):
        return moved(self.base, grip=add(self.base["grip"], (0.05, -0.4, -0.1)),
                     gun=quat_x(60.0), left=((0.16, -0.6, 0.2), quat_x(-40.0)))

    def take_out(self):
        return keys_script([(0.0, self.lowered()), (0.4, self.hip())]), 0.4

    def throw(self):
        base = self.base
        windup = state((-0.22, 0.02, -0.02), quat_x(-60.0), ((0.1, -0.05, 0.5), quat_x(-100.0)),
                       left_in_gun=False)
        release = state((-0.05, -0.02, 0.6), quat_x(30.0), ((0.12, -0.2, 0.35), quat_x(-80.0)),
                        left_in_gun=False)
        follow = state((0.05, -0.45, 0.35), quat_x(50.0), ((0.15, -0.4, 0.2), quat_x(-40.0)),
                       left_in_gun=False)
        keys = [(0.0, base), (0.35, windup), (0.5, release), (0.75, follow), (1.0, self.lowered())]
        return keys_script(keys), 1.0

    def slash(self):
        base = self.base
        windup = moved(base, grip=(-0.25, -0.02, 0.25), gun=quat_mul(quat_z(40.0),
                                                                     quat_y(-30.0)))
        cut = moved(base, grip=(0.12, -0.25, 0.45), gun=quat_mul(quat_z(-30.0), quat_y(40.0)))
        return keys_script([(0.0, base), (0.12, windup), (0.25, cut), (0.5, base)]), 0.5

    def script(self, action):
        if action == "throw":
            return self.throw()
        if action == "fire":
            return self.slash()
        return GunPoses.script(self, action)


def poses(fam):
    return HandPoses(fam) if fam in ("grenade", "knife") else GunPoses(fam)


# --- solving --------------------------------------------------------------------------------


def arm_turns(side, wrist, hand_rot, pole, rotations):
    shoulder = RIG.rest_world(side + "UpperArm")
    elbow = two_bone(shoulder, wrist, UPPER, LOWER, pole)
    upper_world = quat_between((0, -1, 0), sub(elbow, shoulder))
    lower_world = quat_between((0, -1, 0), sub(wrist, elbow))
    rotations[side + "UpperArm"] = upper_world
    rotations[side + "LowerArm"] = quat_mul(quat_conj(upper_world), lower_world)
    rotations[side + "Hand"] = quat_mul(quat_conj(lower_world), hand_rot)


def solve(s):
    """Local joint turns (and the root's offset) for one state."""
    rotations = {"Arms": s["root_rot"]}
    right_wrist = sub(s["grip"], quat_rotate(s["gun"], (0.0, -GRIP, 0.0)))
    arm_turns("Right", right_wrist, s["gun"], (-0.8, -1.0, -0.4), rotations)
    pos, rot = left_world(s)
    left_wrist = sub(pos, quat_rotate(rot, (0.0, -GRIP, 0.0)))
    arm_turns("Left", left_wrist, rot, (0.9, -1.0, -0.3), rotations)
    return rotations


def sample_times(length):
    n = max(2, int(round(length * RATE)))
    return [length * k / n for k in range(n + 1)]


def sampled(fam, action):
    script, length = poses(fam).script(action)
    times = sample_times(length)
    return times, [script(t) for t in times]


def arms_clip(fam, action):
    times, states = sampled(fam, action)
    solved = [solve(s) for s in states]
    rotations = {j: [r[j] for r in solved] for j in solved[0]}
    translations = {"Arms": [s["root"] for s in states]}
    return Clip("%s_%s" % (fam, action), times, rotations, translations)


def gun_timings(fam):
    """{gun clip: (times, magazine offsets, action offsets)} matching the family's arms."""
    out = {}
    for clip, action in (("gun_fire", "fire"), ("gun_reload", "reload"),
                         ("gun_reload_empty", "reload_empty")):
        times, states = sampled(fam, action)
        out[clip] = (times, [s["mag"] for s in states], [s["action"] for s in states])
    return out


def files():
    clips = [arms_clip(f, a) for f in ACTIONS for a in ACTIONS[f]]
    return {"arms.gltf": document("Arms", RIG, PARTS, MATERIALS, clips)}
