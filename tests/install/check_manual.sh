#!/usr/bin/env bash
# Checks the manual where the editor opens it: manual.html is Shift-JIS as
# its meta line says, and every picture and local page it links to lies
# beside it as a real file (PNG pictures with a PNG header).
# Usage: check_manual.sh [--all-used] FOLDER...
#   --all-used  also fail on a picture in FOLDER/manual that no page shows
set -uo pipefail
all_used=0
if [[ ${1:-} == --all-used ]]; then all_used=1; shift; fi
failed=0
problem() { echo "FAIL: $*" >&2; failed=1; }

for dir in "$@"; do
  page=$dir/manual.html
  if [[ ! -f $page ]]; then problem "missing $page"; continue; fi
  text=$(iconv -f CP932 -t UTF-8 "$page" 2>/dev/null) || { problem "$page is not Shift-JIS"; continue; }
  grep -qi '<meta charset="Shift_JIS">' <<<"$text" || problem "$page does not declare Shift_JIS"
  mapfile -t links < <(grep -oE '(src|href)="[^"#][^"]*"' <<<"$text" | sed -E 's/^(src|href)="//; s/"$//' |
                       grep -vE '^[a-z]+:' | sort -u)
  images=0
  for link in "${links[@]}"; do
    file=$dir/$link
    if [[ ! -s $file ]]; then problem "$page links to $link, which is not in $dir"; continue; fi
    if [[ $link == *.png ]]; then
      images=$((images + 1))
      [[ $(head -c 8 "$file" | od -An -tx1 | tr -d ' \n') == 89504e470d0a1a0a ]] || problem "$file is not a PNG"
    fi
  done
  (( images > 0 )) || problem "$page shows no picture"
  if (( all_used )); then
    declare -A shown=()
    for link in "${links[@]}"; do shown[$link]=1; done
    for png in "$dir"/manual/*.png; do
      [[ -e $png ]] || continue
      [[ -n ${shown[manual/$(basename "$png")]:-} ]] || problem "$png is shown by no page"
    done
    unset shown
  fi
done
exit $failed
