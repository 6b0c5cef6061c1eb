#!/usr/bin/env bash
# The WebAssembly side: the core built with Debian's emscripten from the same
# sources as the desktop build, in build-web/.
#   bash scripts/web.sh build
#     the libraries from Debian's source packages (built once, kept in
#     build-web/deps/), the core, cli/montegura-cli.js (run it with node:
#     the same commands and output as montegura-cli, without pdf) and the
#     core's tests as node programs (tests/*.js; the test run starts them).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/packages.sh"

web="${MONTEGURA_WEB_BUILD:-$root/build-web}"
prefix="$web/deps/prefix"
# emscripten's optimizer needs acorn from Debian's node modules.
export NODE_PATH=/usr/share/nodejs
jobs=$(nproc)
((jobs > 2)) && jobs=2

usage() {
  sed -n '2,/^set -euo/p' "$0" | sed '$d' | sed 's/^# \{0,1\}//' >&2
}

timed() {
  local what=$1 start=$SECONDS
  shift
  "$@"
  echo "web: $what in $((SECONDS - start)) s"
}

web_packages() { "$root/scripts/deps.sh" "${WEB_PACKAGES[@]}"; }

web_libs() { bash "$root/scripts/web-libs.sh" "$prefix"; }

# The core, the command-line tool and the tests (cmake/Web.cmake).
web_core() {
  emcmake cmake -S "$root" -B "$web" -DCMAKE_BUILD_TYPE=Release -DMONTEGURA_WEB_PREFIX="$prefix" \
    -DCMAKE_INSTALL_PREFIX=/usr/local >"$web/configure.log" 2>&1 || { cat "$web/configure.log" >&2; exit 1; }
  cmake --build "$web" -j"$jobs"
}

# The steps of `build`, in order; a later part of the WebAssembly side (the
# browser's page in build-web/site/) adds its step here, and a command of
# its own (such as serving that page) a case below.
build_steps=(web_packages web_libs web_core)

case "${1:-}" in
  build)
    mkdir -p "$web"
    for step in "${build_steps[@]}"; do
      timed "$step" "$step"
    done
    ;;
  *)
    usage
    exit 2
    ;;
esac
