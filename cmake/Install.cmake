# What `cmake --install` puts under the prefix: the executable in bin/, the
# assets in share/brickvolley/, and what a desktop needs to show the game in
# its menu (the desktop entry, hicolor icons, the AppStream metainfo). The
# services plug-in is linked into the executable, so it has no file of its own.
include(GNUInstallDirs)

set(BV_APP_ID com.quorvel.brickvolley)
set(BV_PACKAGING_DIR ${PROJECT_SOURCE_DIR}/packaging)
set(BV_INSTALL_ASSETS_DIR ${CMAKE_INSTALL_DATADIR}/brickvolley)

# The executable looks for its assets relative to its own folder, so the
# prefix may still be chosen at install time (`cmake --install --prefix`).
file(RELATIVE_PATH BV_ASSETS_FROM_BINDIR ${CMAKE_INSTALL_FULL_BINDIR}
  ${CMAKE_INSTALL_FULL_DATADIR}/brickvolley)
target_compile_definitions(bv_app PRIVATE BV_VERSION="${PROJECT_VERSION}"
  BV_ASSETS_FROM_BINDIR="${BV_ASSETS_FROM_BINDIR}")

install(TARGETS brickvolley RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/assets/ DESTINATION ${BV_INSTALL_ASSETS_DIR})
install(FILES ${BV_PACKAGING_DIR}/${BV_APP_ID}.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${BV_PACKAGING_DIR}/${BV_APP_ID}.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# Bitmap icons at the sizes menus, docks and task switchers ask for, drawn
# from the one SVG; the SVG itself goes in as the scalable icon.
find_program(BV_RSVG_CONVERT rsvg-convert REQUIRED)
set(BV_ICON_SIZES 16 24 32 48 64 128 256 512)
set(BV_ICON_SVG ${PROJECT_SOURCE_DIR}/assets/icon.svg)
set(bv_icon_files)
foreach(size ${BV_ICON_SIZES})
  set(dir ${PROJECT_BINARY_DIR}/icons/${size}x${size})
  add_custom_command(OUTPUT ${dir}/${BV_APP_ID}.png
    COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}
    COMMAND ${BV_RSVG_CONVERT} --width ${size} --height ${size} --output ${dir}/${BV_APP_ID}.png
      ${BV_ICON_SVG}
    DEPENDS ${BV_ICON_SVG}
    COMMENT "Drawing the ${size}x${size} icon" VERBATIM)
  list(APPEND bv_icon_files ${dir}/${BV_APP_ID}.png)
  install(FILES ${dir}/${BV_APP_ID}.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
add_custom_target(bv_icons ALL DEPENDS ${bv_icon_files})
install(FILES ${BV_ICON_SVG} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
  RENAME ${BV_APP_ID}.svg)

# The metainfo's screenshots, made by the game itself headless: one run per
# script under packaging/screenshots/, each on a fresh data folder, the
# built-in player firing the turns and no stand-in ads in the way. Not part
# of the ordinary build; `cmake --build <dir> --target screenshots` writes them
# to <dir>/screenshots/ for publishing at the addresses the metainfo names.
file(GLOB BV_SCREENSHOT_SCRIPTS CONFIGURE_DEPENDS ${BV_PACKAGING_DIR}/screenshots/*.jsonl)
set(bv_screenshot_files)
foreach(script ${BV_SCREENSHOT_SCRIPTS})
  get_filename_component(name ${script} NAME_WE)
  set(shot ${PROJECT_BINARY_DIR}/screenshots/${name}.png)
  set(data ${PROJECT_BINARY_DIR}/screenshots/data-${name})
  add_custom_command(OUTPUT ${shot}
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${data}
    COMMAND ${CMAKE_COMMAND} -E env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
      $<TARGET_FILE:brickvolley> --headless --lang english --assets ${PROJECT_SOURCE_DIR}/assets
      --data-dir ${data} --fixed-dt 0.02 --seed 7 --autoplay --services off --script ${script}
      --screenshot ${shot}
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${data}
    DEPENDS brickvolley ${script}
    COMMENT "Screenshot ${name}.png" VERBATIM)
  list(APPEND bv_screenshot_files ${shot})
endforeach()
add_custom_target(screenshots DEPENDS ${bv_screenshot_files})

# Installs into a temporary prefix and runs the installed game from elsewhere;
# packs the Debian package and checks its contents (not under the sanitizers:
# it tests packaging, not memory, and the sanitized binary is no release).
if(BV_TESTS)
  string(JOIN "," bv_icon_size_list ${BV_ICON_SIZES})
  set(bv_install_test_args --build ${PROJECT_BINARY_DIR} --source ${PROJECT_SOURCE_DIR}
    --version ${PROJECT_VERSION} --app-id ${BV_APP_ID} --icon-sizes ${bv_icon_size_list})
  add_test(NAME install.installed_game
    COMMAND python3 ${PROJECT_SOURCE_DIR}/tests/install/installed_game_test.py
      ${bv_install_test_args})
  set_tests_properties(install.installed_game PROPERTIES TIMEOUT 300
    ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy")
  if(NOT BV_SANITIZE)
    add_test(NAME install.debian_package
      COMMAND python3 ${PROJECT_SOURCE_DIR}/tests/install/debian_package_test.py
        ${bv_install_test_args})
    set_tests_properties(install.debian_package PROPERTIES TIMEOUT 300)
  endif()
endif()
