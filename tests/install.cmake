# The installed program's place on the desktop: menu entry, file type, metadata.
add_test(NAME install_desktop_files
  COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/install.sh ${CMAKE_BINARY_DIR})
set_tests_properties(install_desktop_files PROPERTIES TIMEOUT 120 LABELS model
  ENVIRONMENT "${snarlwise_test_fonts}")
