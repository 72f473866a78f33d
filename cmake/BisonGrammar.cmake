# cmake -DBISON=... -DGRAMMAR=file.y -DOUT=base -DSHIFT_REDUCE=n -DREDUCE_REDUCE=m -P BisonGrammar.cmake
# Generates base.cpp and base.hpp from the grammar and fails unless Bison
# reports exactly the expected numbers of conflicts, so that a mistyped
# grammar cannot build.
execute_process(COMMAND ${BISON} -o ${OUT}.cpp --header=${OUT}.hpp ${GRAMMAR}
  RESULT_VARIABLE status ERROR_VARIABLE report)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "bison failed:\n${report}")
endif()
set(sr 0)
set(rr 0)
if(report MATCHES "([0-9]+) shift/reduce conflicts?")
  set(sr ${CMAKE_MATCH_1})
endif()
if(report MATCHES "([0-9]+) reduce/reduce conflicts?")
  set(rr ${CMAKE_MATCH_1})
endif()
if(NOT sr EQUAL SHIFT_REDUCE OR NOT rr EQUAL REDUCE_REDUCE)
  file(REMOVE ${OUT}.cpp ${OUT}.hpp)
  message(FATAL_ERROR "${GRAMMAR}: ${sr} shift/reduce and ${rr} reduce/reduce conflicts, "
                      "expected ${SHIFT_REDUCE} and ${REDUCE_REDUCE}\n${report}")
endif()
