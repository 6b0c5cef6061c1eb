#!/usr/bin/env bash
# Checks the installed desktop integration: the desktop entry and the
# AppStream metainfo pass their validators, the names that tie the files
# together agree, and the MIME database built from our type maps *.rsp.
# Usage: check_desktop_files.sh PREFIX
set -uo pipefail
prefix=$1
failed=0
problem() { echo "FAIL: $*" >&2; failed=1; }

for tool in desktop-file-validate appstreamcli update-mime-database; do
  command -v "$tool" >/dev/null || { echo "FAIL: $tool is not installed (see scripts/packages.sh)" >&2; exit 1; }
done

desktop=$prefix/share/applications/montegura.desktop
metainfo=$prefix/share/metainfo/io.github.montegura.montegura.metainfo.xml
mime=$prefix/share/mime/packages/montegura.xml

desktop-file-validate "$desktop" || problem "desktop-file-validate $desktop"
appstreamcli validate --no-net "$metainfo" || problem "appstreamcli validate $metainfo"

key() { sed -n "s/^$1=//p" "$desktop" | head -n 1; }
[[ $(key Name) == Montegura ]] || problem "English name: $(key Name)"
[[ $(key 'Name\[ja\]') == もんてぐら ]] || problem "Japanese name: $(key 'Name\[ja\]')"

program=$(key Exec | cut -d ' ' -f 1)
[[ -x $prefix/bin/$program ]] || problem "Exec names $program, which is not installed in bin/"
[[ $(key Exec) == *%[fFuU]* ]] || problem "Exec passes no file, so opening a character file starts an empty editor"

icon=$(key Icon)
[[ -f $prefix/share/icons/hicolor/scalable/apps/$icon.svg ]] || problem "Icon=$icon has no installed icon"

mime_type=$(grep -o '<mime-type type="[^"]*"' "$mime" | sed 's/.*type="//; s/"$//')
[[ $(key MimeType) == "$mime_type;" ]] || problem "MimeType=$(key MimeType) does not name the installed type $mime_type"
grep -q "<mediatype>$mime_type</mediatype>" "$metainfo" || problem "metainfo does not provide $mime_type"

launchable=$(sed -n 's/.*<launchable type="desktop-id">\([^<]*\)<.*/\1/p' "$metainfo")
[[ $launchable == "$(basename "$desktop")" ]] || problem "metainfo launches $launchable, the entry is $(basename "$desktop")"

# Build a MIME database from our package alone, in a scratch folder.
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/mime/packages"
cp "$mime" "$scratch/mime/packages/"
if ! XDG_DATA_HOME=$scratch XDG_DATA_DIRS=$scratch update-mime-database "$scratch/mime" 2>"$scratch/err" || [[ -s $scratch/err ]]; then
  problem "update-mime-database: $(cat "$scratch/err")"
fi
grep -qxF "50:$mime_type:*.rsp" "$scratch/mime/globs2" || problem "*.rsp does not map to $mime_type"

exit $failed
