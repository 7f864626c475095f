# Run by CPack on the files staged for the Debian package, before they are packed. Debian keeps
# games' programs in /usr/games (its policy, and lintian's check of the games section), where
# everyone's PATH finds them too; the data stays in /usr/share/orvanel, ../share/orvanel from
# there as from bin/. Also adds the package's lintian overrides.
set(stage "${CPACK_TEMPORARY_DIRECTORY}/usr")
if(NOT IS_DIRECTORY "${stage}/bin")
  message(FATAL_ERROR "debian_layout: no usr/bin in the staged files (${CPACK_TEMPORARY_DIRECTORY})")
endif()
file(MAKE_DIRECTORY "${stage}/games")
foreach(program orvanel orvanel-launcher)
  file(RENAME "${stage}/bin/${program}" "${stage}/games/${program}")
endforeach()
file(REMOVE_RECURSE "${stage}/bin")
file(MAKE_DIRECTORY "${stage}/share/lintian/overrides")
file(COPY_FILE "${CMAKE_CURRENT_LIST_DIR}/lintian-overrides" "${stage}/share/lintian/overrides/orvanel")
