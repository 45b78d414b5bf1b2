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
# Qt's German catalogue is loaded at run time, so no library link names it.
set(CPACK_DEBIAN_PACKAGE_DEPENDS qt6-translations-l10n)

include(CPack)
