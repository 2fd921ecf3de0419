# The Debian package, built with `cpack -G DEB` in the build folder: the two
# programs, the data folder, icons, desktop entry, MIME type, metainfo, man
# pages, the copyright file and the Debian change log. Installing it under
# /usr is what lets dpkg's file triggers of shared-mime-info,
# desktop-file-utils and the icon cache register the MIME type, the desktop
# entry and the icons; the package needs no maintainer scripts of its own.

# The date of this version, for the metainfo release and the change log.
set(ZAM_RELEASE_DATE 2026-12-22)
set(ZAM_MAINTAINER "Zam maintainers <maintainers@users.noreply.c-seed-d090c49b.example>")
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

# Reproducible file dates: every file in the package dated by the release,
# unless the builder gives a date of its own in SOURCE_DATE_EPOCH.
execute_process(COMMAND date -u -d ${ZAM_RELEASE_DATE}T12:00:00Z +%s
  OUTPUT_VARIABLE ZAM_RELEASE_EPOCH OUTPUT_STRIP_TRAILING_WHITESPACE)
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_BINARY_DIR}/CPackProjectConfig.cmake)
file(WRITE ${CPACK_PROJECT_CONFIG_FILE}
  "if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})\n"
  "  set(ENV{SOURCE_DATE_EPOCH} ${ZAM_RELEASE_EPOCH})\n"
  "endif()\n")

include(CPack)
