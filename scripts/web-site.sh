#!/usr/bin/env bash
# The browser edition's static site, in build-web/site/: the page (web/),
# its WebAssembly module (montegura-web, built by scripts/web.sh build into
# build-web/module/), the shipped catalogs with their effects (kouka.txt)
# and the ready wrestlers of data/templates with their list
# (templates/index.json). Called by scripts/web.sh:
#   bash scripts/web-site.sh site          puts the site together
#   bash scripts/web-site.sh serve [PORT]  serves it on 127.0.0.1
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
web="${MONTEGURA_WEB_BUILD:-$root/build-web}"
site="$web/site"
module="$web/module"

assemble() {
  rm -rf "$site.new"
  mkdir -p "$site.new"
  cp "$root"/web/{index.html,boot.js,app.js,style.css,sw.js,manifest.webmanifest,icon.svg} "$site.new/"
  cp "$module/montegura-web.js" "$module/montegura-web.wasm" "$site.new/"
  cp "$root"/data/{tokucho,ginou,waza}.tdb "$root"/data/kouka.txt "$site.new/"
  mkdir "$site.new/templates"
  cp "$root"/data/templates/*.rsp "$site.new/templates/"
  python3 -c 'import json, os, sys; print(json.dumps(sorted(n for n in os.listdir(sys.argv[1]) if n.lower().endswith(".rsp")), ensure_ascii=False))' \
    "$site.new/templates" >"$site.new/templates/index.json"
  # A new site gets a new cache name, so an installed copy updates.
  local version
  version=$(cd "$site.new" && cat index.html boot.js app.js style.css montegura-web.js montegura-web.wasm ./*.tdb kouka.txt templates/* | sha256sum | cut -c1-16)
  sed -i "s/__VERSION__/$version/" "$site.new/sw.js"
  rm -rf "$site"
  mv "$site.new" "$site"
  echo "web-site: $site ($(du -sk "$site" | cut -f1) KB, $(find "$site" -type f -exec cat {} + | gzip -9 | wc -c) bytes gzip-compressed)"
}

serve() {
  local port=${1:-8080}
  cd "$site"
  python3 -m http.server --bind 127.0.0.1 "$port" >/dev/null 2>&1 &
  # Not local: the trap runs when the script exits, outside this function.
  server_pid=$!
  trap 'kill "$server_pid" 2>/dev/null' EXIT INT TERM
  sleep 1
  echo "もんてぐら: http://127.0.0.1:$port/"
  if [[ -z "${DISPLAY:-}" ]] && command -v chromium >/dev/null; then
    local shot="$web/screenshot.png" profile
    profile=$(mktemp -d)
    chromium --headless --no-sandbox --disable-gpu --disable-quic --no-first-run --disable-background-networking \
      --disable-component-update --disable-sync --user-data-dir="$profile" --window-size=1280,900 \
      --virtual-time-budget=5000 --screenshot="$shot" "http://127.0.0.1:$port/" >/dev/null 2>&1 || true
    rm -rf "$profile"
    [[ -f "$shot" ]] && echo "screenshot: $shot"
  fi
  wait "$server_pid"
}

case "${1:-}" in
  site) assemble ;;
  serve) serve "${2:-8080}" ;;
  *) sed -n '2,/^set -euo/p' "$0" | sed '$d' | sed 's/^# \{0,1\}//' >&2; exit 2 ;;
esac
