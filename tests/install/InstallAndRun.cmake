# cmake -DBUILD=... -DPREFIX=... -DBINDIR=... -DDATADIR=... -DSHIPPED=... -P InstallAndRun.cmake
# Installs BUILD into PREFIX, checks that bin/ holds only the programs and that the desktop files
# are in place, then makes a season, a report and a verification with the installed tools.
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${PREFIX}
  OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)

file(GLOB programs RELATIVE ${PREFIX}/${BINDIR} ${PREFIX}/${BINDIR}/*)
if(NOT programs STREQUAL "kelvaro98;kelvaro98-bets;kelvaro98-newseason;kelvaro98-post;kelvaro98-report;kelvaro98-verify")
  message(FATAL_ERROR "${BINDIR}/ should hold the six programs only, holds: ${programs}")
endif()
foreach(file ${SHIPPED}/TIPOFDAY.TXT ${DATADIR}/applications/kelvaro98.desktop
             ${DATADIR}/icons/hicolor/scalable/apps/kelvaro98.svg)
  if(NOT EXISTS ${PREFIX}/${file})
    message(FATAL_ERROR "${file} was not installed")
  endif()
endforeach()

set(season ${PREFIX}/season)
execute_process(COMMAND ${PREFIX}/${BINDIR}/kelvaro98-newseason ${season} COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND ${PREFIX}/${BINDIR}/kelvaro98-report --season ${season} "Power Rankings"
                        --html ${PREFIX}/power.html COMMAND_ERROR_IS_FATAL ANY)
file(SIZE ${PREFIX}/power.html size)
if(size EQUAL 0)
  message(FATAL_ERROR "the installed report tool wrote an empty report")
endif()
execute_process(COMMAND ${PREFIX}/${BINDIR}/kelvaro98-verify ${season} OUTPUT_QUIET
                COMMAND_ERROR_IS_FATAL ANY)
