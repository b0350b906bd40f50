# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Qorvane contributors
# Runs the help compiling rule on a project that names a missing file: the rule must fail and
# leave no .chm anywhere (chmcmd itself leaves a broken one behind in that case).
set(output ${WORK_DIR}/missing.chm)
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
file(WRITE ${output} "an old file that must not survive a failed build")
execute_process(
  COMMAND ${CMAKE_COMMAND} -DCHMCMD=${CHMCMD} -DSOURCE_DIR=${SOURCE_DIR} -DPROJECT=missing.hhp
          -DCOMPILED=missing.chm -DSTAGE_DIR=${WORK_DIR}/stage -DOUTPUT=${output} -P ${COMPILE_CHM}
  RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE log)
if(status EQUAL 0)
  message(FATAL_ERROR "the rule succeeded on a project with a missing file")
endif()
if(NOT log MATCHES "exit 217")
  message(FATAL_ERROR "the failure does not give chmcmd's exit status:\n${log}")
endif()
file(GLOB_RECURSE left ${WORK_DIR}/*.chm ${WORK_DIR}/*.part)
if(left)
  message(FATAL_ERROR "a failed compile left files behind: ${left}")
endif()
