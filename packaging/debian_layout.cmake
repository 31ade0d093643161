# Run by CPack on the files it is about to put into the Debian package: Debian keeps games in
# /usr/games, not /usr/bin. `cmake --install` keeps bin/, as every other installation does. The
# world table's service is no game and stays in /usr/bin.
set(staged "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/usr")
if(EXISTS "${staged}/bin/velmo")
  file(MAKE_DIRECTORY "${staged}/games")
  file(RENAME "${staged}/bin/velmo" "${staged}/games/velmo")
endif()

# As Debian strips its programs: without the compiler's notes either.
find_program(STRIP_PROGRAM strip)
foreach(program "${staged}/games/velmo" "${staged}/bin/velmo-scores")
  if(STRIP_PROGRAM AND EXISTS "${program}")
    execute_process(COMMAND ${STRIP_PROGRAM} --remove-section=.comment --remove-section=.note
                            "${program}")
  endif()
endforeach()

# The menu entry starts the program where the package puts it, whatever PATH the desktop has.
set(entry "${staged}/share/applications/velmo.desktop")
if(EXISTS "${entry}")
  file(READ "${entry}" text)
  string(REPLACE "Exec=velmo" "Exec=/usr/games/velmo" text "${text}")
  file(WRITE "${entry}" "${text}")
endif()
