# The model group links no widget library, its programs and all they load.
list(TRANSFORM snarlwise_model_tests REPLACE ".+" "$<TARGET_FILE:\\0>" OUTPUT_VARIABLE model_programs)
string(JOIN "," model_programs ${model_programs})
add_test(NAME model_links_no_widgets
  COMMAND ${CMAKE_COMMAND} "-DPROGRAMS=${model_programs}" -P ${CMAKE_CURRENT_SOURCE_DIR}/linkcheck/nowidgets.cmake)
set_tests_properties(model_links_no_widgets PROPERTIES TIMEOUT 60 LABELS model)
