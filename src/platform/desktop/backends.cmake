# Libraries behind the desktop backends: OpenAL Soft for sound.
pkg_check_modules(OPENAL REQUIRED IMPORTED_TARGET openal)
target_link_libraries(fishing_desktop PUBLIC PkgConfig::OPENAL)
