"""The figures of scripts/bench. Runs under a display; prints one JSON line per figure and
rewrites the "Figures" section of docs/performance.md.

Every figure is a median over repeated runs; wherever there is a peer, ours and the
peer's runs alternate, so that the load of the shared machine falls on both alike.
"""

import gzip
import json
import os
import statistics
import subprocess
import sys
import time
from pathlib import Path

BUILD = Path(sys.argv[1])
QUICK = "--quick" in sys.argv[2:]
# --only GROUP,...: just those groups of figures; their rows of the table are replaced and
# the others kept as they stand.
ONLY = next((arg.split("=", 1)[1].split(",") for arg in sys.argv[2:] if arg.startswith("--only=")), None)
TOP = Path(__file__).resolve().parent.parent
REPEATS = 5 if QUICK else 15
BENCH_REPEATS = 3 if QUICK else 7
FRAME_ROUNDS = 30 if QUICK else 100  # of frame_times: blocks of each scene in turn
FRAME_BUDGET_MS = 1000 / 60
TRIG_TABLE = 4096  # arguments per benchmark iteration in tests/bench/trig_bench.cpp

figures = []


def report(figure, value, unit, peer=None, peer_value=None, target=None, note="", worst=None):
    """`worst` is the slowest repetition, beside the median `value`, where frames vary."""
    ratio = None
    if peer_value:
        ratio = round(value / peer_value, 3)
    row = {
        "figure": figure,
        "value": round(value, 3),
        "worst": None if worst is None else round(worst, 3),
        "unit": unit,
        "peer": peer,
        "peer_value": None if peer_value is None else round(peer_value, 3),
        "ratio": ratio,
        "target": target,
    }
    print(json.dumps(row), flush=True)
    figures.append((row, note))


def run_quiet(args, **kwargs):
    return subprocess.run(args, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True, **kwargs)


def timed_process(args):
    start = time.perf_counter()
    run_quiet(args)
    return (time.perf_counter() - start) * 1000


def google_benchmark(program, bench_filter, extra=(), statistic="median"):
    """Median rows of a Google Benchmark program, by benchmark name; with statistic="both",
    pairs of the median row and the "max" row (the slowest repetition)."""
    # The programs' own output (raylib's log among it) stays out of the JSON file.
    out = BUILD / f"{program}.json"
    run_quiet([str(BUILD / program), f"--benchmark_filter={bench_filter}",
               f"--benchmark_repetitions={BENCH_REPEATS}", "--benchmark_report_aggregates_only=true",
               f"--benchmark_out={out}", "--benchmark_out_format=json", *extra])
    rows = json.loads(out.read_text())["benchmarks"]
    medians = {r["run_name"]: r for r in rows if r.get("aggregate_name") == "median"}
    if statistic == "median":
        return medians
    slowest = {r["run_name"]: r for r in rows if r.get("aggregate_name") == "max"}
    return {name: (row, slowest[name]) for name, row in medians.items()}


def in_ms(row, key="real_time"):
    scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[row["time_unit"]]
    return row[key] * scale


def startup():
    ours, bare, drawn = [], [], []
    for _ in range(REPEATS):
        bare.append(timed_process([BUILD / "bench_bare_first_frame"]))
        ours.append(timed_process([BUILD / "bench_game_first_frame"]))
        drawn.append(timed_process([BUILD / "bench_bare_first_frame", "draw"]))
    report("startup", statistics.median(ours), "ms", "bare raylib window, one cleared frame",
           statistics.median(bare), "ratio <= 1.1",
           f"process start to the first presented frame, {REPEATS} runs each, alternating",
           worst=max(ours))
    report("startup_drawn_floor", statistics.median(ours), "ms",
           "bare raylib window, one frame with a rectangle", statistics.median(drawn), None,
           "the same runs against a first frame that draws anything at all (its first draw "
           "compiles the software renderer's drawing code)", worst=max(ours))


def editor_every_zoom():
    # Every zoom from 1/8 to 8 on each grid; the figure is the slowest zoom, by its median.
    # all:0 is what the editor draws; all:1, every tile one by one, is only a comparison.
    rows = google_benchmark("editor_draw_bench", "BM_EditorFrame/grid:(720|1000)/.*/all:0$",
                            statistic="both")
    for grid in (720, 1000):
        zooms = {name: pair for name, pair in rows.items() if f"/grid:{grid}/" in name}
        name, (median, slowest) = max(zooms.items(), key=lambda item: in_ms(item[1][0]))
        zoom = int(name.split("zoom8ths:")[1].split("/")[0]) / 8
        report(f"editor_{grid}_every_zoom", in_ms(median), "ms", "60 fps frame budget", FRAME_BUDGET_MS,
               "ratio <= 0.5", f"one editor frame on a {grid} x {grid} grid at the slowest of the zooms "
               f"1/8 to 8 (here {zoom:g}), wall time; worst: its slowest repetition",
               worst=in_ms(slowest))

def editor_everything():
    # The author's view with lint's markers and a running search, every zoom from 1/8 to 8;
    # each figure is the slowest zoom, by its median. Two levels of mistakes: a block of 6 x 6
    # misplaced carrots (about 40 markers) and one of 20 x 20 (about 350).
    rows = google_benchmark("editor_proof_bench", "BM_EditorScreenWithEverything/", statistic="both")
    for carrots, figure in ((6, "editor_1000_author_view_proving"),
                            (20, "editor_1000_author_view_proving_350_markers")):
        zooms = {name: pair for name, pair in rows.items() if f"/carrots:{carrots}" in name}
        name, (median, slowest) = max(zooms.items(), key=lambda item: in_ms(item[1][0]))
        zoom = int(name.split("zoom8ths:")[1].split("/")[0]) / 8
        report(figure, in_ms(median), "ms", "60 fps frame budget", FRAME_BUDGET_MS, "ratio <= 0.5",
               f"whole editor frames on a 1000 x 1000 grid with the author's view on, "
               f"{int(median['warnings'])} lint warnings (markers on screen up to zoom 1), timed "
               f"spawns, speakers and F6's search running, at the slowest of the zooms 1/8 to 8 "
               f"(here {zoom:g}), wall time; worst: its slowest repetition", worst=in_ms(slowest))


def editor_undo():
    rows = google_benchmark("editor_draw_bench", "BM_UndoRowOperation/", statistic="both")
    for name, (median, slowest) in sorted(rows.items()):
        deleted = "/delete:1" in name
        redo = "/redo:1" in name
        what = ("redo" if redo else "undo") + ("_delete_row" if deleted else "_duplicate_row")
        report(f"editor_{what}_1000", in_ms(median), "ms", "60 fps frame budget", FRAME_BUDGET_MS,
               "ratio <= 0.5", f"Ctrl+{'Y' if redo else 'Z'} of a {'deleted' if deleted else 'duplicated'} "
               "row in the middle of a 1000 x 1000 grid (wall time); worst: the slowest repetition",
               worst=in_ms(slowest))
    ((row),) = google_benchmark("editor_draw_bench", "BM_HistoryAfterRowOperations").values()
    report("editor_history_1000_row_operations", row["history_bytes"] / 1024, "KiB",
           "the 1000 x 1000 grid's own tiles", row["grid_bytes"] / 1024, None,
           "the undo history after 500 duplicated and 500 deleted rows on a 1000 x 1000 grid, "
           "as it counts its steps (records and their storage)")


def play_frame():
    rows = google_benchmark("play_frame_bench", "BM_PlayFrame$", statistic="both")
    ((row, slowest),) = rows.values()
    report("play_frame_biggest_level", in_ms(row), "ms", "60 fps frame budget", FRAME_BUDGET_MS,
           "ratio <= 1", "one whole play frame of the 31 x 111 level: passes, letterbox, update (wall time)",
           worst=in_ms(slowest))


def frame_rates():
    # Frame by frame, the scenes taking turns in blocks of 20 frames (tests/bench/frame_times.cpp):
    # steadier than whole runs of each, whose means move with the machine between runs.
    output = subprocess.run([str(BUILD / "frame_times"), str(FRAME_ROUNDS)], capture_output=True,
                            text=True, check=True).stdout
    scenes = json.loads(output.splitlines()[-1])
    clear, picture = scenes["clear"], scenes["one_picture"]
    report("frame_one_picture", 1000 / picture["median"], "fps", "bare clear-only frame",
           1000 / clear["median"], None,
           "for reference: a frame that draws one canvas-sized picture and nothing else",
           worst=1000 / picture["p99"])
    for figure, name, what in [
        ("frame_level2", "level2", "level 2 with every enemy awake"),
        ("frame_level9", "level9", "level 9 at 95 s with all its spawns in"),
        ("frame_level2_scrolling", "level2_scrolling",
         "level 2 with the view scrolling 6 px a frame (tiles copied into the tile layer)"),
    ]:
        scene = scenes[name]
        fps, worst = 1000 / scene["median"], 1000 / scene["p99"]
        frames = f"{scene['frames']:,} frames"
        report(figure, fps, "fps", "bare clear-only frame", 1000 / clear["median"],
               "ratio >= 0.5", f"uncapped whole play frames (drawing and update), {what}: the "
               f"median of {frames}; worst: the 99th percentile frame", worst=worst)
        report(f"{figure}_floor", fps, "fps", "one canvas-sized picture", 1000 / picture["median"],
               "ratio >= 0.9", "the same frames against the floor of any frame that covers the "
               f"canvas with texture; by mean frame times the ratio is "
               f"{picture['mean'] / scene['mean']:.3f}", worst=worst)


def read_level():
    rows = google_benchmark("read_level_bench", "^(read_level_strict|rapidjson_dom)$",
                            ["--benchmark_enable_random_interleaving=true"])
    report("read_level_1mib", in_ms(rows["read_level_strict"], "cpu_time"), "ms", "RapidJSON DOM parse",
           in_ms(rows["rapidjson_dom"], "cpu_time"), "ratio <= 1",
           "the full strict read of a 1,048,576-byte level, CPU time, interleaved")


def allocations_per_frame():
    rows = google_benchmark("play_frame_bench", "BM_Level(2EveryEnemyAwake|9At95Seconds)$")
    worst = max(row.get("allocs_per_frame", 0.0) for row in rows.values())
    report("allocations_per_frame", worst, "allocations", None, None, "0",
           "operator new calls in a steady-state whole play frame, worse of levels 2 and 9")


def peak_rss_kib(args, drive=None):
    """Peak resident set of a process that ends by itself or after `drive` closes it."""
    process = subprocess.Popen(args, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    if drive:
        drive(process)
    _, status, usage = os.wait4(process.pid, 0)
    process.returncode = os.waitstatus_to_exitcode(status)
    if process.returncode != 0:
        raise RuntimeError(f"{args[0]} ended with status {process.returncode}")
    return usage.ru_maxrss


def play_600_frames(process):
    """Level 1 from the level select screen: its dialogue read through, then running and
    jumping to the right, 600 frames (10 s) in all, then a close request."""
    def xdotool(*args):
        return subprocess.run(["xdotool", *args], capture_output=True, text=True, check=True).stdout

    window = xdotool("search", "--sync", "--name", "^tovekin!$").split()[0]
    subprocess.run(["xdotool", "windowfocus", "--sync", window], capture_output=True)
    start = time.perf_counter()
    for _ in range(8):  # choose level 1, then read the dialogue
        xdotool("keydown", "Return")
        time.sleep(0.3)
        xdotool("keyup", "Return")
        time.sleep(0.2)
    xdotool("keydown", "Right", "space")
    time.sleep(max(0.0, 10 - (time.perf_counter() - start)))
    xdotool("keyup", "Right", "space")
    subprocess.run([BUILD / "tests" / "support" / "xclose", window], check=True)


def peak_rss():
    ours, bare = [], []
    for _ in range(3 if QUICK else 5):
        bare.append(peak_rss_kib([BUILD / "bench_bare_first_frame"]))
        ours.append(peak_rss_kib([BUILD / "tovekin"], play_600_frames))
    report("peak_rss", statistics.median(ours) / 1024, "MiB", "bare raylib window, one cleared frame",
           statistics.median(bare) / 1024, None,
           "peak resident set of the game over a 600-frame run of level 1 driven by xdotool")


def step_play():
    rows = google_benchmark("step_play_bench", "BM_(SurvivalLevelAllSpawned|BossLevelShotsAndBeams|LongLevelEveryEnemyAwake)$")
    allocations = 0.0
    for name, row in rows.items():
        scene = name.removeprefix("BM_")
        report(f"step_play_{scene}", in_ms(row, "cpu_time") * 1000, "us", None, None, "< 5 us",
               "one simulation step, CPU time")
        allocations = max(allocations, row.get("allocs_per_step", 0.0))
    report("allocations_per_step", allocations, "allocations", None, None, "0",
           "heap allocations in a steady-state simulation step, worst scene")


def replay_check():
    rows = google_benchmark("replay_check_bench", "BM_(ReplayChecked|StepPlayOnTheReplaysFrames)/")
    for level in ("5", "9"):
        checked = rows[f"BM_ReplayChecked/{level}"]
        alone = rows[f"BM_StepPlayOnTheReplaysFrames/{level}"]
        report(f"replay_check_per_frame_level_{int(level):02d}", 1e9 / checked["items_per_second"],
               "ns", "step_play alone on the same frames", 1e9 / alone["items_per_second"],
               "<= 1.2 of step_play",
               "the service's check of a winning replay, per frame played, CPU time")


def bench_lines(args):
    """The JSON lines a benchmark program of the service prints, one per run."""
    out = subprocess.run([str(a) for a in args], check=True, capture_output=True, text=True).stdout
    return [json.loads(line) for line in out.splitlines() if line.startswith("{")]


def server_http():
    """The listing and a level's file at 64 concurrent clients on loopback, beside
    cpp-httplib alone serving the same bytes from memory; rounds alternate."""
    rounds, seconds = (2, 2) if QUICK else (7, 3)
    rows = bench_lines([BUILD / "server_http_bench", "--clients", 64, "--seconds", seconds,
                        "--rounds", rounds])
    for target, what in (("listing", "GET /api/levels?sort=new, a page of 20"),
                         ("file", "GET /api/levels/ID/file, a small level")):
        ours = [r for r in rows if r["server"] == "ours" and r["target"] == target]
        peer = [r for r in rows if r["server"] == "peer" and r["target"] == target]
        errors = sum(r["errors"] for r in ours + peer)
        method = (f"{what}; 64 client threads, each request a connection of its own from the "
                  f"client's own loopback address; {rounds} rounds of {seconds} s, alternating "
                  f"with the peer; {errors} failed requests; SQLite")
        report(f"server_{target}_throughput", statistics.median(r["requests_per_second"] for r in ours),
               "req/s", "cpp-httplib serving the same bytes from memory",
               statistics.median(r["requests_per_second"] for r in peer), "ratio >= 0.8", method)
        report(f"server_{target}_p99", statistics.median(r["p99_ms"] for r in ours), "ms",
               "cpp-httplib serving the same bytes from memory",
               statistics.median(r["p99_ms"] for r in peer), "< 20 ms",
               "the 99th percentile request of each round, median over rounds; " + method,
               worst=max(r["p99_ms"] for r in ours))


def server_proofs():
    """Proof throughput on a batch of distinct levels with 1, 2 and 4 workers."""
    rounds = 1 if QUICK else 3
    rows = bench_lines([BUILD / "server_proof_bench", "--rounds", rounds])
    levels = rows[0]["levels"]
    seconds = {w: statistics.median(r["seconds"] for r in rows if r["workers"] == w) for w in (1, 2, 4)}
    proven = min(r["proven"] for r in rows)
    searched = statistics.median(r["search_seconds"] for r in rows)
    longest = statistics.median(r["longest_search_seconds"] for r in rows)
    for workers, target in ((2, "ratio <= 0.5"), (4, "ratio <= 0.333 (3x as fast)")):
        report(f"server_proofs_{workers}_workers", seconds[workers], "s", "1 worker", seconds[1], target,
               f"{levels} distinct levels (the built-in ones and three variants of each, differing in "
               f"a dialogue line, or in a finish line of its own for the level without one; {proven} "
               f"proven in every run) queued, then proven by the solver: the server's start to the last "
               f"proof stored, SQLite; {rounds} rounds alternating 1, 2 and 4 workers; the solver's own "
               f"search {searched:.1f} s of the batch, the longest single one {longest:.1f} s",
               worst=max(r["seconds"] for r in rows if r["workers"] == workers))


def browser():
    """The browser build: its size, its start-up beside a bare raylib page, and the frames
    of level 2, in headless chromium with WebGL drawn by SwiftShader."""
    dist = TOP / "dist" / "web"
    files = sorted(p for p in dist.iterdir() if p.is_file() and p.suffix not in (".gz", ".br"))
    raw = sum(p.stat().st_size for p in files)
    packed = sum(len(gzip.compress(p.read_bytes(), 9)) for p in files)
    brotli = sum(p.with_name(p.name + ".br").stat().st_size for p in files)
    names = ", ".join(p.name for p in files)
    report("web_size", raw / 1024, "KiB", None, None, None, f"dist/web ({names})")
    report("web_size_gzip", packed / 1024, "KiB", None, None, None,
           "dist/web, each file gzip -9, as a server sends it compressed")
    report("web_size_brotli", brotli / 1024, "KiB", None, None, None,
           "dist/web, the .br copies beside each file, as a server sends them to a browser "
           "that takes brotli")
    out = subprocess.run(["node", str(TOP / "tests" / "web" / "bench.js"), str(dist),
                          str(TOP / "build-web" / "bare-page"), str(REPEATS)],
                         check=True, capture_output=True, text=True).stdout
    web = json.loads(out.strip().splitlines()[-1])
    def phases(p):
        return (f"loader script fetched {p['script_fetched']:.0f}, module compiling from "
                f"{p['compile_start']:.0f}, fetched {p['fetched']:.0f}, compiled {p['compiled']:.0f}, "
                f"main entered {p['main']:.0f}, first frame {p['first_frame']:.0f} ms")
    report("web_startup", web["first_frame_ms"], "ms", "bare raylib page, cleared frames",
           web["bare_first_frame_ms"], "ratio <= 1.1",
           f"navigation start to the end of the first animation frame that clears or draws, "
           f"a fresh page without cache, {web['runs']} runs each, alternating; medians from "
           f"navigation start, ours (the start screen, the page's first module): "
           f"{phases(web['phases'])}; the bare page's: "
           f"{phases(web['bare_phases'])}")
    report("web_startup_slow_link", web["slow_first_frame_ms"], "ms",
           "bare raylib page, cleared frames", web["bare_slow_first_frame_ms"], "ratio <= 1.1",
           f"as web_startup, over an emulated slow link (1.6 Mbit/s down, 750 kbit/s up, 150 ms "
           f"latency), both pages served compressed, {web['slow_runs']} runs each, alternating")
    report("web_game_ready", web["game_ready_ms"], "ms", None, None, None,
           f"the game's page: navigation start to the game's own first frame, once it has "
           f"taken over from the start screen (whose first frame web_startup times), on "
           f"loopback; over the slow link {web['slow_game_ready_ms']:.0f} ms")
    lighthouse_modules = os.environ.get("TOVEKIN_LIGHTHOUSE_MODULES")
    if lighthouse_modules:
        out = subprocess.run(["node", str(TOP / "tests" / "web" / "lighthouse.js"), str(dist),
                              lighthouse_modules, str(min(REPEATS, 5))], check=True,
                             capture_output=True, text=True).stdout
        audit = json.loads(out.strip().splitlines()[-1])
        failed = ", ".join(audit["failed"]) or "none"
        for category, target in (("performance", ">= 90"), ("accessibility", "100"),
                                 ("best_practices", "100"), ("seo", "100")):
            report(f"web_lighthouse_{category}", audit[category], "points", None, None, target,
                   f"Lighthouse {audit['lighthouse']}, its mobile defaults (a phone, simulated "
                   f"slow 4G and 4x slower CPU), the page served compressed under the hosts' "
                   f"content security policy; medians of {audit['runs']} audits (performance "
                   f"{audit['performance_lowest']} to {audit['performance_highest']}); first "
                   f"contentful paint "
                   f"{audit['first_contentful_paint_ms']:.0f} ms, largest "
                   f"{audit['largest_contentful_paint_ms']:.0f} ms, total blocking time "
                   f"{audit['total_blocking_time_ms']:.0f} ms; audits under 0.9 in any run: {failed}")
    report("web_frame_level_2", web["level2_frame_ms"], "ms", None, None,
           f"< {FRAME_BUDGET_MS:.1f} ms",
           f"level 2 walked and jumped through: the game's callback in each of "
           f"{web['level2_frames']} animation frames (95th percentile "
           f"{web['level2_frame_ms_p95']:.2f} ms; frames {web['level2_interval_ms']:.2f} ms apart)")
    select = web["level_select_frame_ms"]
    report("web_frame_level_select", select["median_ms"], "ms", None, None,
           f"< {FRAME_BUDGET_MS:.1f} ms", f"the level select: the game's callback, median of "
           f"{web['runs']} repetitions of 60 frames", worst=select["worst_ms"])
    # The slowest zoom, as the desktop's editor figure gives it; every zoom on the line.
    zooms = web["editor_1000"]
    slowest = max(zooms, key=lambda zoom: zooms[zoom]["median_ms"])
    each = ", ".join(f"{zoom[5:]}: {z['median_ms']:.2f}" for zoom, z in zooms.items())
    report("web_editor_1000_every_zoom", zooms[slowest]["median_ms"], "ms",
           "60 fps frame budget", FRAME_BUDGET_MS, "ratio <= 0.5",
           f"the editor on a 1000 x 1000 grid, the game's callback at the slowest zoom "
           f"({slowest[5:]}); medians in ms by zoom: {each}",
           worst=max(z["worst_ms"] for z in zooms.values()))
    zooms = web["editor_1000_linting"]
    slowest = max(zooms, key=lambda zoom: zooms[zoom]["median_ms"])
    each = ", ".join(f"{zoom[5:]}: {z['median_ms']:.2f}" for zoom, z in zooms.items())
    report("web_editor_1000_linting", zooms[slowest]["median_ms"], "ms",
           "60 fps frame budget", FRAME_BUDGET_MS, "ratio <= 0.5",
           f"the editor on a 1000 x 1000 grid of air with the author's view on while lint runs "
           f"in slices, started over by an edit every 12 frames; the game's callback at the "
           f"slowest zoom ({slowest[5:]}); medians in ms by zoom: {each}",
           worst=max(z["worst_ms"] for z in zooms.values()))


def trig_speed():
    rows = google_benchmark("trig_bench", "_play$|_screen$", ["--benchmark_enable_random_interleaving=true"])
    for function, kind, arguments in [("sin", "unary", "play"), ("cos", "unary", "play"),
                                      ("atan2", "binary", "screen")]:
        def ns_per_call(who):
            return in_ms(rows[f"{kind}/{function}_{who}_{arguments}"], "cpu_time") * 1e6 / TRIG_TABLE
        report(f"{function}_speed", ns_per_call("ours"), "ns", f"glibc's {function}f",
               ns_per_call("libc"), None,
               f"correctly rounded {function} per call, CPU time, arguments as play makes them, interleaved")


def trig_accuracy():
    per_set = 250_000 if QUICK else 2_500_000
    out = subprocess.run([BUILD / "trig_accuracy", str(per_set)], capture_output=True, text=True,
                         check=True).stdout
    for line in out.splitlines():
        row = json.loads(line)
        if row["set"] != "all":
            continue
        report(f"{row['function']}_max_ulps", row["ours_max_ulps"], "ulps", f"glibc's {row['function']}f",
               row["libc_max_ulps"], "0",
               f"largest distance from the correctly rounded float (MPFR) over {row['arguments']:,} arguments "
               f"in play's ranges and any float; glibc's differs on {row['libc_differ']:,} of them")


def windows_startup():
    """The Windows build under Wine beside a bare raylib program built the same way, with
    one Wine server kept up for every run, as on a desktop where Wine is already up."""
    wine_server = Path("/usr/lib/wine/wineserver64")
    build = TOP / "build-windows"
    programs = [build / "bench_bare_first_frame.exe", build / "bench_game_first_frame.exe"]
    if not wine_server.exists() or not all(p.exists() for p in programs):
        print("windows_startup: skipped, no Wine or no Windows build (scripts/build-windows)",
              file=sys.stderr, flush=True)
        return
    wine = TOP / "tests" / "support" / "run-in-wine"
    prefix = subprocess.run([wine, "--prefix"], capture_output=True, text=True, check=True).stdout.strip()
    env = {**os.environ, "WINEPREFIX": prefix}
    server = subprocess.Popen([wine_server, "-f", "-p"], env=env)
    try:
        bare_program, game_program = programs
        timed_process([wine, bare_program]), timed_process([wine, game_program])  # warm-up
        ours, bare, drawn = [], [], []
        for _ in range(REPEATS):
            bare.append(timed_process([wine, bare_program]))
            ours.append(timed_process([wine, game_program]))
            drawn.append(timed_process([wine, bare_program, "draw"]))
    finally:
        subprocess.run([wine_server, "-k"], env=env)
        server.wait()
    report("windows_startup", statistics.median(ours), "ms", "bare raylib Windows program, one cleared frame",
           statistics.median(bare), "ratio <= 1.1",
           f"the Windows build under Wine on Xvfb: process start to the first presented frame, "
           f"{REPEATS} runs each, alternating, one Wine server up for all runs", worst=max(ours))
    report("windows_startup_drawn_floor", statistics.median(ours), "ms",
           "bare raylib Windows program, one frame with a rectangle", statistics.median(drawn), None,
           "the same runs against a first frame that draws anything at all", worst=max(ours))


# The groups of figures, in the order of the table; scripts/bench --only picks some.
GROUPS = {
    "startup": [startup],
    "frames": [frame_rates, allocations_per_frame],
    "editor": [editor_every_zoom, editor_everything, editor_undo],
    "play": [play_frame, step_play],
    "replay": [replay_check],
    "read": [read_level],
    "rss": [peak_rss],
    "browser": [browser],
    "windows": [windows_startup],
    "trig": [trig_speed, trig_accuracy],
    "server": [server_http, server_proofs],
}


def main():
    unknown = set(ONLY or []) - GROUPS.keys()
    if unknown:
        sys.exit(f"unknown groups: {', '.join(sorted(unknown))}; groups: {', '.join(GROUPS)}")
    for group, measures in GROUPS.items():
        if ONLY is None or group in ONLY:
            for measure in measures:
                measure()
    write_docs()


# The cores of the machine the figures are measured on: llvmpipe draws on all of them.
CORES = os.cpu_count()


def write_docs():
    lines = [
        "## Figures",
        "",
        "Made by `scripts/bench`"
        + (" --quick" if QUICK else "")
        + f" on the development machine ({CORES} cores, Xvfb with Mesa's llvmpipe). "
        "Medians, with the worst repetition (for the frame rates, the 99th percentile frame) "
        "beside them where frames vary; each peer is measured in the same run, alternating "
        "with ours.",
        "",
        "| Figure | Ours | Worst | Peer | Peer's | Ratio | Target | Method |",
        "|---|---|---|---|---|---|---|---|",
    ]
    for row, note in figures:
        def fmt(v):
            return "" if v is None else f"{v:g}"

        lines.append(
            f"| `{row['figure']}` | {fmt(row['value'])} {row['unit']} | {fmt(row['worst'])} | "
            f"{row['peer'] or ''} | "
            f"{fmt(row['peer_value'])} | {fmt(row['ratio'])} | {row['target'] or ''} | {note} |")
    lines += [
        "",
        "On this machine every picture is drawn by Mesa's llvmpipe, in software. A frame that",
        "only clears the window costs little more than handing the finished picture to the",
        "X server, while any frame that covers the canvas with texture pays for filling",
        "746,496 textured pixels: `frame_one_picture`, one canvas-sized picture drawn with",
        "blending and nothing else, is the floor for such a frame (`_floor` figures). The",
        "tiles around the view are kept in one texture and drawn as a few large quads, without",
        "blending since they are opaque, so a whole play frame comes near that floor (see The",
        "play screen). The target against the bare clear",
        "(half its frame rate) is out of reach for any textured frame here (a graphics card",
        "fills far faster; not measured here). Wall-clock figures (start-up, frames, editor)",
        "move with the load of the shared machine, by several times when other builds run;",
        "ratios measured side by side much less, CPU-time figures least.",
    ]
    section = "\n".join(lines) + "\n"

    doc = TOP / "docs" / "performance.md"
    text = doc.read_text()
    if ONLY is not None:
        table = lines[lines.index("|---|---|---|---|---|---|---|---|") + 1:]
        rows = [line for line in table if line.startswith("| `")]
        # Rows remade on another machine than the rest of the table say which.
        if f"({CORES} cores," not in text:
            rows = [row[:-2] + f"; on {CORES} cores |" for row in rows]
        text = with_rows_replaced(text, rows)
        doc.write_text(text)
        return
    start = text.find("## Figures")
    if start == -1:
        text = text.rstrip("\n") + "\n\n" + section
    else:
        end = text.find("\n## ", start + 1)
        text = text[:start] + section + ("" if end == -1 else text[end:])
    doc.write_text(text)


def with_rows_replaced(text, rows):
    """The Figures table of `text` with each of `rows` in place of the row of its figure,
    or added at the end of the table when the figure is new."""
    def figure(line):
        return line.split("|")[1].strip() if line.startswith("| `") else None

    lines = text.split("\n")
    start = lines.index("## Figures")
    header = lines.index("|---|---|---|---|---|---|---|---|", start)
    end = header + 1
    while end < len(lines) and lines[end].startswith("|"):
        end += 1
    table = lines[header + 1:end]
    for row in rows:
        at = next((i for i, line in enumerate(table) if figure(line) == figure(row)), None)
        if at is None:
            table.append(row)
        else:
            table[at] = row
    return "\n".join(lines[:header + 1] + table + lines[end:])


if __name__ == "__main__":
    main()
