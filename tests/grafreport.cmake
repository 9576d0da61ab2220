# The report's picture on a screen of device pixel ratio 2.
add_test(NAME tst_grafreport_ratio2 COMMAND tst_grafreport)
set_tests_properties(tst_grafreport_ratio2 PROPERTIES
  ENVIRONMENT "QT_SCALE_FACTOR=2;${snarlwise_test_environment}"
  TIMEOUT 300 LABELS windows)
