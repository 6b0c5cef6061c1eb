#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer and
# runs every test (the GUI tests run on Qt's offscreen platform; the browser
# edition's tests build the site and run it in headless Chromium).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/packages.sh"
"$root/scripts/deps.sh" "${BUILD_PACKAGES[@]}"
# The browser edition's tests: emscripten builds the site, npm brings
# playwright-core, and Debian's chromium runs the page headless.
"$root/scripts/deps.sh" emscripten nodejs npm chromium

build="$root/build-test"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Debug -DMONTEGURA_SANITIZE=ON >/dev/null
cmake --build "$build" -j"$(nproc)"
cd "$build"
ctest --output-on-failure -j"$(nproc)"
