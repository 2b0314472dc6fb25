# Libraries behind the desktop backends. Each backend keeps its own block or file.

# ---- sound: OpenAL Soft
pkg_check_modules(OPENAL REQUIRED IMPORTED_TARGET openal)
target_link_libraries(fishing_desktop PUBLIC PkgConfig::OPENAL)

# ---- window and headless GL context
include(${CMAKE_CURRENT_LIST_DIR}/window.cmake)

# ---- HTTP: libcurl's multi interface
pkg_check_modules(CURL REQUIRED IMPORTED_TARGET libcurl)
target_link_libraries(fishing_desktop PUBLIC PkgConfig::CURL)
