# Fuzz targets for the character-file reader and the catalog loader.
#
# Their seed corpus (fuzz/corpus/<target>/) always replays as an ordinary
# test, built with the normal compiler through a small replay main. With
# -DMONTEGURA_FUZZ=ON and clang (CXX=clang++) the libFuzzer executables
# are built as well: ./fuzz_character_file fuzz/corpus/character_file
option(MONTEGURA_FUZZ "Build the libFuzzer targets (needs clang)" OFF)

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
    set_tests_properties(fuzz_corpus_${name} PROPERTIES ENVIRONMENT
      "ASAN_OPTIONS=detect_leaks=1:abort_on_error=1;UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1")
  endif()
  if(MONTEGURA_FUZZ)
    if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
      message(FATAL_ERROR "MONTEGURA_FUZZ needs clang: configure with CXX=clang++")
    endif()
    # The core's sources are compiled into each target so that they carry
    # the coverage instrumentation libFuzzer steers by.
    add_executable(fuzz_${name} fuzz/${source}.cpp ${MONTEGURA_CORE_SOURCES})
    target_include_directories(fuzz_${name} PRIVATE ${PROJECT_SOURCE_DIR}/src/core)
    target_compile_options(fuzz_${name} PRIVATE -fsanitize=fuzzer,address,undefined)
    target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer,address,undefined)
    target_link_libraries(fuzz_${name} PRIVATE ICU::uc)
  endif()
endforeach()
