#!/usr/bin/env bash
# Makes the manual's screenshots again from the real window: builds the
# shots program and runs it offscreen; it builds the manual's first wrestler
# step by step and saves each picture into data/manual/.
#   bash scripts/manual-shots.sh [BUILD_DIR]   default: build-test
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build-test}
if [[ ! -f $build/CMakeCache.txt ]]; then
  cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Debug -DMONTEGURA_SANITIZE=ON >/dev/null
fi
cmake --build "$build" -j"$(nproc)" --target manual_shots
# Private settings and runtime folders: the shots never touch the user's
# recent files.
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
XDG_RUNTIME_DIR=$tmp XDG_CONFIG_HOME=$tmp/config HOME=$tmp QT_QPA_PLATFORM=offscreen \
  ASAN_OPTIONS=detect_leaks=0 "$build/manual/manual_shots" "$root/data/manual"
