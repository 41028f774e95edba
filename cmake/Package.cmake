# The Debian package: `cpack -G DEB` in a build folder packs what the install
# rules put under /usr. Build it from a Release build (see the README).
set(BV_HOMEPAGE https://quorvel.com/brickvolley)
set(BV_PACKAGE_MAINTAINER "Brick Volley team <brickvolley@quorvel.com>"
  CACHE STRING "Maintainer named in the Debian package")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME brickvolley)
set(CPACK_PACKAGE_VENDOR Quorvel)
set(CPACK_PACKAGE_CONTACT ${BV_PACKAGE_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "brick breaker: fire a volley of balls at numbered blocks")
# Debian wants the long description in lines of at most 80 columns.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
  "Drag to aim and let go to fire a volley of balls that bounce off the walls"
  "and the blocks. Every hit takes one point from a block; when every ball is"
  "back the board moves down one row, and the game ends when a block reaches"
  "the bottom. With a ball shop, achievements, and texts in English, simplified"
  "and traditional Chinese.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${BV_HOMEPAGE})
# Libraries come from the binary (dpkg-shlibdeps); the font is found at run
# time through fontconfig, so no library names it.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-noto-cjk")
# Opening the promotion's link goes through xdg-open.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")

include(CPack)
