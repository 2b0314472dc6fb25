# The web page: the game built with Emscripten (emcmake cmake -S . -B build-web).
# Makes build-web/fishing.js, fishing.wasm and fishing.data (the content and the fonts cut
# down to the letters the game shows), then scripts/web-package.mjs lays the page out in
# build-web/page/: content-hashed file names, index.html, the service worker, the manifest
# and icons, and brotli and gzip copies of every file.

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

# Exceptions: the XML and JSON readers report malformed input by throwing. Built for size:
# the page's download is mostly code (-Oz comes after the build type's -O3 and wins).
foreach(t fishing_platform fishing_game)
  target_compile_options(${t} PUBLIC -fexceptions -Oz)
endforeach()
if(TARGET fishing_gl)
  target_compile_options(fishing_gl PUBLIC -fexceptions -Oz)
endif()

# The browser backends, plus the OpenAL mixer the desktop uses (Emscripten maps it to Web Audio).
fishing_glob(web_srcs ${CMAKE_CURRENT_LIST_DIR})
add_library(fishing_web STATIC ${web_srcs} ${CMAKE_CURRENT_SOURCE_DIR}/platform/desktop/openal_audio.cpp)
target_link_libraries(fishing_web PUBLIC fishing_platform)

# The page's entry point: the app folder without the desktop main(), its in-process server and
# its session recording and replay (which read the program's own file and a data folder).
fishing_glob(web_app_srcs ${CMAKE_CURRENT_SOURCE_DIR}/app)
list(FILTER web_app_srcs EXCLUDE REGEX ".*/(main|embedded_server|replay_[a-z_]+|session_[a-z_]+|state_hash)\\.cpp$")
add_executable(fishing ${web_app_srcs})
target_link_libraries(fishing PRIVATE fishing_game fishing_web)
if(TARGET fishing_gl)
  target_link_libraries(fishing PRIVATE fishing_gl)
endif()

# The fonts, cut to the characters of the content, the game's texts and the alphabets of
# player names; packed under the path the game reads them from.
set(web_fonts /usr/share/fonts/truetype/dejavu)
set(web_font_dir ${CMAKE_BINARY_DIR}/fonts)
file(GLOB_RECURSE web_font_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/content/* ${CMAKE_SOURCE_DIR}/src/*.cpp
     ${CMAKE_SOURCE_DIR}/src/*.h)
add_custom_command(
  OUTPUT ${web_font_dir}/DejaVuSans.ttf ${web_font_dir}/DejaVuSans-Bold.ttf
  COMMAND python3 ${CMAKE_SOURCE_DIR}/scripts/web-subset-fonts.py ${web_font_dir} ${web_fonts}/DejaVuSans.ttf
          ${web_fonts}/DejaVuSans-Bold.ttf
  DEPENDS ${CMAKE_SOURCE_DIR}/scripts/web-subset-fonts.py ${web_font_sources}
  COMMENT "Cutting the fonts down to the game's characters"
  VERBATIM)
add_custom_target(fishing_web_fonts DEPENDS ${web_font_dir}/DejaVuSans.ttf ${web_font_dir}/DejaVuSans-Bold.ttf)
add_dependencies(fishing fishing_web_fonts)
target_compile_options(fishing PRIVATE -Oz)

set(web_link_flags
  -fexceptions
  # wasm-opt shrinks for size too; unused code is dropped at link.
  -Oz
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
  "SHELL:--preload-file ${web_font_dir}/DejaVuSans.ttf@${web_fonts}/DejaVuSans.ttf"
  "SHELL:--preload-file ${web_font_dir}/DejaVuSans-Bold.ttf@${web_fonts}/DejaVuSans-Bold.ttf")
target_link_options(fishing PRIVATE ${web_link_flags})
set_target_properties(fishing PROPERTIES SUFFIX ".js")
# Relink when the content changes.
file(GLOB_RECURSE web_content CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/content/*)
set_property(TARGET fishing APPEND PROPERTY LINK_DEPENDS ${web_content} ${CMAKE_CURRENT_LIST_DIR}/web_pre.js
             ${web_font_dir}/DejaVuSans.ttf ${web_font_dir}/DejaVuSans-Bold.ttf)

# The page itself, laid out from what the link made (re-run when its templates change).
file(GLOB web_page_templates CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/page/*)
add_custom_target(fishing_web_page ALL
  COMMAND node ${CMAKE_SOURCE_DIR}/scripts/web-package.mjs --build ${CMAKE_BINARY_DIR} --templates
          ${CMAKE_CURRENT_LIST_DIR}/page --out ${CMAKE_BINARY_DIR}/page
  DEPENDS fishing ${web_page_templates} ${CMAKE_SOURCE_DIR}/scripts/web-package.mjs
  COMMENT "Laying out the web page in ${CMAKE_BINARY_DIR}/page"
  VERBATIM)
