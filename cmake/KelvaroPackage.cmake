# `cpack -G DEB` in the build folder: a Debian package of what an install puts in place.
set(CPACK_PACKAGE_NAME kelvaro98)
set(CPACK_PACKAGE_VENDOR "Kelvaro 98")
set(CPACK_PACKAGE_CONTACT "Kelvaro 98 developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
  "Follow a football season's box scores and prepare each week's games for betting")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
# The libraries the programs link are found by dpkg-shlibdeps; the plugins Qt loads at run time
# (the SQLite driver, the window system) are not, so they are named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6sql6-sqlite, qt6-qpa-plugins")
include(CPack)
