# check, dot and encode: the subcommands that look at a program rather than
# run it. Graphviz renders the state graph; only zam-run links it.
find_package(PkgConfig REQUIRED)
pkg_check_modules(GRAPHVIZ REQUIRED IMPORTED_TARGET GLOBAL libgvc libcgraph)

add_library(zam_cli_inspect STATIC
  check_command.cpp
  check_output.cpp
  program_check.cpp
  program_file.cpp
  program_lines.cpp
  dot_command.cpp
  graph_render.cpp
  state_graph.cpp
  text_file.cpp
  encode_command.cpp
  memory_editor.cpp)
target_link_libraries(zam_cli_inspect PUBLIC zam_cli zam_encoders zam_machine zam_charset PkgConfig::GRAPHVIZ)

target_link_libraries(zam-run PRIVATE zam_cli_inspect)
