# Debian 12 packages, sourced by the build scripts.
BUILD_PACKAGES=(g++ make cmake pkg-config libicu-dev libgtest-dev qt6-base-dev fonts-ipafont-gothic
  qt6-svg-dev libemf2svg-dev libwmf-dev nlohmann-json3-dev librsvg2-bin desktop-file-utils appstream shared-mime-info
  poppler-utils libzip-dev libpugixml-dev libpng-dev unzip
  python3-jsonschema qt6-translations-l10n strace)
# Only for starting the editor on a machine without a display.
HEADLESS_PACKAGES=(xvfb xauth imagemagick)
# Only for building the Debian package (dpkg-shlibdeps, and file for CPack).
PACKAGE_PACKAGES=(dpkg-dev file)
# Only for the libFuzzer targets (cmake -DMONTEGURA_FUZZ=ON with CC=clang CXX=clang++).
FUZZ_PACKAGES=(clang libclang-rt-14-dev)
# Only for the benchmarks (scripts/bench.sh): the core benchmark and the table.
BENCH_PACKAGES=(python3 libbenchmark-dev)
# Only for the WebAssembly side (scripts/web.sh, and the test run): Debian's
# emscripten with node, dpkg-source for apt-get source, GoogleTest's source.
WEB_PACKAGES=(emscripten nodejs dpkg-dev googletest nlohmann-json3-dev zlib1g-dev libpng-dev libzip-dev libpugixml-dev)
# Only for the browser edition's tests: playwright-core from npm drives
# Debian's chromium (no browser is downloaded). npm is a package of its own
# beside Debian's nodejs; a nodejs that brings npm (NodeSource's) conflicts
# with it, so it is asked for only where the command is missing.
BROWSER_TEST_PACKAGES=(chromium)
command -v npm >/dev/null 2>&1 || BROWSER_TEST_PACKAGES+=(npm)
