#!/usr/bin/env bash
# Checks an install prefix: every shipped file is where the desktop looks for
# it, nothing stray landed beside them, and each PNG icon has the size its
# folder names.
# Usage: check_tree.sh PREFIX HAS_CLI(0|1)
set -uo pipefail
prefix=$1
has_cli=$2
failed=0
problem() { echo "FAIL: $*" >&2; failed=1; }

programs=(bin/montegura bin/montegura-picture)
[[ $has_cli == 1 ]] && programs+=(bin/montegura-cli)
hicolor=share/icons/hicolor
expected=(
  "${programs[@]}"
  share/montegura/tokucho.tdb share/montegura/ginou.tdb share/montegura/waza.tdb share/montegura/kouka.txt
  share/montegura/manual.html
  share/applications/montegura.desktop
  share/mime/packages/montegura.xml
  share/metainfo/io.github.montegura.montegura.metainfo.xml
  $hicolor/32x32/apps/montegura.png $hicolor/48x48/apps/montegura.png
  $hicolor/128x128/apps/montegura.png $hicolor/scalable/apps/montegura.svg
)

for f in "${expected[@]}"; do
  [[ -f $prefix/$f ]] || problem "missing $f"
done
for f in "${programs[@]}"; do
  [[ -x $prefix/$f ]] || problem "not executable: $f"
done

# A stray install (a test program, a header, a static library) would end up
# in the package. The data folder may grow; everything else is listed.
declare -A listed=()
for f in "${expected[@]}"; do listed[$f]=1; done
while IFS= read -r path; do
  rel=${path#"$prefix"/}
  [[ $rel == share/montegura/* ]] && continue
  # A table, not `printf | grep -q`: grep stops at the first match and,
  # under pipefail, printf's broken pipe turned a match into a miss.
  [[ -n ${listed[$rel]:-} ]] || problem "unexpected file $rel"
done < <(find "$prefix" \( -type f -o -type l \))

# Width and height from the PNG header (IHDR, big-endian at offset 16).
for size in 32 48 128; do
  png=$prefix/$hicolor/${size}x${size}/apps/montegura.png
  [[ -f $png ]] || continue
  read -r -a b < <(od -An -tu1 -j16 -N8 "$png")
  w=$(( (b[0] << 24) | (b[1] << 16) | (b[2] << 8) | b[3] ))
  h=$(( (b[4] << 24) | (b[5] << 16) | (b[6] << 8) | b[7] ))
  [[ $(head -c 8 "$png" | od -An -tx1 | tr -d ' \n') == 89504e470d0a1a0a ]] || problem "$png is not a PNG"
  [[ $w == "$size" && $h == "$size" ]] || problem "$png is ${w}x${h}, expected ${size}x${size}"
done

exit $failed
