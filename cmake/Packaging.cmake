# The Debian package: `cpack -G DEB` in the build folder (scripts/package does it and checks
# the result). Runtime dependencies are computed by dpkg-shlibdeps from the programs.
if(TR716_CORE_ONLY)
  return()
endif()

# What a Debian package carries beside the programs: the copyright and a compressed changelog.
set(TR716_DOC_DIR ${CMAKE_BINARY_DIR}/doc)
add_custom_command(OUTPUT ${TR716_DOC_DIR}/changelog.gz
  COMMAND ${CMAKE_COMMAND} -E make_directory ${TR716_DOC_DIR}
  COMMAND gzip -9n -c ${PROJECT_SOURCE_DIR}/packaging/changelog > ${TR716_DOC_DIR}/changelog.gz
  DEPENDS ${PROJECT_SOURCE_DIR}/packaging/changelog)
add_custom_target(tr716_doc ALL DEPENDS ${TR716_DOC_DIR}/changelog.gz)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright ${TR716_DOC_DIR}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_PACKAGE_NAME tr716)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "tr716 developers")
set(CPACK_PACKAGE_CONTACT "tr716 developers <maintainers@tr716.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "programming software for TR-716 UHF hand-held radios")
set(CPACK_PACKAGE_DESCRIPTION
    "Reads, edits and writes the configuration of TR-716 UHF hand-held\n\
radios over their serial programming cable: channels, options, scan,\n\
alarm, DTMF, 2-tone and 5-tone selective calling and the contact book.\n\
Configurations are kept as data files.\n\
.\n\
The package holds the window program tr716-cps and the command-line\n\
tool tr716 for scripts and batches, with a simulated radio for trying\n\
things without hardware, manual pages, bash completion and an optional\n\
udev rule for USB-serial programming cables.")
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION hamradio)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-wqy-microhei, qt6-translations-l10n")
include(CPack)
