#!/usr/bin/env bash
# The C and C++ libraries the core uses, built to WebAssembly with Debian's
# emscripten from Debian's own source packages, at the versions the desktop
# build links (zlib, libpng, libzip, pugixml; nlohmann-json is header-only
# and its installed headers are copied). Emscripten's "ports" are not used:
# they download from the internet.
#
#   bash scripts/web-libs.sh PREFIX
#
# Installs headers and static libraries under PREFIX (include/, lib/,
# lib/cmake/) and keeps the unpacked sources and build trees beside it
# (PREFIX/../src, PREFIX/../build). A library whose stamp in
# PREFIX/stamps names the same source version and recipe is not built
# again, so a second run takes a moment and needs no network.
set -euo pipefail
shopt -s inherit_errexit
prefix=${1:?usage: web-libs.sh PREFIX}
mkdir -p "$prefix"
prefix=$(cd "$prefix" && pwd)
work=$(dirname "$prefix")
src="$work/src"
build="$work/build"
stamps="$prefix/stamps"
mkdir -p "$src" "$build" "$stamps" "$prefix/include" "$prefix/lib"

# Raise when a recipe below changes, so cached builds are made again.
recipe=1
# Size matters more than speed for what the browser downloads.
export CFLAGS="-Os"
export CXXFLAGS="-Os"
jobs=${WEB_JOBS:-$(nproc)}
((jobs > 2)) && jobs=2
export NODE_PATH=/usr/share/nodejs

log() { echo "web-libs: $*"; }

# The source package and version of an installed binary package.
source_of() { dpkg-query -W -f='${source:Package} ${source:Version}\n' "$1"; }

# Debian's source lines: a deb-src twin of every line of this release's
# archive in /etc/apt/sources.list*, added once.
ensure_deb_src() {
  if apt-cache showsrc zlib >/dev/null 2>&1; then return; fi
  if [[ $(id -u) -ne 0 ]]; then
    echo "web-libs: apt has no deb-src lines; as root, add them for this release's archive and run apt-get update" >&2
    exit 1
  fi
  log "adding deb-src lines for the Debian archive"
  . /etc/os-release
  python3 - "$VERSION_CODENAME" <<'EOF'
import glob, re, sys
codename = sys.argv[1]
ours = lambda suite: suite == codename or suite.startswith(codename + "-")
stanzas, lines = [], []
for path in glob.glob("/etc/apt/sources.list.d/*.sources"):
    if "montegura-deb-src" in path:
        continue
    for stanza in re.split(r"\n\s*\n", open(path).read()):
        fields = {}
        for line in stanza.splitlines():
            m = re.match(r"([A-Za-z-]+):\s*(.*)", line)
            if m:
                fields[m.group(1).lower()] = m.group(2)
        if "deb" not in fields.get("types", "").split() or fields.get("enabled", "yes") == "no":
            continue
        if not any(ours(s) for s in fields.get("suites", "").split()):
            continue
        stanzas.append(re.sub(r"(?im)^Types:.*$", "Types: deb-src", stanza.strip()))
for path in ["/etc/apt/sources.list"] + glob.glob("/etc/apt/sources.list.d/*.list"):
    try:
        text = open(path).read()
    except OSError:
        continue
    for line in text.splitlines():
        m = re.match(r"\s*deb\s+((?:\[[^\]]*\]\s+)?\S+)\s+(\S+)(.*)", line)
        if m and ours(m.group(2)):
            lines.append(f"deb-src {m.group(1)} {m.group(2)}{m.group(3)}")
if not stanzas and not lines:
    sys.exit("web-libs: no line of the Debian archive found in /etc/apt/sources.list*")
if stanzas:
    open("/etc/apt/sources.list.d/montegura-deb-src.sources", "w").write("\n\n".join(stanzas) + "\n")
if lines:
    open("/etc/apt/sources.list.d/montegura-deb-src.list", "w").write("\n".join(lines) + "\n")
EOF
  apt-get update -q
}

# Unpacks the source of the binary package $1 into $src and prints its
# folder: the installed version, or when the archive no longer has that
# one, the newest it can deliver (a version listed in the index may still
# be missing from the pool).
fetch_source() {
  local package version dir v
  read -r package version < <(source_of "$1")
  ensure_deb_src >&2
  rm -rf "$src/$package" && mkdir -p "$src/$package"
  for v in "$version" $(apt-cache showsrc --only-source "$package" | awk '/^Version:/ {print $2}' | sort -rV); do
    [[ "$v" != "$version" ]] && log "source $package $version is not in the archive; trying $v" >&2
    if (cd "$src/$package" && apt-get source -q --only-source "$package=$v" >&2); then
      dir=$(find "$src/$package" -mindepth 1 -maxdepth 1 -type d | head -1)
      if [[ -n "$dir" ]]; then
        echo "$package $v" >"$src/$package.version"
        echo "$dir"
        return
      fi
    fi
  done
  echo "web-libs: no source of $package could be fetched" >&2
  exit 1
}

# A stamp's first line: the version the desktop build links, the recipe
# and the flags; a change in any builds the library again. The second line
# says which source was built.
stamp_line() { echo "desktop $(source_of "$1") recipe $recipe $CFLAGS"; }
fresh() { [[ -f "$stamps/$1" && "$(head -1 "$stamps/$1")" == "$(stamp_line "$2")" ]]; }
stamp() {
  local package
  read -r package _ < <(source_of "$2")
  { stamp_line "$2"; echo "built from $(cat "$src/$package.version" 2>/dev/null || echo "the installed headers")"; } \
    >"$stamps/$1"
}

timed() {
  local name=$1 start=$SECONDS
  shift
  "$@"
  log "$name built in $((SECONDS - start)) s"
}

# Compiles SOURCE_DIR/NAME.c for each NAME into OUT_DIR/NAME.o, $jobs at a
# time.   compile_c SOURCE_DIR OUT_DIR "FLAGS" NAME...
compile_c() {
  local dir=$1 out=$2 flags=$3
  shift 3
  printf '%s\n' "$@" | xargs -P "$jobs" -I{} sh -c "emcc $CFLAGS $flags -c '$dir/{}.c' -o '$out/{}.o'"
}

build_zlib() {
  local dir out=$build/zlib
  dir=$(fetch_source zlib1g-dev)
  rm -rf "$out" && mkdir -p "$out"
  local names=(adler32 compress crc32 deflate gzclose gzlib gzread gzwrite infback inffast inflate inftrees trees
               uncompr zutil)
  compile_c "$dir" "$out" "-DHAVE_UNISTD_H" "${names[@]}"
  local objs=("${names[@]/#/$out/}")
  rm -f "$prefix/lib/libz.a"
  emar rcs "$prefix/lib/libz.a" "${objs[@]/%/.o}"
  cp "$dir/zlib.h" "$dir/zconf.h" "$prefix/include/"
}

build_libpng() {
  local dir out=$build/libpng
  dir=$(fetch_source libpng-dev)
  rm -rf "$out" && mkdir -p "$out"
  # The configuration a default build generates, as Debian's configure does.
  cp "$dir/scripts/pnglibconf.h.prebuilt" "$out/pnglibconf.h"
  local names=(png pngerror pngget pngmem pngpread pngread pngrio pngrtran pngrutil pngset pngtrans pngwio pngwrite
               pngwtran pngwutil)
  compile_c "$dir" "$out" "-I$out -I$prefix/include" "${names[@]}"
  local objs=("${names[@]/#/$out/}")
  rm -f "$prefix/lib/libpng16.a" "$prefix/lib/libpng.a"
  emar rcs "$prefix/lib/libpng16.a" "${objs[@]/%/.o}"
  ln -sf libpng16.a "$prefix/lib/libpng.a"
  cp "$dir/png.h" "$dir/pngconf.h" "$out/pnglibconf.h" "$prefix/include/"
}

# CMake projects, configured for emscripten and installed into $prefix.
cmake_project() {
  local dir=$1 out=$2
  shift 2
  rm -rf "$out"
  emcmake cmake -S "$dir" -B "$out" -DCMAKE_BUILD_TYPE=MinSizeRel -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF "$@" >"$out.log" 2>&1 ||
    { cat "$out.log" >&2; exit 1; }
  cmake --build "$out" -j"$jobs" >>"$out.log" 2>&1 || { tail -40 "$out.log" >&2; exit 1; }
  cmake --install "$out" >>"$out.log" 2>&1 || { tail -40 "$out.log" >&2; exit 1; }
}

build_pugixml() {
  local dir
  dir=$(fetch_source libpugixml-dev)
  cmake_project "$dir" "$build/pugixml" -DPUGIXML_BUILD_TESTS=OFF
}

# sizeof of C types as wasm32 has them, measured by running a probe
# under node: CMake's check_type_size cannot read emscripten's output and
# measures 9 for every type.
wasm_sizeof() {
  local probe=$build/sizeof
  mkdir -p "$probe"
  printf '#include <stdio.h>\n#include <sys/types.h>\nint main(void) { printf("%%d\\n", (int)sizeof(%s)); return 0; }\n' \
    "$1" >"$probe/probe.c"
  emcc -sENVIRONMENT=node -sWASM_ASYNC_COMPILATION=0 "$probe/probe.c" -o "$probe/probe.js"
  node "$probe/probe.js"
}

build_libzip() {
  local dir off_t size_t
  dir=$(fetch_source libzip-dev)
  off_t=$(wasm_sizeof off_t)
  size_t=$(wasm_sizeof size_t)
  # Only deflate: the core writes zips and never encrypts.
  cmake_project "$dir" "$build/libzip" -DENABLE_COMMONCRYPTO=OFF -DENABLE_GNUTLS=OFF -DENABLE_MBEDTLS=OFF \
    -DENABLE_OPENSSL=OFF -DENABLE_WINDOWS_CRYPTO=OFF -DENABLE_BZIP2=OFF -DENABLE_LZMA=OFF -DENABLE_ZSTD=OFF \
    -DBUILD_TOOLS=OFF -DBUILD_REGRESS=OFF -DBUILD_EXAMPLES=OFF -DBUILD_DOC=OFF \
    -DZLIB_INCLUDE_DIR="$prefix/include" -DZLIB_LIBRARY="$prefix/lib/libz.a" \
    -DHAVE_SIZEOF_OFF_T=TRUE -DSIZEOF_OFF_T="$off_t" -DHAVE_SIZEOF_SIZE_T=TRUE -DSIZEOF_SIZE_T="$size_t"
  check_libzip_types
}

# libzip sizes its offsets from off_t and size_t: wasm32 has a 64-bit off_t
# and a 32-bit size_t, and a wrong size would cut zip offsets.
check_libzip_types() {
  local conf=$build/libzip/config.h zipconf=$prefix/include/zipconf.h
  grep -q '#define SIZEOF_OFF_T 8' "$conf" && grep -q '#define SIZEOF_SIZE_T 4' "$conf" ||
    { echo "web-libs: libzip took off_t/size_t other than 8/4 for wasm32:" >&2; grep SIZEOF "$conf" >&2; exit 1; }
  grep -q 'typedef uint64_t zip_uint64_t' "$zipconf" ||
    { echo "web-libs: libzip's zip_uint64_t is not 64 bits" >&2; exit 1; }
}

# Header-only: the installed headers of the version the desktop build uses.
copy_nlohmann() {
  rm -rf "$prefix/include/nlohmann"
  cp -r /usr/include/nlohmann "$prefix/include/"
}

# name, the installed package whose source it is, the step that builds it
for lib in "zlib zlib1g-dev build_zlib" "libpng libpng-dev build_libpng" "pugixml libpugixml-dev build_pugixml" \
           "libzip libzip-dev build_libzip" "nlohmann nlohmann-json3-dev copy_nlohmann"; do
  read -r name package step <<<"$lib"
  if ! fresh "$name" "$package"; then
    timed "$name" "$step"
    stamp "$name" "$package"
  fi
done
