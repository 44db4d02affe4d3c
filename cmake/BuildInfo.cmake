# What the program, its install rules and its package agree on, each said once: the version
# comes from project(), the rest is set here.
include(GNUInstallDirs)

set(TALLAROO_APP_ID org.tallaroo.Tallaroo)
set(TALLAROO_HOMEPAGE https://tallaroo.org/)
set(TALLAROO_MAINTAINER "Kestrand Software <developers@tallaroo.org>")
set(TALLAROO_CONTENT_DIR ${CMAKE_INSTALL_DATADIR}/tallaroo)

# Where the installed content lies as seen from the installed program's folder, so that a
# prefix moved as a whole still finds it.
file(RELATIVE_PATH TALLAROO_CONTENT_FROM_PROGRAM
     ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_PREFIX}/${TALLAROO_CONTENT_DIR})
file(RELATIVE_PATH TALLAROO_ICONS_FROM_PROGRAM
     ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_DATADIR}/icons/hicolor)
set(TALLAROO_AUDIO_MODULE_DIR ${CMAKE_INSTALL_LIBDIR}/tallaroo)
file(RELATIVE_PATH TALLAROO_AUDIO_FROM_PROGRAM
     ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_PREFIX}/${TALLAROO_AUDIO_MODULE_DIR})

configure_file(${CMAKE_CURRENT_LIST_DIR}/BuildInfo.h.in
               ${CMAKE_BINARY_DIR}/include/build_info/BuildInfo.h @ONLY)
add_library(tallaroo_build_info INTERFACE)
target_include_directories(tallaroo_build_info INTERFACE ${CMAKE_BINARY_DIR}/include/build_info)
