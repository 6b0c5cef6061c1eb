#!/usr/bin/env bash
# Makes src/core/model/Cp932Table.cpp again from the host's ICU (Debian:
# libicu-dev), asking its "windows-31j" converter one character at a time.
# Both builds of the core convert with that table and need no ICU.
#   bash scripts/cp932-table.sh            write the table
#   bash scripts/cp932-table.sh --check    exit 1 when the table differs from ICU's
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
table="$root/src/core/model/Cp932Table.cpp"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
g++ -std=c++20 -O1 -Wall -Wextra "$root/scripts/Cp932TableGenerator.cpp" -o "$work/generate" $(pkg-config --cflags --libs icu-uc)
"$work/generate" >"$work/Cp932Table.cpp"
if [[ "${1:-}" == "--check" ]]; then
  if ! cmp -s "$work/Cp932Table.cpp" "$table"; then
    echo "cp932 table: $table differs from what ICU gives now:" >&2
    diff "$table" "$work/Cp932Table.cpp" | head -20 >&2
    exit 1
  fi
  echo "cp932 table: matches ICU"
else
  cp "$work/Cp932Table.cpp" "$table"
  echo "cp932 table: wrote $table"
fi
