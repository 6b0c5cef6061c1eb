# Pictures for the portrait are decoded outside the editor's process: the
# helper program montegura-picture, installed beside the editor, decodes one
# file per run and writes the raster back. The decoders (Qt's image readers,
# libemf2svg with QtSvg, libwmf; Debian: libemf2svg-dev, libwmf-dev) are a
# library of their own that the helper, the fuzz targets and the tests link;
# the editor links only the reply format.
find_package(Qt6 6.4 REQUIRED COMPONENTS Gui Svg)
find_package(PkgConfig REQUIRED)
pkg_check_modules(LIBWMF REQUIRED IMPORTED_TARGET libwmf)
find_path(EMF2SVG_INCLUDE_DIR emf2svg.h REQUIRED)
find_library(EMF2SVG_LIBRARY emf2svg REQUIRED)

set(_picture ${PROJECT_SOURCE_DIR}/src/picture)
add_library(montegura_picture_reply STATIC ${_picture}/PictureReply.cpp ${_picture}/PictureReply.h)
target_link_libraries(montegura_picture_reply PUBLIC Qt6::Gui)
target_include_directories(montegura_picture_reply PUBLIC ${PROJECT_SOURCE_DIR}/src)

set(MONTEGURA_PICTURE_SOURCES
  ${_picture}/PictureDecoder.cpp ${_picture}/PictureDecoder.h
  ${_picture}/Metafile.cpp ${_picture}/Metafile.h)
add_library(montegura_picture STATIC ${MONTEGURA_PICTURE_SOURCES})
# The file is read as the core reads a character file (never blocking on a
# pipe, every refusal named).
target_link_libraries(montegura_picture PUBLIC montegura_picture_reply Qt6::Gui
                      PRIVATE montegura_core Qt6::Svg PkgConfig::LIBWMF ${EMF2SVG_LIBRARY})
target_include_directories(montegura_picture PRIVATE ${EMF2SVG_INCLUDE_DIR})

# Built into the top of the build tree, beside the editor, where the editor
# looks for it.
# MemoryLimit.cpp gives the helper allocator functions of its own (they tell
# a crash for want of memory from any other), so it belongs to the helper
# program alone.
add_executable(montegura-picture ${_picture}/HelperMain.cpp ${_picture}/MemoryLimit.cpp ${_picture}/MemoryLimit.h)
target_link_libraries(montegura-picture PRIVATE montegura_picture)
install(TARGETS montegura-picture RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

target_link_libraries(montegura_app PUBLIC montegura_picture_reply)

# The window never links a picture decoder: a crash in one must not take
# the user's work with it.
get_target_property(_app_links montegura_app LINK_LIBRARIES)
if(_app_links MATCHES "wmf|emf2svg|Svg|montegura_picture;|montegura_picture$")
  message(FATAL_ERROR "montegura_app must not link a picture decoder: ${_app_links}")
endif()
