#!/usr/bin/env python3
"""Runs the window benchmarks and prints one table of ratios.

Every ratio is measured side by side in the same run: the start-up probes
alternate editor and bare window, so machine noise hits both alike.
Usage: bench.py BUILD_DIR [RUNS]
"""
import os
import statistics
import subprocess
import sys
import tempfile
import time

build = os.path.abspath(sys.argv[1])
runs = int(sys.argv[2]) if len(sys.argv) > 2 else 15
env = dict(os.environ, QT_QPA_PLATFORM="offscreen", XDG_RUNTIME_DIR=tempfile.mkdtemp())
startup = os.path.join(build, "bench", "startup_bench")
cascade = os.path.join(build, "bench", "cascade_bench")
# The editor finds the shipped catalogs in its current folder.
data = os.path.join(build, "data")


def probe(args):
    """Seconds from spawn to the first painted window, and peak RSS in KiB."""
    start = time.perf_counter()
    p = subprocess.Popen([startup] + args, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, env=env,
                         cwd=data)
    line = p.stdout.readline().decode()
    shown = time.perf_counter() - start
    _, status, usage = os.wait4(p.pid, 0)
    p.stdout.close()
    if not line.startswith("shown") or status != 0:
        sys.exit(f"start-up probe {args} failed: {line!r}, status {status}")
    return shown, usage.ru_maxrss, line.split()[1:3]


rows = []  # (measure, subject, baseline, ratio text, budget, verdict)


def row(name, subject, baseline, ratio, budget):
    ok = ratio <= budget
    rows.append((name, subject, baseline, f"{ratio:.2f}x", f"<= {budget:g}x", "met" if ok else "FAILED"))


# Start-up: the editor first to learn its window size, then alternate.
_, _, size = probe(["editor"])
editor_t, editor_m, bare_t, bare_m = [], [], [], []
for _ in range(runs):
    t, m, _ = probe(["editor"])
    editor_t.append(t)
    editor_m.append(m)
    t, m, _ = probe(["bare"] + size)
    bare_t.append(t)
    bare_m.append(m)
et, bt = statistics.median(editor_t), statistics.median(bare_t)
em, bm = statistics.median(editor_m), statistics.median(bare_m)
row("start-up to first shown window", f"{et * 1000:.0f} ms", f"{bt * 1000:.0f} ms", et / bt, 1.25)
row("start-up peak memory", f"{em / 1024:.1f} MiB", f"{bm / 1024:.1f} MiB", em / bm, 1.3)

rows.append(("file read/write vs raw", "n/a", "n/a", "n/a", "<= 2x", "pending: character file reader/writer"))
rows.append(("catalog load 10,000 rows vs getline", "n/a", "n/a", "n/a", "<= 2x", "pending: core catalog benchmark"))
rows.append(("catalog load 100,000 rows vs getline", "n/a", "n/a", "n/a", "<= 2x, linear", "pending: core catalog benchmark"))

out = subprocess.run([cascade], capture_output=True, text=True, env=env, cwd=build)
if out.returncode != 0:
    sys.exit("cascade benchmark failed:\n" + out.stdout + out.stderr)
for line in out.stdout.splitlines():
    if not line.startswith("cascade\t"):
        continue
    _, name, median, p90, n = line.split("\t")
    median, p90 = float(median), float(p90)
    rows.append((f"cascade: {name}", f"{median:.2f} ms median", f"p90 {p90:.2f} ms, n={n}", f"{median / 8:.2f} of budget",
                 "<= 8 ms median", "met" if median <= 8 else "FAILED"))
rows.append(("cascade: Open", "n/a", "n/a", "n/a", "<= 8 ms median", "pending: character file reader"))

header = ("measure", "editor", "baseline", "ratio", "budget", "verdict")
widths = [max(len(str(r[i])) for r in rows + [header]) for i in range(len(header))]
for r in [header, tuple("-" * w for w in widths)] + rows:
    print("| " + " | ".join(str(c).ljust(w) for c, w in zip(r, widths)) + " |")
print(f"\nstart-up: median of {runs} alternating runs each, window {size[0]}x{size[1]}, offscreen")
sys.exit(1 if any(r[5] == "FAILED" for r in rows) else 0)
