# The Debian package: cpack -G DEB in the build folder makes vantiro_<version>_<arch>.deb.
set(CPACK_PACKAGE_NAME vantiro)
set(CPACK_PACKAGE_VENDOR "The Vantiro developers")
set(CPACK_PACKAGE_CONTACT "The Vantiro developers <vantiro@example.org>"
    CACHE STRING "Maintainer of the Debian package")
set(CPACK_PACKAGE_HOMEPAGE_URL https://github.com/vantiro/vantiro)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "control panel for LX200 telescopes")
set(CPACK_PACKAGE_DESCRIPTION
    "Vantiro controls an LX200 telescope over a serial port or a network serial
adapter. It shows what the telescope reports next to what the PC computes,
moves the telescope, sends it to stars, planets, the Sun, the Moon, catalogue
objects, typed coordinates and comets (whose positions it computes itself),
copies date, time and site between PC and telescope, and starts and stops a
session at set times. The user interface is German.
.
The package also holds vantiro-sim, an LX200 telescope simulator on a
pseudo-terminal or TCP, vantiro-elements, which makes the comet elements file
from the Minor Planet Center's lists, and vantiro-ephem, which computes the
positions the panel sends.")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# What the panel needs at run time that no library link names: Qt's German catalogue, the font
# its fixed layout is made for (a wider one cuts the fields' digits off), Qt's own sans-serif for
# the menus and boxes (without it fontconfig falls back to Liberation Mono) and the icon theme
# whose folders hold its PNG icons (without the theme's index Qt does not look there).
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "qt6-translations-l10n, fonts-liberation2, fonts-dejavu-core, hicolor-icon-theme")
# --share offers the telescope to INDI's LX200 driver, which KStars/Ekos drives.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "indi-bin, kstars")

include(CPack)
