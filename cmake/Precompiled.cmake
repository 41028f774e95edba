# Precompiled headers: nlohmann/json, SDL and the standard library come into
# almost every file of ours, and parsing them took about a third of each
# compile of the game and the tests. Our own headers stay out, so a change to one rebuilds only its users.
set(BV_COMMON_HEADERS
  <algorithm> <array> <cmath> <cstdint> <filesystem> <functional> <map> <memory>
  <optional> <string> <string_view> <utility> <vector>
  <SDL2/SDL.h> <box2d/box2d.h> <nlohmann/json.hpp>)

function(bv_precompiled_headers target)
  if(EMSCRIPTEN)
    return()  # the browser build's libraries and their headers are its own
  endif()
  target_precompile_headers(${target} PRIVATE ${BV_COMMON_HEADERS} ${ARGN})
endfunction()
