#!/usr/bin/env bash
# Benchmarks with budgets (not part of the test run): a Release build in
# build-bench/ and the WebAssembly build in build-web/, then one table of
# ratios, each measured side by side in the same run; then the browser
# edition's budgets (bench/browser-bench.mjs). Exits non-zero when a budget
# is not met.
#   bash scripts/bench.sh [RUNS]      start-up runs per side, default 15
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/packages.sh"
"$root/scripts/deps.sh" "${BUILD_PACKAGES[@]}" "${BENCH_PACKAGES[@]}"

build="$root/build-bench"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DMONTEGURA_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" -j"$(nproc)" --target startup_bench cascade_bench file_bench core_bench picture_bench \
  montegura-cli cli_bench
# The WebAssembly side (its rows: bench/web_bench.py).
"$root/scripts/deps.sh" "${WEB_PACKAGES[@]}"
bash "$root/scripts/web.sh" build >/dev/null
cmake --build "$root/build-web" -j"$(nproc)" --target cli_bench node_empty >/dev/null
status=0
python3 "$root/bench/bench.py" "$build" "${1:-15}" "$root/build-web" || status=$?

# The browser edition: its site's budgets in headless Chromium (the site
# was built by web.sh build above), its Open row on the maximal character
# of the shipped catalogs, the desktop editor's start-up timed beside.
"$root/scripts/deps.sh" "${BROWSER_TEST_PACKAGES[@]}"
bash "$root/tests/browser/npm-ci.sh" "$build/browser-node" >/dev/null
"$build/cli_bench" shipped "$root/data" "$build/maximal-shipped.rsp" >/dev/null
node "$root/bench/browser-bench.mjs" "$root/build-web/site" "$build/browser-node" "$build/maximal-shipped.rsp" "${1:-15}" "$build" \
  || status=$?
exit $status
