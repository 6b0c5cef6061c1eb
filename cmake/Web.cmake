# The WebAssembly build of the core with Debian's emscripten, configured by
# scripts/web.sh: the same sources as the desktop build, without the window,
# the print module and the picture helper. It makes the core, the
# command-line tool as a node program (cli/montegura-cli.js) and the core's
# tests, and finds the libraries scripts/web-libs.sh built from Debian's
# source packages under MONTEGURA_WEB_PREFIX.
set(MONTEGURA_BUILD_GUI OFF CACHE BOOL "Build the Qt window, the editor and its GUI tests" FORCE)
set(MONTEGURA_WEB_PREFIX "" CACHE PATH "Headers and static libraries built by scripts/web-libs.sh")
if(NOT IS_DIRECTORY "${MONTEGURA_WEB_PREFIX}/lib")
  message(FATAL_ERROR "MONTEGURA_WEB_PREFIX (${MONTEGURA_WEB_PREFIX}) holds no libraries: build with scripts/web.sh")
endif()
# emscripten's toolchain looks only inside its sysroot; the prefix is one more root.
list(APPEND CMAKE_FIND_ROOT_PATH ${MONTEGURA_WEB_PREFIX})

# emscripten's optimizer, run at link time, needs acorn from Debian's node
# modules; so a plain `cmake --build build-web` links as scripts/web.sh does.
set_property(GLOBAL PROPERTY RULE_LAUNCH_LINK "env NODE_PATH=/usr/share/nodejs")

# A broken invariant throws, and the tests catch what the core throws:
# emscripten leaves exceptions off unless asked.
add_compile_options(-fwasm-exceptions)
add_link_options(-fwasm-exceptions)

find_package(ZLIB REQUIRED)
find_package(PNG REQUIRED)
find_package(pugixml REQUIRED)
find_package(libzip REQUIRED CONFIG)
# The names the desktop build's find modules give.
add_library(PkgConfig::LIBZIP INTERFACE IMPORTED GLOBAL)
target_link_libraries(PkgConfig::LIBZIP INTERFACE libzip::zip)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED GLOBAL)
target_include_directories(nlohmann_json::nlohmann_json INTERFACE ${MONTEGURA_WEB_PREFIX}/include)

# A program run by node: it reads and writes the real file system through
# node (NODERAWFS), sees the process's environment, compiles its module
# synchronously (node's fetch cannot load a file path) and exits with
# main's status.
function(montegura_node_program target)
  target_link_options(${target} PRIVATE
    -sENVIRONMENT=node -sNODERAWFS=1 -sWASM_ASYNC_COMPILATION=0 -sALLOW_MEMORY_GROWTH=1 -sEXIT_RUNTIME=1
    "SHELL:--pre-js ${PROJECT_SOURCE_DIR}/cmake/web/node-env.js")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${PROJECT_SOURCE_DIR}/cmake/web/node-env.js)
endfunction()
