# What `cmake --install` puts where: the programs, the catalogs and the help
# page, and the desktop integration (menu entry, icons, the character-file
# type, AppStream metainfo).

# Each file keeps its folder below data/: the manual's pictures go to
# manual/ beside manual.html, where its links look for them.
foreach(f IN LISTS MONTEGURA_DATA_PRESENT)
  file(RELATIVE_PATH _rel ${PROJECT_SOURCE_DIR}/data ${PROJECT_SOURCE_DIR}/${f})
  get_filename_component(_sub ${_rel} DIRECTORY)
  install(FILES ${f} DESTINATION ${CMAKE_INSTALL_DATADIR}/montegura/${_sub})
endforeach()

if(TARGET montegura-cli)
  install(TARGETS montegura-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()

if(NOT TARGET montegura)
  return()
endif()

# The editor's --version reports the version it is built and packaged as.
target_compile_definitions(montegura PRIVATE MONTEGURA_VERSION="${PROJECT_VERSION}")

set(_pkg ${PROJECT_SOURCE_DIR}/packaging)
set(MONTEGURA_APPSTREAM_ID io.github.montegura.montegura)

install(FILES ${_pkg}/montegura.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${_pkg}/montegura-mime.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages
        RENAME montegura.xml)

configure_file(${_pkg}/${MONTEGURA_APPSTREAM_ID}.metainfo.xml.in
               ${PROJECT_BINARY_DIR}/packaging/${MONTEGURA_APPSTREAM_ID}.metainfo.xml @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/packaging/${MONTEGURA_APPSTREAM_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The icon: one SVG drawing, rendered to the fixed sizes menus and file
# managers ask for.
find_program(MONTEGURA_RSVG_CONVERT rsvg-convert REQUIRED)
set(_icon_svg ${_pkg}/montegura.svg)
set(_hicolor ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
set(_icon_pngs)
foreach(size 32 48 128)
  set(_png ${PROJECT_BINARY_DIR}/packaging/icons/${size}x${size}/montegura.png)
  add_custom_command(OUTPUT ${_png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/packaging/icons/${size}x${size}
    COMMAND ${MONTEGURA_RSVG_CONVERT} -w ${size} -h ${size} -o ${_png} ${_icon_svg}
    DEPENDS ${_icon_svg}
    COMMENT "Rendering the ${size}x${size} icon"
    VERBATIM)
  list(APPEND _icon_pngs ${_png})
  install(FILES ${_png} DESTINATION ${_hicolor}/${size}x${size}/apps)
endforeach()
add_custom_target(montegura_icons ALL DEPENDS ${_icon_pngs})
install(FILES ${_icon_svg} DESTINATION ${_hicolor}/scalable/apps)
