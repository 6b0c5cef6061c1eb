# The Debian package, built by scripts/package.sh (a Release build configured
# with the /usr prefix, then `cpack -G DEB`). Library dependencies come from
# dpkg-shlibdeps over the installed binaries.

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME montegura)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "montegura developers")
set(CPACK_PACKAGE_CONTACT "montegura developers <montegura@users.noreply.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "character editor for a pro-wrestling tabletop role-playing game")
# The long description; CPack puts the summary above it.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
"Montegura (もんてぐら) builds pro-wrestler characters for ロープ★スパーク,
a Japanese supplement played under GURPS-style rules. It prices every choice
in character points, derives secondary values, checks the sheet against the
construction limits and keeps character files in Shift-JIS.")
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Loaded at run time, so dpkg-shlibdeps cannot see them: Qt's platform
# plugins (no window without one), Qt's own Japanese texts for the standard
# dialogs, buttons and context menus, and a Japanese font for the interface.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-ipafont-gothic | fonts-japanese-gothic")

include(CPack)
