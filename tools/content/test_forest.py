"""Checks of the forest's own clearance test: python3 -m unittest discover -s tools -p 'test_*.py'."""

import copy
import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent.parent))
from content import forest  # noqa: E402


class SolidsTest(unittest.TestCase):
    def test_a_point_is_blocked_by_turned_and_scaled_shapes_only_where_they_stand(self):
        log = forest.deadfall("Log", 0.0, 0.0, 6.0, turn=90)  # lies along x, roots at x = +3
        rock = forest.rock("Rock", 10.0, 0.0, 4.0, 2.0, 2.0)  # 4 m along x, collider scaled with it
        place = {"name": "P", "children": log + [rock]}
        boxes = forest.solids(place)
        cases = [((2.0, 0.0), "LogLog"), ((0.0, 2.0), None), ((-2.9, 0.0), "LogLog"), ((0.0, -0.7), "LogLog"),
                 ((0.0, -1.0), None), ((11.3, 0.0), "Rock"), ((10.0, 1.3), None)]
        for point, expected in cases:
            with self.subTest(point=point):
                self.assertEqual(forest.blocked(point, boxes, 0.34), expected)

    def test_flat_and_trigger_boxes_do_not_block(self):
        place = {"name": "P", "children": [forest.box("Deck", (0, 0.2, 0), (3, 0.16, 3)),
                                           {"name": "Water", "position": [5, 0.3, 0], "components": [
                                               {"type": "BoxCollider", "size": [3, 0.6, 3], "isTrigger": True}]}]}
        self.assertEqual(forest.solids(place), [])


class PlanTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.place = forest.forest()  # checks its own plan: raises if any spot or way is blocked

    def test_a_spot_moved_into_the_cabin_wall_is_named(self):
        p = copy.deepcopy(forest.plan())
        x, z, w, d = forest.CABIN
        p["firing"][3] = (x + w / 2 - 0.2, 0, z)
        with self.assertRaisesRegex(ValueError, r"firing spot 4 .* inside CabinEast"):
            forest.check_plan(self.place, p)

    def test_a_car_loop_through_the_camp_is_named(self):
        p = copy.deepcopy(forest.plan())
        p["car_loop"] = [(x, 0, z) for x, z in ((forest.CABIN[0], 20.0), (forest.CABIN[0], 60.0), (60.0, 60.0))]
        with self.assertRaisesRegex(ValueError, r"car_loop runs into Cabin"):
            forest.check_plan(self.place, p)


if __name__ == "__main__":
    unittest.main()
