# Precompiled headers: nlohmann/json, SDL, Box2D and the standard library come
# into almost every file of ours, and parsing them took about a third of each
# compile of the game and the tests. Our own headers stay out, so a change to
# one rebuilds only its users.
set(BV_COMMON_HEADERS
  <algorithm> <array> <cmath> <cstdint> <filesystem> <functional> <map> <memory>
  <optional> <string> <string_view> <utility> <vector>
  <SDL2/SDL.h> <box2d/box2d.h> <nlohmann/json.hpp>)

function(bv_precompiled_headers target)
  # Clang only (the sanitizer build). GCC 12 reports libstdc++'s own false
  # alarms (-Warray-bounds in std::string) as errors in our code once the
  # headers come from a precompiled header; the browser build has its own
  # libraries and headers.
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang" OR EMSCRIPTEN)
    return()
  endif()
  target_precompile_headers(${target} PRIVATE ${BV_COMMON_HEADERS} ${ARGN})
endfunction()
