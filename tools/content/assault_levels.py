"""The Assault levels' content: one template per level (`levels/assault/<N>`), built from the
level table and instantiated under its `Level` object only when that level is chosen.

A level's template holds the player's start, the place (a template of its setting), the
navigation settings, the player's route through the fight and the enemies, grouped as the table
groups them: `Enemies/<kind> <behaviour> wave <w>/<Name>`. Counted kinds go under `Enemies`
(the level activates them at start); vehicles, which never count, under `Vehicles`.

Rocket launchers are soldiers of their own template (soldiers/RocketLauncher) named
"RocketLauncher<i>", at a firing spot unless their behaviour walks.

Cars drive the place's car loop (`Routes/CarLoop`, one waypoint with a trigger volume a
point), spread round it; car <i> ("Car<i>", under `Vehicles`) carries driver <i> ("CarDriver<i>",
a counted enemy under `Enemies`), seated in it.
"""

import math

import make_templates
from content import city, enemy_base, factory, forest, harbour, impacts, plan_check, soldiers, team_match, vehicles, village

ENEMY = "RedTeamAI"
COUNTED_KINDS = {"soldier", "driver", "tank_crew", "rocket_launcher"}
PLAYER_HEIGHT = 1.1
# No soldier stands or walks closer than this to the player's start (their sight reaches
# 35 m): the fight starts when the player moves in, not at the spawn.
CLEAR_OF_START_M = 40.0

# The training yard without a squad: the Sniper practice range plays there (see make_levels).
YARD_TEMPLATE = "levels/assault/Yard"


def template_name(n):
    return f"levels/assault/{n}"


def _factory_plan():
    p = factory.plan(*team_match.SITE)  # the factory template is the team match's site
    lanes = p["lanes"]
    bay, yard = p["bay"], p["yard"]
    firing = []
    for lane in ("catwalk", "floor", "basin"):
        firing += [tuple(pt) for pt in lanes[lane][1:]]
    firing += [(x, 0, yard[2] + dz) for dz in (-4, 4) for x in (-14, -8, 8, 20)]
    firing += [(x, 0, 14) for x in (lanes["floor"][0][0] - 4, lanes["floor"][0][0] + 4)]
    h = p["hall"]
    road_x = (h["x1"] + p["basin"]["x0"]) / 2
    return {
        "start": (bay[0], PLAYER_HEIGHT, bay[2] - 2), "facing": 0,
        "posts": [(road_x, 0, z) for z in (-10, 10)] + [(x, 0, yard[2]) for x in (-14, 14)]
                 + [tuple(pt) for pt in lanes["floor"][2:4]],
        "firing": firing,
        "cover": [(road_x, 0, z) for z in (-18, 18)],
        # The north half of each lane, into the rail yard and back.
        "routes": [[tuple(pt) for pt in lanes[lane] if pt[2] >= 0] for lane in ("floor", "basin", "catwalk")],
        "loops": [[(road_x, 0, 2), (road_x, 0, 24), (lanes["floor"][2][0], 0, 24), (lanes["floor"][2][0], 0, 2)]],
        # Up and down the service road between the hall and the basin, a lane each way either
        # side of its bollards, clear of the player's start and of the rail yard's containers.
        "car_loop": [(road_x - 1.5, 0, 2), (road_x - 1.5, 0, h["z1"] - 2), (road_x + 1.5, 0, h["z1"] - 2),
                     (road_x + 1.5, 0, 2)],
        "player_route": [(bay[0], 0, bay[2] - 2)] + [tuple(pt) for pt in lanes["floor"]] + [tuple(yard)]
                        + [tuple(pt) for pt in reversed(lanes["basin"])],
    }


# The places, by setting: the template's name, the function that makes the
# template (None when another tool writes it) and the function giving its plan — where the
# level content goes, as lists of (x, y, z) points: "start", "facing", "posts", "firing",
# "cover", "routes", "loops", "car_loop" and "player_route" (a spot's y is the height of the
# floor it stands on: raised firing spots are on platforms and catwalks); and, if the place
# has them, "high": spots up ladders, for the levels that put their launchers there; and, if
# the place wants its own, "cover_look": the colour, texture and material of the low walls the level puts
# in front of its hiding soldiers.
PLACES = {
    "village": ("levels/assault/Village", village.village, village.plan),
    "factory": ("levels/Factory", None, _factory_plan),  # the team match's site
    "forest": ("levels/assault/Forest", forest.forest, forest.plan),
    "enemy_base": ("levels/assault/EnemyBase", enemy_base.enemy_base, enemy_base.plan),
    "city_crossroads": ("levels/assault/City", city.city, city.plan),
    "harbour": ("levels/assault/Harbour", harbour.harbour, harbour.plan),
}


def _place_entry(setting):
    if setting not in PLACES:
        raise ValueError(f'no place is built for the setting "{setting}" (built: {", ".join(PLACES)})')
    return PLACES[setting]


def place_template(setting):
    return _place_entry(setting)[0]


def place_plan(setting):
    return _place_entry(setting)[2]()


def _facing(pos, target):
    return round(math.degrees(math.atan2(target[0] - pos[0], target[2] - pos[2])), 1)


def _r(v):
    return [round(float(x), 2) for x in v]


def fitted_route(points, length):
    """The polyline through `points`, walked round and round (back to the first point) until it
    is exactly `length` metres long."""
    out = [tuple(points[0])]
    left = float(length)
    i = 0
    while left > 1e-6:
        a, b = points[i % len(points)], points[(i + 1) % len(points)]
        seg = math.dist(a, b)
        if seg >= left:
            t = left / seg
            out.append(tuple(a[k] + (b[k] - a[k]) * t for k in range(3)))
            break
        out.append(tuple(b))
        left -= seg
        i += 1
    return out


# The levels whose design puts their rocket launchers up high: there they take their place's
# "high" spots (up ladders: the watchtowers' platforms) and its raised firing spots (the
# factory's catwalks, the harbour's container platform) first. Soldiers do not climb: a
# launcher up a ladder stays there, and the player shoots him down from below. Two levels keep
# theirs on the ground: the village's church tower (level 5) has its belfry on top, and the
# city's roofs (level 36) hide a launcher behind their parapets from anyone nearer than 11 m,
# so the player has to find the spots from afar (the built-in player does not yet).
LAUNCHERS_UP_HIGH = {15, 20, 23, 27}


class _Pool:
    """Spots handed out in turn from an offset; past the end they come round again, shifted so
    no two soldiers share one. `taken` is shared by a level's pools: a point that is both a
    post and a firing spot goes to one soldier only."""

    def __init__(self, spots, offset, taken):
        self.spots, self.first, self.next, self.taken = list(spots), offset, offset, taken

    def left(self):
        """Whether a spot is still free without coming round again."""
        return any(_r(q) not in self.taken for q in self.spots)

    def take(self):
        if not self.spots:
            raise ValueError("a place has no spot of a kind its levels need")
        while True:
            i = self.next
            self.next += 1
            x, y, z = self.spots[i % len(self.spots)]
            wrap = (i - self.first) // len(self.spots)
            at = (x + 1.5 * wrap, y, z + 1.0 * wrap)
            if _r(at) not in self.taken:
                self.taken.append(_r(at))
                return at


def _distance_to_path(point, path, closed):
    """Horizontal distance from `point` to the polyline `path` (closed: back to its start)."""
    px, pz = point[0], point[2]
    pairs = list(zip(path, path[1:] + (path[:1] if closed else [])))
    best = min(math.dist((px, pz), (q[0], q[2])) for q in path)
    for a, b in pairs:
        ax, az, bx, bz = a[0], a[2], b[0], b[2]
        length2 = (bx - ax) ** 2 + (bz - az) ** 2
        if length2 == 0:
            continue
        t = max(0.0, min(1.0, ((px - ax) * (bx - ax) + (pz - az) * (bz - az)) / length2))
        best = min(best, math.dist((px, pz), (ax + t * (bx - ax), az + t * (bz - az))))
    return best


def _check_clear(level, what, path, start, closed):
    d = _distance_to_path(start, list(path), closed)
    if d < CLEAR_OF_START_M:
        raise ValueError(f'level {level["level"]} ({level["setting"]}): {what} passes {d:.1f} m from the '
                         f'player\'s start (at least {CLEAR_OF_START_M:.0f})')


def _route_obj(rid, points):
    return soldiers.route(rid, rid.capitalize(), [_r(p) for p in points])


def _refs(rid, n):
    return [f"{rid}/P{i + 1}" for i in range(n)]


# Idle soldiers stand at a post with short, narrow sight.
IDLE_SIGHT = {"type": "AIFieldOfView", "viewRadius": 20, "viewAngle": 90}


def _soldier(name, pos, look_at, patrol=None, comment=None, idle=False):
    o = soldiers.placed(ENEMY, name, _r(pos), _facing(pos, look_at), patrol)
    o["active"] = False  # the level switches its enemies on when it starts
    if idle:
        o.setdefault("components", []).append(dict(IDLE_SIGHT))
    if comment:
        o["comment"] = comment
    return o


CAR_LOOP_ID = "carloop"


def _car_start(level, k, n):
    """The point of an `n`-point loop car `k` (from 1) of the level starts at: the level's cars
    spread evenly round the loop, so two cars never start on one point."""
    cars = sum(g["count"] for g in level.get("groups", []) if g["kind"] == "car")
    return ((k - 1) * n) // max(cars, 1) % n


def _car_loop(level, plan, look_at):
    loop = plan["car_loop"]
    _check_clear(level, "the car loop", loop, look_at, True)
    return vehicles.waypoints(CAR_LOOP_ID, "CarLoop", [_r(p) for p in loop])


def _cover_in_front(name, pos, toward, look):
    """A chest-high wall 1 m from a hiding soldier, between him and `toward`, in the place's
    own look."""
    d = math.dist((pos[0], pos[2]), (toward[0], toward[2])) or 1.0
    ux, uz = (toward[0] - pos[0]) / d, (toward[2] - pos[2]) / d
    o = soldiers.cover(name, _r((pos[0] + ux, 0.6, pos[2] + uz)), (2.4, 1.2, 0.4), look)
    o["rotation"] = [0, _facing(pos, toward), 0]
    return o


def group_name(g):
    return f'{g["kind"]} {g.get("behaviour", "")} wave {g.get("wave", 1)}'


def _groups(level, plan):
    """The level's enemy groups, vehicles, routes and cover, placed on the place's spots."""
    n = level["level"]
    look_at = plan["start"]
    taken = []
    # Where the level's launchers hold the raised spots, the riflemen keep off them.
    raised = []
    if n in LAUNCHERS_UP_HIGH:
        raised = plan.get("high", []) + [q for q in plan["firing"] if q[1] > 0.5]
    pools = {k: _Pool([q for q in plan[k] if _distance_to_path(q, [look_at], False) >= CLEAR_OF_START_M
                       and q not in raised], 3 * n, taken)
             for k in ("posts", "firing", "cover")}
    high = _Pool(raised, 0, taken)
    route_i, loop_i = n, n
    enemies, cars, routes, cover, car_loop = [], [], [], [], []
    counters = {}
    for g in level.get("groups", []):
        kind, behaviour = g["kind"], g.get("behaviour", "")
        members = []
        for _ in range(g["count"]):
            counters[kind] = counters.get(kind, 0) + 1
            k = counters[kind]
            if kind in ("car", "driver"):
                loop = plan["car_loop"]
                if not car_loop:
                    car_loop.append(_car_loop(level, plan, look_at))
                    routes.append(car_loop[0])
                first = _car_start(level, k, len(loop))
                at, nxt = loop[first], loop[(first + 1) % len(loop)]
                heading = _facing(at, nxt)
                if kind == "car":
                    refs = [f"{CAR_LOOP_ID}/W{i + 1}" for i in range(len(loop))]
                    members.append(vehicles.placed_car(f"car{k}", f"Car{k}", at, heading, refs,
                                                       (first + 1) % len(loop)))
                else:
                    members.append(vehicles.placed_driver(f"CarDriver{k}", f"car{k}", at, heading,
                                                          f"drives Car{k}"))
                continue
            name = "RocketLauncher" if kind == "rocket_launcher" else "Soldier"
            comment = None
            kind_of_spot, has_route = soldiers.patrol_type(behaviour)
            if has_route:
                rid = f"route{len(routes) + 1}"
                if behaviour == "patrol":
                    pts = plan["loops"][loop_i % len(plan["loops"])]
                    loop_i += 1
                else:
                    pts = plan["routes"][route_i % len(plan["routes"])]
                    route_i += 1
                _check_clear(level, f"{name}{k}'s route", pts, look_at, True)
                routes.append(_route_obj(rid, pts))
                members.append(_soldier(f"{name}{k}", pts[0], pts[1 % len(pts)],
                                        (kind_of_spot, _refs(rid, len(pts))), comment))
                continue
            pool = pools[{"idle": "posts", "hiding": "cover"}.get(behaviour, "firing")]
            at = (high if kind == "rocket_launcher" and high.left() else pool).take()
            if behaviour == "hiding":
                cover.append(_cover_in_front(f"Cover{len(cover) + 1}", at, look_at, plan.get("cover_look")))
            members.append(_soldier(f"{name}{k}", at, look_at, None, comment, idle=behaviour == "idle"))
        if kind == "rocket_launcher":
            for m in members:
                m["template"] = soldiers.ROCKET_LAUNCHER
        target = cars if kind not in COUNTED_KINDS else enemies
        target.append({"name": group_name(g), "children": members})
    return enemies, cars, routes, cover


def content(level):
    """The template of one Assault level."""
    counted = sum(g["count"] for g in level.get("groups", []) if g["kind"] in COUNTED_KINDS)
    if counted != level["LevelEnemiesCount"] + 1:
        raise ValueError(f'level {level["level"]}: its groups count {counted} enemies, '
                         f'LevelEnemiesCount + 1 is {level["LevelEnemiesCount"] + 1}')
    plan = place_plan(level["setting"])
    enemies, cars, routes, cover = _groups(level, plan)
    walk = fitted_route([tuple(p) for p in plan["player_route"]], level["route_m"])
    # The mesh keeps what is reachable from its seeds: the start, the routes, and the raised
    # spots soldiers hold (a tower's platform, up a ladder, is an island of its own).
    raised = [m["position"] for g in enemies for m in g["children"] if m["position"][1] > 0.5]
    seeds = [_r(plan["start"])] + [c["position"] for r in routes for c in r["children"]] + raised
    start = plan["start"]
    return {
        "name": "Content",
        "comment": f'Assault level {level["level"]} ({level["setting"]}); made by tools/content/assault_levels.py.',
        "children": [
            {"name": "PlayerSpawningPoint", "position": _r(start), "rotation": [0, plan["facing"], 0]},
            {"name": "Place", "children": [{"template": place_template(level["setting"])}]},
            {"name": "Navigation", "components": [{"type": "NavMeshSettings",
                                                    "walkableLayers": soldiers.WALKABLE_LAYERS,
                                                    "seedPoints": seeds}]},
            {"name": "PlayerRoute", "comment": f'{level["route_m"]} m through the fight',
             "children": [{"name": f"P{i + 1}", "position": _r(p)} for i, p in enumerate(walk)]},
            {"name": "Routes", "children": routes},
            {"name": "Cover", "children": cover},
            {"name": "Enemies", "children": enemies},
            {"name": "Vehicles", "children": cars},
        ],
    }


def yard_place():
    """The training yard without its own squad: the level brings its soldiers."""
    yard = make_templates.assault_yard()
    yard["children"] = [c for c in yard["children"] if c.get("name") != "Squad"]
    yard["name"] = "Yard"
    return yard


def _place(setting):
    _, make, _ = PLACES[setting]
    return make() if make is not None else factory.factory(*team_match.SITE)


# Templates a place names rather than holds, whose solid parts stand in the soldiers' way.
PLACED_TEMPLATES = {"props/Barrel": impacts.barrel()}


def templates(levels):
    out = {template_name(lv["level"]): content(lv) for lv in levels}
    for setting, (name, make, plan) in PLACES.items():
        place = _place(setting)
        plan_check.check_plan(setting, place, plan(), PLACED_TEMPLATES)
        if make is not None:
            out[name] = place
    out[YARD_TEMPLATE] = yard_place()
    return out
