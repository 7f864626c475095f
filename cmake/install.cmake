# What `cmake --install` puts where, and the Debian package `cpack -G DEB` makes of it.
# The binary goes to bin/ and its data to share/orvanel/; the game finds the data from its own
# folder at run time (beside it, else ../share/orvanel), so an installed tree can be moved.
include(GNUInstallDirs)

set(ORVANEL_DATA_DESTINATION ${CMAKE_INSTALL_DATADIR}/orvanel)
set(ORVANEL_DOC_DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/orvanel)
set(ORVANEL_APP_ID io.github.orvanel.orvanel)

install(TARGETS orvanel RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(PROGRAMS ${CMAKE_SOURCE_DIR}/packaging/orvanel-launcher DESTINATION ${CMAKE_INSTALL_BINDIR})

# The data the asset tool made beside the binary: every folder and file the game loads.
set(ORVANEL_DATA_FOLDERS images models textures sounds Koruri-20210720)
set(ORVANEL_DATA_FILES LICENSE.TXT APACHE_LICENSE.TXT)
foreach(folder ${ORVANEL_DATA_FOLDERS})
  install(DIRECTORY ${CMAKE_BINARY_DIR}/${folder} DESTINATION ${ORVANEL_DATA_DESTINATION})
endforeach()
foreach(file ${ORVANEL_DATA_FILES})
  install(FILES ${CMAKE_BINARY_DIR}/${file} DESTINATION ${ORVANEL_DATA_DESTINATION})
endforeach()

# The desktop's side: menu entry, icons (drawn by the asset tool), AppStream metadata, manual.
install(FILES ${CMAKE_SOURCE_DIR}/packaging/orvanel.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(DIRECTORY ${CMAKE_BINARY_DIR}/desktop/icons/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/${ORVANEL_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# Manual pages and the changelog are installed compressed, as Debian has them.
set(ORVANEL_MAN_PAGE ${CMAKE_BINARY_DIR}/desktop/orvanel.6.gz)
set(ORVANEL_CHANGELOG ${CMAKE_BINARY_DIR}/desktop/changelog.gz)
add_custom_command(
  OUTPUT ${ORVANEL_MAN_PAGE} ${ORVANEL_CHANGELOG}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/desktop
  COMMAND gzip -9nc ${CMAKE_SOURCE_DIR}/packaging/orvanel.6 > ${ORVANEL_MAN_PAGE}
  COMMAND gzip -9nc ${CMAKE_SOURCE_DIR}/packaging/changelog > ${ORVANEL_CHANGELOG}
  DEPENDS ${CMAKE_SOURCE_DIR}/packaging/orvanel.6 ${CMAKE_SOURCE_DIR}/packaging/changelog
  COMMENT "Compressing the manual page and the changelog")
add_custom_target(compressed_docs ALL DEPENDS ${ORVANEL_MAN_PAGE} ${ORVANEL_CHANGELOG})
install(FILES ${ORVANEL_MAN_PAGE} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
# The launcher's page is the game's.
install(CODE "file(CREATE_LINK orvanel.6.gz
  \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_MANDIR}/man6/orvanel-launcher.6.gz\" SYMBOLIC)")
install(FILES ${ORVANEL_CHANGELOG} ${CMAKE_SOURCE_DIR}/packaging/copyright DESTINATION ${ORVANEL_DOC_DESTINATION})

# ---------------------------------------------------------------- the Debian package
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME orvanel)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Orvanel developers")
set(CPACK_PACKAGE_CONTACT "Orvanel developers <developers@orvanel.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "3D block-breaking game in a translucent box")
# The long description; CPack puts the summary above it and indents it as Debian wants.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Orvanel is a single-player block-breaking game in three dimensions. A ball
bounces inside an open box seen through an orbiting camera, and a
mouse-driven paddle in the box's front face keeps it in play. Shadows on the
walls, a marker where the ball will arrive and a warning colour show where
the ball is in depth.

It has 20 stages, a normal and a hard mode, bonus and penalty items,
automatic saves after every cleared stage, a ranking with name entry, music
and a Japanese interface.")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://orvanel.github.io/")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# Dependencies are those of the binary's shared libraries, as dpkg-shlibdeps finds them.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_SOURCE_DIR}/packaging/debian_layout.cmake)
set(CPACK_SOURCE_GENERATOR "")
include(CPack)
