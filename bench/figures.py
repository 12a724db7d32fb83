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
QJsonDocument::fromJson) and post (a form POST round trip on loopback beside a
bare QNetworkAccessManager POST).
"""
import argparse
import json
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
    ap.add_argument("--only", nargs="*", default=["start", "home", "memory", "pipeline", "post"])
    args = ap.parse_args()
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
    finally:
        server.stop()
        shutil.rmtree(work, ignore_errors=True)

    print(f"{'figure':<48} {'Korvel':>12} {'reference':>12} {'ratio':>8} {'cpu':>7}  goal (on the ratio)")
    status = 0
    for title, value, reference, unit, kind, goal, sense, cpu in rows:
        ratio = reference / value if kind == "speed" else value / reference
        if goal is None:
            verdict = ""
        else:
            met = ratio >= goal if sense == ">=" else ratio <= goal
            verdict = f"{sense} {goal:.2f}  {'met' if met else 'NOT MET'}"
        cpu_text = f"{cpu:>6.2f}x" if cpu is not None else " " * 7
        print(f"{title:<48} {value:>9.2f} {unit:<3}{reference:>9.2f} {unit:<3}{ratio:>7.2f}x {cpu_text}  {verdict}")
    return status


if __name__ == "__main__":
    sys.exit(main())
