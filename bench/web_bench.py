#!/usr/bin/env python3
"""The WebAssembly build against the desktop one, side by side in one run:
rows for bench.py's table, or on their own:

  web_bench.py BUILD_DIR WEB_DIR [ROUNDS]

BUILD_DIR is a native Release build with cli_bench built; WEB_DIR the
WebAssembly build (scripts/web.sh build) with cli_bench and node_empty.

- montegura-cli json of the maximal character, timed inside the process:
  cli_bench runs the json command (catalogs, file, recomputation, JSON into
  memory) SAMPLES times in one process, natively and under node, ROUNDS
  rounds alternating; the medians of the round medians are compared, so
  node's start-up and the module's compile are not counted (budget 3x).
  V8 first runs a module's functions as baseline code and optimizes the
  busy ones while they run, over the first few dozen commands here: with
  201 samples the median is the optimized code's time. The first sample
  of each round, the one a single run of the tool makes, is shown beside.
- the same command as whole processes, montegura-cli against node
  montegura-cli.js, in processor time (user and system of all threads:
  wall time on this shared machine mostly measures the others), with
  node's start-up (node_empty, an empty program with the same link
  options) taken off: reported, not judged; it counts the module's compile
  and the first, baseline-compiled run, which a page pays once.
- the size of montegura-cli.wasm, the core with its libraries and the
  tool's few hundred lines (budget 1.5 MB before compression), and its
  gzip -9 size.
"""
import gzip
import os
import statistics
import subprocess
import sys
import tempfile

SAMPLES = 201
SIZE_BUDGET = 1_500_000


def run(command, **kw):
    p = subprocess.run(command, capture_output=True, text=True, **kw)
    if p.returncode != 0:
        sys.exit("web bench: %s failed:\n%s%s" % (" ".join(command), p.stdout, p.stderr))
    return p.stdout


def cli_times(command):
    """(median, min, first) ms of one cli_bench round."""
    for line in run(command).splitlines():
        f = line.split("\t")
        if f[:2] == ["cli", "json"]:
            return float(f[2]), float(f[3]), float(f[4])
    sys.exit("web bench: no timing from " + " ".join(command))


def cpu(command, cwd):
    """Processor time (user and system, all threads) of a whole run, in ms:
    on this shared machine wall time mostly measures the other processes."""
    p = subprocess.Popen(command, cwd=cwd, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    _, status, usage = os.wait4(p.pid, 0)
    if status != 0:
        sys.exit("web bench: %s failed" % " ".join(command))
    return (usage.ru_utime + usage.ru_stime) * 1000


def rows(build, web, rounds=3):
    native_bench = os.path.join(build, "cli_bench")
    web_bench = os.path.join(web, "cli_bench.js")
    for f in (native_bench, web_bench, os.path.join(web, "node_empty.js")):
        if not os.path.exists(f):
            return [("web: montegura-cli json", "n/a", "n/a", "n/a", "<= 3x", "not built: " + f)]
    out = []
    with tempfile.TemporaryDirectory(prefix="web-bench-") as folder:
        data = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data")
        run([native_bench, "write", data, folder])
        native, wasm = [], []
        for _ in range(rounds):
            native.append(cli_times([native_bench, "time", folder, str(SAMPLES)]))
            wasm.append(cli_times(["node", web_bench, "time", folder, str(SAMPLES)]))
        n = statistics.median(r[0] for r in native)
        w = statistics.median(r[0] for r in wasm)
        nf = statistics.median(r[2] for r in native)
        wf = statistics.median(r[2] for r in wasm)
        out.append(("web: montegura-cli json, maximal character, in the process", "%.2f ms median" % w,
                    "native %.2f ms; first run %.1f vs %.1f ms" % (n, wf, nf), "%.2fx" % (w / n), "<= 3x",
                    "met" if w / n <= 3 else "FAILED"))

        # Whole processes, alternating; node's own start-up taken off.
        args = ["json", os.path.join(folder, "maximal.rsp"), "--catalogs", folder]
        cli, empty, native_cli = [], [], []
        for _ in range(rounds * 3):
            native_cli.append(cpu([os.path.join(build, "montegura-cli")] + args, folder))
            cli.append(cpu(["node", os.path.join(web, "cli", "montegura-cli.js")] + args, folder))
            empty.append(cpu(["node", os.path.join(web, "node_empty.js")], folder))
        c, e, nc = statistics.median(cli), statistics.median(empty), statistics.median(native_cli)
        out.append(("web: montegura-cli json, whole process minus node start-up, cpu", "%.1f ms" % (c - e),
                    "native %.1f ms; node start-up %.1f ms" % (nc, e), "%.2fx" % ((c - e) / nc), "reported", "-"))

    wasm_file = os.path.join(web, "cli", "montegura-cli.wasm")
    size = os.path.getsize(wasm_file)
    packed = len(gzip.compress(open(wasm_file, "rb").read(), 9))
    out.append(("web: montegura-cli.wasm (core, libraries, tool)", "%s bytes" % format(size, ","),
                "gzip -9 %s bytes" % format(packed, ","), "%.2f of budget" % (size / SIZE_BUDGET), "<= 1.5 MB",
                "met" if size <= SIZE_BUDGET else "FAILED"))
    return out


if __name__ == "__main__":
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    table = rows(os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2]),
                 int(sys.argv[3]) if len(sys.argv) > 3 else 3)
    header = ("measure", "web", "baseline", "ratio", "budget", "verdict")
    widths = [max(len(str(r[i])) for r in table + [header]) for i in range(len(header))]
    for r in [header, tuple("-" * w for w in widths)] + table:
        print("| " + " | ".join(str(c).ljust(w) for c, w in zip(r, widths)) + " |")
    print("load average at the end: " + " ".join("%.2f" % x for x in os.getloadavg()))
    sys.exit(1 if any(r[5] == "FAILED" for r in table) else 0)
