"""The animator controller assets (assets/data/animators/*.json, read by the engine's
AnimatorControllerFromJson) for the generated models:

- soldier: the humanoids (soldier*.gltf). Base layer: a 2D blend of "Direction" (sideways,
  + to the right) and "Speed" (forward; about metres a second for the soldiers' agents, and
  1 walk, 2 run, -1 back for the first-person body), a crouch blend on "IsCrouching", and
  "Die" once "IsDead" is set. UpperBody layer (over the legs): aim while "IsAiming", the
  triggers "Shoot", "Reload" and "Hit" play once.
- sniper_enemy: the Sniper missions' soldiers on the same model: "isWalking", "isChasing",
  "isDead", the triggers "isAlerted" and "doStunt", and "Health" (held by the enemy; read by no
  transition).
- weapon_<family>: a first-person weapon (arms.gltf with the weapon under WeaponHand).
  "Movement" 0/1/2 idle/walk/run, "Fire" 1 firing, "Sight" aiming, "Reload" 1 with bullets
  left and 0 from empty (-1 none), the trigger "TakeOut" puts the weapon away. The guns have
  a second layer, "Gun", playing the weapon's own gun_* clips with the same timing.
"""

from models import arms


def param(name, kind, default=None):
    p = {"name": name, "type": kind}
    if default is not None:
        p["default"] = default
    return p


def cond(parameter, mode, threshold=None):
    c = {"parameter": parameter, "mode": mode}
    if threshold is not None:
        c["threshold"] = threshold
    return c


def go(to, conditions=(), duration=0.2, exit_time=None):
    t = {"to": to}
    if exit_time is not None:
        t["hasExitTime"] = True
        t["exitTime"] = exit_time
    t["duration"] = duration
    if conditions:
        t["conditions"] = list(conditions)
    return t


def any_to(to, conditions, duration=0.1, again=False):
    return {"to": to, "conditions": list(conditions), "duration": duration,
            "canTransitionToSelf": again}


def clip_state(name, clip, transitions=(), loop=True, speed=None):
    s = {"name": name, "clip": clip, "loop": loop}
    if speed is not None:
        s["speed"] = speed
    if transitions:
        s["transitions"] = list(transitions)
    return s


def empty_state(name, transitions=()):
    s = {"name": name}
    if transitions:
        s["transitions"] = list(transitions)
    return s


# --- soldier --------------------------------------------------------------------------------


def soldier():
    alive = cond("IsDead", "ifNot")
    locomotion = {"name": "Locomotion", "blendTree": {
        "type": "2dFreeformDirectional", "parameters": ["Direction", "Speed"],
        "children": [{"clip": "idle", "position": [0, 0]},
                     {"clip": "walk", "position": [0, 1]},
                     {"clip": "run", "position": [0, 2]},
                     {"clip": "walk_back", "position": [0, -1]},
                     {"clip": "strafe_left", "position": [-1, 0]},
                     {"clip": "strafe_right", "position": [1, 0]}]},
        "transitions": [go("Crouch", [cond("IsCrouching", "if")], 0.25)]}
    crouch = {"name": "Crouch", "blendTree": {
        "type": "1d", "parameter": "Speed",
        "children": [{"clip": "crouch_idle", "threshold": 0},
                     {"clip": "crouch_walk", "threshold": 1}]},
        "transitions": [go("Locomotion", [cond("IsCrouching", "ifNot")], 0.25)]}
    base = {"name": "Base", "ikPass": True, "defaultState": "Locomotion",
            "states": [locomotion, crouch, clip_state("Die", "die", loop=False)],
            "anyState": [any_to("Die", [cond("IsDead", "if")], 0.15)]}
    back = [go("Aim", [cond("IsAiming", "if")], 0.15, exit_time=0.95),
            go("None", [cond("IsAiming", "ifNot")], 0.25, exit_time=0.95)]
    upper = {"name": "UpperBody", "weight": 1, "ikPass": False, "defaultState": "None",
             "states": [empty_state("None", [go("Aim", [cond("IsAiming", "if")], 0.25)]),
                        clip_state("Aim", "aim", [go("None", [cond("IsAiming", "ifNot")], 0.25)]),
                        clip_state("Shoot", "shoot", back, loop=False),
                        clip_state("Reload", "reload", back, loop=False),
                        clip_state("Hit", "hit", back, loop=False),
                        empty_state("Dead")],
             "anyState": [any_to("Dead", [cond("IsDead", "if")], 0.15),
                          any_to("Hit", [cond("Hit", "if"), alive], 0.05, again=True),
                          any_to("Reload", [cond("Reload", "if"), alive], 0.2),
                          any_to("Shoot", [cond("Shoot", "if"), alive], 0.05, again=True)]}
    return {"parameters": [param("Speed", "float", 0), param("Direction", "float", 0),
                           param("IsCrouching", "bool"), param("IsAiming", "bool"),
                           param("IsDead", "bool"), param("Shoot", "trigger"),
                           param("Reload", "trigger"), param("Hit", "trigger")],
            "layers": [base, upper]}


def sniper_enemy():
    chasing, standing = cond("isChasing", "if"), cond("isChasing", "ifNot")
    states = [
        clip_state("Walk", "walk", [go("Idle", [cond("isWalking", "ifNot")], 0.25)]),
        clip_state("Idle", "idle", [go("Walk", [cond("isWalking", "if")], 0.25)]),
        clip_state("Alerted", "aim", [go("Chase", [chasing], 0.2, exit_time=0.5),
                                      go("Shoot", [standing], 0.2, exit_time=0.5)], loop=False),
        clip_state("Chase", "run", [go("Shoot", [standing], 0.2)]),
        clip_state("Shoot", "shoot", [go("Chase", [chasing], 0.2)]),
        # The dodge lasts about two strafe cycles, then the chase goes on.
        clip_state("Stunt", "strafe_left", [go("Chase", [chasing], 0.2, exit_time=2),
                                            go("Shoot", [standing], 0.2, exit_time=2)],
                   speed=1.5),
        clip_state("Dead", "die", loop=False),
    ]
    alive = cond("isDead", "ifNot")
    base = {"name": "Base", "ikPass": True, "defaultState": "Walk", "states": states,
            "anyState": [any_to("Dead", [cond("isDead", "if")], 0.15),
                         any_to("Stunt", [cond("doStunt", "if"), alive], 0.15),
                         any_to("Alerted", [cond("isAlerted", "if"), alive], 0.2)]}
    return {"parameters": [param("Health", "float", 100), param("isWalking", "bool"),
                           param("isChasing", "bool"), param("isDead", "bool"),
                           param("isAlerted", "trigger"), param("doStunt", "trigger")],
            "layers": [base]}


# --- first-person weapons -------------------------------------------------------------------

WEAPON_PARAMETERS = [param("Movement", "int", 0), param("Fire", "int", -1),
                     param("Sight", "bool"), param("Reload", "int", -1),
                     param("TakeOut", "trigger")]


def movement(exclude):
    out = []
    for state, value in (("Idle", 0), ("Walk", 1), ("Run", 2)):
        if state != exclude:
            out.append(go(state, [cond("Movement", "equals", value)], 0.2))
    return out


def weapon(fam):
    c = lambda action: "%s_%s" % (fam, action)  # noqa: E731
    firing, not_firing = cond("Fire", "equals", 1), cond("Fire", "notEqual", 1)
    aiming, not_aiming = cond("Sight", "if"), cond("Sight", "ifNot")
    actions = arms.ACTIONS[fam]
    gun = "aim" in actions
    attack = "Throw" if "throw" in actions else "Fire"

    # Reloads start from the states that hold the weapon up, not from any state: the
    # magazine's state is set every frame and must not bring a put-away weapon back.
    reloads = [go("ReloadEmpty", [cond("Reload", "equals", 0)], 0.15),
               go("Reload", [cond("Reload", "equals", 1)], 0.15)] if gun else []

    def moving(state):
        out = list(reloads)
        if gun:
            out.append(go("Aim", [aiming], 0.15))
        out.append(go(attack, [firing], 0.05))
        return out + movement(state)

    states = [clip_state("TakeOut", c("take_out"), [go("Idle", duration=0.1, exit_time=1)],
                         loop=False),
              clip_state("Idle", c("idle"), moving("Idle")),
              clip_state("Walk", c("walk"), moving("Walk")),
              clip_state("Run", c("run"), moving("Run"))]
    if attack == "Throw":
        # After a throw the next grenade comes up.
        states.append(clip_state("Throw", c("throw"), [go("TakeOut", duration=0.05,
                                                          exit_time=1)], loop=False))
    else:
        # A held trigger goes on firing; a released one lets the shot's cycle finish.
        states.append(clip_state("Fire", c("fire"), reloads + [go("Idle", [not_firing], 0.1,
                                                                  exit_time=0.95)]))
    if gun:
        states += [
            clip_state("Aim", c("aim"), reloads + [go("AimFire", [firing], 0.05),
                                                   go("Idle", [not_aiming], 0.15)]),
            clip_state("AimFire", c("aim_fire"),
                       reloads + [go("Aim", [not_firing], 0.1, exit_time=0.95)]),
            # A reload plays once and holds its last pose until the magazine is full again.
            clip_state("Reload", c("reload"), [go("Idle", [cond("Reload", "equals", -1)], 0.15)],
                       loop=False),
            clip_state("ReloadEmpty", c("reload_empty"),
                       [go("Idle", [cond("Reload", "equals", -1)], 0.15)], loop=False),
        ]
    states.append(clip_state("PutAway", c("put_away"), loop=False))
    any_state = [any_to("PutAway", [cond("TakeOut", "if")], 0.05)]
    layers = [{"name": "Arms", "ikPass": False, "defaultState": "TakeOut", "states": states,
               "anyState": any_state}]
    if gun:
        # The weapon's own joints (magazine, action) follow the arms' fire and reloads.
        done = [cond("Reload", "equals", -1)]
        gun_reloads = [go("ReloadEmpty", [cond("Reload", "equals", 0)], 0.0),
                       go("Reload", [cond("Reload", "equals", 1)], 0.0)]
        gun_states = [
            clip_state("Ready", "gun_idle", gun_reloads + [go("Fire", [firing], 0.0)]),
            clip_state("Fire", "gun_fire",
                       gun_reloads + [go("Ready", [not_firing], 0.05, exit_time=0.95)]),
            clip_state("Reload", "gun_reload", [go("Ready", done, 0.15)], loop=False),
            clip_state("ReloadEmpty", "gun_reload_empty", [go("Ready", done, 0.15)], loop=False),
        ]
        layers.append({"name": "Gun", "weight": 1, "ikPass": False, "defaultState": "Ready",
                       "states": gun_states})
    return {"parameters": WEAPON_PARAMETERS, "layers": layers}


def files():
    """{file name under assets/data/animators/: document}."""
    out = {"soldier.json": soldier(), "sniper_enemy.json": sniper_enemy()}
    for fam in arms.ACTIONS:
        out["weapon_%s.json" % fam] = weapon(fam)
    return out
