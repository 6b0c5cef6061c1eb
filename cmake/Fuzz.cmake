# Fuzz targets for the character-file reader, the catalog loader and the
# picture decoders (one per picture kind, and the helper's reply that the
# editor reads).
#
# Their seed corpus (fuzz/corpus/<target>/) always replays as an ordinary
# test, built with the normal compiler through a small replay main. With
# -DMONTEGURA_FUZZ=ON and clang (CXX=clang++) the libFuzzer executables
# are built as well: ./fuzz_character_file fuzz/corpus/character_file
#
# Inputs that crash, hang or exhaust a picture decoder are kept in
# fuzz/regressions/picture_<kind>/; they cannot replay in-process, so the
# picture tests run them through the helper program and expect a clean
# error.
option(MONTEGURA_FUZZ "Build the libFuzzer targets (needs clang)" OFF)
if(EMSCRIPTEN)
  return()  # the WebAssembly build replays no corpus
endif()

if(MONTEGURA_FUZZ AND NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  message(FATAL_ERROR "MONTEGURA_FUZZ needs clang: configure with CXX=clang++")
endif()
set(_fuzz_env
  "ASAN_OPTIONS=detect_leaks=1:abort_on_error=1;UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1")

set(MONTEGURA_FUZZ_TARGETS character_file:CharacterFileFuzz catalog:CatalogFuzz)
foreach(entry IN LISTS MONTEGURA_FUZZ_TARGETS)
  string(REPLACE ":" ";" parts "${entry}")
  list(GET parts 0 name)
  list(GET parts 1 source)
  if(MONTEGURA_BUILD_TESTS)
    add_executable(fuzz_replay_${name} fuzz/${source}.cpp fuzz/ReplayMain.cpp)
    target_link_libraries(fuzz_replay_${name} PRIVATE montegura_core)
    add_test(NAME fuzz_corpus_${name}
             COMMAND fuzz_replay_${name} ${PROJECT_SOURCE_DIR}/fuzz/corpus/${name})
    set_tests_properties(fuzz_corpus_${name} PROPERTIES ENVIRONMENT "${_fuzz_env}")
  endif()
  if(MONTEGURA_FUZZ)
    # The core's sources are compiled into each target so that they carry
    # the coverage instrumentation libFuzzer steers by.
    add_executable(fuzz_${name} fuzz/${source}.cpp ${MONTEGURA_CORE_SOURCES})
    target_include_directories(fuzz_${name} PRIVATE ${PROJECT_SOURCE_DIR}/src/core)
    target_compile_options(fuzz_${name} PRIVATE -fsanitize=fuzzer,address,undefined)
    target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer,address,undefined)
    target_link_libraries(fuzz_${name} PRIVATE nlohmann_json::nlohmann_json PkgConfig::LIBZIP pugixml::pugixml PNG::PNG)
  endif()
endforeach()

if(NOT TARGET montegura_picture)
  return()
endif()
# One target per picture kind, named by its extension; and the reply.
set(MONTEGURA_PICTURE_FUZZ_KINDS bmp ico png jpeg gif emf wmf)
foreach(kind IN LISTS MONTEGURA_PICTURE_FUZZ_KINDS)
  set(name picture_${kind})
  if(MONTEGURA_BUILD_TESTS)
    add_executable(fuzz_replay_${name} fuzz/PictureFuzz.cpp fuzz/ReplayMain.cpp)
    target_link_libraries(fuzz_replay_${name} PRIVATE montegura_picture)
    target_compile_definitions(fuzz_replay_${name} PRIVATE MONTEGURA_PICTURE_KIND="${kind}")
    add_test(NAME fuzz_corpus_${name}
             COMMAND fuzz_replay_${name} ${PROJECT_SOURCE_DIR}/fuzz/corpus/${name})
    set_tests_properties(fuzz_corpus_${name} PROPERTIES ENVIRONMENT
      "${_fuzz_env};LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/lsan.supp")
  endif()
  if(MONTEGURA_FUZZ)
    # The decoders' sources carry the instrumentation; the C libraries and
    # Qt under them are Debian's, uninstrumented.
    add_executable(fuzz_${name} fuzz/PictureFuzz.cpp ${MONTEGURA_PICTURE_SOURCES}
                   ${PROJECT_SOURCE_DIR}/src/picture/PictureReply.cpp)
    target_include_directories(fuzz_${name} PRIVATE ${PROJECT_SOURCE_DIR}/src ${EMF2SVG_INCLUDE_DIR})
    target_compile_definitions(fuzz_${name} PRIVATE MONTEGURA_PICTURE_KIND="${kind}")
    target_compile_options(fuzz_${name} PRIVATE -fsanitize=fuzzer,address,undefined)
    target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer,address,undefined)
    target_link_libraries(fuzz_${name} PRIVATE Qt6::Gui Qt6::Svg PkgConfig::LIBWMF ${EMF2SVG_LIBRARY})
  endif()
endforeach()

if(MONTEGURA_BUILD_TESTS)
  add_executable(fuzz_replay_picture_reply fuzz/PictureReplyFuzz.cpp fuzz/ReplayMain.cpp)
  target_link_libraries(fuzz_replay_picture_reply PRIVATE montegura_picture_reply)
  add_test(NAME fuzz_corpus_picture_reply
           COMMAND fuzz_replay_picture_reply ${PROJECT_SOURCE_DIR}/fuzz/corpus/picture_reply)
  set_tests_properties(fuzz_corpus_picture_reply PROPERTIES ENVIRONMENT "${_fuzz_env}")
endif()
if(MONTEGURA_FUZZ)
  add_executable(fuzz_picture_reply fuzz/PictureReplyFuzz.cpp ${PROJECT_SOURCE_DIR}/src/picture/PictureReply.cpp)
  target_include_directories(fuzz_picture_reply PRIVATE ${PROJECT_SOURCE_DIR}/src)
  target_compile_options(fuzz_picture_reply PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_options(fuzz_picture_reply PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_libraries(fuzz_picture_reply PRIVATE Qt6::Gui)
endif()
