#!/usr/bin/env bash
# Builds the Debian package montegura_<version>_<arch>.deb: a Release build
# for the /usr prefix in build-package/, packaged by CPack. The library
# dependencies are computed from the binaries by dpkg-shlibdeps.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/packages.sh"
"$root/scripts/deps.sh" "${BUILD_PACKAGES[@]}" "${PACKAGE_PACKAGES[@]}"

build="$root/build-package"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
  -DMONTEGURA_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" -j"$(nproc)"
rm -f "$build"/montegura_*.deb
(cd "$build" && cpack -G DEB)

deb=$(ls "$build"/montegura_*.deb)
echo "Package: $deb"
dpkg-deb --field "$deb" Package Version Architecture Depends Recommends
