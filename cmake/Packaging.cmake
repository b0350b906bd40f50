# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Qorvane contributors
#
# Install layout and the files of the Debian package. The program lives in a folder of its own
# with its help file beside it, because it looks for the help file in the folder of the running
# executable; bin/ holds only a relative link, so the installed tree can be moved or staged as a
# whole. The package itself is made from whatever these and the other install() rules put in a
# staging tree (cmake/debian/build-deb.sh, run by scripts/package.sh), so a program that adds its
# own install() rule travels in the package with nothing to change here.
set(QORVANE_PACKAGE qorvane)
set(QORVANE_PROGRAM_DIR lib/qorvane)
set(QORVANE_DOC_DIR share/doc/${QORVANE_PACKAGE})
set(packaging_dir ${PROJECT_BINARY_DIR}/packaging)
set(packaging_source ${PROJECT_SOURCE_DIR}/cmake/debian)

install(TARGETS qorvane RUNTIME DESTINATION ${QORVANE_PROGRAM_DIR})

install(FILES ${QORVANE_HELP_FILE} DESTINATION ${QORVANE_PROGRAM_DIR})

# file(INSTALL) copies a link as a link, so the link is made once here and installed as it is.
set(qorvane_link ${packaging_dir}/qorvane)
file(MAKE_DIRECTORY ${packaging_dir})
file(CREATE_LINK ../${QORVANE_PROGRAM_DIR}/qorvane ${qorvane_link} SYMBOLIC)
install(FILES ${qorvane_link} DESTINATION bin)

# The desktop entry and the AppStream file carry the names and the version of the build.
set(QORVANE_DESKTOP_DIR ${PROJECT_BINARY_DIR}/desktop)
configure_file(${PROJECT_SOURCE_DIR}/resources/desktop/qorvane.desktop.in
               ${QORVANE_DESKTOP_DIR}/${QORVANE_DESKTOP_FILE} @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/resources/desktop/qorvane.metainfo.xml.in
               ${QORVANE_DESKTOP_DIR}/${QORVANE_METAINFO_FILE} @ONLY)
install(FILES ${QORVANE_DESKTOP_DIR}/${QORVANE_DESKTOP_FILE} DESTINATION share/applications)
install(FILES ${QORVANE_DESKTOP_DIR}/${QORVANE_METAINFO_FILE} DESTINATION share/metainfo)
foreach(size 16 32 48 64 128 256)
  install(FILES ${PROJECT_BINARY_DIR}/resources/artwork/hicolor/${size}x${size}/apps/qorvane.png
          DESTINATION share/icons/hicolor/${size}x${size}/apps)
endforeach()

# Every page of resources/man/ goes to section 1, its @...@ words filled in and compressed as
# Debian wants it (gzip -9n: no name, no time stamp, so the build is reproducible).
find_program(GZIP gzip REQUIRED)
file(GLOB man_pages CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/resources/man/*.1)
set(QORVANE_MAN_DIR ${PROJECT_BINARY_DIR}/man)
set(man_outputs)
foreach(page ${man_pages})
  get_filename_component(name ${page} NAME)
  configure_file(${page} ${QORVANE_MAN_DIR}/${name} @ONLY)
  add_custom_command(
    OUTPUT ${QORVANE_MAN_DIR}/${name}.gz
    COMMAND ${GZIP} -9nf ${QORVANE_MAN_DIR}/${name} -c > ${QORVANE_MAN_DIR}/${name}.gz
    DEPENDS ${QORVANE_MAN_DIR}/${name}
    VERBATIM)
  list(APPEND man_outputs ${QORVANE_MAN_DIR}/${name}.gz)
  install(FILES ${QORVANE_MAN_DIR}/${name}.gz DESTINATION share/man/man1)
endforeach()
add_custom_target(man_pages ALL DEPENDS ${man_outputs})

# The printing system's client library is opened on the first print, so dpkg-shlibdeps cannot
# see it: it is named here.
set(QORVANE_EXTRA_DEPENDS ", libcups2 (>= 2.3)")
# The close request during a question is caught through the toolkit's private windowing interface,
# which holds only for the exact Qt release built against.
find_package(Qt6 6.4 REQUIRED COMPONENTS Core)
string(APPEND QORVANE_EXTRA_DEPENDS ", qt6-base-abi (= ${Qt6Core_VERSION})")

# The copyright file goes with every installed copy, packaged or not: it carries the notice and
# the licence of the fonts the program embeds. The licence texts are those of LICENSES/.
if(QORVANE_SYSTEM_FONTS)
  set(QORVANE_FONTS_COPYRIGHT "")
  string(APPEND QORVANE_EXTRA_DEPENDS ", fonts-liberation2")
else()
  file(READ ${PROJECT_SOURCE_DIR}/LICENSES/OFL-1.1.txt ofl_text)
  # A licence in a Debian copyright file: each line indented by one space, empty ones as " .".
  string(REGEX REPLACE "\n+$" "" ofl_text "${ofl_text}")
  string(REGEX REPLACE "\n" "\n " ofl_text " ${ofl_text}")
  string(REGEX REPLACE "\n \n" "\n .\n" ofl_text "${ofl_text}")
  string(REGEX REPLACE "\n \n" "\n .\n" QORVANE_OFL_TEXT "${ofl_text}")
  # The faces' own copyright statements, one a line, continued as the format wants.
  file(READ ${PROJECT_SOURCE_DIR}/resources/fonts/LiberationSans.notice fonts_notice)
  string(REGEX REPLACE "\n+$" "" fonts_notice "${fonts_notice}")
  string(REPLACE "\n" "\n " QORVANE_FONTS_NOTICE "${fonts_notice}")
  configure_file(${packaging_source}/fonts-copyright.in ${packaging_dir}/fonts-copyright @ONLY)
  file(READ ${packaging_dir}/fonts-copyright QORVANE_FONTS_COPYRIGHT)
endif()
set(QORVANE_COPYRIGHT_FILE ${packaging_dir}/copyright)
configure_file(${packaging_source}/copyright.in ${QORVANE_COPYRIGHT_FILE} @ONLY)
install(FILES ${QORVANE_COPYRIGHT_FILE} DESTINATION ${QORVANE_DOC_DIR})

# What build-deb.sh needs beyond the staged tree: the control file, the changelog, lintian's
# overrides (each with its reason), and the packages whose files are built into the program
# (the embedded fonts), which the package names with their exact version.
set(QORVANE_DEBIAN_DIR ${packaging_dir}/debian)
configure_file(${packaging_source}/control.in ${QORVANE_DEBIAN_DIR}/control @ONLY)
configure_file(${packaging_source}/changelog ${QORVANE_DEBIAN_DIR}/changelog COPYONLY)
configure_file(${packaging_source}/lintian-overrides ${QORVANE_DEBIAN_DIR}/lintian-overrides COPYONLY)
if(QORVANE_SYSTEM_FONTS)
  file(WRITE ${QORVANE_DEBIAN_DIR}/built-using "")
else()
  file(WRITE ${QORVANE_DEBIAN_DIR}/built-using "fonts-liberation2\n")
endif()
