#!/usr/bin/env python3
"""The benchmark table's logic: rows for figures measured in part or not at all, goals judged only on what
was measured, and the table rewritten in a document without losing the hand-written text around it."""
import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from suite_table import MARK_BEGIN, MARK_END, Figure, number, rewrite_between_marks, rows  # noqa: E402

AT_MOST_TWICE_THE_FLOOR = ("≤ 2 × floor", lambda game, floor: game <= 2 * floor)


def figure(game, floor, problem=None):
    made = Figure("cold start", "ms", AT_MOST_TWICE_THE_FLOOR, "window only")
    made.game.extend(game)
    made.floor.extend(floor)
    if problem:
        made.fail(problem)
    return made


class TableTest(unittest.TestCase):
    def test_rows_say_what_was_measured(self):
        cases = [
            # game runs, floor runs, problem, game cell, floor cell, ratio, goal cell
            ([300, 100, 200], [90, 110, 100], None, "200 (100–300)", "100 (90.0–110) window only", "×2.00",
             "≤ 2 × floor: met"),
            ([300], [], "no Xvfb", "300 (partly: no Xvfb)", "not measured: no Xvfb", "—",
             "≤ 2 × floor: not judged"),
            ([], [], "no Xvfb", "not measured: no Xvfb", "", "", "≤ 2 × floor"),
        ]
        for game, floor, problem, game_cell, floor_cell, ratio, goal in cases:
            with self.subTest(game=game, floor=floor):
                [row] = rows([figure(game, floor, problem)])
                self.assertEqual(row[1:], [game_cell, floor_cell, ratio, goal])

    def test_numbers_keep_three_digits_without_exponents(self):
        cases = [(0, "0"), (0.0000512, "0.0000512"), (0.5, "0.500"), (0.09999, "0.100"), (7.404, "7.40"), (37.43, "37.4"),
                 (26831.5, "26832"), (-0.25, "-0.250")]
        for value, text in cases:
            with self.subTest(value=value):
                self.assertEqual(number(value), text)

    def test_a_failed_measurement_judges_no_goal(self):
        self.assertIsNone(figure([500], [100], "the floor crashed").verdict())
        self.assertEqual(figure([500], [100]).verdict(), "missed")

    def test_the_table_is_rewritten_between_the_marks_only(self):
        document = f"# Title\nby hand\n{MARK_BEGIN}\nold table\n{MARK_END}\nafter, by hand\n"
        rewritten = rewrite_between_marks(document, "new table")
        self.assertEqual(rewritten, f"# Title\nby hand\n{MARK_BEGIN}\nnew table\n{MARK_END}\nafter, by hand\n")
        self.assertEqual(rewrite_between_marks(rewritten, "new table"), rewritten)
        # A document that lost its marks keeps all its text; the table goes at the end.
        self.assertEqual(rewrite_between_marks("# Title\n", "t"), f"# Title\n\n{MARK_BEGIN}\nt\n{MARK_END}\n")


if __name__ == "__main__":
    unittest.main()
