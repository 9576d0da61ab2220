# The Debian package: `cpack -G DEB` in a build folder makes
# snarlwise_<version>_amd64.deb from the install rules above, with the manual
# page, the Debian changelog and copyright, and dependencies that
# dpkg-shlibdeps reads off the program.
set(snarlwise_package ${PROJECT_SOURCE_DIR}/res/package)
foreach(page snarlwise.1 changelog)
  configure_file(${snarlwise_package}/${page} ${CMAKE_CURRENT_BINARY_DIR}/package/${page} @ONLY)
  # Compressed without a name or a time stamp, so that the same tree gives the same bytes.
  add_custom_command(OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/package/${page}.gz
    COMMAND gzip -9nf -k ${CMAKE_CURRENT_BINARY_DIR}/package/${page}
    DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/package/${page} VERBATIM)
endforeach()
add_custom_target(snarlwise_package_pages ALL DEPENDS
  ${CMAKE_CURRENT_BINARY_DIR}/package/snarlwise.1.gz ${CMAKE_CURRENT_BINARY_DIR}/package/changelog.gz)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/package/snarlwise.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/package/changelog.gz ${snarlwise_package}/copyright
  DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/snarlwise)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME snarlwise)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_PACKAGE_CONTACT "Snarlwise developers <developers@snarlwise.org>")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://snarlwise.org)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "analyse a problem field: which problems cause which")
set(CPACK_PACKAGE_DESCRIPTION "Snarlwise helps a person or an organisation sort out the problems it faces.
Type the problems into a numbered list, state for every pair whether one
influences the other, and the program draws the graph of influences and
marks in red the root problems, those to solve first. A report page with
the list, the dependency table and the picture of the graph opens in the
web browser and can be saved for printing. The program speaks Russian.")
include(CPack)
