# OpenGL ES 3 and EGL for the renderer (Mesa on Linux; the web build gets WebGL2 instead).
# stb's writer and font baker are compiled privately into this library (header-only use).
pkg_check_modules(GLESV2 REQUIRED IMPORTED_TARGET glesv2)
pkg_check_modules(EGL REQUIRED IMPORTED_TARGET egl)
target_link_libraries(fishing_gl PUBLIC PkgConfig::GLESV2 PkgConfig::EGL)
