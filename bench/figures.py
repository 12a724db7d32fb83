#!/usr/bin/env python3
"""Runs the benchmarks in fresh processes and prints each figure beside its bare
reference, as a ratio, with its goal.

Every sample is a process of its own, and the app's runs and the reference's
alternate (which one goes first swaps each round), so neither profits from
caches the other warmed or suffers from a busy moment the other missed. Each
figure is the median of its rounds.

    bench/figures.py BUILD_DIR [--rounds N] [--only NAME...]

The start-up and pipeline rows also give the ratio of CPU times ("cpu"),
which stays steadier on a busy machine where the wall times swing.

Figures: start (a logged-out start to its first painted frame, beside a bare
window with one line of Chinese text), home (a logged-in start to the painted
home screen with every request ended), memory (peak resident memory at both),
pipeline (the answer pipeline on a 500-row feed page beside
QJsonDocument::fromJson), post (a form POST round trip on loopback beside a
bare QNetworkAccessManager POST) and idle (an activity page counting down,
left alone for --idle-seconds of real time, beside a bare label changed once a
second: the process's wakeups, the main thread's CPU time and the widgets
painted, each a second).

The list figures (all of them: --only lists) take one step a person takes on a
long list, at 100, 1,000 and 10,000 rows (--sizes), beside a bare QListWidget
or QListView of the same rows in the same 320x568 window (bench_bare_list): feed
(a page of 20 appended to the Pelmo feed at N posts), feed-memory (resident
memory each page of 20 keeps, from N posts on), chat (a chat opened with N
unread messages), history (a pull of 20 older messages with N loaded),
contacts (N buddies and N member records), conversations (N conversations) and
wheel (one wheel notch over the merchant list of N). Each is printed with its
ratio to the bare list and its growth between sizes as a log-log slope (0:
flat, 1: in proportion to N, 2: quadratic), with its goals. A sample that takes
longer than --limit seconds is stopped and printed as "over" that time, and
the larger sizes of that figure are not tried.
"""
import argparse
import json
import math
import os
import select
import shutil
import statistics
import subprocess
import sys
import tempfile
import time


def run_frame(cmd, env):
    """Starts cmd, returns (wall ms from spawn to its "frame" line, peak KiB, CPU ms).

    The process leaves right after its frame line, so its CPU time (user and
    system) is what the start cost the machine: unlike the wall time, it hardly
    changes when other work shares the processors."""
    t0 = time.perf_counter()
    p = subprocess.Popen(cmd, env=env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    # A start that never gets there is given up after a minute.
    ready, _, _ = select.select([p.stdout], [], [], 60)
    line = p.stdout.readline() if ready else ""
    t1 = time.perf_counter()
    if not ready:
        p.kill()
    _, status, usage = os.wait4(p.pid, 0)
    p.returncode = os.waitstatus_to_exitcode(status)
    if not line.startswith("frame "):
        raise RuntimeError(f"{' '.join(cmd)}: {line.strip() or 'no frame'} (exit {p.returncode})")
    fields = dict(f.split("=") for f in line.split()[1:])
    return (t1 - t0) * 1000.0, int(fields["peak_kib"]), (usage.ru_utime + usage.ru_stime) * 1000.0


def run_value(cmd, env, key):
    out = subprocess.run(cmd, env=env, capture_output=True, text=True, timeout=300)
    for line in out.stdout.splitlines():
        for f in line.split()[1:]:
            if f.startswith(key + "="):
                return float(f.split("=")[1])
    raise RuntimeError(f"{' '.join(cmd)}: {out.stdout.strip() or out.stderr.strip()[-300:]}")


def pipeline_ms(bench, name, env):
    out = subprocess.run([bench, f"--benchmark_filter=^{name}$", "--benchmark_format=json",
                          "--benchmark_min_time=0.5"], env=env, capture_output=True, text=True, timeout=300)
    data = json.loads(out.stdout)
    b = data["benchmarks"][0]
    scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[b["time_unit"]]
    return b["real_time"] * scale, b["cpu_time"] * scale


def run_idle(cmd, env):
    """One idle sample: its figures by name (see bench/IdleBench.h)."""
    out = subprocess.run(cmd, env=env, capture_output=True, text=True, timeout=600)
    for line in out.stdout.splitlines():
        if line.startswith("idle "):
            return {k: float(v) for k, v in (f.split("=") for f in line.split()[1:])}
    raise RuntimeError(f"{' '.join(cmd)}: {out.stdout.strip() or out.stderr.strip()[-300:]}")


def run_list(cmd, env, limit):
    """One list figure's sample: its value, or None when it took longer than limit seconds."""
    try:
        out = subprocess.run(cmd, env=env, capture_output=True, text=True, timeout=limit)
    except subprocess.TimeoutExpired:
        return None
    for line in out.stdout.splitlines():
        if line.startswith("list "):
            return float(line.split("=", 1)[1])
    raise RuntimeError(f"{' '.join(cmd)}: {out.stdout.strip() or out.stderr.strip()[-300:]}")


# name, what it is, unit, goals: (kind, argument, limit) with kind "growth"
# (the figure at the second size over the first), "under" (the figure at a
# size below a value), "each" (every size below a value) or "slope" (the
# slope from the smallest to the largest size below a value).
LIST_FIGURES = [
    ("feed", "Pelmo feed: a page of 20 appended at N posts", "ms",
     [("growth", (100, 1000), 2.0), ("under", 10000, 16.0)]),
    ("feed-memory", "Pelmo feed: memory kept per page, from N posts", "KiB",
     [("each", None, 400.0)]),
    ("chat", "chat opened with N unread messages", "ms", [("growth", (100, 1000), 2.0)]),
    ("history", "chat: a pull of 20 older messages at N loaded", "ms", []),
    ("contacts", "contacts shown, N buddies and N member records", "ms", [("growth", (100, 1000), 3.0)]),
    ("conversations", "conversation list shown, N conversations", "ms", []),
    ("wheel", "merchant list: one wheel notch at N merchants", "ms", [("slope", None, 0.1)]),
]


def list_figures(bench, env, names, sizes, rounds, limit):
    """Runs the list figures; returns the lines to print."""
    app_cmd = os.path.join(bench, "bench_lists")
    bare_cmd = os.path.join(bench, "bench_bare_list")
    lines = []
    header = f"{'list figure':<48} {'N':>6} {'Korvel':>12} {'bare list':>12} {'ratio':>8}"
    for name, title, unit, goals in LIST_FIGURES:
        if name not in names:
            continue
        values = {}
        bare = {}
        skipped = set()
        for n in sizes:
            if any(values.get(m, 0) is None for m in sizes if m < n):
                # A smaller list was already over the limit: this one would be too.
                skipped.add(n)
                values[n] = None
                continue
            app, ref = [], []
            for i in range(rounds):
                # In turn, which one goes first swapping each round; a sample over
                # the limit ends the rounds, as every other would be over too.
                if i % 2 == 0:
                    a = run_list([app_cmd, name, str(n)], env, limit)
                    r = run_list([bare_cmd, name, str(n)], env, limit)
                else:
                    r = run_list([bare_cmd, name, str(n)], env, limit)
                    a = run_list([app_cmd, name, str(n)], env, limit)
                app.append(a)
                ref.append(r)
                if a is None:
                    break
            bare[n] = statistics.median(ref) if None not in ref else None
            values[n] = statistics.median(app) if None not in app else None
        if not lines:
            lines.append(header)
        for n in sizes:
            label = title if n == sizes[0] else ""
            value, reference = values.get(n), bare.get(n)
            ref_text = f"{reference:>9.3f} {unit:<3}" if reference is not None else f"{'-':>13}"
            if value is None:
                shown = "not run" if n in skipped else f"over {limit:g} s"
                lines.append(f"{label:<48} {n:>6} {shown:>13}{ref_text}")
                continue
            ratio = f"{value / reference:>7.1f}x" if reference else ""
            lines.append(f"{label:<48} {n:>6} {value:>9.3f} {unit:<3}{ref_text}{ratio}")
        slopes = []
        for a, b in zip(sizes, sizes[1:]):
            if values.get(a) and values.get(b) and values[a] > 0 and values[b] > 0:
                slopes.append(f"{a}->{b} {math.log(values[b] / values[a]) / math.log(b / a):+.2f}")
            else:
                slopes.append(f"{a}->{b} n/a")
        lines.append(f"{'':<48} growth (log-log slope): " + ", ".join(slopes))
        for kind, arg, goal in goals:
            lines.append(f"{'':<48} goal: {goal_text(kind, arg, goal, values, bare, unit, limit)}")
    return lines


def goal_text(kind, arg, goal, values, bare, unit, limit):
    def verdict(met):
        return "met" if met else "NOT MET"
    if kind == "growth":
        a, b = arg
        if a not in values or b not in values:
            return f"{b} at most {goal:g}x {a}: not measured"
        if values[b] is None:
            return f"{b} at most {goal:g}x {a}: NOT MET ({b} over {limit:g} s)"
        if values[a] is None:
            return f"{b} at most {goal:g}x {a}: NOT MET ({a} over {limit:g} s)"
        ratio = values[b] / values[a]
        return f"{b} at most {goal:g}x {a}: {ratio:.2f}x  {verdict(ratio <= goal)}"
    if kind == "under":
        if arg not in values:
            return f"at {arg} under {goal:g} {unit}: not measured"
        if values[arg] is None:
            return f"at {arg} under {goal:g} {unit}: NOT MET (over {limit:g} s)"
        beside = f" (the bare list's: {bare[arg]:.2f} {unit})" if bare.get(arg) is not None else ""
        return f"at {arg} under {goal:g} {unit}: {values[arg]:.2f} {unit}{beside}  {verdict(values[arg] < goal)}"
    if kind == "each":
        measured = [v for v in values.values() if v is not None]
        if not measured or None in values.values():
            return f"at most {goal:g} {unit} at every size: NOT MET (a size over {limit:g} s)"
        return f"at most {goal:g} {unit} at every size: largest {max(measured):.1f} {unit}  " \
               f"{verdict(max(measured) <= goal)}"
    if kind == "slope":
        sizes = sorted(values)
        a, b = sizes[0], sizes[-1]
        if values[a] is None or values[b] is None:
            return f"flat in N (slope {a}->{b} at most {goal:g}): NOT MET (over {limit:g} s)"
        slope = math.log(values[b] / values[a]) / math.log(b / a)
        return f"flat in N (slope {a}->{b} at most {goal:g}): {slope:+.2f}  {verdict(slope <= goal)}"
    return ""


def alternate(rounds, app, reference):
    """Runs app() and reference() in alternating order; returns both lists."""
    a, r = [], []
    for i in range(rounds):
        if i % 2 == 0:
            a.append(app())
            r.append(reference())
        else:
            r.append(reference())
            a.append(app())
    return a, r


class DevServer:
    def __init__(self, program, env):
        self.p = subprocess.Popen([program, "--port", "0", "--quiet"], env=env, stdout=subprocess.PIPE,
                                  stderr=subprocess.DEVNULL, text=True)
        self.base = self.p.stdout.readline().strip()
        if not self.base.startswith("http"):
            self.stop()
            raise RuntimeError("korvel-devserver did not start")

    def stop(self):
        self.p.terminate()
        try:
            self.p.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.p.kill()


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("build")
    ap.add_argument("--rounds", type=int, default=15)
    list_names = [name for name, _, _, _ in LIST_FIGURES]
    ap.add_argument("--only", nargs="*",
                    default=["start", "home", "memory", "pipeline", "post", "idle", "lists"],
                    help="start home memory pipeline post idle, lists (every list figure) or " + " ".join(list_names))
    ap.add_argument("--sizes", nargs="*", type=int, default=[100, 1000, 10000], help="rows of the list figures")
    ap.add_argument("--list-rounds", type=int, default=3, help="samples of each list figure at each size")
    ap.add_argument("--limit", type=float, default=20, help="seconds a list sample may take")
    ap.add_argument("--idle-seconds", type=int, default=20, help="real seconds each idle sample is left alone")
    args = ap.parse_args()
    if "lists" in args.only:
        args.only = [o for o in args.only if o != "lists"] + list_names
    bench = os.path.join(args.build, "bench")
    tools = os.path.join(args.build, "tools")

    work = tempfile.mkdtemp(prefix="korvel-bench-")
    env = dict(os.environ)
    env.setdefault("QT_QPA_PLATFORM", "offscreen")
    env["QT_LOGGING_RULES"] = "qt.qpa.*=false"
    # Every start reads and writes its own preferences, never the user's.
    for k in ("KORVEL_CONFIG", "KORVEL_NO_WEBENGINE"):
        env.pop(k, None)

    def home_env(name):
        h = os.path.join(work, name)
        os.makedirs(os.path.join(h, "runtime"), mode=0o700)
        e = dict(env, HOME=h, XDG_CONFIG_HOME=h + "/config", XDG_DATA_HOME=h + "/data",
                 XDG_CACHE_HOME=h + "/cache", XDG_RUNTIME_DIR=h + "/runtime")
        return e

    rows = []
    list_lines = []
    server = DevServer(os.path.join(tools, "korvel-devserver"), env)
    try:
        config = os.path.join(work, "korvel.json")
        with open(config, "w") as f:
            json.dump({"baseUrl": server.base, "openedAddressSocket": f"korvel-bench-{os.getpid()}"}, f)
        launch = os.path.join(bench, "bench_launch")
        bare = [os.path.join(bench, "bench_bare_window")]
        want = set(args.only)

        starts = {}
        for mode in ("login", "home"):
            if not want & {"start" if mode == "login" else "home", "memory"}:
                continue
            e = home_env(mode)
            subprocess.run([launch, "prepare-" + mode, "--config", config], env=e, check=True,
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            run_frame([launch, mode, "--config", config], e)  # the disk cache, not the figure
            run_frame(bare, e)
            starts[mode] = alternate(args.rounds, lambda: run_frame([launch, mode, "--config", config], e),
                                     lambda: run_frame(bare, e))

        def med(samples, i):
            return statistics.median(s[i] for s in samples)

        if "login" in starts and "start" in want:
            app, ref = starts["login"]
            rows.append(("cold start to the first painted login screen", med(app, 0), med(ref, 0), "ms",
                         "x", 1.5, "<=", med(app, 2) / med(ref, 2)))
        if "home" in starts and "home" in want:
            app, ref = starts["home"]
            rows.append(("logged-in start to home, every request ended", med(app, 0), med(ref, 0), "ms",
                         "x", 2.0, "<=", med(app, 2) / med(ref, 2)))
        if "memory" in want:
            for mode, title, goal in (("login", "peak memory at the login screen", 2.0),
                                      ("home", "peak memory at home", None)):
                if mode in starts:
                    app, ref = starts[mode]
                    rows.append((title, med(app, 1) / 1024, med(ref, 1) / 1024, "MiB", "x", goal, "<=", None))

        if "pipeline" in want:
            pb = os.path.join(bench, "bench_answer_pipeline")
            app, ref = alternate(max(3, args.rounds // 3), lambda: pipeline_ms(pb, "BM_AnswerPipeline", env),
                                 lambda: pipeline_ms(pb, "BM_BareQJsonDocument", env))
            # A speed: the reference's time over the app's (wall time; the CPU
            # time's ratio beside it).
            rows.append(("answer pipeline, 500-row feed page (speed)", med(app, 0), med(ref, 0), "ms", "speed",
                         0.8, ">=", med(ref, 1) / med(app, 1)))

        if "post" in want:
            post = os.path.join(bench, "bench_post")
            app, ref = alternate(max(3, args.rounds // 2),
                                 lambda: run_value([post, "app", server.base], env, "us"),
                                 lambda: run_value([post, "bare", server.base], env, "us"))
            rows.append(("POST round trip on loopback", statistics.median(app), statistics.median(ref), "us",
                         "x", 1.2, "<=", None))
        if "idle" in want:
            e = home_env("idle")
            seconds = str(args.idle_seconds)
            app, ref = alternate(max(3, args.rounds // 5),
                                 lambda: run_idle([os.path.join(bench, "bench_idle"), "countdown", seconds], e),
                                 lambda: run_idle([os.path.join(bench, "bench_bare_idle"), "countdown", seconds],
                                                  e))

            def idle(samples, key):
                return statistics.median(s[key] for s in samples)

            rows.append(("countdown page at rest: wakeups a second", idle(app, "process_wakeups_per_s"),
                         idle(ref, "process_wakeups_per_s"), "/s", "x", 1.5, "<=", None))
            rows.append(("countdown page at rest: CPU ms a second", idle(app, "cpu_ms_per_s"),
                         idle(ref, "cpu_ms_per_s"), "ms", "x", None, "<=", None))
            rows.append(("countdown page at rest: widgets painted a second", idle(app, "widget_paints_per_s"),
                         idle(ref, "widget_paints_per_s"), "/s", "x", None, "<=", None))
        if want & set(list_names):
            list_lines = list_figures(bench, home_env("lists"), want, sorted(args.sizes), args.list_rounds,
                                      args.limit)
    finally:
        server.stop()
        shutil.rmtree(work, ignore_errors=True)

    status = 0
    if rows:
        print(f"{'figure':<48} {'Korvel':>12} {'reference':>12} {'ratio':>8} {'cpu':>7}  goal (on the ratio)")
    for title, value, reference, unit, kind, goal, sense, cpu in rows:
        ratio = reference / value if kind == "speed" else value / reference
        if goal is None:
            verdict = ""
        else:
            met = ratio >= goal if sense == ">=" else ratio <= goal
            verdict = f"{sense} {goal:.2f}  {'met' if met else 'NOT MET'}"
        cpu_text = f"{cpu:>6.2f}x" if cpu is not None else " " * 7
        print(f"{title:<48} {value:>9.2f} {unit:<3}{reference:>9.2f} {unit:<3}{ratio:>7.2f}x {cpu_text}  {verdict}")
    if rows and list_lines:
        print()
    for line in list_lines:
        print(line)
    return status


if __name__ == "__main__":
    sys.exit(main())
