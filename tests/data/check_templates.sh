#!/usr/bin/env bash
# The template files in data/templates are byte for byte what the template
# maker writes from the shipped catalogs: nobody edited them by hand, and a
# change to the rules or catalogs that changes them shows here.
set -euo pipefail
tool=$1 data=$2
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
"$tool" "$data" "$out" > /dev/null
diff -r "$data/templates" "$out"
[[ $(ls "$out" | wc -l) -ge 6 ]]
