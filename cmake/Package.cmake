# The Debian package: cpack -G DEB in a build configured with the "package" preset gives
# tallaroo_<version>_amd64.deb. Its library dependencies come from dpkg-shlibdeps; the rest
# are what the program needs at run time but does not link: the toolkit's display plugins and
# the fonts its screens name (Arial, Times New Roman, Comic Sans MS and MS Sans Serif are
# matched by Liberation Sans and Serif, Comic Neue and DejaVu Sans).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tallaroo)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Kestrand Software")
set(CPACK_PACKAGE_CONTACT "${TALLAROO_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "quiz game about the fifty United States")
set(CPACK_PACKAGE_DESCRIPTION
    "Tallaroo teaches the fifty United States to children, families and classrooms.
A player signs in by name, then reads a short essay on every state, plays a
matching game in seven levels (pictures, names and clues of three or six states
at a time) or takes a twenty-question IQ test. Every finished game goes into
the player's score history, from which Tallaroo shows the highest score, the
recent average, a rank and promotions.

The clues, essays, pictures and sounds are installed in /usr/share/tallaroo;
teachers can play on a clue set of their own.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${TALLAROO_HOMEPAGE})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "qt6-qpa-plugins, fonts-liberation2, fonts-comic-neue, fonts-dejavu-core, fontconfig")
include(CPack)
