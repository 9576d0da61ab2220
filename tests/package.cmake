# The command line and the Debian package, as a user and the archive meet them.
add_test(NAME commandline_nowindow
  COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/commandline.sh $<TARGET_FILE:snarlwise> ${PROJECT_VERSION})
set_tests_properties(commandline_nowindow PROPERTIES TIMEOUT 60 LABELS model
  ENVIRONMENT "${snarlwise_test_fonts}")
# The sanitized program would go into a package no one installs.
if(NOT SNARLWISE_SANITIZE)
  add_test(NAME package_deb COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/package.sh ${CMAKE_BINARY_DIR} ${PROJECT_VERSION})
  set_tests_properties(package_deb PROPERTIES TIMEOUT 180 LABELS model
    ENVIRONMENT "${snarlwise_test_fonts}")
endif()
# The conversions as a script runs them, beside what the window writes.
set_property(TEST tst_commandline APPEND PROPERTY ENVIRONMENT "SNARLWISE_PROGRAM=$<TARGET_FILE:snarlwise>")
add_dependencies(tst_commandline snarlwise)
