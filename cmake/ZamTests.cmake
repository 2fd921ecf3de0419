# The data folders the tests' programs see: empty folders of the build's own
# in place of the system's and the user's, so that a copy of Zam installed on
# the machine (its help text, its examples) never changes what a test finds.
# A test that wants data there makes folders of its own and points these at
# them.
set(ZAM_TEST_DATA ${CMAKE_BINARY_DIR}/test-data)
file(MAKE_DIRECTORY ${ZAM_TEST_DATA}/system ${ZAM_TEST_DATA}/user)
# As modifications, one property each: the test discovery of GoogleTest
# passes no list on whole.
set(ZAM_TEST_DATA_DIRS XDG_DATA_DIRS=set:${ZAM_TEST_DATA}/system)
set(ZAM_TEST_DATA_HOME XDG_DATA_HOME=set:${ZAM_TEST_DATA}/user)

# zam_gtest(NAME LABEL SOURCES... LIBS ...): a GoogleTest executable whose
# tests are registered one by one with CTest, each with a timeout and a label.
function(zam_gtest name label)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest_main)
  gtest_discover_tests(${name}
    PROPERTIES TIMEOUT 60 LABELS ${label}
      ENVIRONMENT_MODIFICATION ${ZAM_TEST_DATA_DIRS}
      ENVIRONMENT_MODIFICATION ${ZAM_TEST_DATA_HOME}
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
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
    ENVIRONMENT_MODIFICATION "${ZAM_TEST_DATA_DIRS};${ZAM_TEST_DATA_HOME}")
endfunction()
