# Libraries of the desktop backends. Each backend keeps its own block or file.

# ---- window and headless GL context
include(${CMAKE_CURRENT_LIST_DIR}/window.cmake)
