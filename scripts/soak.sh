#!/usr/bin/env bash
# Long random user session on the real window under AddressSanitizer and
# UndefinedBehaviorSanitizer (not part of the test run).
#   bash scripts/soak.sh [ACTIONS [SEED]]     default 100000 actions, seed from the clock
# A failure prints its seed and the shortest action sequence found.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/packages.sh"
"$root/scripts/deps.sh" "${BUILD_PACKAGES[@]}"

build="$root/build-test"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Debug -DMONTEGURA_SANITIZE=ON >/dev/null
cmake --build "$build" -j"$(nproc)" --target gui_tests

runtime=$(mktemp -d)
trap 'rm -rf "$runtime"' EXIT
export QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$runtime"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS="suppressions=$root/tests/lsan.supp"
export MONTEGURA_SOAK_ACTIONS="${1:-100000}"
[[ -n "${2:-}" ]] && export MONTEGURA_SOAK_SEED="$2"
cd "$build/tests/gui"
exec ./gui_tests --gtest_also_run_disabled_tests --gtest_filter=RandomSession.DISABLED_LongSession
