# The browser edition's module in the WebAssembly build (scripts/web.sh):
# the page's editor (src/web) over this build's core, as an ES module for
# the page. scripts/web-site.sh puts it into the site with the page.
file(GLOB MONTEGURA_WEB_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/web/*.cpp)
add_executable(montegura-web ${MONTEGURA_WEB_SOURCES})
target_include_directories(montegura-web PRIVATE ${PROJECT_SOURCE_DIR}/src)
target_compile_options(montegura-web PRIVATE -Os)
target_link_libraries(montegura-web PRIVATE montegura_core nlohmann_json::nlohmann_json
  PkgConfig::LIBZIP pugixml::pugixml PNG::PNG ZLIB::ZLIB)
set_target_properties(montegura-web PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/module)
# No eval (the page's Content-Security-Policy allows WebAssembly alone);
# memory that grows with a large character; no file system: the page hands
# the module bytes; the page compiles the module itself, as soon as its
# head is read, and has it instantiated from that (instantiateWasm).
target_link_options(montegura-web PRIVATE -Os -lembind
  -sMODULARIZE=1 -sEXPORT_ES6=1 -sEXPORT_NAME=createMontegura -sENVIRONMENT=web,worker
  -sDYNAMIC_EXECUTION=0 -sALLOW_MEMORY_GROWTH=1 -sFILESYSTEM=0 -sINCOMING_MODULE_JS_API=[locateFile,wasmBinary,instantiateWasm]
  --no-entry)
