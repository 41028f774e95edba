# The libraries of the browser build: static Emscripten builds of Debian's
# source packages in BV_WEB_PREFIX (made by scripts/build-web.sh), and the
# header-only libraries copied there from Debian's -dev packages. They stand
# behind the same target names as the desktop's packages, so the game's own
# CMake files do not fork.
set(BV_WEB_PREFIX "" CACHE PATH "Prefix of the libraries built for the browser")
if(NOT IS_DIRECTORY "${BV_WEB_PREFIX}/lib")
  message(FATAL_ERROR "BV_WEB_PREFIX must name the libraries of scripts/build-web.sh")
endif()
# The game and its libraries throw and catch (the option parser, JSON).
add_compile_options(-fexceptions)
# Its libc++ has only <experimental/coroutine> (see platform/coroutine.h), which clang 14 marks.
add_compile_options(-Wno-deprecated-experimental-coroutine)
# A routine that resumes another does it as a tail call (clang's coroutines need it).
add_compile_options(-mtail-call)
add_link_options(-mtail-call)
set(BV_WEB_LIB "${BV_WEB_PREFIX}/lib")
set(BV_WEB_INCLUDE "${BV_WEB_PREFIX}/include")

function(bv_web_target name)
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  target_include_directories(${name} INTERFACE "${BV_WEB_INCLUDE}")
  foreach(archive ${ARGN})
    target_link_libraries(${name} INTERFACE "${BV_WEB_LIB}/${archive}")
  endforeach()
endfunction()

# SDL_ttf needs FreeType after it; SDL itself comes last.
bv_web_target(PkgConfig::SDL2 libSDL2_image.a libSDL2_ttf.a libfreetype.a libSDL2_mixer.a libSDL2.a)
target_include_directories(PkgConfig::SDL2 INTERFACE "${BV_WEB_INCLUDE}/SDL2")
bv_web_target(SQLite::SQLite3 libsqlite3.a)
bv_web_target(box2d::box2d libbox2d.a)
bv_web_target(nlohmann_json::nlohmann_json)
bv_web_target(CLI11::CLI11)
bv_web_target(spdlog::spdlog)
# Debian's spdlog is set up for an outside fmt; both are used as headers only.
target_compile_definitions(spdlog::spdlog INTERFACE FMT_HEADER_ONLY)
# Nothing of these in the browser: fonts come with the page, downloads go
# through fetch, and everything runs on the page's one thread.
bv_web_target(PkgConfig::FONTCONFIG)
bv_web_target(CURL::libcurl)
bv_web_target(Threads::Threads)
