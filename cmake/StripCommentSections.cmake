# Run by CPack on its staging folder before it builds the package: removes
# the .comment section (the compiler's name and version) from every program
# and module, as Debian's dh_strip does.
file(GLOB_RECURSE zam_staged_programs LIST_DIRECTORIES false "${CPACK_TEMPORARY_DIRECTORY}/*/bin/*"
  "${CPACK_TEMPORARY_DIRECTORY}/*/lib/*.so")
foreach(program ${zam_staged_programs})
  execute_process(COMMAND ${CPACK_ZAM_OBJCOPY} --remove-section=.comment ${program} COMMAND_ERROR_IS_FATAL ANY)
endforeach()
