#!/usr/bin/env bash
# Makes data/templates/*.rsp again: the ready wrestlers of
# "テンプレートから新規作成...", built step by step through the editor's
# operations on the shipped catalogs (tools/MakeTemplates.cpp). Uses the
# test build tree when there is one.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build-test}
[[ -f $build/CMakeCache.txt ]] || cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Debug > /dev/null
cmake --build "$build" -j2 --target montegura-make-templates
rm -rf "$root/data/templates"
"$build/montegura-make-templates" "$root/data" "$root/data/templates"
