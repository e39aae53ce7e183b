#!/usr/bin/env python3
"""Runs the benchmark suite (tools/bench builds what it needs first) and writes one table: every figure
beside its floor, measured in the same run by the same means, as text, as build/bench/latest.json and
between the marks of docs/PERFORMANCE.md.

  bench/suite.py [--quick] [--runs N] [--only GROUP,...] [--no-docs]
Groups: headless, drawn, window, game (reload, save, memory), web. A part that cannot run here (no GL, no
display server, no browser, no page) gets its rows marked "not measured" with the reason.
"""
import argparse
import json
import os
import re
import selectors
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import suite_table  # noqa: E402
from suite_table import Figure  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
BUILD = os.path.join(ROOT, "build", "release")
BENCH = os.path.join(BUILD, "bench")
GAME = os.path.join(BUILD, "rimshot")
WEB = os.path.join(ROOT, "build-web")
OUT = os.path.join(ROOT, "build", "bench")
DOC = os.path.join(ROOT, "docs", "PERFORMANCE.md")
FIRST_FRAME_LINE = "[debug] Window: first frame presented"
GROUPS = ["headless", "drawn", "window", "game", "web"]
TICKS = os.sysconf("SC_CLK_TCK")


class NotMeasured(Exception):
    pass


def say(text):
    print(f"bench: {text}", flush=True)


def run(command, timeout, env=None, cwd=None):
    """Standard output of a command that must succeed within the time."""
    try:
        done = subprocess.run(command, capture_output=True, text=True, timeout=timeout, env=env, cwd=cwd)
    except FileNotFoundError:
        raise NotMeasured(f"{os.path.basename(command[0])} is missing")
    except subprocess.TimeoutExpired:
        raise NotMeasured(f"{os.path.basename(command[0])} took over {timeout} s")
    if done.returncode != 0:
        last = (done.stderr.strip().splitlines() or ["no message"])[-1]
        raise NotMeasured(f"{os.path.basename(command[0])} failed ({done.returncode}): {last[:160]}")
    return done.stdout


# Google Benchmark adds what a benchmark is set to do to its name ("frame_play/1/manual_time").
SETTINGS_IN_NAME = re.compile(r"/(manual_time|real_time|iterations:\d+|repeats:\d+|min_time:[\d.]+)")
ANY_SETTINGS = "(/.*)?$"


def base_name(name):
    return SETTINGS_IN_NAME.sub("", name)


def benchmark_runs(program, pattern, repetitions, timeout, env=None, extra=()):
    """{name: [each repetition's entry]} of a Google Benchmark program; a skipped benchmark's entries hold
    its message under 'error_message'."""
    path = os.path.join(BENCH, program)
    if not os.path.exists(path):
        raise NotMeasured(f"{program} is not built")
    command = [path, f"--benchmark_filter={pattern}", "--benchmark_format=json",
               f"--benchmark_repetitions={repetitions}", "--benchmark_report_aggregates_only=false",
               *extra]
    full_env = dict(os.environ, **(env or {}))
    try:
        report = json.loads(run(command, timeout, env=full_env))
    except json.JSONDecodeError:
        raise NotMeasured(f"{program} wrote no JSON report")
    found = {}
    for entry in report.get("benchmarks", []):
        if entry.get("run_type", "iteration") != "iteration":
            continue
        found.setdefault(base_name(entry.get("run_name", entry["name"])), []).append(entry)
    return found, report.get("context", {})


def counter(entries, name, key, scale=1.0):
    """One value a repetition: the counter `key` of the benchmark `name`."""
    if name not in entries:
        raise NotMeasured(f"{name} did not run")
    values = []
    for entry in entries[name]:
        if entry.get("error_occurred"):
            raise NotMeasured(f"{name} skipped: {entry.get('error_message', 'no reason given')}")
        if key in entry:
            values.append(float(entry[key]) * scale)
    if not values:
        raise NotMeasured(f"{name} gave no {key}")
    return values


def fill(figure, game, floor=None):
    """Runs the measurements (callables giving lists of values) into the figure, keeping the first problem."""
    for target, measure in ((figure.game, game), (figure.floor, floor)):
        if measure is None:
            continue
        try:
            target.extend(measure())
        except NotMeasured as problem:
            figure.fail(str(problem))


class Suite:
    def __init__(self, options):
        self.runs = options.runs or (3 if options.quick else 5)
        self.quick = options.quick
        self.figures = []
        self.notes = {}

    def add(self, name, unit, goal=None, floor_name=None):
        figure = Figure(name, unit, goal, floor_name)
        self.figures.append(figure)
        return figure

    def skip_all(self, figures, why):
        for figure in figures:
            figure.fail(why)

    # The headless play frame at level 1, level 40 and on a full field, beside an empty scene's frame.
    def headless(self):
        cases = [("level 1", "frame_play/1"), ("level 40", "frame_play/40"), ("full field", "frame_play_full")]
        figures = []
        for label, _ in cases:
            figures.append((self.add(f"headless frame, {label}: median", "µs", ("≤ 20 µs", lambda g, f: g <= 20),
                                     "empty scene"),
                            self.add(f"headless frame, {label}: p99", "µs", ("≤ 100 µs", lambda g, f: g <= 100),
                                     "empty scene"),
                            self.add(f"headless frame, {label}: frames that allocate", "share",
                                     ("0", lambda g, f: g == 0), "empty scene")))
        say("headless play frames (play_bench)")
        try:
            entries, _ = benchmark_runs(
                "play_bench", "^(frame_play/(1|40)|frame_play_full|frame_empty_scene)" + ANY_SETTINGS, self.runs, 900,
                extra=["--benchmark_min_time=0.2"] if self.quick else [])
        except NotMeasured as problem:
            return self.skip_all([f for trio in figures for f in trio], str(problem))
        for (label, name), (median, p99, allocating) in zip(cases, figures):
            fill(median, lambda: counter(entries, name, "median_us"),
                 lambda: counter(entries, "frame_empty_scene", "median_us"))
            fill(p99, lambda: counter(entries, name, "p99_us"),
                 lambda: counter(entries, "frame_empty_scene", "p99_us"))
            fill(allocating, lambda: counter(entries, name, "allocating_frames"),
                 lambda: counter(entries, "frame_empty_scene", "allocating_frames"))

    # The drawn play frame offscreen at two sizes, beside clear + swap and one full-screen quad + swap.
    def drawn(self):
        for width, height in ((1080, 1920), (720, 1280)):
            size = f"{width}x{height}"
            big = width == 1080
            p50_goal = None
            p99_goal = ("≤ 8.3 ms", lambda g, f: g <= 8.3) if big else None
            figures = {
                "p50": self.add(f"drawn frame {size}: p50", "ms", p50_goal, "clear + swap"),
                "p50quad": self.add(f"drawn frame {size}: p50", "ms", None, "quad + swap"),
                "p99": self.add(f"drawn frame {size}: p99", "ms", p99_goal, "clear + swap"),
                "p99quad": self.add(f"drawn frame {size}: p99", "ms", None, "quad + swap"),
                "spread": self.add(f"drawn frame {size}: p99 / p50", "×", ("≤ 2", lambda g, f: g <= 2),
                                   "clear + swap"),
                "flash50": self.add(f"flash frames {size}: p50", "ms", None, "quad + swap"),
                "flash99": self.add(f"flash frames {size}: p99", "ms", None, "quad + swap"),
                "share": self.add(f"flash frames {size}: share of frames", "share"),
            }
            say(f"drawn play frames and their floors at {size} (play_bench, gl_floor_bench)")
            env = {"RIMSHOT_BENCH_SIZE": size}
            try:
                game, context = benchmark_runs("play_bench", "^frame_play_drawn/1" + ANY_SETTINGS, self.runs, 1500, env=env)
                floors, _ = benchmark_runs("gl_floor_bench", "^floor_(clear|quad)_swap" + ANY_SETTINGS, self.runs, 600, env=env)
            except NotMeasured as problem:
                self.skip_all(figures.values(), str(problem))
                continue
            labels = [e.get("label", "") for e in game.get("frame_play_drawn/1", [])]
            if labels:
                self.notes["GL renderer"] = labels[0]
            ms = 1e-3
            drawn = lambda key: (lambda: counter(game, "frame_play_drawn/1", key, ms))
            clear = lambda key: (lambda: counter(floors, "floor_clear_swap", key, ms))
            quad = lambda key: (lambda: counter(floors, "floor_quad_swap", key, ms))
            fill(figures["p50"], drawn("median_us"), clear("median_us"))
            fill(figures["p50quad"], drawn("median_us"), quad("median_us"))
            fill(figures["p99"], drawn("p99_us"), clear("p99_us"))
            fill(figures["p99quad"], drawn("p99_us"), quad("p99_us"))
            per_run_ratio = lambda a, b: [x / y for x, y in zip(a(), b()) if y > 0]
            fill(figures["spread"], lambda: per_run_ratio(drawn("p99_us"), drawn("median_us")),
                 lambda: per_run_ratio(clear("p99_us"), clear("median_us")))
            fill(figures["flash50"], drawn("post_median_us"), quad("median_us"))
            fill(figures["flash99"], drawn("post_p99_us"), quad("p99_us"))
            fill(figures["share"], lambda: counter(game, "frame_play_drawn/1", "post_frames"))

    # The menu idling and the cold start, in a real window on Xvfb, beside the window floor.
    def window(self):
        idle = self.add("menu idle in a 540 x 960 window at 60 fps", "CPU s/s",
                        ("≤ 0.30", lambda g, f: g <= 0.30), "clear + swap at 60 fps")
        start = self.add("cold start to the first frame presented", "ms", ("≤ 2 × floor", lambda g, f: g <= 2 * f),
                         "open the window, swap once")
        floor_program = os.path.join(BENCH, "window_floor")
        for program, what in ((GAME, "the game"), (floor_program, "window_floor")):
            if not os.path.exists(program):
                return self.skip_all([idle, start], f"{what} is not built")
        if shutil.which("Xvfb") is None:
            return self.skip_all([idle, start], "no Xvfb (tools/setup --bench)")
        say("menu idle and cold start in a window on Xvfb")
        try:
            with VirtualDisplay() as display:
                env = dict(os.environ, DISPLAY=display, SDL_VIDEODRIVER="x11")
                env.pop("WAYLAND_DISPLAY", None)
                seconds = 4.0 if self.quick else 10.0
                with tempfile.TemporaryDirectory(prefix="rimshot-bench-") as folder:
                    for i in range(self.runs):
                        data = os.path.join(folder, f"idle-{i}")
                        fill(idle, lambda: [idle_cost([GAME, "--size", "540x960", "--data-dir", data], env, seconds)],
                             lambda: [idle_cost([floor_program, "--size", "540x960"], env, seconds)])
                    for i in range(self.runs):
                        data = os.path.join(folder, f"start-{i}")
                        fill(start, lambda: [time_to_first_frame(
                            [GAME, "--verbose", "--frames", "1", "--data-dir", data], env)],
                            lambda: [time_to_first_frame([floor_program, "--frames", "1", "--size", "540x960"],
                                                         env)])
        except NotMeasured as problem:
            self.skip_all([idle, start], str(problem))

    # Reload, save and the memory high-water mark.
    def game(self):
        reload_ = self.add("scene reload (restart)", "ms", ("≤ 50 ms", lambda g, f: g <= 50), "empty scene")
        say("scene reload (play_bench)")
        try:
            entries, _ = benchmark_runs("play_bench", "^scene_reload(_empty)?" + ANY_SETTINGS, self.runs, 600)
            fill(reload_, lambda: counter(entries, "scene_reload", "median_us", 1e-3),
                 lambda: counter(entries, "scene_reload_empty", "median_us", 1e-3))
        except NotMeasured as problem:
            reload_.fail(str(problem))

        save = self.add("save on the frame thread", "µs", None, "the same bytes, one write")
        say("save on the frame thread (save_bench)")
        for _ in range(self.runs):
            try:
                entries = benchmark_aggregates("save_bench", "^(save_progress|save_one_write)" + ANY_SETTINGS)
                fill(save, lambda: [entry_of(entries, "save_progress")], lambda: [entry_of(entries, "save_one_write")])
            except NotMeasured as problem:
                save.fail(str(problem))
                break

        memory = self.add("max RSS, 36,000 headless bot frames", "MB", None, "--headless --frames 1")
        if not os.path.exists(GAME):
            return memory.fail("the game is not built")
        say("memory high-water mark of a 36,000-frame bot run")
        with tempfile.TemporaryDirectory(prefix="rimshot-bench-") as folder:
            for i in range(self.runs):
                fill(memory, lambda: [max_rss_mb([GAME, "--headless", "--bot", "--frames", "36000",
                                                  "--data-dir", os.path.join(folder, f"bot-{i}")])],
                     lambda: [max_rss_mb([GAME, "--headless", "--frames", "1",
                                          "--data-dir", os.path.join(folder, f"one-{i}")])])

    # The page in headless Chromium, beside the floor page.
    def web(self):
        load = self.add("page load to first frame (headless Chromium)", "ms", None, "floor page")
        frame = self.add("frame time in the page (mean of the last 120)", "ms", None, "floor page")
        gzip_size = self.add("page size, gzip -9", "kB", ("≤ 700 kB", lambda g, f: g <= 700), "floor page")
        brotli_size = self.add("page size, brotli -q 11", "kB", None, "floor page")
        game_page, floor_page = os.path.join(WEB, "page"), os.path.join(WEB, "floor")
        for folder, what in ((game_page, "the page"), (floor_page, "the floor page")):
            if not os.path.exists(os.path.join(folder, "index.html")):
                return self.skip_all([load, frame, gzip_size, brotli_size], f"{what} is not built (tools/web)")
        fill(gzip_size, lambda: [folder_size(game_page, "gzip")], lambda: [folder_size(floor_page, "gzip")])
        fill(brotli_size, lambda: [folder_size(game_page, "brotli")], lambda: [folder_size(floor_page, "brotli")])
        npm = os.path.join(WEB, "npm")
        if not os.path.exists(os.path.join(npm, "node_modules", "playwright-core")):
            return self.skip_all([load, frame], "no playwright-core (tools/setup --web-test)")
        if shutil.which(os.environ.get("CHROMIUM", "chromium")) is None and not os.path.exists("/usr/bin/chromium"):
            return self.skip_all([load, frame], "no chromium (tools/setup --web-test)")
        shutil.copy(os.path.join(ROOT, "web", "bench", "page-bench.mjs"), npm)
        shutil.copy(os.path.join(ROOT, "web", "test", "launch-chromium.mjs"), npm)
        say("the page and the floor page in headless Chromium")
        seconds = "2" if self.quick else "4"
        for figure_target, folder in (("game", game_page), ("floor", floor_page)):
            try:
                with PageServer(folder) as url:
                    out = run(["node", os.path.join(npm, "page-bench.mjs"), url, "--runs", str(self.runs),
                               "--seconds", seconds], 120 + 30 * self.runs, cwd=npm)
                results = json.loads(out.strip().splitlines()[-1])["runs"]
            except (NotMeasured, json.JSONDecodeError, KeyError, IndexError) as problem:
                why = str(problem) if isinstance(problem, NotMeasured) else "the page benchmark wrote no result"
                load.fail(f"{figure_target}: {why}")
                frame.fail(f"{figure_target}: {why}")
                continue
            getattr(load, figure_target).extend(r["firstFrame"] for r in results)
            getattr(frame, figure_target).extend(r["frameMean"] for r in results if r["frames"] > 0)


def benchmark_aggregates(program, pattern):
    """{name: median real time in µs} of a program whose benchmarks repeat themselves and report only their
    aggregates."""
    path = os.path.join(BENCH, program)
    if not os.path.exists(path):
        raise NotMeasured(f"{program} is not built")
    try:
        report = json.loads(run([path, f"--benchmark_filter={pattern}", "--benchmark_format=json",
                                 "--benchmark_min_time=0.1"], 300))
    except json.JSONDecodeError:
        raise NotMeasured(f"{program} wrote no JSON report")
    found = {}
    scale = {"ns": 1e-3, "us": 1.0, "ms": 1e3, "s": 1e6}
    for entry in report.get("benchmarks", []):
        if entry.get("error_occurred"):
            raise NotMeasured(f"{entry['name']} skipped: {entry.get('error_message', '')}")
        if entry.get("aggregate_name") == "median":
            found[base_name(entry["run_name"])] = entry["real_time"] * scale[entry.get("time_unit", "ns")]
    return found


def entry_of(entries, name):
    if name not in entries:
        raise NotMeasured(f"{name} did not run")
    return entries[name]


class VirtualDisplay:
    """An Xvfb server of this suite's own on a free display number, stopped at the end."""

    def __enter__(self):
        read, write = os.pipe()
        self.server = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "1280x1024x24",
                                        "-nolisten", "tcp"], pass_fds=(write,), stdout=subprocess.DEVNULL,
                                       stderr=subprocess.DEVNULL)
        os.close(write)
        number = read_within(read, 10)
        os.close(read)
        if not number.strip().isdigit():
            self.__exit__()
            raise NotMeasured("Xvfb did not start")
        return f":{number.strip()}"

    def __exit__(self, *_):
        stop(self.server)


def read_within(fd, seconds):
    chooser = selectors.DefaultSelector()
    chooser.register(fd, selectors.EVENT_READ)
    text = b""
    deadline = time.monotonic() + seconds
    while not text.endswith(b"\n") and time.monotonic() < deadline:
        if not chooser.select(deadline - time.monotonic()):
            break
        chunk = os.read(fd, 64)
        if not chunk:
            break
        text += chunk
    return text.decode(errors="replace")


def stop(process):
    if process.poll() is None:
        process.send_signal(signal.SIGTERM)
        try:
            process.wait(5)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()


def cpu_seconds(pid):
    """utime + stime of a process (every thread), from /proc."""
    with open(f"/proc/{pid}/stat") as stat:
        fields = stat.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / TICKS


def idle_cost(command, env, seconds, settle=3.0):
    """CPU seconds a second of a window program, over `seconds` after `settle` seconds of start-up."""
    process = subprocess.Popen(command, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        time.sleep(settle)
        if process.poll() is not None:
            raise NotMeasured(f"{os.path.basename(command[0])} ended early ({process.returncode})")
        cpu, wall = cpu_seconds(process.pid), time.monotonic()
        time.sleep(seconds)
        if process.poll() is not None:
            raise NotMeasured(f"{os.path.basename(command[0])} ended early ({process.returncode})")
        return (cpu_seconds(process.pid) - cpu) / (time.monotonic() - wall)
    finally:
        stop(process)


def time_to_first_frame(command, env, timeout=30):
    """Milliseconds from the spawn to the first-frame line on standard error."""
    started = time.monotonic()
    process = subprocess.Popen(command, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    try:
        chooser = selectors.DefaultSelector()
        chooser.register(process.stderr, selectors.EVENT_READ)
        pending = b""
        while time.monotonic() - started < timeout:
            if not chooser.select(timeout - (time.monotonic() - started)):
                break
            chunk = os.read(process.stderr.fileno(), 4096)
            if not chunk:
                break
            pending += chunk
            if FIRST_FRAME_LINE.encode() in pending:
                return (time.monotonic() - started) * 1e3
        raise NotMeasured(f"{os.path.basename(command[0])} printed no first-frame line")
    finally:
        stop(process)


def max_rss_mb(command, timeout=600):
    process = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        pid, status, usage = os.wait4(process.pid, os.WNOHANG)
        if pid == process.pid:
            process.returncode = os.waitstatus_to_exitcode(status)
            if process.returncode != 0:
                raise NotMeasured(f"the game ended with {process.returncode}")
            return usage.ru_maxrss / 1024.0
        time.sleep(0.05)
    stop(process)
    raise NotMeasured(f"the game took over {timeout} s")


def folder_size(folder, how):
    """kB of every file of the folder, compressed as a server would (gzip -9, brotli -q 11)."""
    total = 0
    for name in sorted(os.listdir(folder)):
        command = ["gzip", "-9", "-c"] if how == "gzip" else ["brotli", "-q", "11", "-c"]
        path = os.path.join(folder, name)
        try:
            with open(path, "rb") as source:
                done = subprocess.run(command, stdin=source, capture_output=True, timeout=300)
        except FileNotFoundError:
            raise NotMeasured(f"{command[0]} is missing")
        if done.returncode != 0:
            raise NotMeasured(f"{command[0]} failed on {name}")
        total += len(done.stdout)
    return total / 1000.0


class PageServer:
    """tools/serve-web on a free port, serving a folder, as the browser test serves the page."""

    def __init__(self, folder):
        self.folder = folder

    def __enter__(self):
        self.server = subprocess.Popen([os.path.join(ROOT, "tools", "serve-web"), "--port", "0", "--folder",
                                        self.folder], stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                                       env=dict(os.environ, RIMSHOT_SERVE_QUIET="1"))
        line = read_within(self.server.stdout.fileno(), 10)
        found = re.search(r"(http://127\.0\.0\.1:\d+/)", line)
        if not found:
            stop(self.server)
            raise NotMeasured("the page's server did not start")
        return found.group(1)

    def __exit__(self, *_):
        stop(self.server)


def write_outputs(suite, options, seconds):
    os.makedirs(OUT, exist_ok=True)
    meta = {"date": time.strftime("%Y-%m-%d %H:%M UTC", time.gmtime()), "runs": suite.runs,
            "quick": suite.quick, "processors": len(os.sched_getaffinity(0)), "seconds": round(seconds),
            "commit": git_commit(), **suite.notes}
    with open(os.path.join(OUT, "latest.json"), "w") as out:
        json.dump({"meta": meta, "figures": [f.as_json() for f in suite.figures]}, out, indent=1,
                  ensure_ascii=False)
    table = suite_table.text_table(suite.figures)
    print(table)
    print(f"bench: {len(suite.figures)} figures in {seconds / 60:.1f} min; build/bench/latest.json")
    if options.no_docs:
        return
    described = ", ".join(f"{k}: {v}" for k, v in meta.items() if k not in ("quick",))
    block = f"Last run: {described}{' (quick)' if suite.quick else ''}.\n\n" + suite_table.markdown_table(
        suite.figures)
    document = open(DOC).read() if os.path.exists(DOC) else "# Performance\n"
    with open(DOC, "w") as out:
        out.write(suite_table.rewrite_between_marks(document, block))
    print("bench: the table is in docs/PERFORMANCE.md")


def git_commit():
    try:
        return subprocess.run(["git", "-C", ROOT, "rev-parse", "--short", "HEAD"], capture_output=True,
                              text=True, timeout=10).stdout.strip() or "unknown"
    except (OSError, subprocess.TimeoutExpired):
        return "unknown"


def parse(argv):
    parser = argparse.ArgumentParser(prog="tools/bench", description="Runs the benchmark suite.")
    parser.add_argument("--quick", action="store_true", help="fewer runs and shorter measurements, to try it")
    parser.add_argument("--runs", type=int, help="runs of every figure (default 5, quick 3)")
    parser.add_argument("--only", help="groups to run, comma-separated: " + ", ".join(GROUPS))
    parser.add_argument("--no-docs", action="store_true", help="leave docs/PERFORMANCE.md as it is")
    parser.add_argument("--check", action="store_true", help=argparse.SUPPRESS)  # tools/bench: options only
    options = parser.parse_args(argv)
    if options.runs is not None and not 1 <= options.runs <= 50:
        parser.error("--runs takes 1 to 50")
    groups = options.only.split(",") if options.only else GROUPS
    unknown = [g for g in groups if g not in GROUPS]
    if unknown:
        parser.error(f"--only: unknown group {', '.join(unknown)} (groups: {', '.join(GROUPS)})")
    options.groups = groups
    return options


def main(argv):
    options = parse(argv)
    if options.check:
        return 0
    started = time.monotonic()
    suite = Suite(options)
    for group in GROUPS:
        if group in options.groups:
            getattr(suite, group)()
    write_outputs(suite, options, time.monotonic() - started)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
