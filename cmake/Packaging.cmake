# What a desktop installation needs beside the programs (man page, AppStream metainfo, icons,
# copyright), and the Debian package of it all: `cmake --build <dir> --target package` writes
# <dir>/vorlix_<version>_<arch>.deb.

set(VORLIX_LIBEXEC_DIR "${CMAKE_INSTALL_FULL_LIBEXECDIR}/vorlix")
set(packaging ${CMAKE_BINARY_DIR}/packaging)
# The waiter's start at login: /etc/xdg/autostart for a /usr install, where every desktop that
# follows the XDG autostart rules looks.
set(VORLIX_AUTOSTART_DIR "${CMAKE_INSTALL_FULL_SYSCONFDIR}/xdg/autostart")

configure_file(packaging/vorlix.1.in ${packaging}/vorlix.1 @ONLY)
configure_file(packaging/metainfo.xml.in ${packaging}/${VORLIX_APP_ID}.metainfo.xml @ONLY)
configure_file(packaging/debian/copyright.in ${packaging}/copyright @ONLY)
configure_file(packaging/${VORLIX_APP_ID}.Waiter.desktop.in ${packaging}/${VORLIX_APP_ID}.Waiter.desktop
  @ONLY)
set(CPACK_PACKAGE_CONTACT "The Vorlix developers <maintainers@vorlix.org>")
# The release date at midnight UTC, in the changelog's form: no build machine's clock in it.
execute_process(COMMAND date -u -R -d "${VORLIX_RELEASE_DATE}"
  OUTPUT_VARIABLE VORLIX_RELEASE_DATE_RFC2822 OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)

configure_file(packaging/debian/changelog.in ${packaging}/changelog @ONLY)

# Compressed without a name or time stamp, so two builds give the same files.
foreach(page vorlix.1 changelog)
  add_custom_command(OUTPUT ${packaging}/${page}.gz
    COMMAND gzip -9 -n -c ${packaging}/${page} > ${packaging}/${page}.gz
    DEPENDS ${packaging}/${page}
    COMMENT "Compressing ${page}")
endforeach()
add_custom_target(vorlix_packaging_files ALL DEPENDS ${packaging}/vorlix.1.gz ${packaging}/changelog.gz)

install(FILES ${packaging}/vorlix.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${packaging}/${VORLIX_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES packaging/${VORLIX_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${packaging}/${VORLIX_APP_ID}.Waiter.desktop DESTINATION ${VORLIX_AUTOSTART_DIR})
install(DIRECTORY packaging/icons/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
install(FILES ${packaging}/copyright ${packaging}/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The Debian package installs under /usr whatever prefix the build was configured with; the
# program finds its data, help and waiter beside itself as well as in the configured places.
set(VORLIX_PACKAGE_PREFIX /usr)
if(NOT CMAKE_INSTALL_PREFIX STREQUAL VORLIX_PACKAGE_PREFIX)
  message(STATUS "The Debian package installs into ${VORLIX_PACKAGE_PREFIX}; configure with "
                 "-DCMAKE_INSTALL_PREFIX=${VORLIX_PACKAGE_PREFIX} so that the man page names its paths")
endif()
set(VORLIX_PACKAGE_LIBEXEC_DIR "${VORLIX_PACKAGE_PREFIX}/${CMAKE_INSTALL_LIBEXECDIR}/vorlix")
configure_file(packaging/debian/postinst.in ${packaging}/debian/postinst @ONLY
  FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ
                   WORLD_EXECUTE)
# The autostart entry lives under /etc: a user's or admin's change to it survives an upgrade.
configure_file(packaging/debian/conffiles.in ${packaging}/debian/conffiles @ONLY)

# The package that holds `soname` on this machine, for the libraries the program opens at run
# time, which dpkg-shlibdeps cannot see. Empty where dpkg does not know it.
function(vorlix_package_of out soname)
  set(package "")
  find_program(VORLIX_DPKG_QUERY dpkg-query)
  if(VORLIX_DPKG_QUERY)
    execute_process(COMMAND ${VORLIX_DPKG_QUERY} -S "*/${soname}"
      OUTPUT_VARIABLE found ERROR_QUIET RESULT_VARIABLE failed)
    if(NOT failed AND found MATCHES "^([^:, \n]+)")
      set(package "${CMAKE_MATCH_1}")
    endif()
  endif()
  if(NOT package)
    message(STATUS "Package: no Debian package holds ${soname}; it is left out of Depends")
  endif()
  set(${out} "${package}" PARENT_SCOPE)
endfunction()

set(VORLIX_OPENED_SONAMES libfontconfig.so.1 ${VORLIX_LIBICAL_SONAME} libdbus-1.so.3)
if(VORLIX_SDL)
  list(APPEND VORLIX_OPENED_SONAMES libSDL2-2.0.so.0)
endif()
set(VORLIX_RUNTIME_DEPENDS)
foreach(soname ${VORLIX_OPENED_SONAMES})
  vorlix_package_of(package ${soname})
  if(package)
    list(APPEND VORLIX_RUNTIME_DEPENDS ${package})
  endif()
endforeach()
# The faces the known-face table looks for first, and the help viewer's opener.
list(APPEND VORLIX_RUNTIME_DEPENDS fonts-liberation2 fonts-dejavu-core xdg-utils)
list(REMOVE_DUPLICATES VORLIX_RUNTIME_DEPENDS)
list(JOIN VORLIX_RUNTIME_DEPENDS ", " VORLIX_RUNTIME_DEPENDS)
message(STATUS "Package: Depends on ${VORLIX_RUNTIME_DEPENDS} and what dpkg-shlibdeps finds")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vorlix)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Vorlix developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "three countdown timers, three stopwatches and a clock")
set(CPACK_PACKAGE_DESCRIPTION
  "Vorlix is a timekeeping program made for stylus-operated handhelds, shown on
the desktop in a window that holds the handheld's 240 x 320 screen: three
countdown timers with alarms, presets, count-up, repeat and sequences, which
can wake a suspended machine; three stopwatches with laps; and a clock screen
with the date and the next appointments of the user's iCalendar files.")
set(CPACK_PACKAGING_INSTALL_PREFIX ${VORLIX_PACKAGE_PREFIX})
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_SOURCE_DIR}/LICENSE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${VORLIX_HOMEPAGE})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "${VORLIX_RUNTIME_DEPENDS}")
# setcap, which the postinst uses when it is there; and a libdecor plugin, which draws the
# window's title bar on Wayland desktops whose compositor draws none (GNOME, weston).
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS
    "libcap2-bin, libdecor-0-plugin-1-cairo | libdecor-0-plugin-1-gtk")
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${packaging}/debian/postinst ${packaging}/debian/conffiles)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# Only what install() names, and no time stamps from the build machine's clock.
set(CPACK_STRIP_FILES ON)
set(CPACK_SOURCE_GENERATOR "")
include(CPack)
