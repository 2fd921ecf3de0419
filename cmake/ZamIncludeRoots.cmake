# Each library's headers are reached through an include root of its own in the
# build tree that links only that library's folder (or headers), so that a
# target sees the headers of exactly the libraries it links: an include that
# reaches into a library not linked fails to compile.

# zam_include_root(TARGET FROM BASE PATHS PATH...): gives TARGET the include
# root build/include/TARGET holding, for each PATH (a folder or a header below
# BASE, named as the sources include it: "machine", "charset/cp1252.h"), a link
# to BASE/PATH. The root is PUBLIC (INTERFACE for an interface library).
function(zam_include_root target)
  cmake_parse_arguments(ARG "" "FROM" "PATHS" ${ARGN})
  if(NOT ARG_FROM OR NOT ARG_PATHS)
    message(FATAL_ERROR "zam_include_root(${target}): FROM and PATHS are required")
  endif()
  set(root ${CMAKE_BINARY_DIR}/include/${target})
  # Links only: removing them never touches what they point to, and a path
  # dropped from PATHS does not stay visible.
  file(REMOVE_RECURSE ${root})
  foreach(path ${ARG_PATHS})
    if(NOT EXISTS ${ARG_FROM}/${path})
      message(FATAL_ERROR "zam_include_root(${target}): ${ARG_FROM}/${path} does not exist")
    endif()
    get_filename_component(parent ${root}/${path} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${ARG_FROM}/${path} ${root}/${path} SYMBOLIC)
  endforeach()
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${target} INTERFACE ${root})
  else()
    target_include_directories(${target} PUBLIC ${root})
  endif()
endfunction()

# zam_library_headers(TARGET PATH...): the include root of a library of src/.
function(zam_library_headers target)
  zam_include_root(${target} FROM ${PROJECT_SOURCE_DIR}/src PATHS ${ARGN})
endfunction()
