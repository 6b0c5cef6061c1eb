#!/usr/bin/env python3
"""Runs the window benchmarks and prints one table of ratios.

Every ratio is measured side by side in the same run: the start-up probes
alternate editor and bare window, so machine noise hits both alike.
Usage: bench.py BUILD_DIR [RUNS [WEB_DIR]]   (WEB_DIR: the WebAssembly build's rows)
"""
import os
import statistics
import subprocess
import json
import sys
import tempfile
import time

build = os.path.abspath(sys.argv[1])
runs = int(sys.argv[2]) if len(sys.argv) > 2 else 15
web = os.path.abspath(sys.argv[3]) if len(sys.argv) > 3 else None
env = dict(os.environ, QT_QPA_PLATFORM="offscreen", XDG_RUNTIME_DIR=tempfile.mkdtemp())
startup = os.path.join(build, "bench", "startup_bench")
cascade = os.path.join(build, "bench", "cascade_bench")
filebench = os.path.join(build, "bench", "file_bench")
corebench = os.path.join(build, "core_bench")
picturebench = os.path.join(build, "bench", "picture_bench")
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

out = subprocess.run([filebench], capture_output=True, text=True, env=env)
if out.returncode != 0:
    sys.exit("file benchmark failed:\n" + out.stdout + out.stderr)
exports = []
for line in out.stdout.splitlines():
    f = line.split("\t")
    if f[0] == "file" and f[1] in ("read", "write"):
        core, raw = float(f[2]), float(f[3])
        row(f"file {f[1]} vs raw (maximal character)", f"{core:.3f} ms", f"{raw:.3f} ms", core / raw, 2)
    if f[0] == "export":
        exports.append(f)


def catalog_rows():
    """Catalog load against getline, from core_bench (google-benchmark)."""
    if not os.path.exists(corebench):
        rows.append(("catalog load vs getline", "n/a", "n/a", "n/a", "<= 2x", "not built: libbenchmark-dev missing"))
        return
    out = subprocess.run([corebench, "--benchmark_filter=Large", "--benchmark_format=json"], capture_output=True,
                         text=True, env=env)
    if out.returncode != 0:
        sys.exit("core benchmark failed:\n" + out.stderr)
    times = {}
    for b in json.loads(out.stdout)["benchmarks"]:
        if b.get("run_type", "iteration") != "iteration":
            continue
        name, _, arg = b["name"].partition("/")
        scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[b.get("time_unit", "ns")]
        kind = "load" if "Load" in name else "getline" if "Getline" in name else None
        if kind and arg.isdigit():
            times[(kind, int(arg))] = b["real_time"] * scale
    sizes = sorted(n for k, n in times if k == "load" and ("getline", n) in times)
    if not sizes:
        rows.append(("catalog load vs getline", "n/a", "n/a", "n/a", "<= 2x", "no Load/Getline rows in core_bench"))
        return
    for n in sizes:
        load, getline = times[("load", n)], times[("getline", n)]
        row(f"catalog load {n:,} rows vs getline", f"{load:.2f} ms", f"{getline:.2f} ms", load / getline, 2)
    if len(sizes) >= 2:
        small, large = sizes[0], sizes[-1]
        growth = times[("load", large)] / times[("load", small)]
        floor = times[("getline", large)] / times[("getline", small)]
        # Linear: loading grows no faster than reading the lines does.
        rows.append((f"catalog growth {small:,} -> {large:,} rows", f"{growth:.1f}x", f"getline {floor:.1f}x",
                     f"{growth / floor:.2f}x", "<= 1.5x (linear)", "met" if growth / floor <= 1.5 else "FAILED"))


catalog_rows()

out = subprocess.run([cascade], capture_output=True, text=True, env=env, cwd=build)
if out.returncode != 0:
    sys.exit("cascade benchmark failed:\n" + out.stdout + out.stderr)
# The Open rows again in the main thread's processor time, which a loaded
# machine inflates far less than wall time: shown beside, not judged.
cpu = subprocess.run([cascade], capture_output=True, text=True, cwd=build,
                     env=dict(env, CASCADE_CLOCK="cpu", CASCADE_ONLY="open"))
cpu_median = {}
for line in cpu.stdout.splitlines():
    if line.startswith("cascade\t"):
        cpu_median[line.split("\t")[1]] = float(line.split("\t")[2])
for line in out.stdout.splitlines():
    if not line.startswith("cascade\t"):
        continue
    _, name, median, p90, n = line.split("\t")
    median, p90 = float(median), float(p90)
    spread = f"p90 {p90:.2f} ms, n={n}" + (f", cpu {cpu_median[name]:.2f} ms" if name in cpu_median else "")
    # Qt's own chooser until the user answers it, and the repaint that
    # follows a command, are shown beside our part but not judged.
    if "chooser's part" in name or "repaint after" in name or "stand-in" in name:
        rows.append((f"cascade: {name}", f"{median:.2f} ms median", spread, "", "reported", "-"))
        continue
    rows.append((f"cascade: {name}", f"{median:.2f} ms median", spread, f"{median / 8:.2f} of budget",
                 "<= 8 ms median", "met" if median <= 8 else "FAILED"))

# An export runs on one command of the user: the same half frame.
for _, name, median, size, n in exports:
    median = float(median)
    rows.append((f"export: {name}", f"{median:.2f} ms median", f"{int(size):,} bytes, n={n}", f"{median / 8:.2f} of budget",
                 "<= 8 ms median", "met" if median <= 8 else "FAILED"))

# A portrait load through the helper process against decoding in-process.
out = subprocess.run([picturebench, "50"], capture_output=True, text=True, env=env)
if out.returncode != 0:
    sys.exit("picture benchmark failed:\n" + out.stdout + out.stderr)
for line in out.stdout.splitlines():
    if not line.startswith("picture\t"):
        continue
    _, kind, helper, inside, n = line.split("\t")
    added = float(helper) - float(inside)
    rows.append((f"picture load through the helper: {kind}", f"{float(helper):.1f} ms median",
                 f"in-process {float(inside):.1f} ms, n={n}", f"+{added:.1f} ms", "<= 100 ms added",
                 "met" if added <= 100 else "FAILED"))

# The WebAssembly build beside this one (bench/web_bench.py).
if web:
    sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
    import web_bench

    rows.extend(web_bench.rows(build, web))

header = ("measure", "editor", "baseline", "ratio", "budget", "verdict")
widths = [max(len(str(r[i])) for r in rows + [header]) for i in range(len(header))]
for r in [header, tuple("-" * w for w in widths)] + rows:
    print("| " + " | ".join(str(c).ljust(w) for c, w in zip(r, widths)) + " |")
print(f"\nstart-up: median of {runs} alternating runs each, window {size[0]}x{size[1]}, offscreen")
print("load average at the end: " + " ".join(f"{x:.2f}" for x in os.getloadavg()) + f" on {os.cpu_count()} processors")
sys.exit(1 if any(r[5] == "FAILED" for r in rows) else 0)
