# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Qorvane contributors
# Writes a help project whose start page costs the toolkit far more than its size says, run as
# `cmake -P` before the project is compiled. Its second page is an ordinary one.
#   KIND     nesting: 20,000 lists inside lists, then 3,000 tables inside tables (an 11 KB file);
#            size: 14 MB of plain paragraphs (a 62 KB file, some 15 s for chmcmd)
#   OUT_DIR  where the project goes (hostile.hhp, compiling into hostile.chm)
foreach(var KIND OUT_DIR)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "HostileHelp.cmake: ${var} is not set")
  endif()
endforeach()

if(KIND STREQUAL "nesting")
  string(REPEAT "<ul><li>n" 20000 lists)
  string(REPEAT "<table><tr><td>" 3000 tables)
  set(body "${lists}${tables}")
elseif(KIND STREQUAL "size")
  string(REPEAT "<p>Le cholestérol LDL se calcule à partir du cholestérol total, du HDL et des triglycérides, selon la formule choisie.</p>\n" 110000 body)
else()
  message(FATAL_ERROR "HostileHelp.cmake: unknown KIND ${KIND}")
endif()

file(REMOVE_RECURSE ${OUT_DIR})
file(WRITE ${OUT_DIR}/pages/start.htm
     "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>Hostile</title></head>\n"
     "<body><h1>Hostile</h1><p>introuvable <a href=\"file:///etc/passwd\">fichier local</a> "
     "<a href=\"deux.htm\">deux</a></p>\n${body}</body></html>\n")
file(WRITE ${OUT_DIR}/pages/deux.htm
     "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>Deux</title></head>\n"
     "<body><h1>Page paisible</h1><p><a href=\"start.htm\">retour</a></p></body></html>\n")
file(WRITE ${OUT_DIR}/hostile.hhc
     "<HTML><BODY>\n<UL>\n"
     "  <LI><OBJECT type=\"text/sitemap\"><param name=\"Name\" value=\"Départ\"><param name=\"Local\" value=\"pages/start.htm\"></OBJECT>\n"
     "  <LI><OBJECT type=\"text/sitemap\"><param name=\"Name\" value=\"Deux\"><param name=\"Local\" value=\"pages/deux.htm\"></OBJECT>\n"
     "</UL>\n</BODY></HTML>\n")
file(WRITE ${OUT_DIR}/hostile.hhp
     "[OPTIONS]\nCompiled file=hostile.chm\nContents file=hostile.hhc\nDefault topic=pages/start.htm\n"
     "Title=Hostile\nLanguage=0x40c French (France)\n\n[FILES]\npages/start.htm\npages/deux.htm\n")
