# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Qorvane contributors
# Install layout and the Debian package. The program lives in a folder of its own with its help
# file beside it, because it looks for the help file in the folder of the running executable;
# bin/ holds only a relative link, so the installed tree can be moved or staged as a whole.
set(QORVANE_APP_ID example.qorvane.Qorvane)
set(QORVANE_PROGRAM_DIR lib/qorvane)

# Whatever the builder's umask, the package's folders are world-readable.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

install(TARGETS qorvane RUNTIME DESTINATION ${QORVANE_PROGRAM_DIR})

install(FILES ${QORVANE_HELP_FILE} DESTINATION ${QORVANE_PROGRAM_DIR})

# file(INSTALL) copies a link as a link, so the link is made once here and installed as it is.
set(qorvane_link ${PROJECT_BINARY_DIR}/packaging/qorvane)
file(MAKE_DIRECTORY ${PROJECT_BINARY_DIR}/packaging)
file(CREATE_LINK ../${QORVANE_PROGRAM_DIR}/qorvane ${qorvane_link} SYMBOLIC)
install(FILES ${qorvane_link} DESTINATION bin)

set(desktop_dir ${PROJECT_SOURCE_DIR}/resources/desktop)
install(FILES ${desktop_dir}/${QORVANE_APP_ID}.desktop DESTINATION share/applications)
install(FILES ${desktop_dir}/${QORVANE_APP_ID}.metainfo.xml DESTINATION share/metainfo)
foreach(size 16 32 48 64 128 256)
  install(FILES ${PROJECT_BINARY_DIR}/resources/artwork/hicolor/${size}x${size}/apps/qorvane.png
          DESTINATION share/icons/hicolor/${size}x${size}/apps)
endforeach()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME qorvane)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Projet Qorvane <contact@qorvane.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "LDL-cholesterol calculator (in French)")
set(CPACK_PACKAGE_DESCRIPTION
    "Qorvane estimates LDL cholesterol from the five values of a lipid panel in
g/l (total cholesterol, HDL cholesterol, triglycerides, apolipoproteins A1
and B) with five published formulas: Amoris, Friedewald, Hattori, Planella
and Wagner. It shows the estimates beside two bar charts; the results can be
copied as plain text or printed on one A4 page. The user interface is in
French.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://qorvane.example/)
# Depends come from the libraries the stripped binary really links (dpkg-shlibdeps).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(CPack)
