"""Prints the speed goals from the benchmarks' JSON results: figure, goal, measured, ratio."""
import json
import pathlib
import statistics
import sys

results = pathlib.Path(sys.argv[1])


def counter(program, benchmark, name):
    """Every repetition's value of one counter."""
    path = results / f"{program}.json"
    if not path.exists():
        return []
    runs = json.loads(path.read_text()).get("benchmarks", [])
    return [r[name] for r in runs
            if r.get("run_type") == "iteration" and r["name"].startswith(benchmark) and name in r]


# (figure, program, benchmark, counter, goal, at least the goal, unit)
GOALS = [
    ("headless driving, game s per wall s", "goals_bench", "BM_HeadlessDriving",
     "game_seconds_per_second", 1000.0, True, ""),
    ("fixed step / Bullet's stepSimulation", "goals_bench", "BM_FixedStepAgainstBullet",
     "step_over_bullet", 1.5, False, "x"),
    ("heap allocations per frame, >=50 pieces", "goals_bench", "BM_AllocationsOverFiftyPieces",
     "allocs_per_frame", 0.0, False, ""),
    ("our heap allocations per drawn frame", "render_bench", "BM_RunFrameBudget",
     "our_allocs_per_frame", 0.0, False, ""),
    ("cold start / bare SDL2+GLES program", "startup_bench", "BM_ColdStart", "ratio", 1.5, False,
     "x"),
    ("  the same to the first presented frame", "startup_bench", "BM_ColdStart", "shown_ratio",
     1.5, False, "x"),
    ("windowed 60 s: peak memory", "windowed_bench", "BM_WindowedMinute", "peak_rss_mb", 200.0,
     False, " MB"),
    ("windowed 60 s: growth over 2nd half", "windowed_bench", "BM_WindowedMinute",
     "second_half_growth_mb", 5.0, False, " MB"),
    ("windowed 60 s: longest frame", "windowed_bench", "BM_WindowedMinute", "longest_frame_ms",
     50.0, False, " ms"),
    ("  of them the launch's (its first second)", "windowed_bench", "BM_WindowedMinute",
     "launch_longest_frame_ms", 50.0, False, " ms"),
    ("windowed into the night: longest frame", "windowed_bench", "BM_WindowedNightfall",
     "nightfall_longest_frame_ms", 50.0, False, " ms"),
]


def shown(values, unit):
    median = statistics.median(values)
    text = f"{median:.3g}{unit}"
    if len(values) > 1:
        text += f" ({min(values):.3g}-{max(values):.3g})"
    return median, text


rows = [("figure", "goal", "measured", "ratio", "")]
for figure, program, benchmark, name, goal, at_least, unit in GOALS:
    values = counter(program, benchmark, name)
    if not values:
        rows.append((figure, "", "no result", "", "FAILED"))
        continue
    median, text = shown(values, unit)
    ratio = f"{median / goal:.2f}" if goal else "-"
    met = median >= goal if at_least else (median <= goal if goal else median == 0)
    rows.append((figure, ("≥" if at_least else "≤") + f"{goal:g}{unit}", text, ratio,
                 "ok" if met else "MISSED"))

widths = [max(len(r[i]) for r in rows) for i in range(5)]
for r in rows:
    print("  ".join(cell.ljust(widths[i]) for i, cell in enumerate(r)).rstrip())
