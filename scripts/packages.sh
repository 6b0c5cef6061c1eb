# Debian 12 packages, sourced by the build scripts.
BUILD_PACKAGES=(g++ make cmake pkg-config libicu-dev libgtest-dev qt6-base-dev fonts-ipafont-gothic
  librsvg2-bin desktop-file-utils appstream shared-mime-info)
# Only for starting the editor on a machine without a display.
HEADLESS_PACKAGES=(xvfb xauth imagemagick)
# Only for building the Debian package (dpkg-shlibdeps, and file for CPack).
PACKAGE_PACKAGES=(dpkg-dev file)
