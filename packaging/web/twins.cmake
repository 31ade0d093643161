# What the browser builds otherwise than the desktop, in one place: the desktop's build
# (CMakeLists.txt) and the browser's (web.cmake) both take the game's files from here. Paths are
# from src/. Every file of src/ named *_desktop.cpp or *_web.cpp must be listed below: one that is
# not stops the configuration, rather than being built on both sides or on neither.

# The twins: one header NAME.h, the desktop's way in NAME_desktop.cpp, the browser's in
# NAME_web.cpp.
set(VELMO_TWINS
    platform/files/file_keeping          # making a save the player's and keeping it
    platform/ground/c_rand               # rand() drawing the GNU C library's sequence
    platform/ground/end_signals          # the signals that end the game
    platform/ground/sleep                # the precise sleep
    platform/net/http_call               # the call to the world table
    platform/sound/mixer_library         # SDL_mixer, loaded when the sound starts
    platform/sound/quiet_device_search   # looking for a sound device without ALSA's lines
    platform/window/box_focus            # a message box that has the keyboard
    platform/window/desktop_probe        # whether the desktop draws on a GPU
    platform/window/presenter            # presenting the picture
    platform/window/window_choices       # what the player may choose of the window
    platform/window/window_watch)        # a window destroyed under the game

# A twin of two names behind one header (platform/window/x11_window.h): on the desktop the
# window changed through Xlib itself, in the browser the page's full screen, where the page
# stands in for X11's window manager.
set(VELMO_DESKTOP_TWIN_OF_OTHER_NAME platform/window/x11_window_desktop.cpp)
set(VELMO_WEB_TWIN_OF_OTHER_NAME platform/window/page_full_screen_web.cpp)

# The desktop's alone: the parts of its HTTP/1.1 client over sockets and OpenSSL, under
# http_call_desktop.cpp (the browser's fetch needs none of them).
set(VELMO_DESKTOP_ONLY
    platform/net/web_address.cpp
    platform/net/http_connection.cpp
    platform/net/http_answer_reader.cpp)

# The browser's alone: a memcmp faster than its C library's.
set(VELMO_WEB_ONLY platform/ground/memcmp_web.cpp)

# The game's files for `side` (desktop or web) into `variable`: every file of src/ but the world
# table's service (src/scores, a program of its own on the desktop and never part of the page),
# with the files above of `side` alone.
function(velmo_game_sources side variable)
  set(desktop ${VELMO_DESKTOP_TWIN_OF_OTHER_NAME} ${VELMO_DESKTOP_ONLY})
  set(web ${VELMO_WEB_TWIN_OF_OTHER_NAME} ${VELMO_WEB_ONLY})
  foreach(twin IN LISTS VELMO_TWINS)
    list(APPEND desktop ${twin}_desktop.cpp)
    list(APPEND web ${twin}_web.cpp)
  endforeach()
  set(src ${PROJECT_SOURCE_DIR}/src)
  file(GLOB_RECURSE all RELATIVE ${src} CONFIGURE_DEPENDS ${src}/*.cpp)
  list(FILTER all EXCLUDE REGEX "^scores/")
  foreach(listed IN LISTS desktop web)
    if(NOT EXISTS ${src}/${listed})
      message(FATAL_ERROR "packaging/web/twins.cmake lists src/${listed}, which is not there")
    endif()
  endforeach()
  set(sources)
  foreach(file IN LISTS all)
    if(file IN_LIST desktop OR file IN_LIST web)
      continue()
    endif()
    if(file MATCHES "_(desktop|web)\\.cpp$")
      message(FATAL_ERROR "src/${file} is one side of a twin: list it in packaging/web/twins.cmake")
    endif()
    list(APPEND sources ${src}/${file})
  endforeach()
  foreach(file IN LISTS ${side})
    list(APPEND sources ${src}/${file})
  endforeach()
  set(${variable} ${sources} PARENT_SCOPE)
endfunction()
