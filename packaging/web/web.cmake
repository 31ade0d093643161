# The game for the browser, built with Debian's emscripten (scripts/web-build.sh):
#   emcmake cmake -S . -B build/web -DVELMO_WEB_PICTURES=DIR
# The game's code is the desktop's; where the browser needs another way (sleeping, presenting,
# keeping files, loading the mixer), a file NAME_web.cpp sits beside the desktop's
# NAME_desktop.cpp and takes its place here, as packaging/web/twins.cmake lists them. The
# libraries are those scripts/web-deps.sh builds; the pictures and sounds are made by the native
# velmo-art, which cannot run in the browser's build.

set(VELMO_WEB_DEPS "${PROJECT_SOURCE_DIR}/build/web-deps"
    CACHE PATH "Where scripts/web-deps.sh built the libraries for the web")
set(VELMO_WEB_PICTURES "" CACHE PATH "The game's pictures and sounds, made by the native velmo-art")
if(NOT IS_DIRECTORY "${VELMO_WEB_PICTURES}")
  message(FATAL_ERROR "VELMO_WEB_PICTURES must name the folder the native velmo-art drew into")
endif()

# A library's install folder under VELMO_WEB_DEPS: NAME-VERSION.
function(velmo_web_library variable name file)
  file(GLOB found "${VELMO_WEB_DEPS}/${name}-[0-9]*/lib/${file}")
  list(LENGTH found count)
  if(NOT count EQUAL 1)
    message(FATAL_ERROR "${file} not found once under ${VELMO_WEB_DEPS}: run scripts/web-deps.sh")
  endif()
  get_filename_component(lib "${found}" DIRECTORY)
  get_filename_component(prefix "${lib}" DIRECTORY)
  set(${variable} "${found}" PARENT_SCOPE)
  set(${variable}_PREFIX "${prefix}" PARENT_SCOPE)
endfunction()
velmo_web_library(VELMO_WEB_SDL2 libsdl2 libSDL2.a)
velmo_web_library(VELMO_WEB_MIXER libsdl2-mixer libSDL2_mixer.a)
velmo_web_library(VELMO_WEB_ALLEGRO allegro4.4 liballeg.a)
velmo_web_library(VELMO_WEB_PNG libpng1.6 libpng16.a)
velmo_web_library(VELMO_WEB_ZLIB zlib libz.a)

add_compile_options(-Wall -Wextra -Werror)
# WebAssembly's SIMD and its bulk copies, as Allegro is built with (scripts/web-deps.sh): the
# game's own loops and copies over pixels are the frame's work too. Every browser of the last
# years has both (Chromium 91, Firefox 89, Safari 16.4).
add_compile_options(-msimd128 -mbulk-memory)
add_link_options(-mbulk-memory)

# The game's files for the browser: the desktop's, but where twins.cmake lists another way.
include(${PROJECT_SOURCE_DIR}/packaging/web/twins.cmake)
velmo_game_sources(web VELMO_SOURCES)

add_executable(velmo ${VELMO_SOURCES})
set_source_files_properties(${PROJECT_SOURCE_DIR}/src/platform/ground/memcmp_web.cpp
                            PROPERTIES COMPILE_OPTIONS -fno-builtin)
set_target_properties(velmo PROPERTIES SUFFIX ".html")
target_include_directories(velmo PRIVATE ${PROJECT_SOURCE_DIR}/src)
target_include_directories(velmo SYSTEM PRIVATE "${VELMO_WEB_SDL2_PREFIX}/include/SDL2"
                           "${VELMO_WEB_MIXER_PREFIX}/include/SDL2"
                           "${VELMO_WEB_ALLEGRO_PREFIX}/include"
                           "${VELMO_WEB_PNG_PREFIX}/include")
# The JSON of the world table's answers (src/table/table_answers.cpp): Debian's nlohmann-json, a
# header that needs nothing of the system's. Its folder alone goes on the path, through a link,
# so that no other header of the system's stands in for emscripten's.
set(VELMO_WEB_JSON "${CMAKE_BINARY_DIR}/json-include")
file(MAKE_DIRECTORY "${VELMO_WEB_JSON}")
file(CREATE_LINK /usr/include/nlohmann "${VELMO_WEB_JSON}/nlohmann" SYMBOLIC)
target_include_directories(velmo SYSTEM PRIVATE "${VELMO_WEB_JSON}")
target_compile_definitions(velmo PRIVATE VELMO_VERSION="${PROJECT_VERSION}")
# By their paths: -lSDL2_mixer, -lpng or -lz would be taken for emscripten's own ports, which
# download. libpng before the zlib it calls.
target_link_libraries(velmo PRIVATE "${VELMO_WEB_MIXER}" "${VELMO_WEB_SDL2}" "${VELMO_WEB_ALLEGRO}"
                                    "${VELMO_WEB_PNG}" "${VELMO_WEB_ZLIB}")

set(VELMO_WEB_FOLDER ${PROJECT_SOURCE_DIR}/packaging/web)
target_link_options(velmo PRIVATE
  # Every sleep of the game gives the page back to the browser.
  -sASYNCIFY -sASYNCIFY_STACK_SIZE=262144
  # Allegro's drawing never sleeps, but it draws through tables of functions, which ASYNCIFY
  # takes for a way to a sleep: left as it is, every blit pays for being able to pause. So do the
  # frames of both missions, drawn through it: the list keeps them out too (a tick in the page
  # went from 1.56 to 1.45 times the desktop's on THE BASE, from 1.67 to 1.55 on ISLES).
  "-sASYNCIFY_REMOVE=@${VELMO_WEB_FOLDER}/asyncify_remove.json"
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864
  -sEXIT_RUNTIME=1 -sENVIRONMENT=web
  # SDL's audio resumes the browser's sound once the page has had a key or a click. (Named in a
  # file: the dollar signs of these names would not survive make and the shell.)
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${VELMO_WEB_FOLDER}/library_functions.json"
  -lidbfs.js -sMINIFY_HTML=0
  # (SHELL: keeps CMake from merging the options that come twice.)
  "SHELL:--shell-file ${VELMO_WEB_FOLDER}/shell.html" "SHELL:--pre-js ${VELMO_WEB_FOLDER}/pre.js"
  "SHELL:--pre-js ${VELMO_WEB_FOLDER}/page.js" "SHELL:--pre-js ${VELMO_WEB_FOLDER}/gamepads.js"
  "SHELL:--pre-js ${VELMO_WEB_FOLDER}/fetching.js"
  # Where an installed game keeps its pictures, and the replays the page can fly.
  "SHELL:--preload-file ${VELMO_WEB_PICTURES}@/usr/share/velmo"
  "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/tests/replays@/replays")
set_property(TARGET velmo APPEND PROPERTY LINK_DEPENDS ${VELMO_WEB_FOLDER}/shell.html
                                                       ${VELMO_WEB_FOLDER}/pre.js
                                                       ${VELMO_WEB_FOLDER}/page.js
                                                       ${VELMO_WEB_FOLDER}/gamepads.js
                                                       ${VELMO_WEB_FOLDER}/fetching.js
                                                       ${VELMO_WEB_FOLDER}/asyncify_remove.json)

# A page of the tests' own, not part of the site: the game's calls to the world table made from a
# loop that sleeps as the game's does (tests/web/http_probe.cpp, for tests/web/table.mjs).
add_executable(velmo_http_probe EXCLUDE_FROM_ALL ${PROJECT_SOURCE_DIR}/tests/web/http_probe.cpp
                                                 ${PROJECT_SOURCE_DIR}/src/platform/net/http_call_web.cpp)
target_include_directories(velmo_http_probe PRIVATE ${PROJECT_SOURCE_DIR}/src)
target_link_options(velmo_http_probe PRIVATE -sASYNCIFY -sENVIRONMENT=web
                    "SHELL:--pre-js ${VELMO_WEB_FOLDER}/fetching.js")
set_property(TARGET velmo_http_probe APPEND PROPERTY LINK_DEPENDS ${VELMO_WEB_FOLDER}/fetching.js)

# The site's licences page: the game's licence and the notices of the libraries the page carries,
# made from packaging/copyright.
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/licences.html
  COMMAND python3 ${VELMO_WEB_FOLDER}/licences.py ${PROJECT_SOURCE_DIR}/packaging/copyright
          ${CMAKE_BINARY_DIR}/licences.html
  DEPENDS ${VELMO_WEB_FOLDER}/licences.py ${PROJECT_SOURCE_DIR}/packaging/copyright
  COMMENT "Writing the site's licences page")
add_custom_target(licences ALL DEPENDS ${CMAKE_BINARY_DIR}/licences.html)
