# Fails when one of the given programs loads a widget library, directly or
# through another library: the model's tests run where no widgets are.
#   cmake -DPROGRAMS=a,b -P nowidgets.cmake
string(REPLACE "," ";" PROGRAMS "${PROGRAMS}")
foreach(program ${PROGRAMS})
  execute_process(COMMAND ldd ${program} OUTPUT_VARIABLE loaded RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "ldd cannot read ${program}")
  endif()
  if(loaded MATCHES "libQt6(Widgets|PrintSupport|Svg)[^ ]*")
    message(FATAL_ERROR "${program} loads ${CMAKE_MATCH_0}")
  endif()
endforeach()
list(LENGTH PROGRAMS count)
message(STATUS "${count} model tests, no widget library among what they load")
