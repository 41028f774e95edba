#pragma once
// The name of a rewarded video's purpose, as analytics events spell it.
#include <string>

#include "core/game_enums.h"

// "Relife"; a value outside the enumeration gives its number.
std::string VideoTypeName(VideoType type);
