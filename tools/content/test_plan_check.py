"""Checks of the places' clearance test: python3 -m unittest discover -s tools -p 'test_*.py'."""

import copy
import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent.parent))
from content import assault_levels, forest, impacts, plan_check, village  # noqa: E402


class SolidsTest(unittest.TestCase):
    def test_a_point_is_blocked_by_turned_and_scaled_shapes_only_where_they_stand(self):
        log = forest.deadfall("Log", 0.0, 0.0, 6.0, turn=90)  # lies along x, roots at x = +3
        rock = forest.rock("Rock", 10.0, 0.0, 4.0, 2.0, 2.0)  # 4 m along x, collider scaled with it
        wall = village.low_wall("Wall", (20.0, -5.0), (20.0, 5.0))  # turned to run along z
        place = {"name": "P", "children": log + [rock, wall]}
        boxes = plan_check.solids(place)
        cases = [((2.0, 0.0), "LogLog"), ((0.0, 2.0), None), ((-2.9, 0.0), "LogLog"), ((0.0, -0.7), "LogLog"),
                 ((0.0, -1.0), None), ((11.3, 0.0), "Rock"), ((10.0, 1.3), None), ((20.0, 4.0), "Wall"),
                 ((20.9, 0.0), None)]
        for point, expected in cases:
            with self.subTest(point=point):
                self.assertEqual(plan_check.blocked(point, boxes, 0.34), expected)

    def test_a_spot_on_a_platform_is_checked_at_its_own_height(self):
        place = {"name": "P", "children": [forest.box("Deck", (0, 2.5, 0), (4, 0.2, 4)),
                                           forest.box("Rail", (0, 3.1, 1.9), (4, 1.0, 0.1))]}
        boxes = plan_check.solids(place)
        self.assertIsNone(plan_check.blocked((0.0, 2.6, 0.0), boxes, 0.34))
        self.assertEqual(plan_check.blocked((0.0, 2.6, 1.8), boxes, 0.34), "Rail")
        self.assertIsNone(plan_check.blocked((0.0, 0.0, 1.8), boxes, 0.34))  # under the deck

    def test_flat_and_trigger_boxes_do_not_block_and_named_templates_do(self):
        place = {"name": "P", "children": [forest.box("Deck", (0, 0.2, 0), (3, 0.16, 3)),
                                           {"name": "Water", "position": [5, 0.3, 0], "components": [
                                               {"type": "BoxCollider", "size": [3, 0.6, 3], "isTrigger": True}]},
                                           {"name": "Barrel1", "template": "props/Barrel", "position": [9, 0.5, 0]}]}
        self.assertEqual(plan_check.solids(place), [])
        names = [b[0] for b in plan_check.solids(place, {"props/Barrel": impacts.barrel()})]
        self.assertEqual(names, ["Barrel1"])


class PlanTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.place = forest.forest()

    def test_every_place_passes(self):
        for setting in assault_levels.PLACES:
            with self.subTest(setting=setting):
                place = assault_levels._place(setting)
                plan_check.check_plan(setting, place, assault_levels.place_plan(setting),
                                      assault_levels.PLACED_TEMPLATES)

    def test_a_spot_moved_into_the_cabin_wall_is_named(self):
        p = copy.deepcopy(forest.plan())
        x, z, w, d = forest.CABIN
        p["firing"][3] = (x + w / 2 - 0.2, 0, z)
        with self.assertRaisesRegex(ValueError, r"forest: firing spot 4 .* inside CabinEast"):
            plan_check.check_plan("forest", self.place, p)

    def test_a_route_point_inside_the_cabin_and_a_car_loop_through_the_camp_are_named(self):
        p = copy.deepcopy(forest.plan())
        x, z, w, d = forest.CABIN
        p["routes"][1][2] = (x - w / 2 + 0.1, 0, z)
        with self.assertRaisesRegex(ValueError, r"point .* of route 2 is inside CabinWest"):
            plan_check.check_plan("forest", self.place, p)
        p = copy.deepcopy(forest.plan())
        p["car_loop"] = [(x, 0, z) for x, z in ((forest.CABIN[0], 20.0), (forest.CABIN[0], 60.0), (60.0, 60.0))]
        with self.assertRaisesRegex(ValueError, r"the car loop runs into Cabin"):
            plan_check.check_plan("forest", self.place, p)


if __name__ == "__main__":
    unittest.main()
