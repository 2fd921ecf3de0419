# zam_gtest(NAME LABEL SOURCES... LIBS ...): a GoogleTest executable whose
# tests are registered one by one with CTest, each with a timeout and a label.
function(zam_gtest name label)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest_main)
  gtest_discover_tests(${name}
    PROPERTIES TIMEOUT 60 LABELS ${label}
    DISCOVERY_TIMEOUT 60)
  zam_gtest_listed(${name})
endfunction()

# zam_gtest_listed(NAME): the GoogleTest executable NAME is one whose test
# names tests/architecture checks (ZAM_GTEST_EXECUTABLES).
function(zam_gtest_listed name)
  set_property(GLOBAL APPEND PROPERTY ZAM_GTEST_EXECUTABLES ${name})
endfunction()

# zam_qtest(NAME LABEL SOURCES... LIBS ... [TIMEOUT seconds]): a QtTest
# executable (moc run on it for its test class), run offscreen as one CTest
# test.
function(zam_qtest name label)
  cmake_parse_arguments(ARG "" "TIMEOUT" "SOURCES;LIBS" ${ARGN})
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 120)
  endif()
  add_executable(${name} ${ARG_SOURCES})
  set_target_properties(${name} PROPERTIES AUTOMOC ON)
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} Qt6::Test)
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES
    TIMEOUT ${ARG_TIMEOUT} LABELS ${label}
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()
