#!/usr/bin/env python3
"""Kills a scripted editing session with SIGKILL at random moments and checks
what 復元 brings back.

Each round starts the GUI test binary's typing probe (an editor typing into
the background notes at random pauses, logging every keystroke), kills it
after a random time, then starts the restoring probe. The restored notes
must hold at least every keystroke made two seconds before the kill.

    python3 scripts/recovery-kill-test.py [BUILD_DIR] [ROUNDS]

Not part of the test run: a round takes a few seconds.
"""
import os
import random
import signal
import subprocess
import sys
import tempfile
import threading
import time

build = sys.argv[1] if len(sys.argv) > 1 else "build-test"
rounds = int(sys.argv[2]) if len(sys.argv) > 2 else 100
binary = os.path.join(build, "tests", "gui", "gui_tests")
base_env = dict(os.environ, QT_QPA_PLATFORM="offscreen",
                ASAN_OPTIONS="detect_leaks=0", XDG_RUNTIME_DIR=tempfile.mkdtemp())


def probe(name, env, **kw):
    return subprocess.Popen([binary, "--gtest_also_run_disabled_tests",
                             "--gtest_filter=RecoveryProbe.DISABLED_" + name],
                            env=env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                            text=True, **kw)


def run_round(rng):
    folder = tempfile.mkdtemp(prefix="recovery-kill-")
    env = dict(base_env, MONTEGURA_PROBE_RECOVERY=folder)
    edits = []  # (count, monotonic ns)
    typing = probe("TypeUntilKilled", env)

    def read():
        for line in typing.stdout:
            if line.startswith("EDIT "):
                _, n, t = line.split()
                edits.append((int(n), int(t)))

    reader = threading.Thread(target=read)
    reader.start()
    # Wait for typing to begin, then kill at a random moment.
    while not edits and typing.poll() is None:
        time.sleep(0.01)
    time.sleep(rng.uniform(0.0, 6.0))
    kill_time = time.monotonic_ns()
    typing.send_signal(signal.SIGKILL)
    typing.wait()
    reader.join()

    restore = probe("RestoreAndCount", env)
    out, _ = restore.communicate()
    restored = [l for l in out.splitlines() if l.startswith("RESTORED ")]
    subprocess.run(["rm", "-rf", folder])
    if not restored:
        return None, "the restoring probe printed nothing"
    _, offered, count = restored[0].split()
    count = int(count)
    due = max([n for n, t in edits if t <= kill_time - 2_000_000_000], default=0)
    last = edits[-1][0] if edits else 0
    # How long before the kill the restored state stopped being current.
    later = [t for n, t in edits if n == count + 1]
    age_ms = (kill_time - later[0]) / 1e6 if later and count < last else 0.0
    ok = due <= count <= last + 1
    return ok, f"typed {last}, due {due}, restored {count} (offered {offered}), age {age_ms:.0f} ms"


def main():
    rng = random.Random(int(os.environ.get("SEED", "17")))
    failures, ages = 0, []
    for i in range(rounds):
        ok, text = run_round(rng)
        if ok is None or not ok:
            failures += 1
        if ok:
            ages.append(float(text.rsplit("age ", 1)[1].split()[0]))
        print(f"round {i + 1}: {'ok' if ok else 'FAILED'}: {text}", flush=True)
    ages.sort()
    if ages:
        print(f"{rounds} rounds, {failures} failed; age of the restored state: "
              f"median {ages[len(ages) // 2]:.0f} ms, max {ages[-1]:.0f} ms")
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
