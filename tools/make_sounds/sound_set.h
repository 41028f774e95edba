// Every clip the game loads, by file name, with the function that makes it.
#pragma once

#include <span>
#include <string_view>

#include "make_sounds/synth.h"

namespace make_sounds {

struct ClipRecipe {
  std::string_view file_name;
  Signal (*make)();
};

std::span<const ClipRecipe> AllClips();

}  // namespace make_sounds
