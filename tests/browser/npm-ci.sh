#!/usr/bin/env bash
# playwright-core from npm into the build tree, at the lockfile's version
# (no browser is downloaded: the tests drive Debian's chromium).
#   npm-ci.sh DIR
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
dir=$1
mkdir -p "$dir"
if [[ -f "$dir/node_modules/playwright-core/package.json" ]] && cmp -s "$here/package-lock.json" "$dir/package-lock.json"; then
  exit 0
fi
cp "$here/package.json" "$here/package-lock.json" "$dir/"
cd "$dir"
PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund --ignore-scripts
