# orvo_library(NAME DIR [DEPS ...]): one static library from every .cpp of a
# compiler folder, except the program entry main.cpp and the operators of
# heap_new.cpp (see orvo_small_heap).
function(orvo_library name dir)
  file(GLOB sources CONFIGURE_DEPENDS ${dir}/*.cpp)
  list(FILTER sources EXCLUDE REGEX "/(main|heap_new)\\.cpp$")
  if(sources)
    add_library(${name} STATIC ${sources})
    set(scope PUBLIC)
  else()
    add_library(${name} INTERFACE)
    set(scope INTERFACE)
  endif()
  target_include_directories(${name} ${scope} ${PROJECT_SOURCE_DIR}/compiler)
  target_link_libraries(${name} ${scope} ${ARGN})
endfunction()

# orvo_unit_tests(NAME DIR [DEPS ...]): one GoogleTest program from every .cpp
# of a test folder. The files are compiled ORVO_TEST_BATCH at a time as one
# unit, which parses GoogleTest and the headers once and makes each template
# once per batch; each test file therefore keeps what it declares, and its
# using directives, in a namespace named after the file.
function(orvo_unit_tests name dir)
  file(GLOB sources CONFIGURE_DEPENDS ${dir}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${ORVO_TEST_BATCH})
  target_link_libraries(${name} PRIVATE ${ARGN} orvo_test_support GTest::gtest_main)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "ORVO_TEST_TMP=${CMAKE_BINARY_DIR}/test-tmp")
endfunction()

# orvo_small_heap(TARGET): the program's operator new and delete on the
# compiler's small-block heap, in the builds without sanitizers (those bring
# their own allocator) unless ORVO_SMALL_HEAP is off.
function(orvo_small_heap target)
  if(ORVO_SMALL_HEAP AND NOT ORVO_SANITIZE AND NOT ORVO_FUZZ)
    target_sources(${target} PRIVATE ${PROJECT_SOURCE_DIR}/compiler/driver/heap_new.cpp)
  endif()
endfunction()
