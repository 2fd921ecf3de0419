# The Debian package, built with `cpack -G DEB` in the build folder: the two
# programs, the data folder, icons, desktop entry, MIME type, metainfo, man
# pages, the copyright file and the Debian change log. Installing it under
# /usr is what lets dpkg's file triggers of shared-mime-info,
# desktop-file-utils and the icon cache register the MIME type, the desktop
# entry and the icons; the package needs no maintainer scripts of its own.

# The date of this version, for the metainfo release and the change log.
set(ZAM_RELEASE_DATE 2026-12-22)
# Who makes the package, in the Maintainer field and the change log. The
# project has no public address to give, so they name its makers alone,
# with no invented address; lintian's malformed-contact, which asks for one,
# is overridden for that reason (resources/debian/lintian-overrides).
set(ZAM_MAINTAINER "The Zam developers")
set(ZAM_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/zam)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zam)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${ZAM_MAINTAINER})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Turing machine simulator with an Italian user interface")
set(CPACK_DEBIAN_PACKAGE_NAME zam)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${ZAM_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The fonts the window's layout is measured in: Liberation Sans for the
# controls, URW Bookman for the counter.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-urw-base35, fonts-liberation")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# The long description below the summary line; CPack indents its lines.
set(CPACK_PACKAGE_DESCRIPTION
  "Zam writes, runs and encodes small Turing machine programs. A program is
typed in the window's editor, one transition per line in fixed columns, and
run step by step on a strip of 41 tape cells around a fixed head; programs
are saved, loaded and printed as plain text, and rewritten into the unary
and binary encodings that a universal machine reads.

The package holds the window program zam and the command-line runner
zam-run, the help text and example programs.")

# The change log dpkg expects of a package with a Debian revision.
execute_process(COMMAND date -R -u -d ${ZAM_RELEASE_DATE}T12:00:00Z
  OUTPUT_VARIABLE ZAM_RELEASE_DATE_RFC2822 OUTPUT_STRIP_TRAILING_WHITESPACE)
set(ZAM_DEBIAN_VERSION ${PROJECT_VERSION}-${CPACK_DEBIAN_PACKAGE_RELEASE})
configure_file(${PROJECT_SOURCE_DIR}/resources/debian/changelog.Debian.in
  ${CMAKE_BINARY_DIR}/debian/changelog.Debian @ONLY)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/debian/changelog.Debian.gz
  COMMAND gzip -9 -n -f -k ${CMAKE_BINARY_DIR}/debian/changelog.Debian
  DEPENDS ${CMAKE_BINARY_DIR}/debian/changelog.Debian
  VERBATIM)
add_custom_target(debian_changelog ALL DEPENDS ${CMAKE_BINARY_DIR}/debian/changelog.Debian.gz)
install(FILES ${CMAKE_BINARY_DIR}/debian/changelog.Debian.gz
        ${PROJECT_SOURCE_DIR}/resources/debian/copyright
  DESTINATION ${ZAM_DOC_DIR})

install(FILES ${PROJECT_SOURCE_DIR}/resources/debian/lintian-overrides
  DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME zam)

# Reproducible file dates: every file in the package dated by the release,
# unless the builder gives a date of its own in SOURCE_DATE_EPOCH.
execute_process(COMMAND date -u -d ${ZAM_RELEASE_DATE}T12:00:00Z +%s
  OUTPUT_VARIABLE ZAM_RELEASE_EPOCH OUTPUT_STRIP_TRAILING_WHITESPACE)
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_BINARY_DIR}/CPackProjectConfig.cmake)
file(WRITE ${CPACK_PROJECT_CONFIG_FILE}
  "if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})\n"
  "  set(ENV{SOURCE_DATE_EPOCH} ${ZAM_RELEASE_EPOCH})\n"
  "endif()\n")

# Reproducible contents: the build's own tools run with the same date (rcc
# writes it into the resources as every icon's time, in place of the
# checkout's file times).
if(DEFINED ENV{SOURCE_DATE_EPOCH})
  set(ZAM_SOURCE_DATE_EPOCH $ENV{SOURCE_DATE_EPOCH})
else()
  set(ZAM_SOURCE_DATE_EPOCH ${ZAM_RELEASE_EPOCH})
endif()
set_property(GLOBAL PROPERTY RULE_LAUNCH_CUSTOM
  "${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=${ZAM_SOURCE_DATE_EPOCH}")

# Built the Debian way: compiled and linked with the flags dpkg-buildflags
# gives (hardening: the stack protector, _FORTIFY_SOURCE, format checks,
# -z relro and -z now; source paths mapped to "."). The build type's own
# optimisation comes after them and stays; -g is left out, since the
# package ships its programs stripped with no debug symbols package. Not
# under the sanitizers or the fuzzers, which instrument the same functions.
find_program(ZAM_DPKG_BUILDFLAGS dpkg-buildflags)
option(ZAM_DEBIAN_BUILD_FLAGS "Compile and link with the flags of dpkg-buildflags" ON)
if(ZAM_DEBIAN_BUILD_FLAGS AND ZAM_DPKG_BUILDFLAGS AND NOT ZAM_SANITIZE AND NOT ZAM_FUZZERS)
  foreach(kind CPPFLAGS CXXFLAGS LDFLAGS)
    execute_process(
      COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
        ${ZAM_DPKG_BUILDFLAGS} --get ${kind}
      WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
      OUTPUT_VARIABLE zam_${kind} OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    string(REGEX REPLACE "(^| )-g( |$)" " " zam_${kind} "${zam_${kind}}")
  endforeach()
  string(APPEND CMAKE_CXX_FLAGS " ${zam_CPPFLAGS} ${zam_CXXFLAGS}")
  foreach(kind EXE SHARED MODULE)
    string(APPEND CMAKE_${kind}_LINKER_FLAGS " ${zam_LDFLAGS}")
  endforeach()
endif()

# Stripped as Debian strips: the compiler's .comment sections go too.
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/StripCommentSections.cmake)
set(CPACK_ZAM_OBJCOPY ${CMAKE_OBJCOPY})

include(CPack)
