#!/usr/bin/env bash
# Runs a node program of the WebAssembly build, or skips (77) when it is not
# built.   node_program.sh NODE PROGRAM.js ARGS...
node=$1
program=$2
if [[ ! -f "$program" ]]; then
  echo "$program is not built: run bash scripts/web.sh build"
  exit 77
fi
shift 2
exec "$node" "$program" "$@"
