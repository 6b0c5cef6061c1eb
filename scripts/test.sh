#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer,
# builds the WebAssembly side (scripts/web.sh build; its libraries are kept
# between runs) and runs every test: the GUI tests on Qt's offscreen
# platform, the core's tests under node, the WebAssembly montegura-cli
# against the desktop one, and the browser edition's site (built by
# scripts/web.sh build too) in headless Chromium.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/packages.sh"
"$root/scripts/deps.sh" "${BUILD_PACKAGES[@]}" "${WEB_PACKAGES[@]}" "${BROWSER_TEST_PACKAGES[@]}"

build="$root/build-test"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Debug -DMONTEGURA_SANITIZE=ON \
  -DMONTEGURA_WEB_DIR="$root/build-web" >/dev/null
cmake --build "$build" -j"$(nproc)"
start=$SECONDS
bash "$root/scripts/web.sh" build
echo "test: the WebAssembly side built in $((SECONDS - start)) s"
cd "$build"
ctest --output-on-failure -j"$(nproc)"
