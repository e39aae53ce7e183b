"""The benchmark suite's table (tools/bench): figures beside their floors, as text, JSON and Markdown.

A figure holds the per-run values of the game and of its floor (each run's value is itself a median or a
percentile over many frames); the table shows the median of the runs with their minimum and maximum, the
ratio of the two medians, and whether the goal is met. A figure that could not be measured keeps its row
and says why.
"""
import math
import statistics

MARK_BEGIN = "<!-- tools/bench writes the table below; edits between these marks are lost -->"
MARK_END = "<!-- end of the table written by tools/bench -->"


class Figure:
    def __init__(self, name, unit, goal=None, floor_name=None):
        self.name = name
        self.unit = unit
        # goal: (text, test of the game's median and the floor's median) or None
        self.goal = goal
        self.floor_name = floor_name
        self.game = []
        self.floor = []
        self.problem = None  # why it was not measured

    def fail(self, why):
        if self.problem is None:
            self.problem = why
        return self

    def summary(self, values):
        if not values:
            return None
        return {"median": statistics.median(values), "min": min(values), "max": max(values),
                "runs": len(values)}

    def ratio(self):
        game, floor = self.summary(self.game), self.summary(self.floor)
        if game is None or floor is None or floor["median"] == 0:
            return None
        return game["median"] / floor["median"]

    def verdict(self):
        """'met', 'missed', or None without a goal or a figure."""
        game = self.summary(self.game)
        if self.goal is None or game is None or self.problem is not None:
            return None
        floor = self.summary(self.floor)
        try:
            met = self.goal[1](game["median"], floor["median"] if floor else None)
        except TypeError:  # the goal needs the floor, which is missing
            return None
        return "met" if met else "missed"

    def as_json(self):
        return {"figure": self.name, "unit": self.unit, "game": self.summary(self.game),
                "floor_name": self.floor_name, "floor": self.summary(self.floor), "ratio": self.ratio(),
                "goal": self.goal[0] if self.goal else None, "verdict": self.verdict(),
                "not_measured": self.problem, "game_runs": self.game, "floor_runs": self.floor}


def number(value):
    if value is None:
        return "—"
    if value == 0:
        return "0"
    magnitude = abs(value)
    if magnitude >= 100:
        return f"{value:.0f}"
    if magnitude >= 10:
        return f"{value:.1f}"
    if magnitude >= 1:
        return f"{value:.2f}"
    # Three significant digits, never in exponent form (0.0000512, not 5.12e-05); one decimal fewer where
    # rounding reaches the next power of ten (0.09999 is 0.100).
    digits = 2 - math.floor(math.log10(magnitude))
    text = f"{value:.{digits}f}"
    return text if abs(float(text)) < 10 ** (2 - digits + 1) else f"{value:.{digits - 1}f}"


def spread(summary):
    if summary is None:
        return "—"
    if summary["runs"] == 1:
        return number(summary["median"])
    return f"{number(summary['median'])} ({number(summary['min'])}–{number(summary['max'])})"


def rows(figures):
    """One row of cells a figure: figure, game, floor, ratio, goal."""
    out = []
    for figure in figures:
        name = f"{figure.name} [{figure.unit}]"
        if figure.problem is not None and not figure.game:
            out.append([name, f"not measured: {figure.problem}", "", "", figure.goal[0] if figure.goal else ""])
            continue
        game = spread(figure.summary(figure.game))
        floor = spread(figure.summary(figure.floor))
        if figure.floor_name:
            floor = f"{floor} {figure.floor_name}" if figure.floor else f"not measured: {figure.problem or 'no floor'}"
        ratio = figure.ratio()
        ratio_text = f"×{number(ratio)}" if ratio is not None else "—"
        goal = ""
        if figure.goal:
            verdict = figure.verdict()
            goal = f"{figure.goal[0]}: {verdict}" if verdict else f"{figure.goal[0]}: not judged"
        if figure.problem is not None:
            game = f"{game} (partly: {figure.problem})"
        out.append([name, game, floor, ratio_text, goal])
    return out


HEADER = ["figure", "game: median (min–max)", "floor: median (min–max)", "ratio", "goal"]


def text_table(figures):
    table = [HEADER] + rows(figures)
    widths = [max(len(row[i]) for row in table) for i in range(len(HEADER))]
    lines = ["  ".join(cell.ljust(width) for cell, width in zip(row, widths)).rstrip() for row in table]
    lines.insert(1, "  ".join("-" * width for width in widths))
    return "\n".join(lines)


def markdown_table(figures):
    escape = lambda cell: cell.replace("|", "\\|")
    lines = ["| " + " | ".join(HEADER) + " |", "|" + "---|" * len(HEADER)]
    lines += ["| " + " | ".join(escape(cell) for cell in row) + " |" for row in rows(figures)]
    return "\n".join(lines)


def rewrite_between_marks(document, block):
    """The document with the block between the two marks; the marks and the block are added at the end
    when the document has no (or broken) marks."""
    begin, end = document.find(MARK_BEGIN), document.find(MARK_END)
    if begin < 0 or end < begin:
        return document.rstrip("\n") + f"\n\n{MARK_BEGIN}\n{block}\n{MARK_END}\n"
    return document[:begin + len(MARK_BEGIN)] + "\n" + block + "\n" + document[end:]
