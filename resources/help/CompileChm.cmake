# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Qorvane contributors
# Compiles a help project with chmcmd, run as `cmake -P`. The compiler writes beside its project,
# so the sources are staged in the build tree first. The result reaches OUTPUT only when chmcmd
# succeeds: on a missing file it exits 217 and leaves a broken file behind, which is removed.
#   CHMCMD   the compiler        SOURCE_DIR  the project's folder   PROJECT  the .hhp's name
#   COMPILED the .chm it names   STAGE_DIR   a scratch folder        OUTPUT   where the .chm goes
foreach(var CHMCMD SOURCE_DIR PROJECT COMPILED STAGE_DIR OUTPUT)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "CompileChm.cmake: ${var} is not set")
  endif()
endforeach()

file(REMOVE_RECURSE ${STAGE_DIR})
file(COPY ${SOURCE_DIR}/ DESTINATION ${STAGE_DIR} PATTERN CMakeLists.txt EXCLUDE PATTERN *.cmake EXCLUDE)
file(REMOVE ${OUTPUT})

execute_process(COMMAND ${CHMCMD} --verbosity 1 ${PROJECT}
                WORKING_DIRECTORY ${STAGE_DIR}
                RESULT_VARIABLE status
                OUTPUT_VARIABLE log
                ERROR_VARIABLE log)
if(NOT status EQUAL 0 OR NOT EXISTS ${STAGE_DIR}/${COMPILED})
  file(REMOVE ${STAGE_DIR}/${COMPILED})
  message(FATAL_ERROR "chmcmd failed (exit ${status}) on ${SOURCE_DIR}/${PROJECT}:\n${log}")
endif()

# Copied under a temporary name and renamed, so OUTPUT is never a half-written file.
file(COPY_FILE ${STAGE_DIR}/${COMPILED} ${OUTPUT}.part)
file(RENAME ${OUTPUT}.part ${OUTPUT})
