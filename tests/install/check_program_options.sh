#!/usr/bin/env bash
# Runs the installed editor with --help and --version where no display
# exists: each must print its UTF-8 text and exit 0 without opening a window
# (a window would need the display and abort). A failed write is an error.
# Usage: check_program_options.sh PREFIX VERSION
set -uo pipefail
prefix=$1
version=$2
exe=$prefix/bin/montegura
failed=0
problem() { echo "FAIL: $*" >&2; failed=1; }

no_display() { env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb "$@"; }

# argument | a line the output must hold (grep -x pattern)
cases=(
  "--version|もんてぐら (montegura) ${version//./\\.}"
  "-v|もんてぐら (montegura) ${version//./\\.}"
  "--help|  -v, --version  show the version and exit"
  "-h|使い方: montegura \[オプション\]"
  "-platform offscreen --help|Usage: montegura \[OPTION\]"
)
for c in "${cases[@]}"; do
  args=${c%%|*}
  want=${c#*|}
  # shellcheck disable=SC2086  # the arguments are split on purpose
  out=$(no_display "$exe" $args 2>&1)
  rc=$?
  [[ $rc == 0 ]] || problem "montegura $args exited $rc: $out"
  grep -qx -- "$want" <<<"$out" || problem "montegura $args: no line '$want' in: $out"
  iconv -f UTF-8 -t UTF-8 <<<"$out" >/dev/null 2>&1 || problem "montegura $args: output is not UTF-8"
done

if no_display "$exe" --help >/dev/full 2>/dev/null; then
  problem "montegura --help reported success writing to a full device"
fi

# The picture helper beside the installed editor decodes a picture with no
# display at all and replies with the raster.
helper=$prefix/bin/montegura-picture
fixture=$(dirname "$0")/../fixtures/portrait/picture.png
header=$(env -u DISPLAY -u WAYLAND_DISPLAY "$helper" "$fixture" 2>/dev/null | head -n 1)
[[ $header == "MONTEGURA-PICTURE 1 RASTER 193 217" ]] || problem "montegura-picture replied '$header'"

exit $failed
