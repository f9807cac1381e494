# cmake -DBUILD_DIR=... -DPREFIX=... -DWORK=... -DVERSION=... -DGUI=ON|OFF -P install_test.cmake
# Installs the build into PREFIX, then: every file a desktop and `man` look for is
# there, the executables answer --version from PREFIX/bin, the desktop entry starts
# an installed executable, and the installed tools write and read a sample edition.
file(REMOVE_RECURSE ${PREFIX} ${WORK})

# Runs as from a plain session without a desktop (no XDG_RUNTIME_DIR); with
# QUIET, a run that succeeds says nothing on standard error either.
function(run)
  cmake_parse_arguments(RUN "QUIET" "OUTPUT" "COMMAND" ${ARGN})
  execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=XDG_RUNTIME_DIR BALTU_COMMON_DOCUMENTS=${WORK}/documentos
                          ${RUN_COMMAND}
    RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${RUN_COMMAND} ended with ${result}:\n${out}${err}")
  endif()
  if(RUN_QUIET AND NOT err STREQUAL "")
    message(FATAL_ERROR "${RUN_COMMAND} wrote on standard error:\n${err}")
  endif()
  if(RUN_OUTPUT)
    set(${RUN_OUTPUT} "${out}" PARENT_SCOPE)
  endif()
endfunction()

run(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX})

set(executables baltu-cli baltu-mkedition)
set(expected
  share/man/man1/baltu-cli.1.gz
  share/man/man1/baltu-mkedition.1.gz
  share/man/es/man1/baltu-cli.1.gz
  share/man/es/man1/baltu-mkedition.1.gz
  share/doc/baltu/copyright
  share/doc/baltu/changelog.gz)
if(GUI)
  list(APPEND executables baltu)
  list(APPEND expected
    share/man/man1/baltu.1.gz
    share/man/es/man1/baltu.1.gz
    share/applications/org.baltu.Baltu.desktop
    share/metainfo/org.baltu.Baltu.metainfo.xml)
  foreach(size 16 22 24 32 48 64 128 256)
    list(APPEND expected share/icons/hicolor/${size}x${size}/apps/baltu.png)
  endforeach()
endif()
foreach(file IN LISTS expected)
  if(NOT EXISTS ${PREFIX}/${file})
    message(FATAL_ERROR "not installed: ${file}")
  endif()
endforeach()

foreach(program IN LISTS executables)
  if(NOT EXISTS ${PREFIX}/bin/${program})
    message(FATAL_ERROR "not installed: bin/${program}")
  endif()
  run(COMMAND ${PREFIX}/bin/${program} --version OUTPUT out)
  if(NOT out STREQUAL "${program} ${VERSION}\n")
    message(FATAL_ERROR "${program} --version said: ${out}")
  endif()
endforeach()

if(GUI)
  file(STRINGS ${PREFIX}/share/applications/org.baltu.Baltu.desktop exec REGEX "^Exec=")
  string(REGEX REPLACE "^Exec=([^ ]+).*" "\\1" command "${exec}")
  if(NOT EXISTS ${PREFIX}/bin/${command})
    message(FATAL_ERROR "the desktop entry starts \"${command}\", which is not installed")
  endif()
  file(STRINGS ${PREFIX}/share/applications/org.baltu.Baltu.desktop icon REGEX "^Icon=")
  if(NOT icon STREQUAL "Icon=baltu")
    message(FATAL_ERROR "the desktop entry names another icon: ${icon}")
  endif()
endif()

run(COMMAND ${PREFIX}/bin/baltu-mkedition ${WORK}/edicion --guides 1)
run(COMMAND ${PREFIX}/bin/baltu-cli -C ${WORK}/edicion info OUTPUT out)
if(NOT out MATCHES "DICIEMBRE 2018")
  message(FATAL_ERROR "baltu-cli info said:\n${out}")
endif()
# Laying out pages loads the installed renderer module.
run(COMMAND ${PREFIX}/bin/baltu-cli -C ${WORK}/edicion listing GUIA1 OUTPUT listing)
if(NOT listing MATCHES "\n1;([A-Z0-9]+);")
  message(FATAL_ERROR "baltu-cli listing GUIA1 said:\n${listing}")
endif()
set(partida ${CMAKE_MATCH_1})
run(COMMAND ${PREFIX}/bin/baltu-cli -C ${WORK}/edicion apu GUIA1 ${partida} --dump OUTPUT pages QUIET)
if(NOT pages MATCHES "^start 1 ")
  message(FATAL_ERROR "baltu-cli apu said:\n${pages}")
endif()
run(COMMAND ${PREFIX}/bin/baltu-cli -C ${WORK}/edicion apu GUIA1 ${partida} --pdf ${WORK}/apu.pdf QUIET)
file(READ ${WORK}/apu.pdf head LIMIT 5 HEX)
if(NOT head STREQUAL "255044462d")  # "%PDF-"
  message(FATAL_ERROR "baltu-cli apu --pdf wrote no PDF file")
endif()
file(REMOVE_RECURSE ${PREFIX} ${WORK})
