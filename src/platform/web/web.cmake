# The web page: the game built with Emscripten (emcmake cmake -S . -B build-web).
# Makes build-web/fishing.js, fishing.wasm and fishing.data (the content and fonts); the
# hand-written index.html is copied beside them.

# Header-only libraries come from the Debian packages; only their own folders are put on
# the include path, never /usr/include itself (its C library is not Emscripten's).
set(web_host_headers ${CMAKE_BINARY_DIR}/host-headers)
file(MAKE_DIRECTORY ${web_host_headers})
foreach(lib nlohmann rapidxml stb)
  if(NOT EXISTS /usr/include/${lib})
    message(FATAL_ERROR "/usr/include/${lib} is missing: run scripts/setup.sh")
  endif()
  file(CREATE_LINK /usr/include/${lib} ${web_host_headers}/${lib} SYMBOLIC)
endforeach()
target_include_directories(fishing_platform SYSTEM PUBLIC ${web_host_headers})

# Exceptions: the XML and JSON readers report malformed input by throwing.
foreach(t fishing_platform fishing_game)
  target_compile_options(${t} PUBLIC -fexceptions)
endforeach()
if(TARGET fishing_gl)
  target_compile_options(fishing_gl PUBLIC -fexceptions)
endif()

# The browser backends, plus the OpenAL mixer the desktop uses (Emscripten maps it to Web Audio).
fishing_glob(web_srcs ${CMAKE_CURRENT_LIST_DIR})
add_library(fishing_web STATIC ${web_srcs} ${CMAKE_CURRENT_SOURCE_DIR}/platform/desktop/openal_audio.cpp)
target_link_libraries(fishing_web PUBLIC fishing_platform)

# The page's entry point: the app folder without the desktop main() and its in-process server.
fishing_glob(web_app_srcs ${CMAKE_CURRENT_SOURCE_DIR}/app)
list(FILTER web_app_srcs EXCLUDE REGEX ".*/(main|embedded_server)\\.cpp$")
add_executable(fishing ${web_app_srcs})
target_link_libraries(fishing PRIVATE fishing_game fishing_web)
if(TARGET fishing_gl)
  target_link_libraries(fishing PRIVATE fishing_gl)
endif()

set(web_fonts /usr/share/fonts/truetype/dejavu)
set(web_link_flags
  -fexceptions
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB
  -sFETCH=1
  -sENVIRONMENT=web
  -sEXPORTED_FUNCTIONS=_main,_malloc,_free,_fishing_probe,_fishing_sync_data,_fishing_keyboard_text,_fishing_keyboard_closed,_fishing_picked_file
  -sEXPORTED_RUNTIME_METHODS=ccall,UTF8ToString
  -lopenal -lidbfs.js
  "SHELL:--pre-js ${CMAKE_CURRENT_LIST_DIR}/web_pre.js"
  # SHELL: keeps CMake from merging the repeated flag.
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/content@/content"
  "SHELL:--preload-file ${web_fonts}/DejaVuSans.ttf@${web_fonts}/DejaVuSans.ttf"
  "SHELL:--preload-file ${web_fonts}/DejaVuSans-Bold.ttf@${web_fonts}/DejaVuSans-Bold.ttf")
target_link_options(fishing PRIVATE ${web_link_flags})
set_target_properties(fishing PROPERTIES SUFFIX ".js")
# Relink when the content changes.
file(GLOB_RECURSE web_content CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/content/*)
set_property(TARGET fishing APPEND PROPERTY LINK_DEPENDS ${web_content} ${CMAKE_CURRENT_LIST_DIR}/web_pre.js)

add_custom_command(TARGET fishing POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${CMAKE_CURRENT_LIST_DIR}/index.html ${CMAKE_BINARY_DIR}/index.html
  VERBATIM)
