# montegura-cli: a headless tool over the core (no Qt) for batch use.

add_library(montegura_cli_lib STATIC
  ${PROJECT_SOURCE_DIR}/src/cli/Cli.cpp
  ${PROJECT_SOURCE_DIR}/src/cli/CatalogsCommand.cpp
  ${PROJECT_SOURCE_DIR}/src/cli/CheckCommand.cpp)
target_link_libraries(montegura_cli_lib PUBLIC montegura_core PRIVATE nlohmann_json::nlohmann_json)
target_include_directories(montegura_cli_lib PUBLIC ${PROJECT_SOURCE_DIR}/src)
target_compile_definitions(montegura_cli_lib PRIVATE MONTEGURA_DATA_INSTALL_DIR="${MONTEGURA_DATA_INSTALL_DIR}")

add_executable(montegura-cli ${PROJECT_SOURCE_DIR}/src/cli/main.cpp)
target_link_libraries(montegura-cli PRIVATE montegura_cli_lib)
if(EMSCRIPTEN)
  # cli/montegura-cli.js with its .wasm, run by node; the catalogs and
  # their effects file go to cli/data/, the program's data folder where the
  # search finds them.
  montegura_node_program(montegura-cli)
  set_target_properties(montegura-cli PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/cli)
  foreach(f IN LISTS MONTEGURA_DATA_PRESENT)
    if(f MATCHES "^data/[^/]+\\.(tdb|txt)$")
      configure_file(${PROJECT_SOURCE_DIR}/${f} ${PROJECT_BINARY_DIR}/cli/${f} COPYONLY)
    endif()
  endforeach()
endif()
install(TARGETS montegura-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# The json command timed inside the process, natively and as a node program
# (scripts/bench.sh); node_empty is node's start-up alone.
add_executable(cli_bench EXCLUDE_FROM_ALL ${PROJECT_SOURCE_DIR}/bench/CliBench.cpp
               ${PROJECT_SOURCE_DIR}/bench/MaximalCharacter.cpp)
target_link_libraries(cli_bench PRIVATE montegura_cli_lib)
if(EMSCRIPTEN)
  montegura_node_program(cli_bench)
  add_executable(node_empty EXCLUDE_FROM_ALL ${PROJECT_SOURCE_DIR}/bench/NodeEmpty.cpp)
  montegura_node_program(node_empty)
endif()

if(TARGET core_tests)
  target_link_libraries(core_tests PRIVATE montegura_cli_lib nlohmann_json::nlohmann_json)
  add_test(NAME cli_help COMMAND montegura-cli --help)
  add_test(NAME cli_usage_error COMMAND montegura-cli show)
  set_tests_properties(cli_usage_error PROPERTIES WILL_FAIL TRUE)
endif()
if(TARGET gui_tests)
  target_link_libraries(gui_tests PRIVATE montegura_cli_lib)
endif()

# montegura-cli json against its documented JSON Schema.
find_program(MONTEGURA_PYTHON3 python3)
if(TARGET core_tests AND MONTEGURA_PYTHON3)
  add_test(NAME cli_json_schema
    COMMAND ${MONTEGURA_PYTHON3} ${PROJECT_SOURCE_DIR}/tests/schema/validate_json.py $<TARGET_FILE:montegura-cli>
            ${PROJECT_SOURCE_DIR}/tests/fixtures/catalog ${PROJECT_SOURCE_DIR}/docs/character.schema.json
            ${PROJECT_SOURCE_DIR}/tests/fixtures/io/new.rsp ${PROJECT_SOURCE_DIR}/tests/fixtures/io/full.rsp)
  set_tests_properties(cli_json_schema PROPERTIES SKIP_RETURN_CODE 77 LABELS core)
endif()
