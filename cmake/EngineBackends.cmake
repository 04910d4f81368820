# Libraries behind the engine's backends. Only src/platform includes their headers.
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
target_link_libraries(switchback_engine PUBLIC PkgConfig::SDL2)
