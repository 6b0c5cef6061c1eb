#!/usr/bin/env bash
# The WebAssembly side: the core built with Debian's emscripten from the same
# sources as the desktop build, in build-web/.
#   bash scripts/web.sh build
#     the libraries from Debian's source packages (built once, kept in
#     build-web/deps/), the core, cli/montegura-cli.js (run it with node:
#     the same commands and output as montegura-cli, without pdf) and the
#     core's tests as node programs (tests/*.js; the test run starts them),
#     and the browser edition's static site in build-web/site/ (the page
#     of web/, its module montegura-web.js/.wasm and the catalogs)
#   bash scripts/web.sh serve [PORT]
#     serves build-web/site/ on 127.0.0.1 (default 8080) and prints its
#     address; without a display it also saves a screenshot from headless
#     Chromium and prints its path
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

# The browser edition's static site (scripts/web-site.sh): the page of
# web/, the module built by web_core (cmake/Site.cmake) and the catalogs.
web_site() { bash "$root/scripts/web-site.sh" site; }

# The steps of `build`, in order.
build_steps=(web_packages web_libs web_core web_site)

case "${1:-}" in
  build)
    mkdir -p "$web"
    for step in "${build_steps[@]}"; do
      timed "$step" "$step"
    done
    ;;
  serve)
    exec bash "$root/scripts/web-site.sh" serve "${2:-8080}"
    ;;
  *)
    usage
    exit 2
    ;;
esac
