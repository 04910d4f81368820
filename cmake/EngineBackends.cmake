# Libraries behind the engine's backends. Only src/platform includes their headers.
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(SDL2_TTF REQUIRED IMPORTED_TARGET SDL2_ttf)
pkg_check_modules(GLES REQUIRED IMPORTED_TARGET glesv2 egl)
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
pkg_check_modules(OPENAL REQUIRED IMPORTED_TARGET openal)
find_package(nlohmann_json REQUIRED)
find_path(STB_INCLUDE_DIR stb_image_write.h PATH_SUFFIXES stb REQUIRED)

# Bullet's headers are not warning-clean; include them as system headers.
target_include_directories(switchback_engine SYSTEM PUBLIC ${BULLET_INCLUDE_DIRS} ${STB_INCLUDE_DIR})
target_compile_options(switchback_engine PUBLIC ${BULLET_CFLAGS_OTHER})
# SDL2_ttf is loaded when the first text is drawn (platform/ui/TtfLibrary) and OpenAL by the
# thread that opens the sound device (platform/audio/AlLibrary): their headers only.
target_include_directories(switchback_engine PUBLIC ${SDL2_TTF_INCLUDE_DIRS} ${OPENAL_INCLUDE_DIRS})
target_link_libraries(switchback_engine
  PUBLIC PkgConfig::SDL2 PkgConfig::GLES
         nlohmann_json::nlohmann_json
  PRIVATE ${BULLET_LINK_LIBRARIES})
