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
install(TARGETS montegura-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

if(TARGET core_tests)
  target_link_libraries(core_tests PRIVATE montegura_cli_lib nlohmann_json::nlohmann_json)
  add_test(NAME cli_help COMMAND montegura-cli --help)
  add_test(NAME cli_usage_error COMMAND montegura-cli show)
  set_tests_properties(cli_usage_error PROPERTIES WILL_FAIL TRUE)
endif()
if(TARGET gui_tests)
  target_link_libraries(gui_tests PRIVATE montegura_cli_lib)
endif()
