# The Qt window layer: the platform controls, the main window, its panels and
# dialogs. src/window is its include root; every folder under it belongs to
# it. main.cpp sits at the top of src/window, outside every folder, and
# makes the editor.
find_package(Qt6 6.4 REQUIRED COMPONENTS Widgets)
set(CMAKE_AUTOMOC ON)
set(CMAKE_AUTORCC ON)

set(MONTEGURA_APP_FOLDERS platform dialogs app panels)
set(MONTEGURA_APP_SOURCES)
foreach(folder IN LISTS MONTEGURA_APP_FOLDERS)
  file(GLOB _sources CONFIGURE_DEPENDS
    ${PROJECT_SOURCE_DIR}/src/window/${folder}/*.cpp ${PROJECT_SOURCE_DIR}/src/window/${folder}/*.h)
  list(APPEND MONTEGURA_APP_SOURCES ${_sources})
endforeach()

add_library(montegura_app STATIC ${MONTEGURA_APP_SOURCES})
target_link_libraries(montegura_app PUBLIC montegura_core Qt6::Widgets)
target_include_directories(montegura_app PUBLIC ${PROJECT_SOURCE_DIR}/src/window)

# Within the window the folders stand in layers: platform below dialogs,
# both below app, and app below panels (which define TForm1's handlers).
# A lower folder that includes a higher one stops the configure.
set(_window_upward
  "platform:dialogs|app|panels"
  "dialogs:app|panels"
  "app:panels")
foreach(_rule IN LISTS _window_upward)
  string(REPLACE ":" ";" _parts "${_rule}")
  list(GET _parts 0 _lower)
  list(GET _parts 1 _higher)
  file(GLOB _lower_sources ${PROJECT_SOURCE_DIR}/src/window/${_lower}/*)
  foreach(_f IN LISTS _lower_sources)
    file(STRINGS ${_f} _upward REGEX "#include[ \t]+[\"<](${_higher})/")
    if(_upward)
      message(FATAL_ERROR "${_f} includes a folder above it: ${_upward}")
    endif()
  endforeach()
endforeach()
target_compile_definitions(montegura_app PRIVATE
  MONTEGURA_DATA_INSTALL_DIR="${MONTEGURA_DATA_INSTALL_DIR}"
  MONTEGURA_BIN_INSTALL_DIR="${CMAKE_INSTALL_FULL_BINDIR}")

if(EXISTS ${PROJECT_SOURCE_DIR}/src/window/main.cpp)
  add_executable(montegura ${PROJECT_SOURCE_DIR}/src/window/main.cpp)
  target_link_libraries(montegura PRIVATE montegura_app)
  # The editor decodes pictures through the helper beside it.
  add_dependencies(montegura montegura-picture)
  install(TARGETS montegura RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()

include(${CMAKE_CURRENT_LIST_DIR}/Picture.cmake)
