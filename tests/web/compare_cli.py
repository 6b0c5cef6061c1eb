#!/usr/bin/env python3
"""Runs the desktop montegura-cli and the WebAssembly one (under node) with
the same arguments and says where they differ.

  compare_cli.py NATIVE WEB_JS [options] -- ARGS...

Each side runs in the same empty folder, one after the other (so catalogs
are found beside each program, unless --catalogs-in-cwd copies some into
the folder), and must give the same exit status, standard error and
standard output. A file
written with -o (a name relative to that folder) is compared too: a zip by
its entries, names and bytes in order, as time stamps differ; anything else
byte for byte. "@fifo" in ARGS stands for a named pipe without a writer.

  --zip-stdout        the standard output is a zip: compare its entries
  --each FILE...      run once per file, FILE standing for "@file" in ARGS
  --catalogs-in-cwd D copy D's three catalogs into both folders first
  --help-line TEXT    the --help outputs differ only in the line holding
                      TEXT (the pdf command, which only the desktop has)
  --web-refuses-pdf   the WebAssembly side alone: pdf is refused with
                      status 2 and a message, and writes nothing

Exit status 0 when the two agree, 1 when not, 77 (skipped) when the
WebAssembly side is not built.
"""
import io
import os
import shutil
import subprocess
import sys
import tempfile
import zipfile

TIMEOUT = 60


def usage():
    sys.exit(__doc__)


def parse(argv):
    if len(argv) < 3 or "--" not in argv:
        usage()
    split = argv.index("--")
    native, web = argv[1], argv[2]
    opts, args = argv[3:split], argv[split + 1:]
    o = {"zip_stdout": False, "each": [], "catalogs": None, "help_line": None, "refuses_pdf": False}
    i = 0
    while i < len(opts):
        if opts[i] == "--zip-stdout":
            o["zip_stdout"] = True
        elif opts[i] == "--each":
            while i + 1 < len(opts) and not opts[i + 1].startswith("--"):
                o["each"].append(opts[i + 1])
                i += 1
        elif opts[i] == "--catalogs-in-cwd":
            o["catalogs"] = opts[i + 1]
            i += 1
        elif opts[i] == "--help-line":
            o["help_line"] = opts[i + 1]
            i += 1
        elif opts[i] == "--web-refuses-pdf":
            o["refuses_pdf"] = True
        else:
            usage()
        i += 1
    return native, web, o, args


def run(command, cwd):
    try:
        p = subprocess.run(command, cwd=cwd, capture_output=True, timeout=TIMEOUT)
    except subprocess.TimeoutExpired:
        return {"status": "timed out after %d s" % TIMEOUT, "out": b"", "err": b""}
    return {"status": p.returncode, "out": p.stdout, "err": p.stderr}


def zip_entries(data, what):
    try:
        with zipfile.ZipFile(io.BytesIO(data)) as z:
            if z.testzip() is not None:
                return "%s: a damaged entry" % what
            return [(i.filename, z.read(i.filename)) for i in z.infolist()]
    except zipfile.BadZipFile as e:
        return "%s: not a zip (%s)" % (what, e)


def first_difference(a, b):
    """Where two byte strings part, with the lines there."""
    n = next((k for k in range(min(len(a), len(b))) if a[k] != b[k]), min(len(a), len(b)))
    line = a.count(b"\n", 0, n) + 1
    start = a.rfind(b"\n", 0, n) + 1
    show = lambda s: s[start:s.find(b"\n", n) if s.find(b"\n", n) >= 0 else len(s)][:300]
    return "byte %d (line %d), %d vs %d bytes\n    desktop: %r\n    web:     %r" % (
        n, line, len(a), len(b), show(a), show(b))


def compare_output(what, a, b, as_zip):
    if as_zip:
        ea, eb = zip_entries(a, "desktop " + what), zip_entries(b, "web " + what)
        if isinstance(ea, str) or isinstance(eb, str):
            return [x for x in (ea, eb) if isinstance(x, str)]
        if [n for n, _ in ea] != [n for n, _ in eb]:
            return ["%s: zip entries differ: %s vs %s" % (what, [n for n, _ in ea], [n for n, _ in eb])]
        return ["%s: zip entry %s differs at %s" % (what, name, first_difference(x, y))
                for (name, x), (_, y) in zip(ea, eb) if x != y]
    return [] if a == b else ["%s differs at %s" % (what, first_difference(a, b))]


def without_line(text, marker):
    return b"\n".join(l for l in text.split(b"\n") if marker.encode() not in l)


def compare(native, web, o, args, scratch):
    # Both run in the same (emptied) folder one after the other, so a path
    # a message gives through the current folder is the same.
    cwd = os.path.join(scratch, "cwd")
    sides = {}
    for side, program in (("desktop", [native]), ("web", ["node", web])):
        os.makedirs(cwd)
        if o["catalogs"]:
            for name in ("tokucho.tdb", "ginou.tdb", "waza.tdb"):
                shutil.copy(os.path.join(o["catalogs"], name), cwd)
        result = run(program + args, cwd)
        os.rename(cwd, os.path.join(scratch, side))
        sides[side] = (result, os.path.join(scratch, side))
    (a, cwd_a), (b, cwd_b) = sides["desktop"], sides["web"]
    problems = []
    if a["status"] != b["status"]:
        problems.append("exit status %s (desktop) vs %s (web)" % (a["status"], b["status"]))
    problems += compare_output("standard error", a["err"], b["err"], False)
    out_a, out_b = a["out"], b["out"]
    if o["help_line"]:
        out_a, out_b = without_line(out_a, o["help_line"]), without_line(out_b, o["help_line"])
        if o["help_line"].encode() not in b["out"]:
            problems.append("the web --help has no line with %r" % o["help_line"])
    problems += compare_output("standard output", out_a, out_b, o["zip_stdout"])
    if "-o" in args:
        name = args[args.index("-o") + 1]
        fa, fb = os.path.join(cwd_a, name), os.path.join(cwd_b, name)
        if os.path.exists(fa) != os.path.exists(fb):
            problems.append("-o %s written by %s only" % (name, "the desktop" if os.path.exists(fa) else "the web"))
        elif os.path.exists(fa):
            problems += compare_output("-o " + name, open(fa, "rb").read(), open(fb, "rb").read(),
                                       name.endswith(".zip"))
    return problems


def refuses_pdf(web, args, scratch):
    r = run(["node", web] + args, scratch)
    problems = []
    if r["status"] != 2:
        problems.append("exit status %s, not 2" % r["status"])
    if b"pdf is not available in this build" not in r["err"] or r["err"].count(b"\n") != 1:
        problems.append("standard error is not the one line saying pdf is not available: %r" % r["err"])
    if r["out"]:
        problems.append("standard output is not empty")
    if "-o" in args and os.path.exists(os.path.join(scratch, args[args.index("-o") + 1])):
        problems.append("a file was written")
    return problems


def main():
    native, web, o, args = parse(sys.argv)
    if not os.path.exists(web):
        print("%s is not built: run bash scripts/web.sh build" % web)
        return 77
    failed = 0
    for each in o["each"] or [None]:
        actual = [each if a == "@file" else a for a in args]
        with tempfile.TemporaryDirectory(prefix="compare-cli-") as scratch:
            if "@fifo" in actual:
                fifo = os.path.join(scratch, "pipe.rsp")
                os.mkfifo(fifo)
                actual = [fifo if a == "@fifo" else a for a in actual]
            problems = refuses_pdf(web, actual, scratch) if o["refuses_pdf"] else compare(native, web, o, actual,
                                                                                          scratch)
        shown = "montegura-cli " + " ".join(actual)
        if problems:
            failed += 1
            print("DIFFERENT: " + shown)
            for p in problems:
                print("  " + p)
        else:
            print("same: " + shown)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
