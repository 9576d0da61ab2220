# The real binary on a virtual X display: its main window must come up.
add_test(NAME smoke_xvfb
  COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/smoke.sh $<TARGET_FILE:snarlwise> ${CMAKE_BINARY_DIR}/smoke-main-window.png)
set_tests_properties(smoke_xvfb PROPERTIES TIMEOUT 120 RESOURCE_LOCK x_display LABELS "real display"
  ENVIRONMENT "QT_QPA_PLATFORMTHEME=;${snarlwise_test_fonts}")
