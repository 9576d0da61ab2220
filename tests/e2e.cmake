# The whole road in a real window, driven from outside the process.
add_test(NAME e2e_real_window
  COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/e2e/run_e2e.sh $<TARGET_FILE:snarlwise> ${CMAKE_BINARY_DIR}/e2e)
# Started first: it spends most of its minute waiting on the real display.
set_tests_properties(e2e_real_window PROPERTIES TIMEOUT 300 RESOURCE_LOCK x_display LABELS "real display"
  COST 1000 ENVIRONMENT "${snarlwise_test_fonts}")
