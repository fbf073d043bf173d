"""Checks of where the level tool puts soldiers: python3 -m unittest discover -s tools -p 'test_*.py'."""

import json
import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent.parent))
from content import assault_levels  # noqa: E402

LEVELS = Path(__file__).resolve().parents[2] / "assets" / "levels" / "levels.json"


def _standing(template):
    """(name, position) of every soldier who keeps to one spot (not on a walk)."""
    out = []

    def walk(o, group):
        if o.get("name", "").startswith(("Soldier", "RocketLauncher")) and "walking" not in group \
                and "patrol" not in group:
            out.append((o["name"], o["position"]))
        for c in o.get("children", []):
            walk(c, o.get("name", ""))
    walk(template, "")
    return out


class LaunchersUpHighTest(unittest.TestCase):
    def test_launchers_hold_the_raised_spots_where_their_level_says_and_standing_riflemen_keep_off_them(self):
        table = {lv["level"]: lv for lv in json.loads(LEVELS.read_text())["assault"]}
        for n in sorted(assault_levels.LAUNCHERS_UP_HIGH):
            with self.subTest(level=n):
                level = table[n]
                plan = assault_levels.place_plan(level["setting"])
                raised = plan.get("high", []) + [q for q in plan["firing"] if q[1] > 0.5]
                placed = _standing(assault_levels.content(level))
                launchers = [p for name, p in placed if name.startswith("RocketLauncher")]
                up = [p for p in launchers if p[1] > 0.5]
                self.assertEqual(len(up), min(len(launchers), len(raised)))
                self.assertTrue(all(p[1] < 0.5 for name, p in placed if name.startswith("Soldier")))


class SettingTest(unittest.TestCase):
    def test_a_level_in_a_setting_no_place_is_built_for_is_refused_by_name(self):
        level = {"level": 99, "setting": "moon_base", "LevelEnemiesCount": 0, "route_m": 10,
                 "groups": [{"kind": "soldier", "count": 1, "behaviour": "idle"}]}
        with self.assertRaisesRegex(ValueError, 'no place is built for the setting "moon_base"'):
            assault_levels.content(level)


if __name__ == "__main__":
    unittest.main()
