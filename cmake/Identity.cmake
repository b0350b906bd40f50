# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Qorvane contributors
#
# The names the desktop and the package know the program by, all derived here from the project's
# address so that they can only change together: https://qorvane.example/ gives the reverse-DNS
# ID example.qorvane.qorvane, which names the desktop entry, the AppStream file and the desktop
# file name the program announces to the window system.
if(NOT PROJECT_HOMEPAGE_URL MATCHES "^https://([a-z0-9.-]+)/$")
  message(FATAL_ERROR "the project's address '${PROJECT_HOMEPAGE_URL}' is not a plain https://host/")
endif()
set(QORVANE_HOST ${CMAKE_MATCH_1})
string(REPLACE "." ";" host_labels ${QORVANE_HOST})
list(REVERSE host_labels)
list(JOIN host_labels "." reversed_host)
# Lower case throughout, as AppStream asks of an ID.
string(TOLOWER "${reversed_host}.${PROJECT_NAME}" QORVANE_APP_ID)
set(QORVANE_DESKTOP_FILE ${QORVANE_APP_ID}.desktop)
set(QORVANE_METAINFO_FILE ${QORVANE_APP_ID}.metainfo.xml)

# Who answers for the program and its package.
set(QORVANE_CONTACT_MAIL contact@${QORVANE_HOST})
set(QORVANE_CONTACT "Projet Qorvane <${QORVANE_CONTACT_MAIL}>")
