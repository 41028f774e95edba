#pragma once
// What the game calls itself towards the engine: its data folder and lock
// file, its window, its downloads. The host hands it in before anything else.
#include "platform/product.h"

inline pf::Product BrickVolleyProduct() {
  return {.id = "brickvolley", .title = "Brick Volley", .userAgent = "BrickVolley"};
}
