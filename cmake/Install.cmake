# cmake --install: the program in bin/, its content in share/tallaroo/, and what a desktop
# needs to offer it: the menu entry, icons, AppStream metadata, the manual page, and the
# copyright file and change log.
set(packaging ${PROJECT_SOURCE_DIR}/packaging)
set(made ${CMAKE_BINARY_DIR}/packaging)
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

install(TARGETS tallaroo RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS tallaroo_audio LIBRARY DESTINATION ${TALLAROO_AUDIO_MODULE_DIR})

# A player's score history is never part of the content, so no install can replace one.
# The pictures' @2x and @3x versions for high-density screens go beside them.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/data/ DESTINATION ${TALLAROO_CONTENT_DIR}
        FILES_MATCHING PATTERN "*.txt" PATTERN "*.bmp" PATTERN "*.wav"
        PATTERN "*@2x.png" PATTERN "*@3x.png"
        PATTERN "tallaroo.txt" EXCLUDE)

configure_file(${packaging}/tallaroo.desktop.in ${made}/${TALLAROO_APP_ID}.desktop @ONLY)
configure_file(${packaging}/tallaroo-report.desktop.in ${made}/${TALLAROO_APP_ID}.Report.desktop @ONLY)
configure_file(${packaging}/tallaroo.metainfo.xml.in ${made}/${TALLAROO_APP_ID}.metainfo.xml @ONLY)
configure_file(${packaging}/debian/copyright.in ${made}/copyright @ONLY)
configure_file(${packaging}/debian/changelog.in ${made}/changelog @ONLY)
# The game's menu entry and the teacher's class report's.
install(FILES ${made}/${TALLAROO_APP_ID}.desktop ${made}/${TALLAROO_APP_ID}.Report.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${made}/${TALLAROO_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(DIRECTORY ${packaging}/icons/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)

# The manual page is made from --help and --version, which need no display.
find_program(TALLAROO_HELP2MAN help2man REQUIRED)
find_program(TALLAROO_GZIP gzip REQUIRED)
add_custom_command(
  OUTPUT ${made}/tallaroo.6.gz
  COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen
          ${TALLAROO_HELP2MAN} --no-info --section=6
          "--name=a quiz game about the fifty United States"
          --include=${packaging}/tallaroo.h2m --output=${made}/tallaroo.6 $<TARGET_FILE:tallaroo>
  COMMAND ${TALLAROO_GZIP} -9nf ${made}/tallaroo.6
  DEPENDS tallaroo ${packaging}/tallaroo.h2m
  VERBATIM)
add_custom_command(
  OUTPUT ${made}/changelog.gz
  COMMAND ${TALLAROO_GZIP} -9nkf ${made}/changelog
  DEPENDS ${made}/changelog ${packaging}/debian/changelog.in
  VERBATIM)
add_custom_target(tallaroo_manual_and_changelog ALL DEPENDS ${made}/tallaroo.6.gz ${made}/changelog.gz)
install(FILES ${made}/tallaroo.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${made}/copyright ${made}/changelog.gz ${PROJECT_SOURCE_DIR}/README.md
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/tallaroo)
install(FILES ${packaging}/debian/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
        RENAME tallaroo)

# The build tree is laid out like an install: the program built here finds the source tree's
# content wherever it is started from.
get_target_property(program_dir tallaroo BINARY_DIR)
cmake_path(ABSOLUTE_PATH TALLAROO_CONTENT_FROM_PROGRAM BASE_DIRECTORY ${program_dir}
           NORMALIZE OUTPUT_VARIABLE build_tree_content)
cmake_path(GET build_tree_content PARENT_PATH build_tree_share)
file(MAKE_DIRECTORY ${build_tree_share})
file(CREATE_LINK ${PROJECT_SOURCE_DIR}/data ${build_tree_content} SYMBOLIC)
cmake_path(ABSOLUTE_PATH TALLAROO_ICONS_FROM_PROGRAM BASE_DIRECTORY ${program_dir}
           NORMALIZE OUTPUT_VARIABLE build_tree_icons)
cmake_path(GET build_tree_icons PARENT_PATH build_tree_icon_themes)
file(MAKE_DIRECTORY ${build_tree_icon_themes})
file(CREATE_LINK ${packaging}/icons/hicolor ${build_tree_icons} SYMBOLIC)
