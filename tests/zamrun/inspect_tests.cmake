# Tests of check, dot and encode: the analysis as a library, and the built
# zam-run run as a user runs it.
set(zam_examples ${PROJECT_SOURCE_DIR}/resources/examples)
set(zam_test_data ${CMAKE_CURRENT_SOURCE_DIR}/data)

zam_gtest(zamrun_program_check_test cli
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/program_check_test.cpp
  LIBS zam_cli_inspect)
target_compile_definitions(zamrun_program_check_test PRIVATE
  ZAM_EXAMPLES="${zam_examples}" ZAM_TEST_DATA="${zam_test_data}")

zam_gtest(zamrun_inspect_cli_test cli
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/inspect_cli_test.cpp
  LIBS PkgConfig::GRAPHVIZ)
add_dependencies(zamrun_inspect_cli_test zam-run)
target_compile_definitions(zamrun_inspect_cli_test PRIVATE
  ZAM_RUN="$<TARGET_FILE:zam-run>" ZAM_EXAMPLES="${zam_examples}"
  ZAM_TEST_DATA="${zam_test_data}")

if(TARGET zam_window)
  zam_qtest(zamrun_encode_window_test cli
    SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/encode_window_test.cpp
    LIBS zam_window)
  add_dependencies(zamrun_encode_window_test zam-run)
  target_compile_definitions(zamrun_encode_window_test PRIVATE
    ZAM_RUN="$<TARGET_FILE:zam-run>" ZAM_EXAMPLES="${zam_examples}")
endif()
