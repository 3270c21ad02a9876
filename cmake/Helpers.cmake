# stormwalk_test(NAME <name> LABEL <label> SOURCES <files...> LIBS <targets...>)
# One test executable, registered with CTest under a label per area.
function(stormwalk_test)
  cmake_parse_arguments(T "" "NAME;LABEL" "SOURCES;LIBS" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} stormwalk_testing GTest::gtest GTest::gtest_main)
  target_precompile_headers(${T_NAME} REUSE_FROM stormwalk_test_pch)
  add_test(NAME ${T_NAME} COMMAND ${T_NAME})
  set_tests_properties(${T_NAME} PROPERTIES LABELS "${T_LABEL}")
  stormwalk_isolate_test(${T_NAME})
endfunction()

# No test may touch the user's data folder: every test runs with a data home of its own in
# the build tree (a world built without --data-dir saves there). CI fails when a run creates
# ~/.local/share/stormwalk all the same.
function(stormwalk_isolate_test name)
  set_property(TEST ${name} APPEND PROPERTY ENVIRONMENT "XDG_DATA_HOME=${CMAKE_BINARY_DIR}/test-data-home")
endfunction()

# stormwalk_bench(NAME <name> SOURCES <files...> LIBS <targets...>)
function(stormwalk_bench)
  cmake_parse_arguments(B "" "NAME" "SOURCES;LIBS" ${ARGN})
  add_executable(${B_NAME} ${B_SOURCES})
  target_link_libraries(${B_NAME} PRIVATE ${B_LIBS} benchmark::benchmark)
endfunction()

# Folders of services or tests that may not exist yet are skipped.
function(stormwalk_optional_subdirs)
  foreach(dir ${ARGN})
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/CMakeLists.txt)
      add_subdirectory(${dir})
    endif()
  endforeach()
endfunction()
