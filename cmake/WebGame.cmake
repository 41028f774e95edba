# The browser build of the game: brickvolley.js and .wasm with the assets and
# the font subset in brickvolley.data, assembled into a site by
# scripts/web_site.py.
find_program(BV_SYSTEM_PYTHON NAMES python3 PATHS /usr/bin NO_DEFAULT_PATH REQUIRED)
set(BV_WEB_FONT_SOURCE "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc"
    CACHE FILEPATH "The Noto Sans CJK collection the font subset is cut from")
set(BV_WEB_FONT "${CMAKE_CURRENT_BINARY_DIR}/fonts/NotoSansCJKsc-Subset.otf")

# Every character a text of the game can show: the assets' texts and the code's.
file(GLOB_RECURSE BV_WEB_TEXT_FILES CONFIGURE_DEPENDS
  ${PROJECT_SOURCE_DIR}/assets/*.json ${PROJECT_SOURCE_DIR}/assets/*.csv
  ${PROJECT_SOURCE_DIR}/assets/*.txt ${PROJECT_SOURCE_DIR}/src/*.cpp ${PROJECT_SOURCE_DIR}/plugin/*.cpp)
add_custom_command(OUTPUT ${BV_WEB_FONT}
  COMMAND ${BV_SYSTEM_PYTHON} ${PROJECT_SOURCE_DIR}/scripts/web_font_subset.py
          --font ${BV_WEB_FONT_SOURCE} --out ${BV_WEB_FONT} ${BV_WEB_TEXT_FILES}
  DEPENDS ${PROJECT_SOURCE_DIR}/scripts/web_font_subset.py ${BV_WEB_TEXT_FILES}
  COMMENT "Cutting the font subset of the game's texts")
add_custom_target(bv_web_font DEPENDS ${BV_WEB_FONT})
add_dependencies(brickvolley bv_web_font)

file(GLOB_RECURSE BV_WEB_ASSET_FILES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/assets/*)
set_property(TARGET brickvolley APPEND PROPERTY LINK_DEPENDS ${BV_WEB_ASSET_FILES} ${BV_WEB_FONT})
target_link_options(brickvolley PRIVATE
  -fexceptions -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864 -sENVIRONMENT=web
  -sFETCH=1 -lidbfs.js -sEXPORTED_RUNTIME_METHODS=FS,UTF8ToString,ccall
  # SDL's audio calls these from its inline JavaScript.
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${PROJECT_SOURCE_DIR}/web/sdl_runtime_functions.json
  "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/assets@/assets"
  "SHELL:--preload-file ${BV_WEB_FONT}@/fonts/NotoSansCJKsc-Subset.otf")
set_target_properties(brickvolley PROPERTIES SUFFIX ".js")

# A fresh machine (CI) compiles every file, and most of a file's time goes to
# the headers it shares with the others: the browser build compiles the
# engine's and the game's files in batches (CMake's unity build), so those are
# parsed once per batch. A file whose file-local names clash with another
# file's in the same batch is compiled alone.
set_target_properties(bv_platform bv_game bv_app PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 16)
set_source_files_properties(
  achievements/achievement_table.cpp board/little_block_contact.cpp menus/view_set.cpp
  platform/automation/script_step.cpp platform/physics/physics_queries.cpp
  platform/physics/world.cpp platform/random.cpp platform/render/sprite_textures.cpp
  play/view_game_main.cpp play/view_game_main_click.cpp play/view_relife.cpp ui/local_language.cpp
  PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
