# The desktop window (GLFW) and the headless EGL context, both for the OpenGL ES renderer.
pkg_check_modules(GLFW3 REQUIRED IMPORTED_TARGET glfw3)
pkg_check_modules(EGL REQUIRED IMPORTED_TARGET egl)
pkg_check_modules(GLESV2 REQUIRED IMPORTED_TARGET glesv2)
target_link_libraries(fishing_desktop PUBLIC PkgConfig::GLFW3 PkgConfig::EGL PkgConfig::GLESV2)
