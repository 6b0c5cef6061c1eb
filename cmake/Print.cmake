# The sheet on paper: the print module (Qt GUI only) shared by the window's
# print and PDF commands and by montegura-cli's pdf command. The command-line
# tool's other commands stay core-only and never start Qt.
if(NOT MONTEGURA_BUILD_GUI)
  return()
endif()
find_package(Qt6 6.4 REQUIRED COMPONENTS Gui PrintSupport)

add_library(montegura_print STATIC
  ${PROJECT_SOURCE_DIR}/src/print/SheetPrinter.cpp
  ${PROJECT_SOURCE_DIR}/src/print/SheetPrinter.h)
target_link_libraries(montegura_print PUBLIC montegura_core Qt6::Gui)
target_include_directories(montegura_print PUBLIC ${PROJECT_SOURCE_DIR}/src)

# The window prints through the desktop's print dialog.
target_link_libraries(montegura_app PUBLIC montegura_print Qt6::PrintSupport)

target_sources(montegura-cli PRIVATE ${PROJECT_SOURCE_DIR}/src/cli/PdfCommand.cpp)
target_link_libraries(montegura-cli PRIVATE montegura_print)
target_compile_definitions(montegura-cli PRIVATE MONTEGURA_CLI_PDF)

if(MONTEGURA_BUILD_TESTS)
  add_subdirectory(tests/print)
endif()
